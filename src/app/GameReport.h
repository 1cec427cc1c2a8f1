#pragma once
// GameReport: adds the game's keys to a host's run report (level_index, game_state,
// levels_won, levels_lost, tower_hp, enemies_alive, friends_saved, friends_lost, and why
// each level ended: level_results, stalled_levels, longest_level_seconds).

namespace flingkeep {
class GameHost;
void AddGameReport(GameHost& host);
}  // namespace flingkeep
