// Immediate iteration, windows, shuffling and random picks over lists and grids.

#include "toolkit/ArrayExtensions.h"
#include "toolkit/EnumerableExtensions.h"
#include "toolkit/ListUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <numeric>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace TeskWorks {
namespace {

using Tools::Extensions::ArrayExtensions;
using Tools::Extensions::EnumerableExtensions;

// Runs the list, sequence and grid helpers with callbacks that record what they are given, then
// compares the recordings with written-out sequences. TenItems supplies 100 to 109 at indexes 0 to
// 9, so an item is its index plus 100 and a mix-up of the two shows at once. Shuffles and random
// picks have no fixed result, so they are checked by properties: same contents, a changed order,
// values within range. The one-item shuffle compares generator states instead.
std::vector<int> TenItems()
{
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 100);
    return items;
}

TEST(ListUtilityTest, VisitsTheDocumentedIndexes)
{
    std::vector<int> items = TenItems();
    // Hands `iterate` a callback that records index first, item second. Because `iterate` is
    // generic, the same recorder serves the windowed, whole-list, forward and backward calls.
    auto visited = [&](auto iterate) {
        std::vector<std::pair<int, int>> seen;
        iterate([&](int item, int index) { seen.emplace_back(index, item); });
        return seen;
    };
    using Seen = std::vector<std::pair<int, int>>;
    EXPECT_EQ(visited([&](auto cb) { ListUtility::Iterate(items, 2, 3, cb); }), (Seen{{2, 102}, {3, 103}, {4, 104}}));
    // The second argument is where the walk starts, not its lowest index: from 7, three items run
    // down to 5.
    EXPECT_EQ(visited([&](auto cb) { ListUtility::IterateBack(items, 7, 3, cb); }),
              (Seen{{7, 107}, {6, 106}, {5, 105}}));
    EXPECT_EQ(visited([&](auto cb) { ListUtility::Iterate(items, cb); }).size(), 10u);
    Seen back = visited([&](auto cb) { ListUtility::IterateBack(items, cb); });
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(back.front(), std::make_pair(9, 109));
    EXPECT_EQ(back.back(), std::make_pair(0, 100));

    std::vector<int> itemsOnly;
    std::array<int, 3> fixed{1, 2, 3};
    ListUtility::IterateBack(fixed, [&](int item) { itemsOnly.push_back(item); });
    EXPECT_EQ(itemsOnly, (std::vector<int>{3, 2, 1}));
}

TEST(ListUtilityTest, AppendedItemsAreNotVisitedInTheSamePass)
{
    std::vector<int> items{1, 2, 3};
    int calls = 0;
    // The number of visits is fixed when the pass starts. Each call appends one item, so a loop
    // that looked at the size again would never end.
    ListUtility::Iterate(items, [&](int item) {
        ++calls;
        items.push_back(item * 10);  // may reallocate: the callback holds its own copy
    });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 10, 20, 30}));
}

TEST(ListUtilityTest, WindowsBeyondTheListAreIndexErrors)
{
    std::vector<int> items{1, 2, 3};
    auto ignore = [](int, int) {};
    // Index 2 is valid, but three items from there need indexes 3 and 4 as well.
    EXPECT_THROW(ListUtility::Iterate(items, 2, 3, ignore), std::out_of_range);
    EXPECT_THROW(ListUtility::IterateBack(items, 5, 2, ignore), std::out_of_range);
    // Going back three from index 1 would need 1, 0 and −1.
    EXPECT_THROW(ListUtility::IterateBack(items, 1, 3, ignore), std::out_of_range);
    // Removing during a pass reads past the end.
    EXPECT_THROW(ListUtility::Iterate(items, [&](int) { items.pop_back(); }), std::out_of_range);

    std::vector<int> empty;
    EXPECT_NO_THROW(ListUtility::Iterate(empty, 4, 2, ignore));  // nothing happens on an empty list
    EXPECT_THROW(ListUtility::GetRandomValue(empty), std::out_of_range);
}

TEST(ListUtilityTest, ShuffleReordersInPlaceAndSkipsOneItemLists)
{
    std::vector<int> items = TenItems();
    std::vector<int> sorted = items;
    bool changed = false;
    // A shuffle may happen to give the old order back, so up to five tries are allowed before the
    // test calls it unchanged.
    for (int attempt = 0; attempt < 5 && !changed; ++attempt) {
        ListUtility::Shuffle(items);
        changed = items != sorted;
    }
    EXPECT_TRUE(changed);
    EXPECT_TRUE(std::is_permutation(items.begin(), items.end(), sorted.begin()));

    // This is a copy of the generator's state. Had the one-item shuffle drawn a number, the two
    // next values compared below would differ.
    engine::RandomSource before = ListUtility::RandomNumberGenerator();
    std::vector<int> one{42};
    ListUtility::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_EQ(before.NextUInt(), ListUtility::RandomNumberGenerator().NextUInt());
}

TEST(ListUtilityTest, RandomValuesComeFromTheList)
{
    std::vector<int> items = TenItems();
    std::list<int> linked(items.begin(), items.end());
    std::set<int> seen;
    // With even picks, one given value stays unseen in 200 draws with a chance of 0.9^200, below
    // one in a billion, so expecting ten distinct values is stable.
    for (int i = 0; i < 200; ++i) {
        int item = ListUtility::GetRandomValue(items);
        EXPECT_TRUE(item >= 100 && item < 110);
        seen.insert(item);
        int element = EnumerableExtensions::GetRandomValue(linked);
        EXPECT_TRUE(element >= 100 && element < 110);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_THROW(EnumerableExtensions::GetRandomValue(std::list<int>{}), std::out_of_range);
}

TEST(ArrayExtensionsTest, VisitsGridsRowByRow)
{
    std::vector<std::vector<char>> grid{{'a', 'b', 'c'}, {'d', 'e', 'f'}};
    std::string order;
    std::vector<std::pair<int, int>> cells;
    ArrayExtensions::IterateGrid(grid, [&](char item, int row, int column) {
        order += item;
        cells.emplace_back(row, column);
    });
    EXPECT_EQ(order, "abcdef");
    // Cell 4 in a grid of three columns is row 1, column 1, since 4 = 1 × 3 + 1.
    EXPECT_EQ(cells[4], std::make_pair(1, 1));

    int plain[2][2] = {{1, 2}, {3, 4}};
    int sum = 0;
    // Each item becomes the next decimal digit (1, 12, 123, 1234), so the sum also proves the
    // order.
    ArrayExtensions::IterateGrid(plain, [&](int item) { sum = sum * 10 + item; });
    EXPECT_EQ(sum, 1234);
}

}  // namespace
}  // namespace TeskWorks
