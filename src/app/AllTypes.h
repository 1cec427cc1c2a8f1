#pragma once
// Registers every component class, asset loader and content name of the engine, the
// framework and the game. Call once before loading content.

namespace flingkeep {
void RegisterAllTypes();
}
