// The toolkit scene played headless with a scripted finger: a drag to the right steers the
// floating-joystick character right, and the follower camera goes with it.

#include "RunSupport.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolkitSceneRun, ADragToTheRightMovesTheJoystickCharacterAndTheCameraFollows)
{
    const auto dir = apptest::ScratchDirectory("toolkit-drag");
    // Down left of the middle, two seconds of dragging to the right, then let go.
    std::string events = R"({"frame": 30, "type": "down", "x": 200, "y": 560})";
    for (int i = 1; i <= 12; ++i) {
        events += R"(, {"frame": )" + std::to_string(30 + 10 * i) + R"(, "type": "move", "x": )" +
                  std::to_string(200 + 12 * i) + R"(, "y": 560})";
    }
    events += R"(, {"frame": 150, "type": "up", "x": 344, "y": 560})";
    apptest::WriteFile(dir / "drag.json", R"({"units": "pixels", "events": [)" + events + "]}");

    const apptest::RunResult run = apptest::RunFlingKeep(
        "--headless --scene toolkit --frames 240 --data-dir '" + dir.string() + "' --input-script '" +
        (dir / "drag.json").string() + "' --report '" + (dir / "r.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto report = engine::Json::parse(apptest::ReadFile(dir / "r.json"));
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    const auto& toolkit = report.at("toolkit");
    const float characterX = toolkit.at("joystick_character")[0];
    const float characterZ = toolkit.at("joystick_character")[2];
    const float cameraX = toolkit.at("camera")[0];
    // It starts at x = -2 under a camera at x = -2.
    EXPECT_GT(characterX, 2.0f) << toolkit;
    EXPECT_NEAR(characterZ, 0.0f, 0.5f) << "a drag straight to the right";
    EXPECT_NEAR(cameraX, characterX, 0.1f) << "the follower camera caught up";
}

}  // namespace
