#pragma once
// Registers the component classes of src/paths.

void RegisterPathsTypes();
