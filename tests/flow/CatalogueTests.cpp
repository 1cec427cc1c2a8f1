/*
 * Checks how a LevelDataProvider maps an ever-growing level index onto a limited list of entries.
 * Each test fills the catalogue, sets a repeat point or a fixed index, and compares the entry or
 * the repeat pass it gets back. Bad settings must still give a usable answer, with a message in
 * the log.
 */
#include "FlowLayerTest.h"
#include "flow/LevelDataProvider.h"

#include <gtest/gtest.h>

namespace {

class Catalogue : public FlowLayerTest {
protected:
    // The object's name matters: the error for an empty catalogue quotes it.
    Catalogue() { provider = runtime.CreateObject("Levels").AddComponent<LevelDataProvider>(); }
    // A catalogue of `n` entries (the same template each time).
    void Entries(int n)
    {
        // Since the entries share one template, tests tell them apart by index and not by content.
        auto& level = runtime.GetAssets().Load<engine::ObjectTemplate>("flow/level_a.json");
        provider->SetLevels(ReorderableLevelData(static_cast<std::size_t>(n), LevelData{&level}));
    }
    LevelDataProvider* provider = nullptr;
};

TEST_F(Catalogue, TenEntriesRepeatingFromEntryOne)
{
    Entries(10);
    provider->SetRepeatAfterIndex(1);
    // Entries 1 to 9 repeat, a block of nine. From index 10 on the entry is 1 + index % 9: 10
    // gives 2, 17 gives 9 and 18 gives 1.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 2}, {11, 3}, {17, 9}, {18, 1}, {19, 2}, {27, 1}};
    for (const auto& [index, entry] : cases) {
        EXPECT_EQ(provider->CatalogueIndex(index), entry) << "level index " << index;
    }
    EXPECT_EQ(provider->GetLevelData(18).levelTemplate.Get(), provider->Levels()[1].levelTemplate.Get());
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 0);
}

TEST_F(Catalogue, AFixedIndexAnswersEveryRequestAndWrapsLikeAnIndex)
{
    Entries(10);
    provider->SetFixedLevelIndex(3);
    for (const int index : {0, 5, 12, 100}) EXPECT_EQ(provider->CatalogueIndex(index), 3);
    // Ten is past the last entry, so it wraps to 2, just as level index 10 does above.
    provider->SetFixedLevelIndex(10);
    EXPECT_EQ(provider->CatalogueIndex(0), 2);
}

TEST_F(Catalogue, ACatalogueNoLongerThanItsRepeatPointKeepsPlayingItsLastEntry)
{
    Entries(2);
    provider->SetRepeatAfterIndex(2);
    EXPECT_EQ(provider->CatalogueIndex(1), 1);
    EXPECT_EQ(provider->CatalogueIndex(2), 1);
    EXPECT_EQ(provider->CatalogueIndex(7), 1);
    // Several lookups, one warning: the message is not repeated for each request.
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "repeat point 2 is outside its 2 entries"));
    provider->SetRepeatAfterIndex(-1);
    EXPECT_EQ(provider->CatalogueIndex(5), 1);
}

TEST_F(Catalogue, AnEmptyCatalogueGivesNoLevelAndSaysSo)
{
    EXPECT_EQ(provider->CatalogueIndex(0), -1);
    // The lookup still returns level data, only with no template in it, so callers have to check
    // for null.
    EXPECT_EQ(provider->GetLevelData(0).levelTemplate.Get(), nullptr);
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Error, "Level catalogue on 'Levels' is empty"));
}

}  // namespace

namespace {

TEST_F(Catalogue, EachTripRoundTheRepeatedLevelsIsAPassOfItsOwn)
{
    // Thirty levels repeating from entry 3: indices 30 to 56 are pass 1, 57 to 83 pass 2.
    Entries(30);
    provider->SetRepeatAfterIndex(3);
    // The repeating block is 27 long, so the pass goes up at 30, 57 and 84. A negative index
    // counts as pass 0.
    const std::pair<int, int> cases[] = {{0, 0}, {29, 0}, {30, 1}, {56, 1}, {57, 2}, {83, 2}, {84, 3}, {-1, 0}};
    for (const auto& [index, pass] : cases) EXPECT_EQ(provider->RepeatPass(index), pass) << "level index " << index;
    // Nothing repeats with a fixed index or a repeat point outside the catalogue.
    provider->SetFixedLevelIndex(4);
    EXPECT_EQ(provider->RepeatPass(100), 0);
    provider->SetFixedLevelIndex(-1);
    // Thirty entries end at index 29, so this repeat point lies just outside.
    provider->SetRepeatAfterIndex(30);
    EXPECT_EQ(provider->RepeatPass(100), 0);
}

}  // namespace
