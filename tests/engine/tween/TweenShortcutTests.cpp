// Shortcuts over materials and widgets move the value they name and are bound to it.

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(TweenShortcutTest, MaterialAndWidgetShortcutsReachTheirEnds)
{
    RegisterEngineTypes();
    Log::SetConsoleOutput(false);
    Runtime runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    SceneObject& panel = runtime.CreateObject("Panel");
    auto* rect = panel.AddComponent<RectLayout>();
    auto* image = panel.AddComponent<Image>();
    auto* text = runtime.CreateObject("Label", &panel).AddComponent<Text>();
    auto* slider = runtime.CreateObject("Slider", &panel).AddComponent<Slider>();
    Material material;

    // The returned handles are dropped: the runtime's frames alone must carry these tweens to
    // their ends, each within 0.5 s.
    TweenFloat(material, "_Arc2", 360.0f, 0.5f);
    TweenColor(material, Color::Black(), 0.5f);
    TweenFill(*image, 0.25f, 0.5f);
    TweenAlpha(*image, 0.0f, 0.5f);
    // The end value 3 lies outside the slider's range on purpose, so this tween has to finish at
    // the upper limit of 1.
    TweenValue(*slider, 3.0f, 0.5f);
    TweenAnchorPos(*rect, Vector2(100, 50), 0.5f);
    text->SetText("");
    TweenText(*text, "<b>Go</b>!", 0.5f);
    int sliderEvents = 0;
    // Subscribed before the first frame so that the whole run is counted. More than one event
    // shows that the slider passed through values in between instead of jumping to its end.
    slider->ValueChangedEvent.Subscribe([&](float) { ++sliderEvents; });

    runtime.RunFrame(1.0f / 60);
    EXPECT_GT(material.GetFloat("_Arc2"), 0.0f);
    // With the frame above this makes 41 frames, about 0.68 s, so every 0.5 s tween has ended.
    for (int i = 0; i < 40; ++i) runtime.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(material.GetFloat("_Arc2"), 360.0f);
    EXPECT_EQ(material.Color(), Color::Black());
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "the slider clamps to its range";
    EXPECT_GT(sliderEvents, 1);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(100, 50));
    EXPECT_EQ(text->GetText(), "<b>Go</b>!");

    // Bound to their targets: killing the image's tweens leaves the others alone.
    TweenFill(*image, 1.0f, 1.0f);
    TweenValue(*slider, 0.0f, 1.0f);
    // The count is 1 because the image's earlier fill and alpha tweens have already completed and
    // no longer count; only the fill started just above is left.
    EXPECT_EQ(Tweens::KillTarget(*image), 1);
    EXPECT_TRUE(Tweens::IsTweening(*slider));
}

}  // namespace
