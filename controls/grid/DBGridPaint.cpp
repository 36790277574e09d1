// Painting the grid: only the rows of the record window that are shown, read
// through the record set's row scope, so the cost does not depend on how many
// records the set holds.

#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "controls/grid/DBGrid.h"
#include "controls/grid/DBGridPrivate.h"
#include "data/DataSet.h"
#include "data/Field.h"

namespace {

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
    return (region & rect) == QRegion(rect);
}

}  // namespace

CellContent cellContentOf(const TDBGridColumn& column) {
    CellContent content;
    if (column.isCheckBoxColumn()) {
        content.box = column.checkState();
    } else if (const TField* field = column.field()) {
        content.text = QString::fromStdString(field->displayText());
    }
    return content;
}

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

    painter.setClipRect(viewport);
    cells.paintEmptyArea(painter, viewport);
    paintTitleRow(painter, cells, dirty);
    paintDataRows(painter, cells, dirty);

    if (d_->drag_ == Private::Drag::Move && d_->dropIndex_ >= 0) {
        painter.setClipRect(viewport);
        cells.paintDropMark(painter, d_->geometry_.dropMarkX(d_->dropIndex_), viewport.top(),
                            viewport.bottom());
    }
}

void TDBGrid::paintTitleRow(QPainter& painter, const GridCellPainter& cells,
                            const QRegion& dirty) const {
    const GridMetrics& metrics = d_->geometry_.metrics();
    if (metrics.titleHeight <= 0) {
        return;
    }
    const QRect viewport = d_->geometry_.viewport();
    const QRect titleRow(viewport.left(), viewport.top(), viewport.width(),
                         metrics.titleHeight + metrics.rowLine);
    if (!dirty.intersects(titleRow)) {
        return;
    }
    const bool raised = d_->optionsEx_.fixed3D;
    if (metrics.indicatorWidth > 0) {
        painter.setClipRect(viewport);
        const QRect corner = d_->geometry_.cornerCell();
        cells.paintIndicator(painter, corner, IndicatorMark::None, raised);
        cells.paintLines(painter, corner, metrics.colLine, metrics.rowLine, true);
    }
    // Scrolled columns pass under the indicator column, not over it.
    const QRect columnsArea(d_->geometry_.dataLeft(), viewport.top(),
                            viewport.right() + 1 - d_->geometry_.dataLeft(), viewport.height());
    painter.setClipRect(columnsArea);
    for (int c = 0; c < columnCount(); ++c) {
        const QRect cell = d_->geometry_.titleCell(c);
        const QRect withLines = d_->geometry_.withLines(cell);
        if (!withLines.intersects(columnsArea) || !dirty.intersects(withLines)) {
            continue;
        }
        cells.paintTitle(painter, cell, columnTitle(c), titleFont(), raised);
        cells.paintLines(painter, cell, metrics.colLine, metrics.rowLine, true);
    }
}

IndicatorMark TDBGrid::currentMark() const {
    switch (d_->link_.dataSource() ? d_->link_.dataSource()->state() : TDataSetState::dsInactive) {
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

CellLook TDBGrid::lookOf(int row, int column) const {
    CellLook look;
    if (row != currentRow() || column != d_->currentColumn_ || !hasFocusWithin()) {
        return look;
    }
    look.highlighted = d_->optionsEx_.highlightFocus;
    look.focusFrame = isActiveWindow();
    return look;
}

void TDBGrid::paintDataRows(QPainter& painter, const GridCellPainter& cells,
                            const QRegion& dirty) const {
    const GridMetrics& metrics = d_->geometry_.metrics();
    const QRect viewport = d_->geometry_.viewport();
    const QRect columnsArea(d_->geometry_.dataLeft(), d_->geometry_.dataTop(),
                            viewport.right() + 1 - d_->geometry_.dataLeft(),
                            viewport.bottom() + 1 - d_->geometry_.dataTop());
    const bool raised = d_->optionsEx_.fixed3D;
    TDataSet* dataSet = activeDataSet();
    const bool blank = showsBlankRow();
    const int rows = shownRowCount();
    const int current = currentRow();
    if (d_->paintedRow_ != current || blank) {
        d_->paintedCells_.clear();
    }
    d_->paintedRow_ = blank ? -1 : current;
    d_->paintedCells_.resize(static_cast<std::size_t>(columnCount()));

    for (int row = 0; row < rows; ++row) {
        const QRect indicator = d_->geometry_.indicatorCell(row);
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
        if (!blank) {
            scope.emplace(*dataSet, d_->link_.firstRecord() + row);
        }
        for (int c = 0; c < columnCount(); ++c) {
            const QRect cell = d_->geometry_.dataCell(row, c);
            const QRect withLines = d_->geometry_.withLines(cell);
            if (!withLines.intersects(columnsArea) || !dirty.intersects(withLines)) {
                continue;
            }
            const CellLook look = lookOf(row, c);
            if (blank) {
                cells.paintBlank(painter, cell, look);
                cells.paintLines(painter, cell, metrics.colLine, metrics.rowLine, false);
                continue;
            }
            const TDBGridColumn& shown = column(c);
            CellContent content = cellContentOf(shown);
            if (content.box) {
                cells.paintCheckBox(painter, cell, *content.box, d_->boxSize_, look);
            } else {
                cells.paintText(painter, cell, content.text, alignmentOf(shown.field()), font(),
                                look);
            }
            cells.paintLines(painter, cell, metrics.colLine, metrics.rowLine, false);
            if (row == current) {
                auto& painted = d_->paintedCells_[static_cast<std::size_t>(c)];
                if (covers(dirty, withLines)) {
                    painted = std::move(content);
                } else {
                    painted.reset();
                }
            }
        }
    }
}
