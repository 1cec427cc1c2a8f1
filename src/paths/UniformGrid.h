#pragma once
// UniformGrid: a fixed grid over the x–y plane that files items by their bounding boxes,
// for the path graph's nearest-edge and nearest-node queries. Built once; read-only
// afterwards.

#include <cstddef>
#include <vector>

class UniformGrid {
public:
    struct Box {
        float minX, minY, maxX, maxY;
    };

    // Files every box under the cells it overlaps. `targetCellSize` is a hint; the grid
    // keeps at most kMaxCellsPerAxis cells on each axis.
    void Build(const std::vector<Box>& boxes, float targetCellSize);

    bool IsEmpty() const { return _columns == 0; }
    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    float CellSize() const { return _cellSize; }
    float MinX() const { return _minX; }
    float MinY() const { return _minY; }

    // Cell coordinates of a point, not clamped (may lie outside the grid).
    int ColumnOf(float x) const;
    int RowOf(float y) const;
    // Items filed under a cell inside the grid, in ascending item order.
    const int* CellBegin(int column, int row) const { return _items.data() + _offsets[CellIndex(column, row)]; }
    const int* CellEnd(int column, int row) const { return _items.data() + _offsets[CellIndex(column, row) + 1]; }

    static constexpr int kMaxCellsPerAxis = 512;

private:
    std::size_t CellIndex(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(column);
    }

    float _minX = 0, _minY = 0, _cellSize = 1;
    int _columns = 0, _rows = 0;
    std::vector<std::size_t> _offsets;
    std::vector<int> _items;
};
