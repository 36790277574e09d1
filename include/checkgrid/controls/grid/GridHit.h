#pragma once
// Which part of the record grid a point falls in, and which row and column.

enum class GridArea { None, Corner, Title, Indicator, Data };

struct GridHit {
    GridArea area = GridArea::None;
    int row = -1;           // data row, for Indicator and Data
    int column = -1;        // data column, for Title and Data
    int resizeColumn = -1;  // a column whose right border lies under the point (title row)

    bool operator==(const GridHit&) const = default;
};
