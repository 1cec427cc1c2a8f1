#pragma once
// Registers the component classes of src/actors.

void RegisterActorTypes();
