/*
 * Measures the texts of the loaded HUD with the game's font and compares each with the rectangle
 * it has to fit. Each text is drawn into a draw list, and the recorded string, size and wrap width
 * go to a text cache that returns the measured extent.
 */
#include "HudTestSupport.h"

#include "engine/render/DrawList.h"
#include "engine/render/RenderHost.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>

using hud_test::HudTest;

namespace {

// Hidden panels hold texts too, so every object down the tree is activated before anything is
// measured.
void ShowAll(engine::Transform& t)
{
    t.Owner().SetActive(true);
    for (int i = 0; i < t.ChildCount(); ++i) ShowAll(*t.GetChild(i));
}

// Every text of the HUD, set as the HUD shows it and drawn with the game's font, stays
// inside its rectangle: a title that wraps runs into what stands below it.
TEST_F(HudTest, EveryTextFitsItsRectangle)
{
    ASSERT_EQ(TTF_Init(), 0);
    // The cache needs a renderer, but just sizes are read here, so a tiny software surface will
    // do.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // Lives in its own block so that it is destroyed before the renderer it was given and
        // before TTF_Quit.
        engine::TextCache fonts(renderer, engine::RenderHost::FontFile());
        LoadHud();
        ShowAll(hud->GetTransform());
        Frame();
        int checked = 0;
        for (engine::Text* text : hud->FindAllInChildren<engine::Text>()) {
            if (text->ShownText().empty()) continue;
            SCOPED_TRACE(text->Owner().Path() + ": \"" + text->ShownText() + "\"");
            engine::DrawList list;
            text->DrawScreen(list, 1.0f);
            ASSERT_EQ(list.Commands().size(), 1u);
            const engine::TextDraw& draw = list.Commands()[0].text;
            const engine::Rect rect = text->LocalRect();
            const engine::Vector3 scale = text->GetTransform().LossyScale();
            const engine::TextCache::Entry* shown = fonts.Get(draw.text, static_cast<int>(std::lround(draw.pixelSize)),
                                                              static_cast<int>(std::lround(draw.wrapWidth)), 0.5f);
            ASSERT_NE(shown, nullptr);
            // The rectangle is scaled to screen size, with fabs in case a scale is negative. One
            // pixel is allowed for the rounding of font size and wrap width.
            EXPECT_LE(shown->height, std::fabs(rect.height * scale.y) + 1.0f);
            EXPECT_LE(shown->width, std::fabs(rect.width * scale.x) + 1.0f);
            ++checked;
        }
        // Guards against passing because few or no texts were found.
        EXPECT_GE(checked, 8);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
}

}  // namespace
