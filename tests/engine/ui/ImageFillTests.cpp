/*
 * Checks how much of an image its fill settings leave, using the mesh the image builds rather than
 * drawn pixels. The parameterized test compares the filled area with the area of the whole shape,
 * for several shapes, methods and origins. The other test looks at the horizontal extent, because
 * area alone can't tell which side was kept.
 */
#include "InterfaceTestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

using namespace engine;
using interface_test::InterfaceTest;

namespace {

// One fill setting and its result. The amount may lie outside 0 to 1, where the fill is clamped:
// 1.5 gives the whole shape and -2 gives nothing.
struct FillCase {
    ShapeKind shape;
    FillMethod method;
    int origin;
    float amount;
    float expectedFraction;  // of the whole shape's area
};

// Takes only the parameter interface from the test library, since InterfaceTest already brings the
// test base class.
class ImageFillTest : public InterfaceTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FilledAreaFollowsTheFillAmount)
{
    const FillCase c = GetParam();
    SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& object = runtime.CreateObject("Image", &canvas);
    object.AddComponent<RectLayout>()->SetSizeDelta({300, 120});
    auto* image = object.AddComponent<Image>();
    image->InlineShape().kind = c.shape;
    // Many segments keep the circle's outline close to round, so its slices match the expected
    // share within the tolerance.
    image->InlineShape().segments = 256;
    // Measured before the type becomes Filled, so this is the full area that the result is divided
    // by.
    const float whole = image->BuildLocalMesh().Area();
    // Stops the test before a division by zero if the shape has no area.
    ASSERT_GT(whole, 0.0f);

    image->SetType(ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    EXPECT_NEAR(image->BuildLocalMesh().Area() / whole, c.expectedFraction, 0.01f);
}

// Radial fills on a rectangle sweep its own unit square, so each eighth of a turn covers
// an eighth of the area whatever the rectangle's proportions.
INSTANTIATE_TEST_SUITE_P(Fills, ImageFillTest,
                         ::testing::Values(FillCase{ShapeKind::Rectangle, FillMethod::Horizontal, 0, 0.3f, 0.3f},
                                           FillCase{ShapeKind::Rectangle, FillMethod::Horizontal, 1, 0.3f, 0.3f},
                                           FillCase{ShapeKind::Rectangle, FillMethod::Vertical, 0, 0.75f, 0.75f},
                                           FillCase{ShapeKind::Rectangle, FillMethod::Radial360, 0, 0.125f, 0.125f},
                                           FillCase{ShapeKind::Rectangle, FillMethod::Radial360, 2, 0.625f, 0.625f},
                                           FillCase{ShapeKind::Circle, FillMethod::Radial360, 3, 0.4f, 0.4f},
                                           FillCase{ShapeKind::Rectangle, FillMethod::Horizontal, 0, 0.0f, 0.0f},
                                           FillCase{ShapeKind::Rectangle, FillMethod::Horizontal, 0, 1.5f, 1.0f},
                                           FillCase{ShapeKind::Rectangle, FillMethod::Radial360, 0, -2.0f, 0.0f}));

TEST_F(InterfaceTest, HorizontalFillKeepsTheOriginSide)
{
    SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& object = runtime.CreateObject("Image", &canvas);
    object.AddComponent<RectLayout>()->SetSizeDelta({200, 100});
    auto* image = object.AddComponent<Image>();
    image->SetType(ImageType::Filled);
    // No fill method is set here, so the test relies on horizontal being the default.
    image->SetFillAmount(0.25f);
    for (int origin : {0, 1}) {
        image->SetFillOrigin(origin);
        // The limits start far outside the image, so a mesh without vertices fails the checks
        // below.
        float lo = 1e9f, hi = -1e9f;
        for (const MeshVertex& v : image->BuildLocalMesh().vertices) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        // The image is 200 wide around its centre, from -100 to 100, and a quarter of it is 50.
        // Origin 0 keeps -100 to -50, and origin 1 keeps 50 to 100.
        EXPECT_NEAR(lo, origin == 0 ? -100.0f : 50.0f, 1e-3f);
        EXPECT_NEAR(hi, origin == 0 ? -50.0f : 100.0f, 1e-3f);
    }
}

}  // namespace
