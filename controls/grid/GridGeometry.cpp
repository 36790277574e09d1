/*
 * Works out the grid's rectangles and hit tests from plain numbers alone. Each column's left edge
 * is found by summing the widths and lines before it, minus the horizontal scroll. Each row's top
 * is a multiple of the row pitch below the title row. The fixed parts (indicator column, title
 * row) take no room when their size is 0.
 */
#include "controls/grid/GridGeometry_p.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace checkgrid {

GridGeometry::GridGeometry(QRect viewport, GridMetrics metrics, std::vector<int> columnWidths,
                           int scrollX)
    : viewport_(viewport), metrics_(metrics), widths_(std::move(columnWidths)), scrollX_(scrollX) {}

// The indicator's line counts only when the column exists, so a grid without one starts its data
// at the viewport's left edge.
int GridGeometry::fixedWidth() const {
    return metrics_.indicatorWidth > 0 ? metrics_.indicatorWidth + metrics_.colLine : 0;
}

int GridGeometry::fixedHeight() const {
    return metrics_.titleHeight > 0 ? metrics_.titleHeight + metrics_.rowLine : 0;
}

int GridGeometry::visibleRowCount() const {
    // Example: viewport height 100, title 20 plus a 1-pixel line, rowHeight 18: pitch 19 and room
    // 100 - 21 + 1 = 80, giving 4 rows.
    const int pitch = metrics_.rowHeight + metrics_.rowLine;
    // The last row's line may fall outside the viewport.
    const int room = viewport_.height() - fixedHeight() + metrics_.rowLine;
    return std::max(1, room / std::max(1, pitch));
}

int GridGeometry::columnsWidth() const {
    return std::accumulate(widths_.begin(), widths_.end(), 0) + metrics_.colLine * columnCount();
}

int GridGeometry::maxScrollX() const {
    return std::max(0, columnsWidth() - (viewport_.width() - fixedWidth()));
}

// Linear in `column`: every earlier column adds its width and the line after it.
int GridGeometry::columnLeft(int column) const {
    int x = dataLeft() - scrollX_;
    for (int c = 0; c < column; ++c) {
        x += columnWidth(c) + metrics_.colLine;
    }
    return x;
}

int GridGeometry::rowTop(int row) const {
    return dataTop() + row * (metrics_.rowHeight + metrics_.rowLine);
}

QRect GridGeometry::cornerCell() const {
    return {viewport_.left(), viewport_.top(), metrics_.indicatorWidth, metrics_.titleHeight};
}

QRect GridGeometry::titleCell(int column) const {
    return {columnLeft(column), viewport_.top(), columnWidth(column), metrics_.titleHeight};
}

QRect GridGeometry::indicatorCell(int row) const {
    return {viewport_.left(), rowTop(row), metrics_.indicatorWidth, metrics_.rowHeight};
}

QRect GridGeometry::dataCell(int row, int column) const {
    return {columnLeft(column), rowTop(row), columnWidth(column), metrics_.rowHeight};
}

QRect GridGeometry::withLines(const QRect& cell) const {
    return cell.adjusted(0, 0, metrics_.colLine, metrics_.rowLine);
}

GridHit GridGeometry::hitTest(QPoint point, int shownRows) const {
    GridHit hit;
    if (!viewport_.contains(point)) {
        return hit;
    }
    const bool inTitleRow = point.y() < dataTop();
    int row = -1;
    if (!inTitleRow) {
        // Integer division puts a point on a row's line into that row, as withLines describes.
        row = (point.y() - dataTop()) / (metrics_.rowHeight + metrics_.rowLine);
        if (row >= shownRows) {
            return hit;
        }
    }
    if (point.x() < dataLeft()) {
        hit.area = inTitleRow ? GridArea::Corner : GridArea::Indicator;
        hit.row = row;
        return hit;
    }
    for (int c = 0; c < columnCount(); ++c) {
        const int left = columnLeft(c);
        const int right = left + columnWidth(c) + metrics_.colLine;  // exclusive
        // A title point within 2 pixels of a column's right edge marks it for resizing. The loop
        // runs on, so a later column whose edge is also that close wins.
        if (inTitleRow && std::abs(point.x() - (left + columnWidth(c))) <= 2) {
            hit.resizeColumn = c;
        }
        // The first column whose span holds the point is kept. Spans include the line after the
        // column and do not overlap.
        if (point.x() >= left && point.x() < right && hit.column < 0) {
            hit.column = c;
        }
    }
    if (hit.column < 0) {
        // Right of the last column.
        return {GridArea::None, -1, -1, hit.resizeColumn};
    }
    hit.area = inTitleRow ? GridArea::Title : GridArea::Data;
    hit.row = row;
    return hit;
}

int GridGeometry::dropIndex(int x) const {
    for (int c = 0; c < columnCount(); ++c) {
        if (x < columnLeft(c) + columnWidth(c) / 2) {
            return c;
        }
    }
    return columnCount();
}

int GridGeometry::dropMarkX(int index) const {
    if (index >= columnCount()) {
        return columnLeft(columnCount() - 1) + columnWidth(columnCount() - 1);
    }
    // The line before a column is the previous column's line, or the indicator's line for column
    // 0.
    return columnLeft(index) - metrics_.colLine;
}

}  // namespace checkgrid
