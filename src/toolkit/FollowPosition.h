#pragma once
// The followed position of the camera followers: the target's world position with the
// coordinates that are not followed set to 0.

#include "engine/core/Vector3.h"

inline engine::Vector3 FollowPosition(engine::Vector3 target, bool followX, bool followY, bool followZ)
{
    return {followX ? target.x : 0.0f, followY ? target.y : 0.0f, followZ ? target.z : 0.0f};
}
