#include "RenderTestSupport.h"

#include "engine/render/RenderHost.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ScratchDirectory.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

// A real window needs a video driver; SDL's "dummy" driver gives one without a
// display. Skipped where SDL cannot make a window at all.
TEST(RenderHostWindow, LetterboxedWindowMapsPointsAndSavesTheLogicalScreen)
{
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    Runtime runtime(render_test::Settings(FLINGKEEP_FIXTURES_DIR));
    if (!RenderHost::OpenWindow(540, 960, "test")) GTEST_SKIP() << "no window can be made here";
    struct Close {
        ~Close() { RenderHost::Close(); }
    } close;
    render_test::AddMainCamera(runtime);
    runtime.CreateObject("Box").AddComponent<SpriteRenderer>();

    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1080, 1000);  // wider than portrait: bars left and right
    runtime.RunFrame(1.0f / 60.0f);

    // The logical screen is scaled by 1000/960 and centred.
    const float scale = 1000.0f / 960.0f;
    const float left = (1080.0f - 540.0f * scale) * 0.5f;
    Vector2 p = RenderHost::WindowToLogical(540, 500);
    EXPECT_NEAR(p.x, 270.0f, 0.6f);
    EXPECT_NEAR(p.y, 480.0f, 0.6f);
    p = RenderHost::WindowToLogical(static_cast<int>(left), 1000);
    EXPECT_NEAR(p.x, 0.0f, 1.0f);
    EXPECT_NEAR(p.y, 0.0f, 0.6f);

    const auto png = testsupport::ScratchDirectory("window") / "window.png";
    ASSERT_TRUE(RenderHost::SaveScreenshot(png));
    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->w, 540.0f * scale, 1.0f);
    EXPECT_EQ(shot->h, 1000);
    SDL_FreeSurface(shot);
}

}  // namespace
