#pragma once
// The input script of a run (--input-script) and the conversion of world-unit scripts.
// (The autoplay bot brings its own source; see AutoplayBot.)

#include "engine/input/ScriptInputSource.h"

namespace flingkeep {

class GameHost;

// Converts world x, y (z = 0) to screen pixels through the main camera of the moment.
engine::ScriptInputSource::WorldToScreen WorldToScreenOfMainCamera();

// Installs the input script (--input-script, loaded and checked by the GameHost), if one
// was given.
bool InstallInputSources(GameHost& host);

}  // namespace flingkeep
