// The HUD's labels and marks against what they are drawn on: every one reaches a
// contrast of 4.5:1 (relative luminance, as the web's accessibility guidelines measure
// it); a plate that lets the sky through counts as mixed with the sky.

#include "HudTestSupport.h"

#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"

#include <cmath>

using hud_test::HudTest;

namespace {

// The game camera's sky behind the HUD.
constexpr engine::Color kSky{0.55f, 0.78f, 0.95f, 1.0f};

double Linear(float channel)
{
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(engine::Color c)
{
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(engine::Color a, engine::Color b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` drawn over `below` (alpha blending).
engine::Color Over(engine::Color top, engine::Color below)
{
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

TEST_F(HudTest, LabelsAndMarksStandOutFromWhatTheyAreDrawnOn)
{
    LoadHud();
    auto color = [&](const char* path) { return Get<engine::Graphic>(path).Color(); };
    const engine::Color marksPlate = Over(color("Marks"), kSky);
    struct Case {
        const char* shown;
        engine::Color on;
    };
    const Case cases[] = {
        {"LevelUpPanel/Card/NextButton/Label", color("LevelUpPanel/Card/NextButton")},
        {"TutorialCompletedPanel/Card/NextButton/Label", color("TutorialCompletedPanel/Card/NextButton")},
        {"GameOverPanel/Card/ReplayButton/Label", color("GameOverPanel/Card/ReplayButton")},
        {"Marks/Mark0/Face", marksPlate},
        {"Marks/Mark0/Tick/Glyph", color("Marks/Mark0/Tick")},
        {"Marks/Mark0/Cross/Glyph", color("Marks/Mark0/Cross")},
        {"LevelCaption", Over(color("CaptionPlate"), kSky)},
        {"CoinCounter/Amount", Over(color("CoinPlate"), kSky)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_GE(Contrast(Over(color(c.shown), c.on), c.on), 4.5);
    }
    // Every mark looks the same whichever friend it stands for.
    for (const char* part : {"Face", "Tick", "Tick/Glyph", "Cross", "Cross/Glyph"}) {
        for (int i = 1; i < 5; ++i) {
            const std::string path = "Marks/Mark" + std::to_string(i) + "/" + part;
            EXPECT_EQ(color(path.c_str()), color((std::string("Marks/Mark0/") + part).c_str())) << path;
        }
    }
}

}  // namespace
