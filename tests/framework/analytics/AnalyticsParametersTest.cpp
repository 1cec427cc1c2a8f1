// The parameter bag: typed maps, overwrites, the merged object view, absent keys.

#include "framework/analytics/AnalyticsParameters.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace TeskWorks::Analytics {
namespace {

TEST(AnalyticsParameters, AKeyAddedTwiceKeepsOneEntryWithTheLaterValueInItsFirstPlace)
{
    AnalyticsParameters parameters;
    parameters.AddInt("Cohort", 1);
    parameters.AddInt("CurrentMoney", 5);
    parameters.AddInt("Cohort", 2);
    std::vector<std::pair<std::string, int>> seen;
    parameters.IterateOverInts([&](const std::string& key, const int& value) { seen.emplace_back(key, value); });
    // The vector comparison checks order too: the second "Cohort" replaces the value 1 with 2
    // without moving the key behind "CurrentMoney".
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"Cohort", 2}, {"CurrentMoney", 5}}));
}

// Four entries in four typed maps share two keys, so the object view holds two. "Level" was added
// as a string first and as an int afterwards, yet the string wins: the order in which the maps are
// merged decides, not the order of the Add calls.
TEST(AnalyticsParameters, OneKeyInSeveralMapsStandsInEachAndOnceInTheObjectViewWithTheLastMergedType)
{
    AnalyticsParameters parameters;
    parameters.AddString("Level", "five");
    parameters.AddInt("Level", 5);
    parameters.AddFloat("Price", 2.5f);
    parameters.AddBool("Price", true);
    int ints = 0;
    int strings = 0;
    parameters.IterateOverInts([&](const std::string&, const int& v) { ints += v; });
    parameters.IterateOverStrings([&](const std::string&, const std::string&) { ++strings; });
    EXPECT_EQ(ints, 5);
    EXPECT_EQ(strings, 1);

    const auto& objects = parameters.ToObjectDictionary();
    ASSERT_EQ(objects.Count(), 2u);
    EXPECT_EQ(objects.GetValue("Level"), AnalyticsObject(std::string("five")));  // string over int
    EXPECT_EQ(objects.GetValue("Price"), AnalyticsObject(true));  // bool over float
    int visited = 0;
    parameters.IterateOverObjects([&](const std::string&, const AnalyticsObject&) { ++visited; });
    EXPECT_EQ(visited, 2);
}

// "Other" is stored as an int only, so the float map must not know it, whereas a lookup of
// "Missing" yields 0, false or an empty string instead of failing.
TEST(AnalyticsParameters, AbsentKeysGiveTheTypesDefault)
{
    AnalyticsParameters parameters;
    parameters.AddInt("Other", 3);
    EXPECT_EQ(parameters.Ints().GetValue("Missing"), 0);
    EXPECT_EQ(parameters.Floats().GetValue("Missing"), 0.0f);
    EXPECT_FALSE(parameters.Bools().GetValue("Missing"));
    EXPECT_EQ(parameters.Strings().GetValue("Missing"), "");
    EXPECT_FALSE(parameters.Floats().ContainsKey("Other"));
    EXPECT_TRUE(parameters.Ints().ContainsKey("Other"));
}

TEST(AnalyticsParameters, IsEmptyUntilOneMapHoldsAnEntryAndAgainAfterClear)
{
    AnalyticsParameters parameters;
    EXPECT_TRUE(parameters.IsEmpty());
    // A false value still counts as an entry: emptiness depends on the keys held, not on their
    // values.
    parameters.AddBool("Flag", false);
    EXPECT_FALSE(parameters.IsEmpty());
    // Builds the merged view while the bag has an entry, so that the last check would notice a
    // view left over after Clear.
    parameters.ToObjectDictionary();
    parameters.Clear();
    EXPECT_TRUE(parameters.IsEmpty());
    EXPECT_TRUE(parameters.ToObjectDictionary().IsEmpty());
}

TEST(AnalyticsParameters, AnEmptyCallbackDoesNothing)
{
    AnalyticsParameters parameters;
    // The int gives both iterations something to visit; with an empty bag a null callback would
    // never be reached.
    parameters.AddInt("Cohort", 0);
    parameters.IterateOverInts(nullptr);
    parameters.IterateOverObjects(nullptr);
    SUCCEED();
}

}  // namespace
}  // namespace TeskWorks::Analytics
