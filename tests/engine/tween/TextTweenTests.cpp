// Typewriter text: letters appear one at a time, rich-text tags are never cut, UTF-8
// letters count once.

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/RichTextReveal.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace {

using engine::RichTextReveal;

// One call of RichTextReveal::At. t is the fraction of the letters of to that are shown, and the
// letters of from that have not been replaced yet stay behind them.
struct RevealCase {
    const char* from;
    const char* to;
    float t;
    bool richText;
    const char* expected;
};

TEST(RichTextRevealTest, ShowsLettersInOrderAndKeepsTagsWhole)
{
    // The letters shown are t times the letter count, without cutting off the fraction: 0.4 of the
    // nine plain letters in <b>ab</b> is 3.6 and shows four. With tags left out of the count, 0.5
    // of abcd is two letters, and the closing tag comes along with the second.
    const RevealCase cases[] = {
        {"", "Hello", 0.0f, true, ""},
        {"", "Hello", 0.4f, true, "He"},
        {"", "Hello", 1.0f, true, "Hello"},
        {"", "<color=#fff>ab</color>cd", 0.25f, true, "<color=#fff>a"},
        {"", "<color=#fff>ab</color>cd", 0.5f, true, "<color=#fff>ab</color>"},
        {"", "<color=#fff>ab</color>cd", 1.0f, true, "<color=#fff>ab</color>cd"},
        {"", "<b>ab</b>", 0.4f, false, "<b>a"},  // tags typed like letters when rich text is off
        {"", "h\xC3\xA9llo", 0.4f, true, "h\xC3\xA9"},  // é is one letter
        {"", "a < b", 0.6f, true, "a <"},  // a lone '<' is a letter
        {"xxxxx", "Hello", 0.4f, true, "Hexxx"},
    };
    for (const RevealCase& c : cases) {
        EXPECT_EQ(RichTextReveal::At(c.from, c.to, c.t, c.richText), c.expected) << c.to << " at " << c.t;
    }
    EXPECT_EQ(RichTextReveal::LetterCount("<color=#fff>ab</color>cd", true), 4);
    EXPECT_EQ(RichTextReveal::LetterCount("h\xC3\xA9llo", true), 5);
}

TEST(TextTweenTest, TypewriterRevealsTheMessageOverItsDuration)
{
    engine::Log::SetConsoleOutput(false);
    engine::Runtime runtime(engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    std::string text = "old";
    std::vector<std::string> seen;
    // The getter returns an empty string, so the reveal starts from nothing although text still
    // holds "old".
    engine::Tweens::To<std::string>([&] { return std::string(); }, [&](std::string s) { text = s; },
                                    std::string("<b>Hi</b> there"), 0.8f)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([&] {
            // Several frames can show the same text, so only a changed text is recorded.
            if (seen.empty() || seen.back() != text) seen.push_back(text);
        });
    // Sixty frames make one second, which runs past the 0.8 s duration.
    for (int i = 0; i < 60; ++i) runtime.RunFrame(1.0f / 60);
    EXPECT_EQ(text, "<b>Hi</b> there");
    // "Hi there" has eight letters, so showing them singly gives at least eight different texts.
    ASSERT_GE(seen.size(), 8u);
    for (const std::string& shown : seen) {
        EXPECT_EQ(shown.find('<') == std::string::npos || shown.rfind('<') < shown.rfind('>'), true)
            << "a tag was cut in: " << shown;
    }
}

}  // namespace
