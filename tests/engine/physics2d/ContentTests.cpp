// Physics content: the layer settings file, physics materials and polygon outlines.

#include "Physics2DTestSupport.h"

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonDecomposition.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/runtime/SystemSettings.h"
#include "engine/scene/ContentError.h"
#include "support/ScratchDirectory.h"

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Builds a settings document with three named layers and 29 blank ones, 32 in total, the length
// FromJson demands. The caller supplies the collision rows alone, so a test can get the rows wrong
// while the layer list stays valid.
Json LayersWith(Json rows)
{
    // The position in this array is the layer number: Default is 0, Wall is 1, Enemy is 2. The
    // checks that use plain numbers depend on this order.
    Json names = Json::array({"Default", "Wall", "Enemy"});
    while (names.size() < 32) names.push_back("");
    return Json{{"layers", names}, {"collisions2D", std::move(rows)}};
}

// Shoelace formula: sums the cross products of neighbouring points and halves the absolute value,
// so winding does not matter. The modulus joins the last point to the first. For the unit square
// the terms are 0, 1, 1 and 0, which gives 2 * 0.5 = 1.
float Area(const std::vector<Vector2>& p)
{
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::abs(a) * 0.5f;
}

}  // namespace

TEST(PhysicsSettingsTest, GameSettingsLoadAndNameEveryGameLayer)
{
    // Reads the game's own content and not a fixture, so an edit to that file can fail this test.
    const Json json = Assets(FLINGKEEP_CONTENT_DIR).ReadJson("physics.json");
    const auto settings = PhysicsSettings::FromJson(json, "physics.json");
    const char* names[] = {
        "Default",       "TransparentFX", "Ignore_Raycast", "Wall",           "Water",       "UI",
        "GrabbedItem",   "Platform",      "Coin",           "PlatformSensor", "Enemy",       "FingerOfGod",
        "Tower",         "EnemyRagdoll2", "EnemyRagdoll",   "TurtleRagdoll",  "TowerSensor", "UnreachableArea",
        "BlueCharacter", "EnemySensor",   "Projectile"};
    // The position in the list is the expected layer number: Coin is 8, Enemy 10, FingerOfGod 11
    // and EnemyRagdoll 14, as used below. The bound 21 is written by hand and has to match the
    // list, or the loop skips names or reads past the end.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(settings->LayerByName(names[i]), i) << names[i];
    const LayerMatrix& m = settings->Collisions2D();
    EXPECT_TRUE(m.Collides(8, 0));  // coins land on the ground
    EXPECT_FALSE(m.Collides(8, 10));  // and pass through walking enemies
    EXPECT_TRUE(m.Collides(14, 10));  // a thrown enemy hits a walking one
    EXPECT_TRUE(m.Collides(11, 10));  // the finger's trigger finds enemies
    EXPECT_FALSE(m.Collides(10, 10));  // walkers pass each other
    EXPECT_FALSE(settings->Collisions3D().Collides(14, 14));  // ragdoll bones only hang from their joints
}

TEST(PhysicsSettingsTest, FaultyFilesAreRefusedWithTheReason)
{
    struct Case {
        Json json;
        const char* message;
    };
    // The first matching complaint counts, so the order of checks in FromJson matters: the
    // document with the row 'Nobody' also lacks rows for Default, Wall and Enemy, yet the unknown
    // row must be the one reported.
    const Case cases[] = {
        {Json::array(), "must be a JSON object"},
        {Json{{"layers", Json::array({"Default"})}, {"collisions2D", Json::object()}}, "list of 32 layer names"},
        {LayersWith({{"Default", {"Default"}}, {"Wall", {"Wall"}}}), "layer 'Enemy' has no row"},
        {LayersWith({{"Default", {"Wall"}}, {"Wall", Json::array()}, {"Enemy", Json::array()}}),
         "'Default' lists 'Wall' but 'Wall' does not list 'Default'"},
        {LayersWith({{"Default", {"Ghost"}}, {"Wall", Json::array()}, {"Enemy", Json::array()}}),
         "lists 'Ghost', which names no layer"},
        {LayersWith({{"Default", {3}}, {"Wall", Json::array()}, {"Enemy", Json::array()}}), "expected a layer name"},
        {LayersWith({{"Nobody", Json::array()}}), "row 'Nobody' names no layer"},
        {[] {
             Json j = LayersWith({{"Default", Json::array()}, {"Wall", Json::array()}, {"Enemy", Json::array()}});
             // Index 5 is one of the blank entries; filling it repeats the name at index 1. Blank
             // names may repeat, or no document from LayersWith would load.
             j["layers"][5] = "Wall";
             return j;
         }(),
         "the name 'Wall' is used twice"},
        {[] {
             Json j = LayersWith({{"Default", Json::array()}, {"Wall", Json::array()}, {"Enemy", Json::array()}});
             // An unknown key is refused, not skipped, so a misspelt setting cannot go unnoticed.
             j["gravity"] = 1;
             return j;
         }(),
         "unknown key 'gravity'"},
    };
    for (const Case& c : cases) {
        try {
            PhysicsSettings::FromJson(c.json, "physics.json");
            // Reached when FromJson returns without throwing. The failure is recorded and the loop
            // goes on to the next case.
            ADD_FAILURE() << "accepted: " << c.json.dump();
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind with position 0 can match only at the very start, so this checks that the
            // message begins with the file name passed to FromJson.
            EXPECT_EQ(std::string(e.what()).rfind("physics.json", 0), 0u) << e.what();
        }
    }
}

TEST(PhysicsSettingsTest, UnusedLayersTouchEveryLayer)
{
    const auto settings = PhysicsSettings::FromJson(
        LayersWith({{"Default", Json::array()}, {"Wall", {"Enemy"}}, {"Enemy", {"Wall"}}}), "p");
    // An empty row switches off everything among the named layers, even the layer against itself.
    EXPECT_FALSE(settings->Collisions2D().Collides(0, 0));
    EXPECT_TRUE(settings->Collisions2D().Collides(1, 2));
    // Layer 20 has a blank name, so no row can mention it. It still touches Default, although
    // Default's own row is empty.
    EXPECT_TRUE(settings->Collisions2D().Collides(0, 20));
    EXPECT_TRUE(settings->Collisions3D().Collides(1, 2));  // the 3D matrix defaults to the 2D one
}

TEST(SystemSettingsTest, EachRuntimeMakesItsWorldsFromItsOwnSettingsOrItsContent)
{
    Log::SetConsoleOutput(false);
    SystemSettings custom;
    custom.physicsStep = 0.01f;
    custom.physics2D.gravity = {0, -2};
    // One pair switched off makes this matrix differ from a default one, so the comparison below
    // cannot pass by falling back to defaults.
    custom.physics2D.collisions.Set(3, 4, false);
    custom.physics3D.gravity = {0, 0, -1};
    RuntimeSettings given{FLINGKEEP_CONTENT_DIR};
    // Both runtimes use the same content directory; this pointer is the only difference between
    // their settings.
    given.systems = std::make_shared<SystemSettings>(custom);
    Runtime fromContent(RuntimeSettings{FLINGKEEP_CONTENT_DIR});
    Runtime own(given);  // made while the other runtime is the current one

    EXPECT_EQ(own.GetSystem<Physics2DWorld>().Gravity(), Vector2(0, -2));
    EXPECT_EQ(own.GetSystem<Physics2DWorld>().Collisions(), custom.physics2D.collisions);
    EXPECT_EQ(own.GetSystem<Physics3DWorld>().Gravity(), Vector3(0, 0, -1));
    EXPECT_FLOAT_EQ(own.Clock().physicsStep, 0.01f);

    // Loaded again by hand, to compare with what the runtime built from the same file.
    const auto content = PhysicsSettings::FromJson(Assets(FLINGKEEP_CONTENT_DIR).ReadJson("physics.json"), "p");
    EXPECT_EQ(fromContent.GetSystem<Physics2DWorld>().Collisions(), content->Collisions2D());
    EXPECT_EQ(fromContent.GetSystem<Physics3DWorld>().Collisions(), content->Collisions3D());
    EXPECT_FLOAT_EQ(fromContent.Clock().physicsStep, 0.02f);

    // A faulty physics.json: one error line naming it, and every layer touching every layer.
    const std::filesystem::path broken = testsupport::ScratchDirectory("broken-physics");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the runtime reads it.
    std::ofstream(broken / "physics.json") << R"({"layers": []})";
    // Emptied here so that an error found below was logged while the faulty runtime was made.
    Log::ClearCaptured();
    Runtime faulty(RuntimeSettings{broken});
    EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Error, "physics.json: 'layers' must be a list of 32"));
    EXPECT_EQ(faulty.GetSystem<Physics2DWorld>().Collisions(), LayerMatrix());
    EXPECT_EQ(faulty.GetSystem<Physics3DWorld>().Collisions(), LayerMatrix());
}

TEST_F(PhysicsTest, MaterialFilesMakeBouncyColliders)
{
    // Kept as a reference because its address is compared below: the ball's template must end up
    // with this same loaded object, not an equal copy.
    const auto& material = runtime->GetAssets().Load<PhysicsMaterial2D>("physics/bouncy.json");
    EXPECT_FLOAT_EQ(material.Friction(), 0.2f);
    EXPECT_FLOAT_EQ(material.Bounciness(), 0.9f);
    for (const Json& bad : {Json{{"friction", -1}}, Json{{"bounce", 1}}, Json{{"friction", "high"}}}) {
        EXPECT_THROW(PhysicsMaterial2D::FromJson(bad, "m.json"), ContentError) << bad.dump();
    }

    Spawn("physics/ground.json");
    SceneObject& ball = Spawn("physics/bouncy_ball.json");
    EXPECT_EQ(ball.GetComponent<Collider2D>()->SharedMaterial(), &material);
    float highestAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const float vy = BodyOf(ball).Velocity().y;
        // Latches at the first upward speed. Without it the starting height of 4 would count as
        // the highest point and the check below would pass with no bounce.
        bounced = bounced || vy > 0;
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, ball.GetTransform().Position().y);
    }
    // Keeping 0.9 of the speed keeps 0.81 of the height: 0.81 * 3.5 is about 2.8 above rest, or
    // 3.3 in all. The limit of 2.5 leaves room for losses in stepping.
    EXPECT_GT(highestAfterBounce, 2.5f);  // dropped from 4 (3.5 above its resting height)

    // Without the material it would not bounce: switching it off applies at once.
    ball.GetComponent<Collider2D>()->SetSharedMaterial(nullptr);
    EXPECT_FLOAT_EQ(ball.GetComponent<Collider2D>()->Bounciness(), 0.0f);
}

TEST(PolygonDecompositionTest, SplitsConcaveOutlinesAndRefusesBrokenOnes)
{
    std::string error;
    const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_EQ(DecomposePolygon(square, error).size(), 1u);
    // An L wound clockwise: a 2 by 2 square without its 1 by 1 corner, so its area is 3. Being
    // concave, it cannot stay one convex piece.
    const std::vector<Vector2> clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    const auto pieces = DecomposePolygon(clockwiseL, error);
    ASSERT_GT(pieces.size(), 1u);
    float area = 0;
    for (const auto& piece : pieces) {
        // Box2D polygons hold at most 8 vertices by default.
        EXPECT_LE(piece.size(), 8u);
        area += Area(piece);
    }
    // An overlap between pieces would raise the sum and a gap would lower it.
    EXPECT_NEAR(area, 3.0f, 1e-4f);
    std::vector<Vector2> circle;
    for (int i = 0; i < 12; ++i) {
        // 0.5236 is about pi / 6, so the 12 points lie 30 degrees apart on the unit circle.
        circle.push_back({std::cos(static_cast<float>(i) * 0.5236f), std::sin(static_cast<float>(i) * 0.5236f)});
    }
    const auto circlePieces = DecomposePolygon(circle, error);  // convex but more than 8 points
    ASSERT_GT(circlePieces.size(), 1u);
    for (const auto& piece : circlePieces) EXPECT_LE(piece.size(), 8u);

    struct Bad {
        std::vector<Vector2> points;
        const char* message;
    };
    // In the last outline the edge from (3, 0) to (0, 1) meets the closing edge at (0.75, 0.75).
    // Its shoelace area is 1, so the area check alone would not catch it.
    const Bad bad[] = {
        {{{0, 0}, {1, 0}}, "at least 3"},
        {{{0, 0}, {1, 0}, {2, 0}}, "no area"},
        {{{0, 0}, {3, 0}, {0, 1}, {1, 1}}, "cross"},
    };
    for (const Bad& b : bad) {
        // Cleared so that the message of the previous case cannot satisfy this one.
        error.clear();
        EXPECT_TRUE(DecomposePolygon(b.points, error).empty());
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}
