#pragma once
// LevelRules: the level checks of --validate — every level catalogue is longer than its
// repeat point and names level templates; spawn point indices of every wave are in
// range; every level's path graph reaches its tower; every level can end (a tower with
// hit points, waves that bring enemies, no negative counts).

namespace flingkeep {
class ContentChecks;
void AddLevelRules(ContentChecks& checks);
}  // namespace flingkeep
