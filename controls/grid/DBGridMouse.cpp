// The mouse on the grid: a press moves to the pressed cell, a release in the
// same check-box cell toggles it while it is still the current cell, and
// drags in the title row resize and move columns.

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/data/DataSet.h"
#include "controls/grid/DBGrid_p.h"

namespace checkgrid {

void TDBGrid::mousePressEvent(QMouseEvent* event) {
    d_->pressCell_.reset();
    if (!hasFocusWithin()) {
        setFocus(Qt::MouseFocusReason);
        if (!hasFocusWithin()) {
            return;  // a press that could not take the focus is ignored
        }
    }
    const GridHit hit = hitTest(event->position().toPoint());
    const bool left = event->button() == Qt::LeftButton;

    if (hit.area == GridArea::Title || (hit.area == GridArea::None && hit.resizeColumn >= 0)) {
        if (left && d_->options_.columnResize) {
            d_->dragStart_ = event->position().toPoint();
            if (hit.resizeColumn >= 0) {
                d_->drag_ = Private::Drag::Resize;
                d_->dragColumn_ = hit.resizeColumn;
                d_->dragStartWidth_ = d_->geometry_.columnWidth(d_->dragColumn_);
            } else {
                d_->drag_ = Private::Drag::MaybeMove;
                d_->dragColumn_ = hit.column;
            }
        }
        return;
    }
    if (hit.area == GridArea::Indicator) {
        moveToCell(hit.row, d_->currentColumn_);
        return;
    }
    if (hit.area != GridArea::Data) {
        return;
    }
    const bool wasCurrent =
        hit.row == currentRow() && hit.column == d_->currentColumn_ && !d_->editorShown_;
    // Moving may fail (the post before the move); then the press goes no further.
    moveToCell(hit.row, hit.column);
    if (!left) {
        return;
    }
    if (column(hit.column).isCheckBoxColumn()) {
        d_->pressCell_ = hit;
    } else if (wasCurrent) {
        d_->showEditor();
    }
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    // The second press of a double-click only takes the focus: the first
    // click has toggled already.
    d_->pressCell_.reset();
    if (!hasFocusWithin()) {
        setFocus(Qt::MouseFocusReason);
    }
}

void TDBGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    switch (d_->drag_) {
        case Private::Drag::Resize:
            setColumnWidth(d_->dragColumn_, d_->dragStartWidth_ + point.x() - d_->dragStart_.x());
            return;
        case Private::Drag::MaybeMove:
            if ((point - d_->dragStart_).manhattanLength() < QApplication::startDragDistance()) {
                return;
            }
            d_->drag_ = Private::Drag::Move;
            setCursor(Qt::ClosedHandCursor);
            [[fallthrough]];
        case Private::Drag::Move:
            d_->dropIndex_ = d_->geometry_.dropIndex(point.x());
            d_->updateCells();
            return;
        case Private::Drag::None:
            break;
    }
    // Over a title border the cursor shows that the column can be resized.
    const GridHit hit = hitTest(point);
    const bool overBorder = d_->options_.columnResize && hit.resizeColumn >= 0 &&
                            (hit.area == GridArea::Title || hit.area == GridArea::None) &&
                            point.y() < d_->geometry_.dataTop();
    if (overBorder) {
        setCursor(Qt::SplitHCursor);
    } else {
        unsetCursor();
    }
}

void TDBGrid::mouseReleaseEvent(QMouseEvent* event) {
    const Private::Drag drag = std::exchange(d_->drag_, Private::Drag::None);
    if (drag != Private::Drag::None) {
        unsetCursor();
        if (drag == Private::Drag::Move) {
            const int to = std::exchange(d_->dropIndex_, -1);
            moveColumn(d_->dragColumn_, to);
            update();
        }
        d_->dragColumn_ = -1;
        return;
    }
    const std::optional<GridHit> pressed = std::exchange(d_->pressCell_, std::nullopt);
    if (!pressed || event->button() != Qt::LeftButton) {
        return;
    }
    // Anywhere inside the pressed cell counts, not only the box. The pressed
    // cell must still be the current one: a key pressed meanwhile (Right,
    // Down) may have made another cell current, and then nothing toggles.
    const GridHit released = hitTest(event->position().toPoint());
    if (released.area == GridArea::Data && released.row == pressed->row &&
        released.column == pressed->column && pressed->row == currentRow() &&
        pressed->column == d_->currentColumn_) {
        toggleCurrentCell();
    }
}

void TDBGrid::wheelEvent(QWheelEvent* event) {
    TDataSet* dataSet = d_->activeDataSet();
    if (!dataSet) {
        return;
    }
    // One record per notch of the wheel.
    d_->wheelRemainder_ += event->angleDelta().y();
    const int notches = d_->wheelRemainder_ / 120;
    d_->wheelRemainder_ -= notches * 120;
    if (notches != 0) {
        dataSet->moveBy(-notches);
    }
    event->accept();
}

}  // namespace checkgrid
