#pragma once
// Scenes: build indices of the game's scenes (content/build.json).

namespace common {

struct Scenes {
    static constexpr int Loading = 0;
    static constexpr int MainScene = 1;
};

}  // namespace common

using common::Scenes;
