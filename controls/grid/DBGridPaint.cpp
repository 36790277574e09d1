// Painting the grid: only the rows of the record window that are shown, read
// through the record set's row scope, so the cost does not depend on how many
// records the set holds.

#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/Field.h"
#include "controls/grid/DBGrid_p.h"

namespace checkgrid {

namespace {

// Turns the field's alignment into Qt's horizontal alignment. A cell with no field, and a
// left-justified field, both get AlignLeft; for example, taRightJustify gives AlignRight.
Qt::Alignment alignmentOf(const TField* field) {
    if (!field) {
        return Qt::AlignLeft;
    }
    switch (field->alignment()) {
        case TAlignment::taRightJustify:
            return Qt::AlignRight;
        case TAlignment::taCenter:
            return Qt::AlignHCenter;
        case TAlignment::taLeftJustify:
            break;
    }
    return Qt::AlignLeft;
}

// Whether the whole of `rect` lies in `region`.
bool covers(const QRegion& region, const QRect& rect) {
    // The part of `region` inside `rect` equals all of `rect` only when no piece of `rect` lies
    // outside `region`. A repaint that meets only half a cell gives false.
    return (region & rect) == QRegion(rect);
}

}  // namespace

// A check-box column gives its box state and empty text; any other column gives its field's
// display text, or empty content when it has no field. The values come from whatever record the
// set reads at the call, so inside a RowScope they come from that row.
CellContent cellContentOf(const TDBGridColumn& column) {
    CellContent content;
    if (column.isCheckBoxColumn()) {
        content.box = column.checkState();
    } else if (const TField* field = column.field()) {
        content.text = QString::fromStdString(field->displayText());
    }
    return content;
}

// Order matters: the frame first, then the cells clipped to the viewport, then the drop mark last
// so that it lies over the cells.
void TDBGrid::paintEvent(QPaintEvent* event) {
    // Qt clips the painter to the region being repainted; cells outside it
    // are skipped, so that repainting one row costs one row.
    const QRegion& dirty = event->region();
    QPainter painter(this);
    const GridCellPainter cells(*this);
    const QRect viewport = d_->geometry_.viewport();

    // The grid's sunken border, and the corner between the two scroll bars:
    // both lie outside the viewport, which the cells and the empty area
    // below cover whole, so a repaint of cells (a click, a move, a post)
    // leaves them alone.
    if (!viewport.contains(dirty.boundingRect())) {
        // The whole widget is filled before the frame is drawn, so the border and the scroll-bar
        // corner show no leftover pixels.
        painter.fillRect(rect(), palette().window());
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = rect();
        frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        frame.midLineWidth = 0;
        frame.state |= QStyle::State_Sunken;
        frame.frameShape = QFrame::StyledPanel;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    }

    // From here on nothing may paint over the frame drawn above.
    painter.setClipRect(viewport);
    cells.paintEmptyArea(painter, viewport);
    d_->paintTitleRow(painter, cells, dirty);
    d_->paintDataRows(painter, cells, dirty);

    // A drop index of -1 means no drop place yet. The clip is set again because paintDataRows
    // leaves it on the columns area, which excludes the indicator column.
    if (d_->drag_ == Private::Drag::Move && d_->dropIndex_ >= 0) {
        painter.setClipRect(viewport);
        cells.paintDropMark(painter, d_->geometry_.dropMarkX(d_->dropIndex_), viewport.top(),
                            viewport.bottom());
    }
}

void TDBGrid::Private::paintTitleRow(QPainter& painter, const GridCellPainter& cells,
                                     const QRegion& dirty) const {
    const GridMetrics& metrics = geometry_.metrics();
    // A title height of zero or less means no title row, so there is nothing to paint.
    if (metrics.titleHeight <= 0) {
        return;
    }
    const QRect viewport = geometry_.viewport();
    // The title row's height includes the row line below it, so a repaint of that line alone still
    // repaints the titles.
    const QRect titleRow(viewport.left(), viewport.top(), viewport.width(),
                         metrics.titleHeight + metrics.rowLine);
    if (!dirty.intersects(titleRow)) {
        return;
    }
    const bool raised = optionsEx_.fixed3D;
    // The corner cell above the indicator column never shows a mark.
    if (metrics.indicatorWidth > 0) {
        painter.setClipRect(viewport);
        const QRect corner = geometry_.cornerCell();
        cells.paintIndicator(painter, corner, IndicatorMark::None, raised);
        cells.paintLines(painter, corner, metrics.colLine, metrics.rowLine, true);
    }
    // Scrolled columns pass under the indicator column, not over it.
    const QRect columnsArea(geometry_.dataLeft(), viewport.top(),
                            viewport.right() + 1 - geometry_.dataLeft(), viewport.height());
    painter.setClipRect(columnsArea);
    // Each title, with its lines, is skipped when it lies wholly outside the columns area
    // (scrolled away) or outside the dirty region.
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QRect cell = geometry_.titleCell(c);
        const QRect withLines = geometry_.withLines(cell);
        if (!withLines.intersects(columnsArea) || !dirty.intersects(withLines)) {
            continue;
        }
        cells.paintTitle(painter, cell, grid.columnTitle(c), grid.titleFont(), raised);
        cells.paintLines(painter, cell, metrics.colLine, metrics.rowLine, true);
    }
}

IndicatorMark TDBGrid::Private::currentMark() const {
    // A grid with no data source is treated as inactive, and any state not listed also gives no
    // mark.
    switch (link_.dataSource() ? link_.dataSource()->state() : TDataSetState::dsInactive) {
        case TDataSetState::dsBrowse:
            return IndicatorMark::Browse;
        case TDataSetState::dsEdit:
            return IndicatorMark::Edit;
        case TDataSetState::dsInsert:
            return IndicatorMark::Insert;
        case TDataSetState::dsInactive:
            break;
    }
    return IndicatorMark::None;
}

CellLook TDBGrid::Private::lookOf(int row, int column) const {
    CellLook look;
    // Only the current cell, while focus is within the grid, gets a look. The focus frame shows
    // only while the window is active.
    if (row != grid.currentRow() || column != currentColumn_ || !grid.hasFocusWithin()) {
        return look;
    }
    look.highlighted = optionsEx_.highlightFocus;
    look.focusFrame = grid.isActiveWindow();
    return look;
}

void TDBGrid::Private::paintDataRows(QPainter& painter, const GridCellPainter& cells,
                                     const QRegion& dirty) {
    const GridMetrics& metrics = geometry_.metrics();
    const QRect viewport = geometry_.viewport();
    const QRect columnsArea(geometry_.dataLeft(), geometry_.dataTop(),
                            viewport.right() + 1 - geometry_.dataLeft(),
                            viewport.bottom() + 1 - geometry_.dataTop());
    const bool raised = optionsEx_.fixed3D;
    TDataSet* dataSet = activeDataSet();
    const bool blank = grid.showsBlankRow();
    const int rows = grid.shownRowCount();
    const int current = grid.currentRow();
    // The remembered contents belong to one row. They are dropped when the current row moved since
    // the last paint or the blank row shows. paintedRow_ is -1 for the blank row, so the next
    // paint of records clears them too. The resize keeps the entries of existing columns and gives
    // any new column nullopt.
    if (paintedRow_ != current || blank) {
        paintedCells_.clear();
    }
    paintedRow_ = blank ? -1 : current;
    paintedCells_.resize(static_cast<std::size_t>(grid.columnCount()));

    for (int row = 0; row < rows; ++row) {
        const QRect indicator = geometry_.indicatorCell(row);
        // Rows run top to bottom, so the first row starting below the viewport ends the loop.
        if (indicator.top() > viewport.bottom()) {
            break;
        }
        const QRect rowArea(viewport.left(), indicator.top(), viewport.width(),
                            indicator.height() + metrics.rowLine);
        if (!dirty.intersects(rowArea)) {
            continue;
        }
        if (metrics.indicatorWidth > 0) {
            painter.setClipRect(viewport);
            cells.paintIndicator(painter, indicator,
                                 row == current ? currentMark() : IndicatorMark::None, raised);
            cells.paintLines(painter, indicator, metrics.colLine, metrics.rowLine, true);
        }
        painter.setClipRect(columnsArea);
        // Field reads below come from this row of the record window.
        std::optional<TDataSet::RowScope> scope;
        // The blank row reads no record. Otherwise row `row` of the window is a record counted
        // from the window's first one: with firstRecord() 5, row 2 reads record 7.
        if (!blank) {
            scope.emplace(*dataSet, link_.firstRecord() + row);
        }
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QRect cell = geometry_.dataCell(row, c);
            const QRect withLines = geometry_.withLines(cell);
            if (!withLines.intersects(columnsArea) || !dirty.intersects(withLines)) {
                continue;
            }
            const CellLook look = lookOf(row, c);
            if (blank) {
                cells.paintBlank(painter, cell, look);
                cells.paintLines(painter, cell, metrics.colLine, metrics.rowLine, false);
                continue;
            }
            const TDBGridColumn& shown = grid.column(c);
            CellContent content = cellContentOf(shown);
            // A box state means a check-box column; its field's text is never painted.
            if (content.box) {
                cells.paintCheckBox(painter, cell, *content.box, boxSize_, look);
            } else {
                cells.paintText(painter, cell, content.text, alignmentOf(shown.field()),
                                grid.font(), look);
            }
            cells.paintLines(painter, cell, metrics.colLine, metrics.rowLine, false);
            // Only a paint covering the whole cell with its lines is remembered. A partial paint
            // forgets the entry, so a later re-read repaints that cell rather than trusting
            // content that was only partly drawn.
            if (row == current) {
                auto& painted = paintedCells_[static_cast<std::size_t>(c)];
                if (covers(dirty, withLines)) {
                    painted = std::move(content);
                } else {
                    painted.reset();
                }
            }
        }
    }
}

}  // namespace checkgrid
