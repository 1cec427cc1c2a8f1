// The stored text of a component's state: the exact form, the worked examples and the
// errors of malformed texts.

#include "framework/persistence/SerializationErrors.h"
#include "framework/persistence/StateText.h"

#include <gtest/gtest.h>

namespace TeskWorks::Serialization {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Pins down the stored text of a StateDictionary in both directions, with the errors for texts and
// keys that break the format. Write turns the entries into text and Read rebuilds a dictionary
// from it. EntriesOf copies a dictionary into a vector of pairs, so comparisons cover the order of
// entries as well as their content.
Entries EntriesOf(const StateDictionary& states)
{
    return Entries(states.begin(), states.end());
}

TEST(StateTextTest, WritesKeySeparatorValueEnding)
{
    StateDictionary states;
    EXPECT_EQ(StateText::Write(states), "");
    states.Add("_coinsCount", "250");
    // The ending follows every entry, the last one included, so a further entry only extends the
    // text.
    EXPECT_EQ(StateText::Write(states), "_coinsCount!250;");
    states.Add("_name", "Nil");
    states.Add("_position", "(1.0000000, 2.0000000, 3.0000000)");
    EXPECT_EQ(StateText::Write(states), "_coinsCount!250;_name!Nil;_position!(1.0000000, 2.0000000, 3.0000000);");
    EXPECT_EQ(StateText::Read(StateText::Write(states)), states);
}

TEST(StateTextTest, RefusesSeparatorsInsteadOfCorruptingTheText)
{
    for (auto [key, value] :
         {std::pair{"a;b", "1"}, std::pair{"a", "x;y!"}, std::pair{"a!", "1"}, std::pair{"a", "!"}}) {
        StateDictionary states;
        states.Add(key, value);
        try {
            StateText::Write(states);
            FAIL() << "expected FormatError for " << key << " / " << value;
        } catch (const FormatError& error) {
            // The message quotes the key even when the separator is in the value, so the failing
            // entry can be found.
            EXPECT_NE(std::string(error.what()).find(std::string("'") + key + "'"), std::string::npos);
        }
    }
}

TEST(StateTextTest, ReadsTheDocumentedShapes)
{
    struct Case {
        const char* text;
        Entries entries;
    };
    // Empty pieces between endings are skipped, the final ending may be absent, and whatever
    // follows a second "!" is dropped, so "a!1!2;" gives 1. An empty key is allowed.
    const Case cases[] = {
        {"a!1;;b!2;", {{"a", "1"}, {"b", "2"}}},
        {"a!1!2;", {{"a", "1"}}},
        {"a!;", {{"a", ""}}},
        {"", {}},
        {";;;", {}},
        {"a!1", {{"a", "1"}}},
        {"!x;", {{"", "x"}}},
        {"b!2;a!1;", {{"b", "2"}, {"a", "1"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntriesOf(StateText::Read(c.text)), c.entries) << c.text;
    }
}

TEST(StateTextTest, MalformedTextsRaiseBeforeReturningAnything)
{
    // The piece "b" has no value part. The valid entry before it is not returned either, because
    // the exception replaces the whole result.
    EXPECT_THROW(StateText::Read("a!1;b;"), IndexError);
    EXPECT_THROW(StateText::Read("garbage"), IndexError);
    EXPECT_THROW(StateText::Read("a!1;a!2;"), DuplicateKeyError);
}

TEST(StateDictionaryTest, KeepsInsertionOrderAndUniqueKeys)
{
    StateDictionary states;
    states.Add("z", "1");
    states.Add("a", "2");
    EXPECT_THROW(states.Add("z", "3"), DuplicateKeyError);
    // The refused Add changed nothing: "z" keeps its value 1 and its place before "a", which
    // sorting would reverse.
    EXPECT_EQ(EntriesOf(states), (Entries{{"z", "1"}, {"a", "2"}}));
    // ASSERT ends the test here on a null result, before the next line dereferences it.
    ASSERT_NE(states.Find("a"), nullptr);
    EXPECT_EQ(*states.Find("a"), "2");
    EXPECT_FALSE(states.Contains("b"));
}

}  // namespace
}  // namespace TeskWorks::Serialization
