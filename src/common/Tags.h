#pragma once
// Tags: the object tags the game uses. Each constant's value is its own name.

namespace common {

struct Tags {
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* Player = "Player";
    static constexpr const char* GameController = "GameController";
    static constexpr const char* Ramp = "Ramp";
    static constexpr const char* Ground = "Ground";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Wall = "Wall";
    static constexpr const char* Tower = "Tower";
    static constexpr const char* Coin = "Coin";
};

}  // namespace common

using common::Tags;
