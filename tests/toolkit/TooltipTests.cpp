// Speech bubbles: the message bubble's pop-up and pop-away, typing at its rate per
// character with rich text kept whole, the message sequence's timing, a bubble without a
// label; the reaction bubble's pictures, its show and its restart.

#include "ToolkitSceneTest.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "toolkit/EmojiconTooltip.h"
#include "toolkit/MessageTooltip.h"

namespace {

// Drives two speech bubbles loaded from scene data, stepping frames by hand and checking what the
// label, sprites and transforms hold afterwards. Each fixture spawns its object, looks up its
// parts and runs one frame before the test body starts. Timing is checked twice: by the duration
// that the returned tween or sequence reports, and by counting the frames until it ends. Cases
// within a loop share one bubble, so each must play out before the next begins.
class TooltipTest : public ToolkitSceneTest {
protected:
    TooltipTest()
    {
        bubble = &Spawn("toolkit/tooltip.json");
        tooltip = bubble->GetComponent<MessageTooltip>();
        label = Find<engine::TextLabel>(*bubble, "Text");
        Frames(1);
    }
    float Scale() const { return bubble->GetTransform().LocalScale().x; }
    // Frames until `done` holds, at most `limit` seconds; the seconds it took.
    template <class F>
    float SecondsUntil(F done, float limit = 20)
    {
        // The condition is tested before each step, so one that already holds gives 0. With the
        // default limit, 1200 frames pass before the result is -1, which fails the callers'
        // comparisons with positive durations.
        for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
            if (done()) return static_cast<float>(frame) * kFrame;
            Frames(1);
        }
        return -1;
    }

    engine::SceneObject* bubble = nullptr;
    MessageTooltip* tooltip = nullptr;
    engine::TextLabel* label = nullptr;
};

TEST_F(TooltipTest, TheBubbleIsHiddenFromItsCreationPopsUpToItsScaleAndAway)
{
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    bool shown = false;
    tooltip->Show([&shown] { shown = true; });
    // The callback may land a frame or so off the exact time, hence the tolerance of two frames.
    EXPECT_NEAR(SecondsUntil([&] { return shown; }), 0.2f, 2 * kFrame);
    EXPECT_FLOAT_EQ(Scale(), 1.3f);
    bool hidden = false;
    tooltip->Hide([&hidden] { hidden = true; });
    EXPECT_NEAR(SecondsUntil([&] { return hidden; }), 0.2f, 2 * kFrame);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
}

TEST_F(TooltipTest, AMessageTypesAtItsRatePerCharacterWithRichTextTagsWhole)
{
    struct Case {
        const char* message;
        int characters;  // tags included, as the rate counts them
    };
    // The last case is three bytes but two characters, so it must take 0.16 s; counting bytes
    // would give 0.24 s.
    for (const Case& c : {Case{"Help me!", 8}, Case{"<b>Hi</b>", 9}, Case{"", 0}, Case{"h\xC3\xA9", 2}}) {
        SCOPED_TRACE(c.message);
        const float duration = tooltip->UpdateMessage(c.message).FullDuration();
        EXPECT_NEAR(duration, 0.08f * static_cast<float>(c.characters), 1e-5f);
        EXPECT_EQ(label->GetText(), "") << "cleared at once";
        std::vector<std::string> shown;
        // Sixty frames outlast the slowest case, 9 * 0.08 = 0.72 s, so typing is over before the
        // full text is compared. Only changes of text are kept.
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            if (shown.empty() || shown.back() != label->GetText()) shown.push_back(label->GetText());
        }
        EXPECT_EQ(label->GetText(), c.message);
        for (const std::string& text : shown) {
            // Both searches must agree: a text holding "<b" without its closing bracket would make
            // them differ.
            EXPECT_EQ(text.find("<b") != std::string::npos, text.find("<b>") != std::string::npos)
                << "a tag is never shown half typed: " << text;
        }
    }
}

TEST_F(TooltipTest, TheMessageSequenceShowsTypesPausesAndHides)
{
    struct Case {
        std::vector<std::string> messages;
        float seconds;
    };
    // 0.2 pop-up + 0.3 pause, per message its typing + 1.5 + 0.2, then 0.2 pop-away.
    const Case cases[] = {{{"0123456789", "01234567890123456789"}, 6.5f}, {{}, 0.7f}, {{""}, 2.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.size());
        engine::Sequence sequence = tooltip->ShowMessageSequence(c.messages);
        EXPECT_NEAR(sequence.FullDuration(), c.seconds, 1e-4f);
        std::string last;
        const float took = SecondsUntil([&] {
            // The label is empty again by the end, so the last visible text has to be caught while
            // the sequence runs.
            if (!label->GetText().empty()) last = label->GetText();
            return !sequence.IsActive();
        });
        EXPECT_NEAR(took, c.seconds, 2 * kFrame);
        EXPECT_FLOAT_EQ(Scale(), 0.0f);
        EXPECT_EQ(label->GetText(), "") << "each message is cleared after its pause";
        if (!c.messages.empty()) EXPECT_EQ(last, c.messages.back());
    }
}

TEST_F(TooltipTest, ABubbleWithoutALabelTypesNothingAndStillPopsUpAndAway)
{
    engine::SceneObject& unlabelled = Spawn("toolkit/tooltip_unlabelled.json");
    MessageTooltip& bare = *unlabelled.GetComponent<MessageTooltip>();
    Frames(1);
    const engine::TweenOf<std::string> typing = bare.UpdateMessage("Help me!");
    EXPECT_FALSE(typing.IsActive());
    EXPECT_FLOAT_EQ(typing.FullDuration(), 0.0f);
    bare.ClearText();
    engine::Sequence sequence = bare.ShowMessageSequence({"Help me!"});
    // Without a label the typing takes no time but the pauses remain, so eight characters last as
    // long as an empty message.
    EXPECT_NEAR(SecondsUntil([&] { return !sequence.IsActive(); }), 0.2f + 0.3f + 1.7f + 0.2f, 2 * kFrame);
    EXPECT_FLOAT_EQ(unlabelled.GetTransform().LocalScale().x, 0.0f);
}

// Covers the reaction bubble, whose root object is switched inactive when hidden, so tests check
// its active flag as well as scale and alpha.
class EmojiconTest : public ToolkitSceneTest {
protected:
    EmojiconTest()
    {
        root = &Spawn("toolkit/emojicon.json");
        reaction = root->GetComponent<EmojiconTooltip>();
        bubble = Find<engine::SpriteRenderer>(*root, "Bubble");
        icon = Find<engine::SpriteRenderer>(*root, "Icon");
        Frames(1);
    }
    engine::SceneObject* root = nullptr;
    EmojiconTooltip* reaction = nullptr;
    engine::SpriteRenderer* bubble = nullptr;
    engine::SpriteRenderer* icon = nullptr;
};

TEST_F(EmojiconTest, AReactionShowsItsPictureStaysAndFadesThenTheRootGoes)
{
    EXPECT_FALSE(root->IsActiveSelf()) << "hidden until a reaction shows";
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "Happy is listed more than once"))
        << "the repeated list is reported";

    engine::Sequence show = reaction->Show(EmojiconReactionType::Happy);
    EXPECT_TRUE(root->IsActiveSelf());
    ASSERT_NE(icon->GetSprite(), nullptr) << "the first Happy list is kept";
    EXPECT_NEAR(show.FullDuration(), 0.2f + 0.5f + 0.3f, 1e-4f);
    // 15 frames are 0.25 s: past the 0.2 s pop-up and before the fade starts at 0.7 s. The next 60
    // reach 1.25 s, beyond the 1.0 s total.
    Frames(15);
    EXPECT_FLOAT_EQ(bubble->GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(icon->Color().a, 1.0f);
    Frames(60);
    EXPECT_FALSE(root->IsActiveSelf()) << "gone once the fade is over";
    EXPECT_FLOAT_EQ(bubble->Color().a, 0.0f);
}

TEST_F(EmojiconTest, ATypeWithoutPicturesShowsAnEmptyPictureAndAShowRestartsFromHidden)
{
    EXPECT_EQ(reaction->GetSprite(EmojiconReactionType::Sad), nullptr) << "an empty list";
    EXPECT_EQ(reaction->GetSprite(EmojiconReactionType::Angry), nullptr) << "no list";
    reaction->Show(EmojiconReactionType::Happy);
    // A third of a second in, the first show is fully popped up, so the zero scale and alpha below
    // can only come from the restart.
    Frames(20);
    engine::Sequence again = reaction->Show(EmojiconReactionType::Sad);
    EXPECT_EQ(icon->GetSprite(), nullptr);
    EXPECT_FLOAT_EQ(bubble->GetTransform().LocalScale().x, 0.0f) << "back to the hidden state";
    EXPECT_FLOAT_EQ(bubble->Color().a, 0.0f);
    // This brings the total to 60 frames, when the first show would have ended, while the second
    // is only 0.67 s old. 30 more take the second past its own 1.0 s.
    Frames(40);
    EXPECT_TRUE(root->IsActiveSelf()) << "the first show's end does not hide the second";
    Frames(30);
    EXPECT_FALSE(root->IsActiveSelf());
    EXPECT_FALSE(again.IsActive());
}

}  // namespace
