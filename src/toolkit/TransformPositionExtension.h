/*
 * Builds one-axis and two-axis shorthands on four general functions. Each shorthand passes its own
 * values and an empty optional for the remaining axes, so the transform is read and written in the
 * general functions alone. The world and local families mirror each other, which means a change to
 * one usually belongs in the other.
 */
#pragma once
// TransformPositionExtension: per-component changes of a transform's world or local
// position. Left-out components keep their values.

#include "engine/scene/Transform.h"

#include <optional>

namespace TeskWorks::Tools::Extensions {

// An empty optional is not the same as 0: SetX(t, 0) moves the object to x 0, while a left-out x
// stays as it is. For the adding functions both leave the component unchanged.
class TransformPositionExtension {
public:
    using OptionalFloat = std::optional<float>;

    // Sets the given components of the world position.
    static void SetPosition(engine::Transform& transform, OptionalFloat x = {}, OptionalFloat y = {},
                            OptionalFloat z = {});
    // With a parent at (10, 0, 0), neither turned nor scaled, SetX to 3 puts the object at world x
    // 3, which is local x -7.
    static void SetX(engine::Transform& t, float x) { SetPosition(t, x, {}, {}); }
    static void SetY(engine::Transform& t, float y) { SetPosition(t, {}, y, {}); }
    static void SetZ(engine::Transform& t, float z) { SetPosition(t, {}, {}, z); }
    // Both components go into one read and one write, where SetX followed by SetY would take two
    // of each.
    static void SetXY(engine::Transform& t, float x, float y) { SetPosition(t, x, y, {}); }
    static void SetXZ(engine::Transform& t, float x, float z) { SetPosition(t, x, {}, z); }
    static void SetYZ(engine::Transform& t, float y, float z) { SetPosition(t, {}, y, z); }

    // Sets the given components of the position relative to the parent.
    static void SetLocalPosition(engine::Transform& transform, OptionalFloat x = {}, OptionalFloat y = {},
                                 OptionalFloat z = {});
    // Below the same parent at (10, 0, 0), SetLocalX to 3 gives world x 13.
    static void SetLocalX(engine::Transform& t, float x) { SetLocalPosition(t, x, {}, {}); }
    static void SetLocalY(engine::Transform& t, float y) { SetLocalPosition(t, {}, y, {}); }
    static void SetLocalZ(engine::Transform& t, float z) { SetLocalPosition(t, {}, {}, z); }
    static void SetLocalXY(engine::Transform& t, float x, float y) { SetLocalPosition(t, x, y, {}); }
    static void SetLocalXZ(engine::Transform& t, float x, float z) { SetLocalPosition(t, x, {}, z); }
    static void SetLocalYZ(engine::Transform& t, float y, float z) { SetLocalPosition(t, {}, y, z); }

    // Adds the given values to the world position.
    static void AddPosition(engine::Transform& transform, OptionalFloat x = {}, OptionalFloat y = {},
                            OptionalFloat z = {});
    // Adding starts from the position at the time of the call, so a repeated call moves the object
    // again, while a repeated SetX does not.
    static void AddX(engine::Transform& t, float x) { AddPosition(t, x, {}, {}); }
    static void AddY(engine::Transform& t, float y) { AddPosition(t, {}, y, {}); }
    static void AddZ(engine::Transform& t, float z) { AddPosition(t, {}, {}, z); }
    static void AddXY(engine::Transform& t, float x, float y) { AddPosition(t, x, y, {}); }
    static void AddXZ(engine::Transform& t, float x, float z) { AddPosition(t, x, {}, z); }
    static void AddYZ(engine::Transform& t, float y, float z) { AddPosition(t, {}, y, z); }

    // Adds the given values to the local position.
    static void AddLocalPosition(engine::Transform& transform, OptionalFloat x = {}, OptionalFloat y = {},
                                 OptionalFloat z = {});
    // The offset runs along the parent's axes, not the object's own: turning the object itself
    // does not change where a local x step leads, but turning its parent does.
    static void AddLocalX(engine::Transform& t, float x) { AddLocalPosition(t, x, {}, {}); }
    static void AddLocalY(engine::Transform& t, float y) { AddLocalPosition(t, {}, y, {}); }
    static void AddLocalZ(engine::Transform& t, float z) { AddLocalPosition(t, {}, {}, z); }
    static void AddLocalXY(engine::Transform& t, float x, float y) { AddLocalPosition(t, x, y, {}); }
    static void AddLocalXZ(engine::Transform& t, float x, float z) { AddLocalPosition(t, x, {}, z); }
    static void AddLocalYZ(engine::Transform& t, float y, float z) { AddLocalPosition(t, {}, y, z); }
};

}  // namespace TeskWorks::Tools::Extensions
