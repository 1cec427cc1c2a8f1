#pragma once
// ToolkitReport: adds a "toolkit" object to a host's run report when the scene holds
// toolkit movers or camera followers (the toolkit scene): world positions as [x, y, z] of
// the floating-joystick character, the widget character, the keyboard character, the
// snake's head (with its number of parts), the first follower and the main camera.

namespace flingkeep {
class GameHost;
void AddToolkitReport(GameHost& host);
}  // namespace flingkeep
