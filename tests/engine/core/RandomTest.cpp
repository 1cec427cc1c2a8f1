/*
 * Checks that the random generator repeats its sequence for a seed, keeps its ranges and shapes,
 * and can be swapped behind the static calls. Every draw advances a source, so two sources agree
 * only after the same calls in the same order. The static calls go through a shared pointer to a
 * source, which the last test sets and must clear again.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using namespace engine;

namespace {

// Takes the source by reference, so a second call continues the sequence where the first stopped.
std::vector<std::uint32_t> Draw(RandomSource& source, int count)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(source.NextUInt());
    return out;
}

}  // namespace

TEST(RandomTest, SameSeedGivesSameSequence)
{
    RandomSource a(42), b(42), c(43);
    std::vector<std::uint32_t> first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(c, 100));
    // The source is 100 draws along by now, so seeding must reset its whole state.
    a.Seed(42);
    EXPECT_EQ(first, Draw(a, 100));
    // The sequence is part of the contract (replays depend on it): pin its start.
    RandomSource zero(0);
    EXPECT_EQ(Draw(zero, 3), (std::vector<std::uint32_t>{0xDEC9045Du, 0x9A089D75u, 0xAB77D362u}));
}

TEST(RandomTest, IntExcludesUpperBound)
{
    RandomSource source(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = source.Int(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values -2 to 2 make five. With about 1000 draws expected for each, a missing one means a
    // wrong range, not bad luck.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(source.Int(4, 4), 4);
    EXPECT_EQ(source.Int(9, 2), 9);
    for (int i = 0; i < 100; ++i) {
        // The width here is 2^32 - 1, which overflows an int if computed as one.
        int v = source.Int(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatIncludesBothEnds)
{
    RandomSource source(11);
    float lowest = 10, highest = -10;
    for (int i = 0; i < 20000; ++i) {
        float v = source.Float(-0.2f, 0.2f);
        ASSERT_GE(v, -0.2f);
        ASSERT_LE(v, 0.2f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float u = source.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // 20000 draws over a width of 0.4 lie about 0.00002 apart on average, so coming within 0.001
    // of both ends is a mild demand.
    EXPECT_LT(lowest, -0.199f);
    EXPECT_GT(highest, 0.199f);
    EXPECT_EQ(source.Float(2.5f, 2.5f), 2.5f);
    // Unlike Int, reversed limits still give a value between the two.
    float swapped = source.Float(5.0f, 1.0f);
    EXPECT_TRUE(swapped >= 1.0f && swapped <= 5.0f);
}

TEST(RandomTest, CircleAndSpherePoints)
{
    RandomSource source(3);
    for (int i = 0; i < 1000; ++i) {
        // The slack only covers rounding in the length itself.
        ASSERT_LE(source.InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(source.OnUnitCircle().Magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(source.InsideUnitSphere().Magnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(source.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
}

TEST(RandomTest, StaticCallsUseTheInstalledSource)
{
    // The reference has the same seed and repeats each static call, so equal results show that the
    // calls reach the installed source.
    RandomSource installed(99), reference(99);
    Random::SetSource(&installed);
    EXPECT_EQ(&Random::Source(), &installed);
    EXPECT_EQ(Random::Int(0, 1000), reference.Int(0, 1000));
    EXPECT_EQ(Random::Float(0, 1), reference.Float(0, 1));
    Random::Seed(5);
    reference.Seed(5);
    EXPECT_EQ(Random::NextUInt(), reference.NextUInt());

    // The source is a local variable and its address is in use, so it must be removed before this
    // test returns.
    Random::SetSource(nullptr);
    RandomSource seededWithZero(0);
    EXPECT_NE(&Random::Source(), &installed);
    // The default source must stand at the start of the sequence for seed 0 at this point.
    EXPECT_EQ(Random::NextUInt(), seededWithZero.NextUInt());
}
