#pragma once

namespace checkgrid {
// Which part of the record grid a point falls in, and which row and column.

// The parts of a grid: outside the cells, the corner cell left of the titles,
// a title cell, an indicator cell, a data cell.
enum class GridArea { None, Corner, Title, Indicator, Data };

// What TDBGrid::hitTest() finds under a point; -1 where a member does not apply.
struct GridHit {
    // The part the point falls in.
    GridArea area = GridArea::None;
    int row = -1;           // data row, for Indicator and Data
    int column = -1;        // data column, for Title and Data
    int resizeColumn = -1;  // a column whose right border lies under the point (title row)

    // Equal when every member is.
    bool operator==(const GridHit&) const = default;
};

}  // namespace checkgrid
