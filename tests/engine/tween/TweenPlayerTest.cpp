/*
 * Feeds a TweenPlayer its settings as JSON, then runs frames of 1/60 s to check that a two-loop
 * yoyo takes a CanvasGroup's alpha down to half, back to full, and then ends.
 */
#include "engine/tween/TweenPlayer.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

TEST(TweenPlayer, AuthoredYoyoAlphaGoesAndComesBack)
{
    engine::RegisterEngineTypes();
    engine::Runtime runtime{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR}};
    engine::SceneObject& panel = runtime.CreateObject("Panel");
    auto* group = panel.AddComponent<engine::CanvasGroup>();
    auto* player = panel.AddComponent<engine::TweenPlayer>();
    engine::Json fields = {{"_property", "CanvasAlpha"}, {"_to", {0.5, 0, 0}}, {"_duration", 0.5}, {"_loops", 2},
                           {"_loopType", "Yoyo"},        {"_ease", "Linear"}};
    engine::NoReferenceContext none;
    engine::ReadRecordFields(
        fields, [player](engine::Fields& f) { player->Reflect(f); }, none);

    float lowest = 1.0f;
    // Thirty frames make 0.5 s, one leg of the yoyo. Keeping the minimum means the check doesn't
    // depend on which frame the turn falls in.
    for (int i = 0; i < 30; ++i) {
        runtime.RunFrame(1.0f / 60);
        lowest = std::min(lowest, group->Alpha());
    }
    EXPECT_NEAR(lowest, 0.5f, 0.02f);
    // Forty frames are about 0.67 s, longer than the 0.5 s return leg.
    for (int i = 0; i < 40; ++i) runtime.RunFrame(1.0f / 60);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-3f);
    EXPECT_FALSE(player->Current().IsActive());
}

}  // namespace
