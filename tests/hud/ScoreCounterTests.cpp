/*
 * Builds a small scene from JSON, a score group over two counters that both show Coin, and checks
 * which counter the group writes to. The fixture constructor builds the scene and looks up the
 * group and both counters, so a test starts with pointers into a finished scene. Tests then change
 * text through the group and read the result from the counters, running frames where the label's
 * scale matters.
 */
#include "HudTestSupport.h"

#include "hud/ScoreGroupUIController.h"
#include "hud/ScoreUIController.h"

#include <string>

using hud_test::HudTest;

namespace {

// References carry the counter's own name in front, so for "First" the icon is "First/Icon". The
// raw string pieces only form valid JSON when joined.
std::string Counter(const char* name, const char* type)
{
    const std::string n = name;
    return R"({"name": ")" + n + R"(", "components": [{"type": "ScoreUIController", "fields": {"type": ")" + type +
           R"(", "_imageTransform": {"ref": ")" + n + R"(/Icon"}, "_scoreText": {"ref": ")" + n +
           R"(/Label"}}}], "children": [{"name": "Icon"}, {"name": "Label", "components": [{"type": "Text"}]}]})";
}

class ScoreGroupTest : public HudTest {
protected:
    ScoreGroupTest()
    {
        const std::string json = R"({"name": "Scores", "components": [{"type": "ScoreGroupUIController",
            "fields": {"_scoreUIControllers": [{"ref": "First"}, {"ref": "Second"}]}}], "children": [)" +
                                 Counter("First", "Coin") + ", " + Counter("Second", "Coin") + "]}";
        engine::SceneObject& root = Build(json.c_str());
        group = root.GetComponent<ScoreGroupUIController>();
        first = root.GetTransform().Find("First")->Owner().GetComponent<ScoreUIController>();
        second = root.GetTransform().Find("Second")->Owner().GetComponent<ScoreUIController>();
    }

    float FirstLabelScale() const { return first->Owner().GetTransform().Find("Label")->LocalScale().x; }

    ScoreGroupUIController* group = nullptr;
    ScoreUIController* first = nullptr;
    ScoreUIController* second = nullptr;
};

TEST_F(ScoreGroupTest, TheFirstCounterOfAKindIsUsedAndAMissingKindIsIgnored)
{
    group->SetScoreText(ScoreType::Coin, "1234");
    EXPECT_EQ(first->GetText(), "1234");
    EXPECT_EQ(second->GetText(), "");
    EXPECT_EQ(group->GetScoreTransform(ScoreType::Coin), first->ImageTransform());
    ASSERT_NE(first->ImageTransform(), nullptr);

    group->SetScoreText(ScoreType::Gem, "7");
    group->Animate(ScoreType::Gem);
    EXPECT_EQ(group->GetScoreTransform(ScoreType::Gem), nullptr);
    EXPECT_EQ(first->GetText(), "1234");
}

TEST_F(ScoreGroupTest, CollectingTakesOnlyTheActiveCounters)
{
    // The counter is switched off before the collection, so Coin now has just one active counter,
    // the second.
    first->Owner().SetActive(false);
    group->CollectScoreUIs();
    group->SetScoreText(ScoreType::Coin, "5");
    EXPECT_EQ(second->GetText(), "5");
    EXPECT_EQ(first->GetText(), "");
}

TEST_F(ScoreGroupTest, EveryChangePopsFromScaleOne)
{
    group->SetScoreText(ScoreType::Coin, "0");
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_GT(FirstLabelScale(), 1.15f) << "half way up";

    // One change was above 1.15 after six frames. If later changes continued a running pop instead
    // of starting over, ten quick ones would pass the 1.1 limit.
    for (int i = 1; i <= 10; ++i) {
        group->SetScoreText(ScoreType::Coin, std::to_string(i));
        Frame();
        EXPECT_LT(FirstLabelScale(), 1.1f) << "change " << i << " starts over from 1";
    }
    EXPECT_EQ(first->GetText(), "10");
    RunSeconds(0.5f);
    EXPECT_NEAR(FirstLabelScale(), 1.0f, 1e-4f);
}

}  // namespace
