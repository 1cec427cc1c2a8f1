/*
 * Routes the creation and first-frame steps of a scene object to the matching hook of its
 * serializable components. Both steps share one method, which gathers references first, then calls
 * the hooks one by one under the runtime's guard.
 */
#include "framework/persistence/SerializationEventsCaller.h"

#include "engine/core/Ref.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/persistence/ISerializableComponent.h"

#include <vector>

namespace TeskWorks::Serialization {

void SerializationEventsCaller::OnCreate()
{
    CallEvent(CreateStepName);
}

void SerializationEventsCaller::OnStart()
{
    CallEvent(StartStepName);
}

void SerializationEventsCaller::CallEvent(std::string_view eventName)
{
    // Taken first: a hook may add or destroy components of the object.
    std::vector<engine::Ref<ISerializableComponent>> components;
    for (ISerializableComponent* component : Owner().GetComponents<ISerializableComponent>()) {
        components.emplace_back(component);
    }
    for (const engine::Ref<ISerializableComponent>& component : components) {
        // A hook that ran earlier in this loop may have destroyed this component, so each
        // reference is tested just before its use.
        if (!component) {
            continue;
        }
        ISerializableComponent* target = component.Get();
        // Cross-cast from the interface to the engine component, the type handed to the guard.
        const auto* asComponent = dynamic_cast<const engine::Component*>(target);
        if (eventName == CreateStepName) {
            GetRuntime().Guard(asComponent, "SerializationInit", [target] { target->SerializationInit(); });
        } else if (eventName == StartStepName) {
            GetRuntime().Guard(asComponent, "SerializationStart", [target] { target->SerializationStart(); });
        }
    }
}

}  // namespace TeskWorks::Serialization
