/*
 * Keeps a single instance alive at the scene root. A duplicate destroys its owner and returns
 * before it is registered or kept.
 */
#include "framework/analytics/TimedSequenceProvider.h"

#include "engine/scene/Runtime.h"

namespace TeskWorks {

void TimedSequenceProvider::OnCreate()
{
    TimedSequenceProvider* existing = Instance();
    if (existing != nullptr && existing != this) {
        engine::Destroy(Owner());
        return;
    }
    Singleton::OnCreate();
    GetTransform().SetParent(nullptr, true);
    engine::KeepAcrossScenes(Owner());
}

}  // namespace TeskWorks
