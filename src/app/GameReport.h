#pragma once
// GameReport: adds the game's keys to the run report (level_index, game_state,
// levels_won, levels_lost, tower_hp, enemies_alive). Call once at start-up.

namespace flingkeep {
void RegisterGameReport();
}
