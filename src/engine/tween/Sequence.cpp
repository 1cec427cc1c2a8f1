/*
 * Forwards builder calls from the handle to the SequenceCore behind it, returning the handle so
 * that calls chain. When Core() gives null, the call does nothing and the chain carries on. The
 * core's bool result is dropped here, so a refused item shows up as a log warning at most.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {
namespace {
// The cast is unchecked. The Sequence constructor accepts any TweenCore, so whoever creates the
// handle must pass a SequenceCore.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core)
{
    return static_cast<SequenceCore*>(core.get());
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween)
{
    if (auto core = Core()) AsSequence(core)->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween)
{
    if (auto core = Core()) AsSequence(core)->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween)
{
    // seconds is an absolute position, so it may fall before items already added.
    if (auto core = Core()) AsSequence(core)->Insert(seconds, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (auto core = Core()) AsSequence(core)->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (auto core = Core()) AsSequence(core)->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (auto core = Core()) AsSequence(core)->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> callback)
{
    if (auto core = Core()) AsSequence(core)->JoinCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback)
{
    if (auto core = Core()) AsSequence(core)->InsertCallback(seconds, std::move(callback));
    return *this;
}

}  // namespace engine
