/*
 * Hands each pairing across the two groups to the 3D physics once, at creation: groups of 2 and 3
 * make 6 calls, less those with an unset reference.
 */
#include "toolkit/IgnoreColliders.h"

#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/scene/Fields.h"

void IgnoreColliders::Reflect(engine::Fields& f)
{
    f("_groupA", _groupA)("_groupB", _groupB);
}

void IgnoreColliders::OnCreate()
{
    if (_groupA.empty() || _groupB.empty()) {
        return;
    }
    for (const auto& a : _groupA) {
        for (const auto& b : _groupB) {
            if (a && b) {
                engine::Physics3D::IgnoreCollision(*a, *b);
            }
        }
    }
}
