#pragma once
// LevelRules: the level checks of --validate — every level catalogue is longer than its
// repeat point and names level templates; spawn point indices of every wave are in
// range; every level's path graph reaches its tower.

namespace flingkeep {
class ContentChecks;
void AddLevelRules(ContentChecks& checks);
}  // namespace flingkeep
