/*
 * Answers questions about a finger by finding the current runtime's InterfaceSystem afresh on each
 * call and passing the finger id on; with no runtime or no such system the answer is false, so
 * callers need no check.
 */
#include "engine/ui/InterfaceInput.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/InterfaceSystem.h"

namespace engine {

bool InterfaceInput::IsPointerOverInterface(int fingerId)
{
    Runtime* runtime = Runtime::CurrentOrNull();
    if (runtime == nullptr) return false;
    const InterfaceSystem* system = runtime->FindSystem<InterfaceSystem>();
    return system != nullptr && system->IsPointerOverInterface(fingerId);
}

bool InterfaceInput::IsPointerOnWidget(int fingerId)
{
    Runtime* runtime = Runtime::CurrentOrNull();
    if (runtime == nullptr) return false;
    const InterfaceSystem* system = runtime->FindSystem<InterfaceSystem>();
    return system != nullptr && system->PressedBy(fingerId) != nullptr;
}

}  // namespace engine
