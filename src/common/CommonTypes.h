#pragma once
// Registers the component classes of src/common (the pointer reader).

namespace common {
void RegisterCommonTypes();
}
