/*
 * Supplies the table that turns a layer number into its name, as a fresh list on each call.
 */
#include "common/Layers.h"

namespace common {

std::vector<std::string> Layers::Names()
{
    std::vector<std::string> names(32);
    // Position is the layer number: "Wall" sits fourth because Layers::Wall is 3.
    const char* used[] = {
        "Default",       "TransparentFX", "Ignore_Raycast", "Wall",           "Water",       "UI",
        "GrabbedItem",   "Platform",      "Coin",           "PlatformSensor", "Enemy",       "FingerOfGod",
        "Tower",         "EnemyRagdoll2", "EnemyRagdoll",   "TurtleRagdoll",  "TowerSensor", "UnreachableArea",
        "BlueCharacter", "EnemySensor",   "Projectile"};
    for (std::size_t i = 0; i < std::size(used); ++i) names[i] = used[i];
    return names;
}

}  // namespace common
