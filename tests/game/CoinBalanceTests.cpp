// The coin balance: adding and spending, the counter text, and the stored text written
// and flushed on every change.

#include "EconomyTestSupport.h"

#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <limits>

namespace economy_test {
namespace {

// Puts a CoinManager through additions, spending and reloading, and checks that the count in
// memory, the counter's text and the stored text agree. What was saved is read back through a
// second PreferenceStore on the same file, so a change still waiting in the fixture's store would
// not be found. The stored balance is read as the manager is created, so a test that needs one
// writes it first.
class CoinBalanceTest : public EconomyTest {};

// The stored text as another connection to the database file reads it: only what a save
// made durable.
std::string StoredOnDisk(const std::filesystem::path& file)
{
    engine::PreferenceStore reader(file);
    return reader.GetString("Coins");
}

TEST_F(CoinBalanceTest, EveryChangeShowsThePlainBalanceSavesItDurablyAndNotifies)
{
    CoinManager& coins = MakeCoinManager();
    int changes = 0;
    coins.CoinAmountChangedEvent.Subscribe([&] {
        // Listeners see the new balance already stored.
        EXPECT_FALSE(store.HasUnsavedChanges());
        ++changes;
    });
    RunFrames(1);
    ASSERT_FALSE(counters->texts.empty());
    EXPECT_EQ(counters->texts.back(), "0");  // shown before the first frame

    coins.AddCoin(1234);
    EXPECT_EQ(coins.CoinsCount(), 1234);
    EXPECT_EQ(counters->texts.back(), "1234");
    EXPECT_EQ(StoredOnDisk(folder / "preferences.db"), "_coinsCount!1234;");

    coins.SpendCoint(1000);
    EXPECT_EQ(counters->texts.back(), "234");
    EXPECT_EQ(StoredOnDisk(folder / "preferences.db"), "_coinsCount!234;");
    // One notification for the addition and one for the spending.
    EXPECT_EQ(changes, 2);
}

struct SpendCase {
    std::int64_t balance;
    std::int64_t amount;
    bool canSpend;
    std::int64_t after;
};

// The fixture is already a gtest test class, so the parameter comes in through WithParamInterface
// rather than TestWithParam.
class CoinSpending : public CoinBalanceTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(CoinSpending, SpendingNeverGoesBelowZero)
{
    const SpendCase& c = GetParam();
    CoinManager& coins = MakeCoinManager();
    coins.AddCoin(c.balance);
    EXPECT_EQ(coins.CanSpendCoin(c.amount), c.canSpend);
    // Called even when the check above says no: spending 50 of 30 empties the balance to 0, while
    // a negative amount leaves it unchanged.
    coins.SpendCoint(c.amount);
    EXPECT_EQ(coins.CoinsCount(), c.after);
}

// Five billion does not fit in 32 bits. The smallest 64-bit value has no positive counterpart, so
// code that negated it would overflow.
INSTANTIATE_TEST_SUITE_P(Balances, CoinSpending,
                         ::testing::Values(SpendCase{30, 50, false, 0}, SpendCase{30, 30, true, 0},
                                           SpendCase{30, 29, true, 1}, SpendCase{0, 1, false, 0},
                                           SpendCase{5'000'000'000, 1, true, 4'999'999'999},
                                           SpendCase{10, 0, true, 10}, SpendCase{10, -10, false, 10},
                                           SpendCase{0, std::numeric_limits<std::int64_t>::min(), false, 0}));

TEST_F(CoinBalanceTest, TheStoredBalanceIsLoadedAtCreationAndAMissingEntryKeepsIt)
{
    store.SetString("Coins", "_coinsCount!9000000000;");
    CoinManager& loaded = MakeCoinManager();
    EXPECT_EQ(loaded.CoinsCount(), 9'000'000'000);
    RunFrames(1);
    EXPECT_EQ(counters->texts.back(), "9.00B") << "abbreviated, to fit the counter";
    runtime.Destroy(loaded.Owner());
    RunFrames(1);

    // The entry exists but lacks the _coinsCount field, so the new manager keeps its starting 0
    // and not the nine billion loaded before.
    store.SetString("Coins", "_otherField!3;");
    CoinManager& kept = MakeCoinManager();
    EXPECT_EQ(kept.CoinsCount(), 0);
}

TEST_F(CoinBalanceTest, AddingPastTheLargestCountStopsThere)
{
    CoinManager& coins = MakeCoinManager();
    coins.AddCoin(std::numeric_limits<std::int64_t>::max());
    // One more would overflow a signed 64-bit count, which is undefined behaviour in C++, so the
    // sum has to be limited before it is made.
    coins.AddCoin(1);
    EXPECT_EQ(coins.CoinsCount(), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace economy_test
