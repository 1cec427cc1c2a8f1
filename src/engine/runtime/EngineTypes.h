#pragma once
// Registers every component class and asset loader of the engine. Call before loading
// content (the app and test programs do); calling it again changes nothing.

namespace engine {

void RegisterEngineTypes();

}  // namespace engine
