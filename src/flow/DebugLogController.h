#pragma once
// DebugLogController: on creation turns the log output off for the whole application.

#include "engine/scene/Component.h"

class DebugLogController : public engine::Component {
public:
    // Switches the log off.
    void OnCreate() override;
};
