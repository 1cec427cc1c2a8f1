// How far a standing walker (capsule 0.6 x 1.8, centre on the segment) stays clear of the
// ground along a segment: convex corners that cut into it, the ground it runs through,
// and the surfaces it merely walks on.

#include "PathsFixture.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "paths/GroundClearance.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using Solid = GroundClearance::Solid;

Solid Box(float left, float bottom, float right, float top, const char* name)
{
    return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}, name};
}

// A ridge (top at 3, up to x = -6), a ramp falling from its edge to a step at 1 (x = -3),
// the step beyond it: level 7's way down.
std::vector<Solid> RidgeAndRamp()
{
    return {Box(-9, -5, -6, 3, "Ridge"), {{{-6, 1}, {-3, 1}, {-6, 3}}, "Slope"}, Box(-6, -5, 0, 1, "Step")};
}

const StandingWalker kWalker{0.9f, 0.3f, {}};

struct ClearanceCase {
    const char* name;
    Vector2 a, b;
    bool cuts;
    float clearance;  // expected, when it cuts or is finite
};

class Clearance : public ::testing::TestWithParam<ClearanceCase> {};

TEST_P(Clearance, OfAWalkerAlongASegment)
{
    const ClearanceCase& c = GetParam();
    const GroundClearance ground(RidgeAndRamp());
    const GroundClearance::Result r = ground.Along(c.a, c.b, kWalker);
    EXPECT_EQ(r.Cuts(), c.cuts) << c.name << ": clearance " << r.clearance << ", allowance " << r.allowance;
    EXPECT_NEAR(r.clearance, c.clearance, 0.01f) << c.name;
    // The same segment walked the other way is the same.
    EXPECT_NEAR(ground.Along(c.b, c.a, kWalker).clearance, r.clearance, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Clearance,
                         ::testing::Values(
                             // Along the flat ridge top, 0.9 above it: standing on it, clear.
                             ClearanceCase{"flat", {-8.5f, 3.9f}, {-6, 3.9f}, false, 0},
                             // From 0.2 back on the ridge straight to the step: the ridge's corner cuts in (the
                             // review found walkers standing here for good).
                             ClearanceCase{"corner cut", {-6.2f, 3.9f}, {-2.9f, 1.9f}, true, -0.147f},
                             // From right above the corner down the slope: the rounded foot presses into the
                             // slope (and so its top corner) no deeper than it does on any slope of that incline.
                             ClearanceCase{"down the slope", {-6, 3.9f}, {-3, 1.9f}, false, -0.05f},
                             // A node sunk into the ridge: the walker's body runs through it.
                             ClearanceCase{"through the ground", {-8.5f, 3.2f}, {-6.5f, 3.2f}, true, -0.3f}),
                         [](const ::testing::TestParamInfo<ClearanceCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                             return name;
                         });

TEST(GroundCorners, OnlyConvexCornersOfTheWholeGroundCount)
{
    const GroundClearance ground(RidgeAndRamp());
    std::vector<Vector2> corners;
    for (const GroundClearance::Corner& c : ground.Corners()) {
        if (c.point.y > -4) corners.push_back(c.point);  // the bottom of the pieces is out of reach
    }
    // The ridge's top edge (where the ramp goes down) and the ridge's far corner; not the
    // ramp's foot on the step, nor the corners where the pieces meet flush.
    EXPECT_EQ(corners, (std::vector<Vector2>{{-6, 3}, {-9, 3}, {-6, 3}, {0, 1}}))
        << "each solid lists its own corner, so the ridge's edge comes twice (ridge and ramp)";

    const GroundClearance flush({Box(-4, -1, 0, 0, "Left"), Box(0, -1, 4, 0, "Right")});
    for (const GroundClearance::Corner& c : flush.Corners()) {
        EXPECT_NE(c.point, Vector2(0, 0)) << "two blocks side by side make flat ground";
    }
}

class LevelGround : public PathsFixture {};

TEST_F(LevelGround, IsTheStaticSolidsTheWalkerTouchesWithItsCapsuleReadFromTheCharacter)
{
    engine::SceneObject& level = runtime.CreateObject("Level");
    auto solid = [&](const char* name, int layer, Vector2 position, Vector2 size) -> engine::SceneObject& {
        engine::SceneObject& o = runtime.CreateObject(name, &level);
        o.SetLayer(layer);
        o.GetTransform().SetPosition({position.x, position.y, 0});
        o.AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o;
    };
    solid("Ground", 0, {0, -1}, {8, 2});
    solid("Ghost", 5, {0, 2}, {1, 1});  // on a layer walkers pass through
    solid("Sensor", 0, {2, 2}, {1, 1}).GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    engine::SceneObject& mover = solid("Mover", 0, {-2, 2}, {1, 1});
    mover.AddComponent<engine::RigidBody2D>()->SetKinematic(true);
    engine::LayerMatrix layers;
    layers.Set(5, 10, false);

    const GroundClearance ground = GroundClearance::OfLevel(level, 10, layers);
    ASSERT_EQ(ground.Solids().size(), 1u);
    EXPECT_EQ(ground.Solids()[0].name, "Ground");

    engine::SceneObject& character = runtime.CreateObject("Character");
    character.GetTransform().SetLocalScale({2, 2, 1});
    engine::SceneObject& body = runtime.CreateObject("Body", &character);
    auto* capsule = body.AddComponent<engine::CapsuleCollider2D>();
    capsule->SetSize({0.6f, 1.8f});
    capsule->SetOffset({0, 0.1f});
    const std::optional<StandingWalker> walker = StandingWalker::Of(character);
    ASSERT_TRUE(walker.has_value());
    EXPECT_FLOAT_EQ(walker->radius, 0.6f);
    EXPECT_FLOAT_EQ(walker->halfHeight, 1.8f);
    EXPECT_FLOAT_EQ(walker->offset.y, 0.2f);
    EXPECT_FALSE(StandingWalker::Of(level).has_value());
}

}  // namespace
