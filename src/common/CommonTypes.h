#pragma once
// Registers what the common library contributes to content loading (layer names).

namespace common {
void RegisterCommonTypes();
}
