/*
 * Measures the HUD's texts with the real font and compares their size with the space the layout
 * gives them. Each text is asked for its draw command, and the font cache turns that command's
 * string and pixel size into the width and height of the rendered glyphs. One test checks the
 * texts against their own rectangles, the other checks the caption and the balance against the
 * plates behind them as their values grow. Frames have to run between changing a value and
 * measuring it, so that the HUD shows the new text.
 */
#include "HudTestSupport.h"

#include "engine/render/DrawList.h"
#include "engine/render/RenderHost.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/UIController.h"
#include "interaction/CoinManager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

using hud_test::HudTest;

namespace {

// Activates the object and then everything below it, so that panels which start hidden have their
// texts measured too.
void ShowAll(engine::Transform& t)
{
    t.Owner().SetActive(true);
    for (int i = 0; i < t.ChildCount(); ++i) ShowAll(*t.GetChild(i));
}

// The game's font at the sizes the HUD draws, on a software renderer of its own.
class FontFixture {
public:
    FontFixture()
    {
        EXPECT_EQ(TTF_Init(), 0);
        // The surface only exists to give the renderer a target. Nothing is drawn on it, so 8 by 8
        // pixels are enough.
        _target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        _renderer = SDL_CreateSoftwareRenderer(_target);
        EXPECT_NE(_renderer, nullptr);
        _fonts = std::make_unique<engine::TextCache>(_renderer, engine::RenderHost::FontFile());
    }
    // Teardown runs in reverse order of creation: the cache uses the renderer and the font
    // library, and the renderer draws into the surface.
    ~FontFixture()
    {
        _fonts.reset();
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_target);
        TTF_Quit();
    }
    // The screen rectangle (x, y, width, height) the text's glyphs cover as drawn now, on
    // one line (a text that would wrap is reported and measured unwrapped).
    engine::Rect Drawn(engine::Text& text)
    {
        engine::DrawList list;
        text.DrawScreen(list, 1.0f);
        EXPECT_EQ(list.Commands().size(), 1u);
        const engine::TextDraw& draw = list.Commands()[0].text;
        // The wrap width is passed as 0 to get the size on a single line, whatever width the text
        // itself asks for.
        const engine::TextCache::Entry* shown =
            _fonts->Get(draw.text, static_cast<int>(std::lround(draw.pixelSize)), 0, 0.5f);
        EXPECT_NE(shown, nullptr);
        // The expectation above records a failure but does not stop the function, so an empty
        // rectangle is returned before the entry is used.
        if (shown == nullptr) return {};
        if (draw.wrapWidth > 0) EXPECT_LE(shown->width, draw.wrapWidth + 1.0f) << "it wraps to a second line";
        const float width = static_cast<float>(shown->width), height = static_cast<float>(shown->height);
        // The position marks the pivot point inside the text, so the corner lies back by that
        // share of the size: at x = 100 with a width of 40 and a pivot of 0.5, the left edge is
        // 80.
        return {draw.position.x - draw.pivot.x * width, draw.position.y - draw.pivot.y * height, width, height};
    }

private:
    SDL_Surface* _target = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<engine::TextCache> _fonts;
};

// Every text of the HUD, set as the HUD shows it and drawn with the game's font, stays
// inside its rectangle: a title that wraps runs into what stands below it.
TEST_F(HudTest, EveryTextFitsItsRectangle)
{
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the cache's life before the renderer is destroyed and the font
        // library is shut down below.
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
            // Unlike FontFixture::Drawn, this keeps the text's own wrap width, so a title that
            // breaks into two lines comes back taller and fails the height check.
            const engine::TextCache::Entry* shown = fonts.Get(draw.text, static_cast<int>(std::lround(draw.pixelSize)),
                                                              static_cast<int>(std::lround(draw.wrapWidth)), 0.5f);
            ASSERT_NE(shown, nullptr);
            // The rectangle is in local units and the rendered text in pixels, so the rectangle is
            // scaled first. One pixel is allowed for rounding.
            EXPECT_LE(shown->height, std::fabs(rect.height * scale.y) + 1.0f);
            EXPECT_LE(shown->width, std::fabs(rect.width * scale.x) + 1.0f);
            ++checked;
        }
        // Keeps the test from passing when the loop found few or no texts to check.
        EXPECT_GE(checked, 8);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
}

}  // namespace

namespace {

// The screen rectangle of an interface element.
engine::Rect ScreenRect(const engine::Graphic& graphic)
{
    // The local rectangle is relative to the element's position: with x = -50, a width of 100 and
    // a scale of 2 at position 270, it covers 170 to 370 on screen.
    const engine::Rect local = graphic.LocalRect();
    const engine::Vector3 p = graphic.GetTransform().Position();
    const engine::Vector3 scale = graphic.GetTransform().LossyScale();
    return {p.x + local.x * scale.x, p.y + local.y * scale.y, local.width * scale.x, local.height * scale.y};
}

// Half a pixel of overhang is allowed on each side.
bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// The level caption and the coin counter stay on their plates up to the largest level
// and balance the game can store.
TEST_F(HudTest, TheCaptionAndTheBalanceStayOnTheirPlatesUpToTheLargestStoredValues)
{
    FontFixture fonts;
    LoadHud();
    engine::SceneObject& coinObject = runtime.CreateObject("Coins");
    coinObject.SetActive(false);
    CoinManager& coins = *coinObject.AddComponent<CoinManager>();
    coinObject.SetActive(true);
    Frame();
    auto& caption = Get<engine::Text>("LevelCaption");
    auto& amount = Get<engine::Text>("CoinCounter/Amount");
    const engine::Rect captionPlate = ScreenRect(Get<engine::Image>("CaptionPlate"));
    const engine::Rect coinPlate = ScreenRect(Get<engine::Image>("CoinPlate"));
    const engine::Rect coinIcon = ScreenRect(Get<engine::Image>("CoinCounter/CoinIcon"));

    for (const int level : {1, 99, 999, 1000, 55555, 999999, 1'000'000'001}) {
        Get<UIController>("").SetLevel(level);
        Frame();
        SCOPED_TRACE(caption.GetText());
        EXPECT_TRUE(Inside(fonts.Drawn(caption), captionPlate));
    }
    // The last level of the loop, 1,000,000,001, is shown shortened.
    EXPECT_EQ(caption.GetText(), "Level 1.00B");
    for (const std::int64_t balance : {std::int64_t{0}, std::int64_t{9999}, std::int64_t{99999}, std::int64_t{100000},
                                       std::int64_t{999999}, std::int64_t{12'345'678'901},
                                       std::int64_t{99'999'999'999'999'999}, std::int64_t{999'999'999'999'999'999},
                                       std::numeric_limits<std::int64_t>::max()}) {
        // Adds only the difference, so the counter lands exactly on the wanted balance: going from
        // 9999 to 99999 adds 90000. The balances rise from zero, so the subtraction cannot
        // overflow, even for the largest 64-bit value.
        coins.AddCoin(balance - coins.CoinsCount());
        RunSeconds(0.5f);  // past the number's pop
        SCOPED_TRACE(amount.GetText());
        const engine::Rect drawn = fonts.Drawn(amount);
        EXPECT_TRUE(Inside(drawn, coinPlate));
        // The amount stands to the left of the coin picture, so its right edge may not pass the
        // picture's left edge.
        EXPECT_LE(drawn.x + drawn.width, coinIcon.x + 0.5f) << "clear of the coin picture";
    }
    // The largest 64-bit value is about 9.22 times 10 to the 18th, which the counter writes with
    // the suffix "aa".
    EXPECT_EQ(amount.GetText(), "9.22aa");
}

}  // namespace
