/*
 * Holds the layer numbering as compile-time constants in two parallel forms, the plain number and
 * a single-bit mask derived from it. Names() gives the same numbering as text from a separate
 * hand-kept list, so renumbering or adding a layer means changing the number, the mask and that
 * list together.
 */
#pragma once
// Layers: the game's object layers by number, each with a mask constant (2 to the power
// of the layer number) for layer-masked queries.

#include <string>
#include <vector>

namespace common {

struct Layers {
    // The numbers run from 0 to 20 without gaps, and Names() returns 32 entries, so a layer number
    // is also a valid index into its result.
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int Ignore_Raycast = 2;
    static constexpr int Wall = 3;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int GrabbedItem = 6;
    static constexpr int Platform = 7;
    static constexpr int Coin = 8;
    static constexpr int PlatformSensor = 9;
    static constexpr int Enemy = 10;
    static constexpr int FingerOfGod = 11;
    static constexpr int Tower = 12;
    static constexpr int EnemyRagdoll2 = 13;
    static constexpr int EnemyRagdoll = 14;
    static constexpr int TurtleRagdoll = 15;
    static constexpr int TowerSensor = 16;
    static constexpr int UnreachableArea = 17;
    static constexpr int BlueCharacter = 18;
    static constexpr int EnemySensor = 19;
    static constexpr int Projectile = 20;

    // Each mask is computed from its layer constant, so renumbering a layer moves its bit along.
    // Wall is 3, which makes WallMask 1 << 3 = 8; Coin is 8, which makes CoinMask 256. The bits
    // don't overlap, so masks combine with |: WallMask | CoinMask is 264 and selects just those
    // two layers.
    static constexpr int DefaultMask = 1 << Default;
    static constexpr int TransparentFXMask = 1 << TransparentFX;
    static constexpr int Ignore_RaycastMask = 1 << Ignore_Raycast;
    static constexpr int WallMask = 1 << Wall;
    static constexpr int WaterMask = 1 << Water;
    static constexpr int UIMask = 1 << UI;
    static constexpr int GrabbedItemMask = 1 << GrabbedItem;
    static constexpr int PlatformMask = 1 << Platform;
    static constexpr int CoinMask = 1 << Coin;
    static constexpr int PlatformSensorMask = 1 << PlatformSensor;
    static constexpr int EnemyMask = 1 << Enemy;
    static constexpr int FingerOfGodMask = 1 << FingerOfGod;
    static constexpr int TowerMask = 1 << Tower;
    static constexpr int EnemyRagdoll2Mask = 1 << EnemyRagdoll2;
    static constexpr int EnemyRagdollMask = 1 << EnemyRagdoll;
    static constexpr int TurtleRagdollMask = 1 << TurtleRagdoll;
    static constexpr int TowerSensorMask = 1 << TowerSensor;
    static constexpr int UnreachableAreaMask = 1 << UnreachableArea;
    static constexpr int BlueCharacterMask = 1 << BlueCharacter;
    static constexpr int EnemySensorMask = 1 << EnemySensor;
    static constexpr int ProjectileMask = 1 << Projectile;

    // The names by layer number ("" for unused numbers up to 31).
    static std::vector<std::string> Names();
};

}  // namespace common

using common::Layers;
