#pragma once
// Registers the timer components with the engine ("TimerUpdater", "StateManager") so
// content files can name them. Call once at start-up.

namespace TeskWorks {
void RegisterTimersTypes();
}
