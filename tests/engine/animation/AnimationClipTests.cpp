// Animation clip keys: whatever order they are added in, each track holds them in time
// order (keys of one time in the order given) with one arc between each key and the next.

#include "engine/animation/AnimationClip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AnimationClip;
using engine::Quaternion;

TEST(AnimationClipTest, KeysAddedInAnyOrderKeepTimeOrderAndOneArcBetweenNeighbours)
{
    struct Added {
        float time;
        float angle;
    };
    const std::vector<Added> order{{0.5f, 10}, {0.0f, 0}, {1.0f, 40}, {0.5f, 20}, {0.25f, 5}, {1.0f, 50}, {0.75f, 30}};
    AnimationClip clip(1.0f, false);
    for (const Added& key : order) clip.AddKey("Head", key.time, Quaternion::Euler(0, 0, key.angle));
    const AnimationClip::Track* track = clip.FindTrack("Head");
    ASSERT_NE(track, nullptr);
    const std::vector<float> angles{0, 5, 10, 20, 30, 40, 50};
    ASSERT_EQ(track->keys.size(), angles.size());
    ASSERT_EQ(track->arcs.size(), angles.size() - 1);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        EXPECT_NEAR(track->keys[i].rotation.EulerAngles().z, angles[i], 1e-3f) << i;
    }
    // Each arc runs from its key to the next: halfway between 0.25 (5°) and 0.5 (10°) is 7.5°.
    Quaternion at;
    ASSERT_TRUE(clip.Sample("Head", 0.375f, at));
    EXPECT_NEAR(at.EulerAngles().z, 7.5f, 1e-2f);
    ASSERT_TRUE(clip.Sample("Head", 0.625f, at));
    EXPECT_NEAR(at.EulerAngles().z, 25.0f, 1e-2f);
}

TEST(AnimationClipTest, ManyKeysOfOneTimeAreAllKeptInTheOrderGiven)
{
    AnimationClip clip(1.0f, false);
    constexpr int count = 20000;
    for (int i = 0; i < count; ++i) clip.AddKey("Hips", 0.5f, Quaternion::Euler(0, 0, static_cast<float>(i % 90)));
    const AnimationClip::Track* track = clip.FindTrack("Hips");
    ASSERT_EQ(track->keys.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(track->arcs.size(), static_cast<std::size_t>(count - 1));
    EXPECT_NEAR(track->keys[count - 1].rotation.EulerAngles().z, static_cast<float>((count - 1) % 90), 1e-3f);
}

}  // namespace
