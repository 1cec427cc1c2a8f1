/*
 * Checks materials and sprites loaded from JSON, the rules for sharing and copying a material, and
 * the meshes built with them. A renderer draws with the shared asset until OwnMaterial is first
 * called, and from then on with its private copy. A write therefore reaches either every renderer
 * still on the asset or just one. Meshes are judged by their area, which is compared with the area
 * known from geometry.
 */
#include "RenderTestSupport.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"

#include <cmath>
#include <string>

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

class MaterialTest : public ::testing::Test {
protected:
    MaterialTest() : runtime(render_test::Settings(FLINGKEEP_FIXTURES_DIR)) {}

    // Each call makes a new object with a circle of radius 1, but calls with the same path share
    // one material asset.
    SpriteRenderer& Renderer(const char* material)
    {
        auto* renderer = runtime.CreateObject("Sprite").AddComponent<SpriteRenderer>();
        renderer->InlineShape().kind = ShapeKind::Circle;
        renderer->InlineShape().size = {2, 2};
        renderer->SetSharedMaterial(&runtime.GetAssets().Load<Material>(material));
        return *renderer;
    }

    Runtime runtime;
};

TEST_F(MaterialTest, LoadsShaderColourAndFloats)
{
    const Material& bar = runtime.GetAssets().Load<Material>("render/materials/bar.json");
    EXPECT_EQ(bar.Shader(), MaterialShader::RadialBar);
    EXPECT_EQ(bar.Color(), Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(bar.GetFloat("_Arc2"), 90.0f);
    EXPECT_FLOAT_EQ(bar.GetFloat(Material::PropertyToId("_Arc2")), 90.0f);
    // A property that the file does not set gives the caller's default and is no error.
    EXPECT_FLOAT_EQ(bar.GetFloat("_Missing", -1.0f), -1.0f);
    EXPECT_EQ(runtime.GetAssets().Load<Material>("render/materials/ground.json").Color(), Color(0.2f, 0.4f, 0.2f, 1));
}

TEST_F(MaterialTest, BadFilesAreErrorsThatNameFileAndKey)
{
    // The second entry is the text the message must contain besides the path: an unknown key, a
    // key with a bad value, or a picture that is not there.
    const std::pair<const char*, const char*> cases[] = {{"render/materials/unknown_key.json", "colour"},
                                                         {"render/materials/bad_float.json", "_Arc2"},
                                                         {"render/shapes/missing_picture.json", "no_such_picture.png"}};
    for (const auto& [path, needle] : cases) {
        try {
            // The asset type is a template argument and cannot be stored in the table, so the path
            // decides which one to load.
            if (std::string(path).find("shapes/") != std::string::npos) {
                runtime.GetAssets().Load<Sprite>(path);
            } else {
                runtime.GetAssets().Load<Material>(path);
            }
            // Reached only when Load did not throw. The failure is recorded without leaving the
            // loop, so the other files are still tried.
            ADD_FAILURE() << path << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(needle), std::string::npos) << e.what();
        }
    }
}

TEST_F(MaterialTest, OwnMaterialIsACopyMadeOnFirstUse)
{
    SpriteRenderer& a = Renderer("render/materials/ground.json");
    SpriteRenderer& b = Renderer("render/materials/ground.json");
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.ActiveMaterial(), a.SharedMaterial());

    // Asking for the active material above made no copy; this call does.
    Material& own = a.OwnMaterial();
    EXPECT_EQ(&own, &a.OwnMaterial());  // made once
    EXPECT_EQ(a.ActiveMaterial(), &own);
    own.SetColor(Color::Black());
    EXPECT_EQ(a.SharedMaterial()->Color(), Color(0.2f, 0.4f, 0.2f, 1));  // the asset is untouched

    // Changing the shared asset reaches every renderer still drawing with it.
    a.SharedMaterial()->SetColor(Color::Red());
    // The second renderer never asked for its own material, so it sees the red of the asset, while
    // the first keeps the black of its copy.
    EXPECT_EQ(b.ActiveMaterial()->Color(), Color::Red());
    EXPECT_EQ(a.ActiveMaterial()->Color(), Color::Black());
}

TEST_F(MaterialTest, Arc2LeavesThatManyDegreesOfTheBarEmpty)
{
    SpriteRenderer& renderer = Renderer("render/materials/bar.json");
    Material& own = renderer.OwnMaterial();
    const float full = kPi;  // a circle of radius 1
    for (float arc2 : {0.0f, 90.0f, 270.0f, 360.0f}) {
        own.SetFloat("_Arc2", arc2);
        // With 90 degrees left empty the expected area is π · 270 / 360 ≈ 2.356; with 360 nothing
        // remains.
        EXPECT_NEAR(renderer.BuildLocalMesh(720).Area(), full * (360.0f - arc2) / 360.0f, 0.01f) << arc2;
    }
    // The filled arc starts at the top and runs clockwise: a quarter lies right of and above the centre.
    own.SetFloat("_Arc2", 270.0f);
    for (const MeshVertex& v : renderer.BuildLocalMesh(720).vertices) {
        // The small negative bound leaves room for rounding at the two straight edges of the
        // quarter.
        EXPECT_GE(v.position.x, -1e-4f);
        EXPECT_GE(v.position.y, -1e-4f);
    }
    // A ring of half the radius keeps three quarters of the pie's area.
    own.SetFloat("_Arc2", 0.0f);
    own.SetFloat("_Thickness", 0.5f);
    // A hole of radius 0.5 takes away 0.5² = 0.25 of the full circle, so π · 0.75 ≈ 2.356 is left.
    EXPECT_NEAR(renderer.BuildLocalMesh(720).Area(), full * 0.75f, 0.01f);
    // The asset still holds its own value.
    EXPECT_FLOAT_EQ(renderer.SharedMaterial()->GetFloat("_Arc2"), 90.0f);
}

TEST_F(MaterialTest, ConcavePolygonSpriteKeepsItsArea)
{
    const Sprite& star = runtime.GetAssets().Load<Sprite>("render/shapes/star.json");
    auto* renderer = runtime.CreateObject("Star").AddComponent<SpriteRenderer>();
    renderer->SetSprite(&star);
    float shoelace = 0.0f;
    const auto& p = star.Shape().points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The remainder joins the last point to the first, which closes the outline. The points
        // are doubled to the size at which the mesh is expected.
        const Vector2 a = p[i] * 2.0f, b = p[(i + 1) % p.size()] * 2.0f;
        shoelace += a.x * b.y - b.x * a.y;
    }
    // The sign of the sum depends on which way round the points run, hence the absolute value; the
    // area is half of it.
    EXPECT_NEAR(renderer->BuildLocalMesh(32).Area(), std::fabs(shoelace) * 0.5f, 1e-4f);
}

}  // namespace
