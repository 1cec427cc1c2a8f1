/*
 * Sorts boxes into square x-y cells so that a query can look only at boxes near a place. Build
 * counts the entries per cell, sums the counts into offsets and then writes box indices into one
 * flat array. ColumnOf and RowOf may return values outside the grid, so callers clamp them before
 * reading cells.
 */
#include "paths/UniformGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
int CellCoordinate(float value, float origin, float cellSize)
{
    // Rounding down, not towards zero, keeps values before the origin out of cell 0: with origin 2
    // and size 2, 7 gives 2 and 1 gives -1.
    const float cell = std::floor((value - origin) / cellSize);
    // Far-away or non-finite points land outside the grid, on a safe integer.
    if (!(cell > -1.0e6f)) return -1000000;
    if (cell > 1.0e6f) return 1000000;
    return static_cast<int>(cell);
}
}  // namespace

int UniformGrid::ColumnOf(float x) const
{
    return CellCoordinate(x, _minX, _cellSize);
}
int UniformGrid::RowOf(float y) const
{
    return CellCoordinate(y, _minY, _cellSize);
}

void UniformGrid::Build(const std::vector<Box>& boxes, float targetCellSize)
{
    _columns = _rows = 0;
    _offsets.clear();
    _items.clear();
    if (boxes.empty()) return;

    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Box& b : boxes) {
        minX = std::min(minX, b.minX);
        minY = std::min(minY, b.minY);
        maxX = std::max(maxX, b.maxX);
        maxY = std::max(maxY, b.maxY);
    }
    const float extent = std::max({maxX - minX, maxY - minY, 1.0e-3f});
    float cellSize = std::isfinite(targetCellSize) && targetCellSize > 0 ? targetCellSize : extent;
    // Enlarges the cells when the longer side would otherwise need more than kMaxCellsPerAxis of
    // them.
    cellSize = std::max(cellSize, extent / static_cast<float>(kMaxCellsPerAxis - 1));
    _minX = minX;
    _minY = minY;
    _cellSize = cellSize;
    // The extra column holds the far edge: a width of 10 with cells of 4 gives 2 + 1 = 3.
    _columns = std::clamp(static_cast<int>(std::floor((maxX - minX) / cellSize)) + 1, 1, kMaxCellsPerAxis);
    _rows = std::clamp(static_cast<int>(std::floor((maxY - minY) / cellSize)) + 1, 1, kMaxCellsPerAxis);

    auto span = [&](const Box& b, int& c0, int& c1, int& r0, int& r1) {
        c0 = std::clamp(ColumnOf(b.minX), 0, _columns - 1);
        c1 = std::clamp(ColumnOf(b.maxX), 0, _columns - 1);
        r0 = std::clamp(RowOf(b.minY), 0, _rows - 1);
        r1 = std::clamp(RowOf(b.maxY), 0, _rows - 1);
    };
    const std::size_t cellCount = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    std::vector<std::size_t> counts(cellCount + 1, 0);
    // A box counts in each cell its range covers, so its index can turn up in several cells.
    for (const Box& b : boxes) {
        int c0, c1, r0, r1;
        span(b, c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) ++counts[CellIndex(c, r) + 1];
    }
    for (std::size_t i = 1; i <= cellCount; ++i) counts[i] += counts[i - 1];
    _offsets = counts;
    _items.resize(_offsets.back());
    std::vector<std::size_t> fill(_offsets.begin(), _offsets.end() - 1);
    // Uses the same span as the counting pass, so each cell's slots fill exactly, with indices in
    // ascending order.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        int c0, c1, r0, r1;
        span(boxes[i], c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) _items[fill[CellIndex(c, r)]++] = static_cast<int>(i);
    }
}
