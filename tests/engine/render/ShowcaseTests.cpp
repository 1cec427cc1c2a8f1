/*
 * Runs scenes and hand-made draw lists through RenderHost without a window, saves the result as
 * PNG files and reads the pixels back to judge it. One test checks that the showcase scene draws a
 * varied picture with no errors or warnings; others compare two pictures that must be identical.
 * RenderHost is shared by the whole process, so tests close it when they end, and the frame count
 * and screenshots refer to the target opened last.
 */
#include "RenderTestSupport.h"

#include "engine/render/DrawList.h"
#include "engine/render/RenderHost.h"
#include "support/ScratchDirectory.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Closes the render host however the test ends.
struct HostGuard {
    ~HostGuard() { RenderHost::Close(); }
};

TEST(Showcase, OffscreenScreenshotShowsTheScene)
{
    Runtime runtime(render_test::Settings(FLINGKEEP_CONTENT_DIR));
    runtime.AddSceneNow("scenes/showcase.json");
    HostGuard guard;
    ASSERT_TRUE(RenderHost::OpenOffscreen(540, 960));
    // 90 steps of 1/60 s let the scene run for 1.5 seconds, and each one must present exactly one
    // frame.
    for (int frame = 0; frame < 90; ++frame) runtime.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(RenderHost::PresentedFrames(), 90);

    const std::filesystem::path png = testsupport::ScratchDirectory("showcase") / "showcase.png";
    ASSERT_TRUE(RenderHost::SaveScreenshot(png));
    ASSERT_TRUE(std::filesystem::exists(png));

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    std::set<Uint32> colours;
    // Every fourth pixel both ways is enough to count colours: 135 × 240 = 32,400 samples instead
    // of 518,400.
    for (int y = 0; y < image->h; y += 4) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; x += 4) colours.insert(row[x]);
    }
    SDL_FreeSurface(image);
    EXPECT_GT(colours.size(), 50u);  // shapes, gradients, text and widgets, not one flat colour
    // render_test::Settings cleared the captured log, so these counts cover loading the scene, all
    // frames and the screenshot.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warning), 0);
}

// The pixels of a PNG, as ARGB words.
std::vector<Uint32> Pixels(const std::filesystem::path& png)
{
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    // An unreadable file gives an empty list. Two empty lists compare equal, so callers check the
    // size of one picture before comparing.
    if (loaded == nullptr) return {};
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<Uint32> pixels;
    for (int y = 0; y < image->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        pixels.insert(pixels.end(), row, row + image->w);
    }
    SDL_FreeSurface(image);
    return pixels;
}

// Drawing on request draws only the frames asked for, and a frame drawn alone is the
// same picture as that frame when every frame is drawn.
TEST(Showcase, FramesDrawnOnRequestOnlyAndAlike)
{
    const std::filesystem::path dir = testsupport::ScratchDirectory("showcase-on-request");
    HostGuard guard;
    for (const bool onRequest : {false, true}) {
        // A new runtime for each pass starts the scene from the beginning, so both passes reach
        // frame 75 through the same steps.
        Runtime runtime(render_test::Settings(FLINGKEEP_CONTENT_DIR));
        runtime.AddSceneNow("scenes/showcase.json");
        ASSERT_TRUE(RenderHost::OpenOffscreen(540, 960));
        RenderHost::SetDrawOnRequest(onRequest);
        for (int frame = 1; frame <= 75; ++frame) {
            // Frame 75 is the last one, so in both passes the screenshot shows that frame. Frame
            // 20 adds an earlier drawn frame with skipped ones on either side.
            if (frame == 20 || frame == 75) RenderHost::RequestFrame();
            runtime.RunFrame(1.0f / 60.0f);
        }
        // The first pass presented 75 frames, so a count of 2 in the second also needs the counter
        // to start again with the newly opened target.
        EXPECT_EQ(RenderHost::PresentedFrames(), onRequest ? 2 : 75);
        ASSERT_TRUE(RenderHost::SaveScreenshot(dir / (onRequest ? "asked.png" : "every.png")));
        // Closed here so that the next pass opens a fresh target; the guard then closes once more
        // at the end, which has to be harmless.
        RenderHost::Close();
    }
    const std::vector<Uint32> every = Pixels(dir / "every.png");
    ASSERT_EQ(every.size(), 540u * 960u);
    EXPECT_TRUE(every == Pixels(dir / "asked.png"));
}

TEST(RenderHost, NoTargetMeansNoScreenshotAndPlainCoordinates)
{
    Runtime runtime(render_test::Settings(FLINGKEEP_FIXTURES_DIR));
    // Drops any target an earlier test may have left open, since the checks below need there to be
    // none.
    RenderHost::Close();
    EXPECT_EQ(RenderHost::Mode(), RenderMode::None);
    EXPECT_FALSE(RenderHost::SaveScreenshot(testsupport::ScratchDirectory("no-target") / "never.png"));
    EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Error, "never.png"));
    // Without a window, window pixels are logical pixels with y flipped.
    const Vector2 p = RenderHost::WindowToLogical(100, 160);
    EXPECT_FLOAT_EQ(p.x, 100.0f);
    // The logical screen is 960 high, so window row 160 becomes 960 − 160 = 800.
    EXPECT_FLOAT_EQ(p.y, 800.0f);
}

}  // namespace

// Painted again and again, a frame stays the same picture, pixel for pixel: gradients that
// come back unchanged (full screen, at fractional positions, under a translucent shape)
// are then copied from a texture of their first painting.
TEST(RenderHost, AFramePaintedAgainIsTheSamePicture)
{
    const std::filesystem::path dir = testsupport::ScratchDirectory("repainted");
    HostGuard guard;
    Runtime runtime(render_test::Settings(FLINGKEEP_FIXTURES_DIR));
    ASSERT_TRUE(RenderHost::OpenOffscreen(540, 960));
    // Builds an upright rectangle from its lower left and upper right corners. The two lower
    // corners share one colour and the two upper ones the other, so the colour changes only with
    // height.
    auto quad = [](Vector2 low, Vector2 high, Color bottom, Color top) {
        Mesh2D mesh;
        mesh.AddConvexPolygon({{low, bottom}, {{high.x, low.y}, bottom}, {high, top}, {{low.x, high.y}, top}});
        return mesh;
    };
    DrawList list;
    list.AddTriangles(quad({0, 0}, {540, 960}, Color(0.2f, 0.4f, 0.9f, 1), Color(0.9f, 0.8f, 0.5f, 1)));
    list.AddTriangles(quad({100.3f, 200.6f}, {380.7f, 450.2f}, Color(1, 0, 0, 1), Color(0, 1, 0, 1)));
    list.AddTriangles(quad({50, 50}, {300, 300}, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.5f)));
    // Reaches past the left and top edges of the 540 × 960 screen, so a gradient that is partly
    // cut off is repeated as well.
    list.AddTriangles(quad({-20.5f, 700.25f}, {200.5f, 990.75f}, Color(0, 0, 0, 1), Color(1, 1, 1, 1)));
    for (int frame = 1; frame <= 4; ++frame) {
        RenderHost::Present(list);
        // Frame 1 is the first painting and frame 4 comes after the same list has been repeated,
        // so any difference between painting and copying would show between these two.
        if (frame == 1 || frame == 4) {
            ASSERT_TRUE(RenderHost::SaveScreenshot(dir / ("frame" + std::to_string(frame) + ".png")));
        }
    }
    const std::vector<Uint32> first = Pixels(dir / "frame1.png");
    ASSERT_EQ(first.size(), 540u * 960u);
    EXPECT_TRUE(first == Pixels(dir / "frame4.png"));
}
