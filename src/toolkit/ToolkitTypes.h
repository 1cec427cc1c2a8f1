#pragma once
// Registers the component classes of src/toolkit.

void RegisterToolkitTypes();
