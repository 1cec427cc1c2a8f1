#pragma once
// LevelRules: the level checks of --validate — every level catalogue is longer than its
// repeat point and names level templates; spawn point indices of every wave are in
// range; every level's path graph reaches its tower. Call once at start-up.

namespace flingkeep {
void RegisterLevelRules();
}
