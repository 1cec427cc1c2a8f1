#pragma once
// HeadlessRunner: runs the game without a window on a simulated clock (1/60 s a frame)
// for --frames or --seconds, with an optional input script, screenshot and report.

namespace flingkeep {

class GameHost;

// Returns the process exit status: 0 when the run ended as asked.
int RunHeadless(GameHost& host);

}  // namespace flingkeep
