#pragma once
// GameReport: adds the game's keys to a host's run report (level_index, game_state,
// levels_won, levels_lost, tower_hp, enemies_alive).

namespace flingkeep {
class GameHost;
void AddGameReport(GameHost& host);
}  // namespace flingkeep
