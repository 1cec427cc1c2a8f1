/*
 * Silences the log once the component is created; nothing here turns it back on.
 */
#include "flow/DebugLogController.h"

#include "engine/core/Log.h"

void DebugLogController::OnCreate()
{
    engine::Log::SetEnabled(false);
}
