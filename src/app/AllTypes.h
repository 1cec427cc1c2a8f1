#pragma once
// Registers every component class and asset loader of the engine, the framework and the
// game, by the names content files use. Call before loading content; calling it again
// changes nothing.

namespace flingkeep {
void RegisterAllTypes();
}
