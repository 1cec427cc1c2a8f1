#pragma once
// ArrayExtensions: iteration over two-dimensional grids (a range of rows, such as
// std::vector<std::vector<T>> or T[rows][columns]), row by row.

#include <ranges>
#include <type_traits>

namespace TeskWorks::Tools::Extensions {

class ArrayExtensions {
public:
    // Calls back for every cell: rows from 0, and within each row the columns from 0.
    // The callback takes the item, or the item, its row and its column.
    template <class Grid, class Callback>
    static void IterateGrid(Grid& grid, Callback&& callback)
    {
        int row = 0;
        for (auto& cells : grid) {
            int column = 0;
            for (auto& item : cells) {
                if constexpr (std::is_invocable_v<Callback&, decltype(item), int, int>) {
                    callback(item, row, column);
                } else {
                    callback(item);
                }
                ++column;
            }
            ++row;
        }
    }
};

}  // namespace TeskWorks::Tools::Extensions
