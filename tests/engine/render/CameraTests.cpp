/*
 * Checks the camera's conversions between world, screen and viewport space, its rays, and the
 * choice of the main camera. Running each conversion there and back shows that the pairs invert
 * each other but not that they are right, so a second test compares fixed points with numbers
 * worked out by hand. Expected pixels assume a logical screen of 540 × 960 with y counted upwards
 * from the bottom edge, and z is the depth from the camera.
 */
#include "RenderTestSupport.h"

#include <cmath>

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct CameraCase {
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTrip, ConversionsInvertEachOther)
{
    Runtime runtime(render_test::Settings(FLINGKEEP_FIXTURES_DIR));
    Camera& camera = render_test::AddMainCamera(runtime, GetParam().orthographic);
    camera.GetTransform().SetPosition(GetParam().position);
    camera.GetTransform().SetEulerAngles(GetParam().euler);

    // Each point lies in front of all four camera poses. A perspective view divides by depth, so a
    // point at depth zero could not be brought back.
    const Vector3 worlds[] = {{0, 0, 0}, {-8, 5, 0}, {7.5f, -12, 3}, {1, 2, 30}};
    for (Vector3 world : worlds) {
        const Vector3 screen = camera.WorldToScreen(world);
        ExpectNear(camera.ScreenToWorld(screen), world);
        const Vector3 viewport = camera.WorldToViewport(world);
        ExpectNear(camera.ViewportToWorld(viewport), world);
        EXPECT_NEAR(viewport.x * 540.0f, screen.x, 1e-2f);
        EXPECT_NEAR(viewport.y * 960.0f, screen.y, 1e-2f);
        // The ray through the screen point passes through the world point.
        const Ray ray = camera.RayThroughScreen(Vector2(screen.x, screen.y));
        const Vector3 toPoint = world - ray.origin;
        // The dot product gives the distance along the ray, provided the direction has unit
        // length. What is left after taking that part away is the point's distance from the ray.
        const float along = Vector3::Dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_NEAR((toPoint - ray.direction * along).Magnitude(), 0.0f, 1e-3f);
    }
    const Vector3 screens[] = {{0, 0, 5}, {540, 960, 20}, {100, 700, 0.5f}};
    // The tolerance is in pixels here. At depth 0.5 the perspective view's 480 pixels of half
    // height span only about 0.29 units, so small rounding errors in world space show up enlarged.
    for (Vector3 screen : screens) ExpectNear(camera.WorldToScreen(camera.ScreenToWorld(screen)), screen, 2e-3f);
}

// Each projection is run once facing straight ahead and once turned, since an unrotated camera
// would hide mistakes in the rotation.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CameraCase{false, {0, 0, -20}, {0, 0, 0}},
                                           CameraCase{true, {0, 0, -20}, {0, 0, 0}},
                                           CameraCase{false, {3, 4, -15}, {10, -20, 5}},
                                           CameraCase{true, {-2, 1, -30}, {-15, 30, 0}}));

TEST(Camera, KnownPointsOfTheGameView)
{
    Runtime runtime(render_test::Settings(FLINGKEEP_FIXTURES_DIR));
    Camera& perspective = render_test::AddMainCamera(runtime);
    // The origin is the screen centre, 20 units deep.
    ExpectNear(perspective.WorldToScreen({0, 0, 0}), {270, 480, 20});
    // Half the height at depth 20 is 20·tan(30°).
    const float halfHeight = 20.0f * std::tan(30.0f * Math::Deg2Rad);
    ExpectNear(perspective.WorldToScreen({0, halfHeight, 0}), {270, 960, 20});
    // The bottom left corner: half the width is 11.547 · 0.5625 ≈ 6.495, and depth 20 from z = −20
    // gives z = 0.
    ExpectNear(perspective.ScreenToWorld({0, 0, 20}), {-halfHeight * 540.0f / 960.0f, -halfHeight, 0});
    ExpectNear(perspective.WorldToViewport({0, -halfHeight, 0}), {0.5f, 0.0f, 20});

    perspective.SetOrthographic(true);  // half height 10 whatever the depth
    // The depth is 50 + 20 = 70, yet y = 10 still lands on the top edge because the projection
    // ignores distance.
    ExpectNear(perspective.WorldToScreen({0, 10, 50}), {270, 960, 70});
    ExpectNear(perspective.ScreenToWorld({540, 480, 1}), {10.0f * 540.0f / 960.0f, 0, -19});
    const Ray ray = perspective.RayThroughScreen({135, 240});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST(Camera, MainIsTheFirstEnabledTaggedCamera)
{
    Runtime runtime(render_test::Settings(FLINGKEEP_FIXTURES_DIR));
    // This camera is enabled, so the null result below comes from the missing tag alone.
    runtime.CreateObject("Untagged Camera").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = render_test::AddMainCamera(runtime);
    Camera& second = render_test::AddMainCamera(runtime);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
