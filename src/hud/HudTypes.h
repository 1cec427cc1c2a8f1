#pragma once
// Registers the component classes of src/hud.

void RegisterHudTypes();
