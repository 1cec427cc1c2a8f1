#pragma once
// SerializationEventsCaller: drives the creation and first-frame hooks of the
// serializable components on its own scene object. Put one on every object that carries
// a serializable component; without it the component neither loads at creation nor
// raises its held-back events.

#include "engine/scene/Component.h"

#include <string_view>

namespace TeskWorks::Serialization {

class SerializationEventsCaller : public engine::Component {
public:
    // The step names CallEvent understands.
    static constexpr std::string_view CreateStepName = "OnCreate";
    static constexpr std::string_view StartStepName = "OnStart";

    // Runs SerializationInit of the owner's serializable components.
    void OnCreate() override;
    // Runs SerializationStart of the owner's serializable components.
    void OnStart() override;

private:
    // For each serializable component of the owner, in component order: SerializationInit
    // for the creation step, SerializationStart for the first-frame step, nothing for
    // any other name. An error of one component is logged (by the runtime's guard) and
    // the components after it are still called, so they load as stored.
    void CallEvent(std::string_view eventName);
};

}  // namespace TeskWorks::Serialization
