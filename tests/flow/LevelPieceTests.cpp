// Level pieces against the objects they replace: a piece placed with a size builds the
// collider, the picture and the surface strip that levels used to write out by hand.

#include "FlowLayerTest.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ContentError.h"
#include "flow/LevelPiece.h"

#include <gtest/gtest.h>

namespace {

// Each case: a piece as a level places it, and the same piece as levels wrote it out.
struct PieceCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and, apart from
    // spaces, hold only letters and digits.
    const char* name;
    const char* placed;
    const char* byHand;
};

// The strip numbers follow from the piece size and a thickness of 0.3, with the strip's upper edge
// on the surface. Ground 2 high: 2 / 2 - 0.3 / 2 = 0.85. The 4 by 2 ramp: length sqrt(16 + 4) =
// 4.472, slope atan(2 / 4) = 26.57 degrees, negative as it falls to the right, and a centre moved
// 0.15 inwards at right angles to the slope, which gives (-0.067, -0.134). Collider points are in
// level units, while picture points are fractions of the size: -0.5 * 4 = -2.
const PieceCase kCases[] = {
    {"ground",
     R"({"instance": "pieces/ground.json", "overrides": {"name": "Hill", "transform": {"position": [-6.5, 1, 0]},
         "components": {"piece": {"fields": {"_size": [5, 2]}}}}})",
     R"({"name": "Hill", "tag": "Ground", "layer": 0, "transform": {"position": [-6.5, 1.0, 0]},
         "components": [{"type": "BoxCollider2D", "fields": {"_size": [5, 2]}},
           {"type": "SpriteRenderer", "fields": {"_shape": {"kind": "Rectangle", "size": [5, 2],
             "gradientTo": [0.55, 0.42, 0.3, 1]}, "_color": [0.78, 0.62, 0.45, 1], "_sortingOrder": 0}}],
         "children": [{"name": "Grass", "transform": {"position": [0, 0.85, -0.05]},
           "components": [{"type": "SpriteRenderer", "fields": {"_material": {"asset": "materials/ground.json"},
             "_shape": {"kind": "Rectangle", "size": [5, 0.3]}, "_sortingOrder": 1}}]}]})"},
    {"ramp falling to the right",
     R"({"instance": "pieces/ramp.json", "overrides": {"name": "HillRamp", "transform": {"position": [-2, 1, 0]},
         "components": {"piece": {"fields": {"_size": [4, 2]}}}}})",
     R"({"name": "HillRamp", "tag": "Ramp", "layer": 0, "transform": {"position": [-2.0, 1.0, 0]},
         "components": [{"type": "PolygonCollider2D", "fields": {"_points": [[-2.0, -1.0], [2.0, -1.0], [-2.0, 1.0]]}},
           {"type": "SpriteRenderer", "fields": {"_shape": {"kind": "Polygon", "size": [4, 2],
             "points": [[-0.5, -0.5], [0.5, -0.5], [-0.5, 0.5]], "gradientTo": [0.55, 0.42, 0.3, 1]},
             "_color": [0.78, 0.62, 0.45, 1], "_sortingOrder": 0}}],
         "children": [{"name": "Grass", "transform": {"position": [-0.067, -0.134, -0.05], "rotation": [0, 0, -26.57]},
           "components": [{"type": "SpriteRenderer", "fields": {"_material": {"asset": "materials/ground.json"},
             "_shape": {"kind": "Rectangle", "size": [4.472, 0.3]}, "_sortingOrder": 1}}]}]})"},
    {"ramp rising to the right",
     R"({"instance": "pieces/ramp.json", "overrides": {"name": "RampUp", "transform": {"position": [-4.2, 0.75, 0]},
         "components": {"piece": {"fields": {"_size": [2, 1.5], "_outline": "RampHighRight"}}}}})",
     R"({"name": "RampUp", "tag": "Ramp", "layer": 0, "transform": {"position": [-4.2, 0.75, 0]},
         "components": [{"type": "PolygonCollider2D", "fields": {"_points": [[-1.0, -0.75], [1.0, -0.75], [1.0, 0.75]]}},
           {"type": "SpriteRenderer", "fields": {"_shape": {"kind": "Polygon", "size": [2.0, 1.5],
             "points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5]], "gradientTo": [0.55, 0.42, 0.3, 1]},
             "_color": [0.78, 0.62, 0.45, 1], "_sortingOrder": 0}}],
         "children": [{"name": "Grass", "transform": {"position": [0.09, -0.12, -0.05], "rotation": [0, 0, 36.87]},
           "components": [{"type": "SpriteRenderer", "fields": {"_material": {"asset": "materials/ground.json"},
             "_shape": {"kind": "Rectangle", "size": [2.5, 0.3]}, "_sortingOrder": 1}}]}]})"},
    {"wall",
     R"({"instance": "pieces/wall.json", "overrides": {"name": "Column", "transform": {"position": [-3.8, 8, 0]},
         "components": {"piece": {"fields": {"_size": [0.6, 3.0]}}}}})",
     R"({"name": "Column", "tag": "Wall", "layer": 3, "transform": {"position": [-3.8, 8.0, 0]},
         "components": [{"type": "BoxCollider2D", "fields": {"_size": [0.6, 3.0]}},
           {"type": "SpriteRenderer", "fields": {"_shape": {"kind": "RoundedRectangle", "size": [0.6, 3.0],
             "cornerRadius": 0.12, "gradientTo": [0.62, 0.63, 0.68, 1]}, "_color": [0.42, 0.43, 0.48, 1],
             "_sortingOrder": 2}}]})"},
};

// The parameter interface is mixed in separately because the fixture base is not a parameterised
// test class itself.
class LevelPieces : public FlowLayerTest, public ::testing::WithParamInterface<PieceCase> {
protected:
    // The placed forms refer to pieces/ and the hand-written ones to materials/, so both resolve
    // against the game's own content instead of the fixtures.
    LevelPieces() : FlowLayerTest(FLINGKEEP_CONTENT_DIR) {}

    // Both forms of a case go through this same path from JSON to scene object, so a difference
    // found later comes from the JSON and what the piece builds, not from the way of loading.
    engine::SceneObject& Build(const char* json)
    {
        _templates.push_back(std::make_unique<engine::ObjectTemplate>(engine::Json::parse(json)));
        return runtime.Instantiate(*_templates.back());
    }

private:
    // Keeps every template alive after Build returns. Holding them by pointer means that the
    // second Build can grow the vector without moving the first template.
    std::vector<std::unique_ptr<engine::ObjectTemplate>> _templates;
};

// The hand-written numbers are rounded to three decimals at most, such as 4.472 for 4.47214, so an
// exact comparison would fail; 0.002 leaves room for that rounding.
void ExpectNear(engine::Vector2 a, engine::Vector2 b, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, 0.002f) << what;
    EXPECT_NEAR(a.y, b.y, 0.002f) << what;
}

void ExpectNear(engine::Vector3 a, engine::Vector3 b, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, 0.002f) << what;
    EXPECT_NEAR(a.y, b.y, 0.002f) << what;
    EXPECT_NEAR(a.z, b.z, 0.002f) << what;
}

// Accepts two missing pictures as equal. Gradient and material are compared only by whether they
// are set, while colour and sorting order must match exactly. A failed ASSERT in here leaves this
// helper only, and the calling test goes on with its next check.
void ExpectSamePicture(const engine::SpriteRenderer* a, const engine::SpriteRenderer* b, const std::string& what)
{
    // After this line either both pointers are null or neither is, so testing one of them below is
    // enough.
    ASSERT_EQ(a == nullptr, b == nullptr) << what;
    if (a == nullptr) return;
    const engine::SpriteShape& p = a->Shape();
    const engine::SpriteShape& q = b->Shape();
    EXPECT_EQ(p.kind, q.kind) << what;
    ExpectNear(p.size, q.size, what + " size");
    // Has to stop the helper on a mismatch, because the loop reads q.points with indices bounded
    // by p.points.
    ASSERT_EQ(p.points.size(), q.points.size()) << what;
    for (std::size_t i = 0; i < p.points.size(); ++i) ExpectNear(p.points[i], q.points[i], what + " point");
    EXPECT_EQ(p.gradientTo.has_value(), q.gradientTo.has_value()) << what;
    EXPECT_EQ(a->Color(), b->Color()) << what;
    EXPECT_EQ(a->SortingOrder(), b->SortingOrder()) << what;
    EXPECT_EQ(a->SharedMaterial() == nullptr, b->SharedMaterial() == nullptr) << what;
}

TEST_P(LevelPieces, BuildTheSameObjectsAsTheirHandWrittenForm)
{
    engine::SceneObject& placed = Build(GetParam().placed);
    engine::SceneObject& byHand = Build(GetParam().byHand);
    EXPECT_EQ(placed.Name(), byHand.Name());
    EXPECT_EQ(placed.Tag(), byHand.Tag());
    EXPECT_EQ(placed.Layer(), byHand.Layer());
    ExpectNear(placed.GetTransform().Position(), byHand.GetTransform().Position(), "position");

    const auto* box = placed.GetComponent<engine::BoxCollider2D>();
    // The piece must have a box exactly when the hand-written form has one. That makes it valid to
    // read the second box after testing only the first; the polygon and the strip below are
    // handled in the same way.
    ASSERT_EQ(box == nullptr, byHand.GetComponent<engine::BoxCollider2D>() == nullptr);
    if (box != nullptr) ExpectNear(box->Size(), byHand.GetComponent<engine::BoxCollider2D>()->Size(), "box");
    const auto* polygon = placed.GetComponent<engine::PolygonCollider2D>();
    ASSERT_EQ(polygon == nullptr, byHand.GetComponent<engine::PolygonCollider2D>() == nullptr);
    if (polygon != nullptr) {
        const auto& expected = byHand.GetComponent<engine::PolygonCollider2D>()->Points();
        // Points are compared pairwise, so the piece must list its corners in the same order as
        // the hand-written outline, starting from the same corner.
        ASSERT_EQ(polygon->Points().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) ExpectNear(polygon->Points()[i], expected[i], "outline");
    }
    ExpectSamePicture(placed.GetComponent<engine::SpriteRenderer>(), byHand.GetComponent<engine::SpriteRenderer>(),
                      "picture");

    // The surface strip: the same place, slope and size.
    const engine::Transform* strip = placed.GetTransform().Find("Grass");
    const engine::Transform* stripByHand = byHand.GetTransform().Find("Grass");
    // The wall case has no strip on either side, and passes here with two nulls.
    ASSERT_EQ(strip == nullptr, stripByHand == nullptr);
    if (strip != nullptr) {
        ExpectNear(strip->LocalPosition(), stripByHand->LocalPosition(), "strip position");
        // Angles are written to two decimals, -26.57 for -26.565, hence a wider tolerance than for
        // lengths.
        EXPECT_NEAR(strip->LocalRotation().EulerAngles().z, stripByHand->LocalRotation().EulerAngles().z, 0.02f);
        ExpectSamePicture(strip->Owner().GetComponent<engine::SpriteRenderer>(),
                          stripByHand->Owner().GetComponent<engine::SpriteRenderer>(), "strip");
    }
    // Covers both builds, since the two objects share one runtime and one captured log.
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, LevelPieces, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PieceCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept spaces in parameter names, so "ramp
                             // falling to the right" becomes "ramp_falling_to_the_right".
                             for (char& c : name) c = c == ' ' ? '_' : c;
                             return name;
                         });

// A separate fixture, because one suite cannot mix TEST_F with the TEST_P tests of LevelPieces.
class LevelPieceSizes : public FlowLayerTest {
protected:
    LevelPieceSizes() : FlowLayerTest(FLINGKEEP_CONTENT_DIR) {}
};

TEST_F(LevelPieceSizes, ASizeWithoutAreaIsRefusedNamingThePiece)
{
    // One size with a zero width and one with a negative height: each axis has to be above 0 by
    // itself.
    for (const char* size : {"[0, 2]", "[3, -1]"}) {
        // The piece sits inside a parent so that the message can be checked for the full path
        // 'Level/Flat'. The adjacent literals join into one string that ends just before the size
        // value; the tail then closes five objects, the children array and the level.
        const engine::ObjectTemplate flat(engine::Json::parse(
            std::string(R"({"name": "Level", "children": [{"instance": "pieces/ground.json", "overrides": {"name": )"
                        R"("Flat", "components": {"piece": {"fields": {"_size": )") +
            size + "}}}}}]}"));
        try {
            runtime.Instantiate(flat);
            // Reached only if nothing was thrown. FAIL returns from the test, so the second size
            // is then not tried.
            FAIL() << "expected a content error for " << size;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(
                          "object 'Level/Flat': component 'LevelPiece' (of pieces/ground.json): _size must be "
                          "above 0"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
