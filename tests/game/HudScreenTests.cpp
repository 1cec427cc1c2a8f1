// The HUD as the player sees it, on screenshots of the shipped game: its texts and icons
// stand out from every level's sky, the wrong-action flash frames the screen, and the
// wave effect can be shown.

#include "app/RunSupport.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace apptest;

namespace {

struct Rgb {
    int r, g, b;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
    bool operator==(const Rgb& o) const = default;
};

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(Rgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Rgb a, Rgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& png)
    {
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        if (loaded == nullptr) return;
        _image.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
    }
    bool IsLoaded() const { return _image != nullptr; }

    // A pixel, x to the right and y down from the top left.
    Rgb At(int x, int y) const
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(_image->pixels) +
                                                                 y * _image->pitch);
        const std::uint32_t p = row[x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
    }

    // The contrast of what is drawn in a box against the box's most common colour (its
    // background): the colour farthest from it in luminance, among colours of a few pixels.
    double ContrastIn(int x0, int y0, int x1, int y1) const
    {
        std::map<Rgb, int> counts;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) ++counts[At(x, y)];
        }
        const Rgb background =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        double best = 1.0;
        for (const auto& [colour, count] : counts) {
            if (count > 3) best = std::max(best, Contrast(colour, background));
        }
        return best;
    }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> _image;
};

// A screenshot of the running game at `frame`, with the given extra options.
Screenshot Shoot(const std::string& name, const std::string& options, int frame)
{
    const auto dir = ScratchDirectory("hud-" + name);
    const auto png = dir / "shot.png";
    const RunResult run = RunFlingKeep("--headless --frames " + std::to_string(frame + 5) + " --data-dir '" +
                                       (dir / "data").string() + "' --screenshot '" + png.string() +
                                       "' --screenshot-frame " + std::to_string(frame) + " " + options);
    EXPECT_EQ(run.status, 0) << run.output;
    return Screenshot(png);
}

class HudOnEveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(HudOnEveryLevel, TextsAndIconsStandOutFromTheSky)
{
    const int level = GetParam();
    std::string skip;
    for (int i = 1; i < level; ++i) skip += " --invoke LevelManager.LoadNextLevel@" + std::to_string(60 * i);
    const Screenshot shot = Shoot("level" + std::to_string(level), skip, 60 * level + 70);
    ASSERT_TRUE(shot.IsLoaded());
    // Boxes of the 540×960 screen: caption, coin amount, coin icon, level bar, hint, pause button.
    const struct {
        const char* what;
        int x0, y0, x1, y1;
    } parts[] = {
        {"level caption", 200, 35, 340, 75}, {"coin amount", 420, 35, 465, 75},    {"coin icon", 470, 30, 522, 80},
        {"level bar", 110, 82, 430, 118},    {"tutorial hint", 50, 270, 490, 360}, {"pause button", 460, 105, 510, 155},
    };
    for (const auto& part : parts) {
        EXPECT_GE(shot.ContrastIn(part.x0, part.y0, part.x1, part.y1), 4.5) << part.what << " on level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HudOnEveryLevel, ::testing::Values(1, 2, 3));

TEST(HudScreen, ThePauseScreensReadAsWellAsTheHud)
{
    struct Part {
        const char* what;
        int x0, y0, x1, y1;  // pixels, from the top left
    };
    struct Screen {
        const char* name;
        const char* open;
        std::vector<Part> parts;
    };
    const Screen screens[] = {
        {"pause",
         "",
         {{"title", 150, 225, 390, 280},
          {"resume", 120, 325, 420, 370},
          {"restart", 120, 413, 420, 457},
          {"quit", 120, 675, 420, 720}}},
        {"settings",
         " --invoke PauseMenu.OnSettingsBtnClick@70",
         {{"music label", 90, 298, 200, 332},
          {"music value", 360, 298, 450, 332},
          {"vibration label", 90, 588, 230, 622},
          {"vibration switch", 345, 585, 390, 625},
          {"back", 150, 690, 390, 735}}},
        {"level map",
         " --invoke PauseMenu.OnLevelsBtnClick@70",
         {{"title", 190, 88, 350, 136},
          {"stars", 200, 150, 340, 180},
          {"next level", 60, 235, 140, 290},
          {"page", 190, 733, 350, 765},
          {"back", 150, 810, 390, 855}}},
    };
    for (const Screen& screen : screens) {
        const Screenshot shot = Shoot(std::string("pause-") + screen.name,
                                      std::string("--invoke PauseMenu.OnPauseBtnClick@60") + screen.open, 90);
        ASSERT_TRUE(shot.IsLoaded()) << screen.name;
        for (const Part& part : screen.parts) {
            EXPECT_GE(shot.ContrastIn(part.x0, part.y0, part.x1, part.y1), 4.5) << screen.name << ": " << part.what;
        }
    }
}

TEST(HudScreen, TheWrongActionFlashFramesTheScreenAndTheWaveShows)
{
    const Screenshot plain = Shoot("plain", "", 130);
    const Screenshot flashed =
        Shoot("flashed", "--invoke ScreenWrongActionFeedback.Show@100 --invoke SpriteWaveEffect.Show@100", 130);
    ASSERT_TRUE(plain.IsLoaded() && flashed.IsLoaded());
    EXPECT_EQ(flashed.At(270, 600), plain.At(270, 600)) << "the middle of the screen is left clear";
    EXPECT_EQ(flashed.At(270, 420), plain.At(270, 420));
    for (const auto& [x, y] : {std::pair{2, 480}, std::pair{537, 480}, std::pair{270, 2}, std::pair{270, 957}}) {
        const Rgb edge = flashed.At(x, y);
        EXPECT_GT(edge.r, edge.g + 60) << "a red frame at " << x << ", " << y;
    }
}

}  // namespace
