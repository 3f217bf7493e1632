#pragma once
// Where the chooser buttons of a tracing screen sit.

#include <vector>

namespace pebbleward {

struct GridCell {
    int id;
    float x, y;
};

// Rows and columns counted from 1; cell (r, c) is centred at
// (stepX * c + offsetX, stepY * r + offsetY).
struct GridLayout {
    int rows, columns;
    float stepX, offsetX, stepY, offsetY;
};

// The cells row by row, numbered from firstId.
inline std::vector<GridCell> gridCells(const GridLayout& grid, int firstId) {
    std::vector<GridCell> cells;
    for (int r = 1; r <= grid.rows; ++r)
        for (int c = 1; c <= grid.columns; ++c)
            cells.push_back({firstId++, grid.stepX * static_cast<float>(c) + grid.offsetX,
                             grid.stepY * static_cast<float>(r) + grid.offsetY});
    return cells;
}

}  // namespace pebbleward
