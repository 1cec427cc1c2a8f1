/*
 * Checks the debug overlay by comparing two offscreen pictures of an empty frame, one without the
 * overlay and one with it. The pixels that differ show where the overlay lies, and from one column
 * of them the test works out each button's rows and asks RenderHost which button it finds there.
 * Rows count down from the top while RenderHost's points count up from the bottom, so positions
 * are flipped in between. The overlay's settings belong to RenderHost as a whole and are reset
 * when the test ends.
 */
#include "RenderTestSupport.h"

#include "engine/render/DrawList.h"
#include "engine/render/RenderHost.h"
#include "support/ScratchDirectory.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The logical screen's pixels (540 × 960, row 0 at the top), drawn with the overlay on or off.
std::vector<Uint32> Shot(bool overlay, const std::string& name)
{
    // The setting stays as it is after the call, so the caller's last shot decides whether the
    // overlay is on for the checks that follow.
    RenderHost::SetDebugOverlay(overlay);
    RenderHost::Present(DrawList());
    const auto png = testsupport::ScratchDirectory("debug-overlay") / name;
    EXPECT_TRUE(RenderHost::SaveScreenshot(png));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    EXPECT_NE(loaded, nullptr);
    if (loaded == nullptr) return {};
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<Uint32> pixels(static_cast<std::size_t>(shot->w * shot->h));
    for (int y = 0; y < shot->h; ++y) {
        // The pitch is a row's length in bytes and may include padding, so the row is found
        // through a byte pointer before it is read as pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
        std::copy(row, row + shot->w, pixels.begin() + y * shot->w);
    }
    SDL_FreeSurface(shot);
    return pixels;
}

// The overlay stays in a strip along the bottom edge, below where a game puts its
// interface, and a pointer finds each button where it is drawn.
TEST(DebugOverlay, LiesAlongTheBottomEdgeAndItsButtonsAreFoundWhereTheyAreDrawn)
{
    Runtime runtime(render_test::Settings(FLINGKEEP_FIXTURES_DIR));
    ASSERT_TRUE(RenderHost::OpenOffscreen(540, 960));
    // Declared after `runtime`, so it is destroyed first, also when an ASSERT leaves the test
    // early.
    struct Close {
        ~Close()
        {
            RenderHost::SetDebugOverlay(false);
            RenderHost::SetDebugOverlayButtons({});
            RenderHost::SetDebugOverlayText("");
            RenderHost::Close();
        }
    } close;
    const std::vector<std::string> buttons = {"Show interstitial", "Rewarded video (reward)",
                                              "Rewarded video (no reward)", "Test purchase: success",
                                              "Test purchase: cancelled"};
    RenderHost::SetDebugOverlayButtons(buttons);
    RenderHost::SetDebugOverlayText("update 1.00 ms (max 2.00)\nbodies 1, colliders 5, touching 0\nscene game");
    const std::vector<Uint32> off = Shot(false, "overlay-off.png");
    const std::vector<Uint32> on = Shot(true, "overlay-on.png");
    ASSERT_EQ(on.size(), 540u * 960u);
    ASSERT_EQ(off.size(), on.size());

    // Stays 960 if nothing changes, which would pass the height check; the count of button runs
    // below catches that case.
    int highest = 960;  // the topmost row the overlay changes
    std::vector<int> buttonRows;  // rows of column 400 (the buttons' half) that it changes
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            if (on[static_cast<std::size_t>(y * 540 + x)] == off[static_cast<std::size_t>(y * 540 + x)]) continue;
            highest = std::min(highest, y);
        }
        if (on[static_cast<std::size_t>(y * 540 + 520)] != off[static_cast<std::size_t>(y * 540 + 520)]) {
            buttonRows.push_back(y);
        }
    }
    EXPECT_GE(highest, 960 - 110) << "the overlay reaches " << 960 - highest << " px above the bottom edge";

    // Column 520 crosses the buttons past their labels: one run of rows per button.
    std::vector<std::pair<int, int>> runs;
    for (int y : buttonRows) {
        // Rows 900, 901, 905 become the runs {900, 901} and {905, 905}. Buttons must therefore
        // have at least one unchanged row between them.
        if (runs.empty() || y > runs.back().second + 1) runs.push_back({y, y});
        runs.back().second = y;
    }
    ASSERT_EQ(runs.size(), buttons.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Flips the run's middle into y-up coordinates: rows 900 to 909 give 960 − 904.5 = 55.5.
        // Runs are found from the top down, so button 0 must be the highest.
        const float middle = 960.0f - 0.5f * static_cast<float>(runs[i].first + runs[i].second);
        EXPECT_EQ(RenderHost::DebugOverlayButtonAt({520.0f, middle}), static_cast<int>(i)) << buttons[i];
    }
    EXPECT_EQ(RenderHost::DebugOverlayButtonAt({60.0f, 20.0f}), -1) << "the text box is no button";
    EXPECT_EQ(RenderHost::DebugOverlayButtonAt({520.0f, 480.0f}), -1);
    RenderHost::SetDebugOverlay(false);
    // A point two pixels below the top of the first button's run, which is a hit only while the
    // overlay is shown.
    EXPECT_EQ(RenderHost::DebugOverlayButtonAt({520.0f, 960.0f - static_cast<float>(runs[0].first) - 2.0f}), -1)
        << "no buttons while the overlay is off";
}

}  // namespace
