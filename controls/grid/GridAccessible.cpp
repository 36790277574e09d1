#include "controls/grid/GridAccessible_p.h"

#include <QAccessible>
#include <QPointer>
#include <optional>
#include <utility>

#include "cells/AccessibleEvents_p.h"
#include "cells/TableAccessible_p.h"
#include "cells/TableCellAccessible_p.h"
#include "checkgrid/controls/grid/DBGrid.h"

namespace checkgrid {

namespace {

class GridAccessible;

// One cell of the grid: a title cell (row -1) or a data cell. It holds only
// its coordinates and asks the grid for everything else when asked itself.
class GridCellAccessible : public TableCellAccessible {
public:
    GridCellAccessible(TDBGrid* grid, int row, int column)
        : TableCellAccessible(grid, row, column), told_(boxState()) {}

    TDBGrid* grid() const { return static_cast<TDBGrid*>(view()); }
    bool isTitle() const { return rowIndex() < 0; }
    bool isCurrent() const {
        return !isTitle() && rowIndex() == grid()->currentRow() &&
               columnIndex() == grid()->currentColumn();
    }

    // The cell's box, nullopt for a text cell, a title and the blank row.
    std::optional<TCheckBoxState> boxState() const {
        return isValid() && !isTitle() ? grid()->cellCheckState(rowIndex(), columnIndex())
                                       : std::nullopt;
    }
    bool isCheckBoxColumn() const { return grid()->column(columnIndex()).isCheckBoxColumn(); }
    // A check-box cell of the blank row: it shows no box, since there is no
    // record, but a toggle there inserts one and toggles it. It offers the
    // toggle action, by which a screen reader knows a check-box cell: coming
    // to it (as when the window opens) it speaks the column and that nothing
    // is ticked, as it does for a record's cell, rather than nothing.
    bool isBlankBoxCell() const {
        return isValid() && !isTitle() && grid()->showsBlankRow() && isCheckBoxColumn();
    }
    // The box as assistive technology was last told of it.
    std::optional<TCheckBoxState> told() const { return told_; }
    void setTold(std::optional<TCheckBoxState> state) { told_ = state; }

    bool isValid() const override {
        return grid() && columnIndex() < grid()->columnCount() &&
               rowIndex() < grid()->shownRowCount();
    }

    // A text cell is named by its text. A check-box cell shows a box, not
    // its field's text: it has no name, and its state says what it shows.
    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        if (isTitle()) {
            return t == QAccessible::Name ? grid()->columnTitle(columnIndex()) : QString();
        }
        if (t == QAccessible::Name && !isCheckBoxColumn()) {
            return grid()->cellText(rowIndex(), columnIndex());
        }
        return {};
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect local = isTitle() ? grid()->titleRect(columnIndex())
                                      : grid()->cellRect(rowIndex(), columnIndex());
        return {grid()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override {
        return isTitle() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return isCurrent(); }

protected:
    bool isHeader() const override { return isTitle(); }
    std::optional<TCheckBoxState> checkBox() const override { return boxState(); }
    bool offersToggle() const override { return boxState().has_value() || isBlankBoxCell(); }
    QAccessible::State cellState() const override {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        state.selected = isCurrent();
        state.focused = isCurrent() && grid()->hasFocusWithin();
        state.readOnly = !grid()->cellMayChange(columnIndex());
        state.offscreen = !grid()->rect().intersects(grid()->cellRect(rowIndex(), columnIndex()));
        return state;
    }
    std::function<void()> action(bool toggle) const override {
        return
            [grid = QPointer<TDBGrid>(grid()), row = rowIndex(), column = columnIndex(), toggle] {
                if (!grid) {
                    return;
                }
                grid->setFocus(Qt::OtherFocusReason);
                grid->moveToCell(row, column);
                if (toggle && grid->currentColumn() == column) {
                    grid->toggleCurrentCell();
                }
            };
    }

private:
    std::optional<TCheckBoxState> told_;
};

// The grid: a table of title cells and data cells; the in-place editor,
// while it shows, follows the cells as one more child. The selection is the
// current cell alone.
class GridAccessible : public TableAccessible {
public:
    explicit GridAccessible(TDBGrid* grid) : TableAccessible(grid, QAccessible::Table) {}

    TDBGrid* grid() const { return static_cast<TDBGrid*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && grid()->accessibleName().isEmpty()) {
            return QStringLiteral("Records");
        }
        return QAccessibleWidget::text(t);
    }

    // Tells what changed since the last time, from the event loop: the
    // current cell as focused when it is another cell (or the grid has just
    // got the focus), else a change of its box; the other boxes of the
    // current record quietly.
    void scheduleTelling() {
        if (std::exchange(tellingScheduled_, true)) {
            return;
        }
        QMetaObject::invokeMethod(
            grid(),
            [grid = QPointer<TDBGrid>(grid())] {
                auto* table = dynamic_cast<GridAccessible*>(
                    grid ? QAccessible::queryAccessibleInterface(grid.data()) : nullptr);
                if (table) {
                    table->tell();
                }
            },
            Qt::QueuedConnection);
    }
    void focusArrived() {
        focusedCell_ = 0;
        focusedOnRecord_ = false;
        scheduleTelling();
    }

    // The title row heads the children; the indicator column is not told.
    int headerRows() const override { return 1; }
    void dropCells() override {
        TableAccessible::dropCells();
        focusedCell_ = 0;
    }

    QWidget* shownEditor() const {
        for (QWidget* child : grid()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && child->focusPolicy() != Qt::NoFocus) {
                return child;
            }
        }
        return nullptr;
    }

    // QAccessibleInterface: the cells, then the editor while it shows.
    int childCount() const override {
        return TableAccessible::childCount() + (shownEditor() ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override {
        const int cells = TableAccessible::childCount();
        if (index >= 0 && index < cells) {
            return TableAccessible::child(index);
        }
        return index == cells && cells > 0 ? QAccessible::queryAccessibleInterface(shownEditor())
                                           : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int index = TableAccessible::indexOfChild(child);
        if (index >= 0 || !child) {
            return index;
        }
        return child->object() && child->object() == shownEditor() ? TableAccessible::childCount()
                                                                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
        const GridHit hit = grid()->hitTest(local);
        switch (hit.area) {
            case GridArea::Title:
                return cell(-1, hit.column);
            case GridArea::Data:
                return cell(hit.row, hit.column);
            default:
                return nullptr;
        }
    }
    QAccessibleInterface* focusChild() const override {
        if (grid()->hasFocus() && grid()->currentRow() >= 0 && grid()->columnCount() > 0) {
            return cell(grid()->currentRow(), grid()->currentColumn());
        }
        return QAccessibleWidget::focusChild();
    }

    // QAccessibleTableInterface
    QList<QAccessibleInterface*> selectedCells() const override {
        if (QAccessibleInterface* current = currentCell()) {
            return {current};
        }
        return {};
    }
    QString columnDescription(int column) const override {
        return column >= 0 && column < grid()->columnCount() ? grid()->columnTitle(column)
                                                             : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return grid()->columnCount(); }
    int rowCount() const override { return grid()->shownRowCount(); }
    bool selectRow(int row) override {
        if (row < 0 || row >= grid()->shownRowCount()) {
            return false;
        }
        grid()->moveToCell(row, grid()->currentColumn());
        return true;
    }
    bool selectColumn(int column) override {
        if (column < 0 || column >= grid()->columnCount()) {
            return false;
        }
        grid()->setCurrentColumn(column);
        return true;
    }

protected:
    TableCellAccessible* makeCell(int row, int column) const override {
        return new GridCellAccessible(grid(), row, column);
    }

private:
    QAccessibleInterface* currentCell() const {
        const int row = grid()->currentRow();
        return row >= 0 ? cell(row, grid()->currentColumn()) : nullptr;
    }

    void tell() {
        tellingScheduled_ = false;
        TDBGrid& shown = *grid();
        if (!accessibleEventsWanted()) {
            return;
        }
        auto* current = dynamic_cast<GridCellAccessible*>(currentCell());
        if (!shown.hasFocus()) {
            focusedCell_ = 0;
            focusedOnRecord_ = false;
        } else if (current && QAccessible::uniqueId(current) != focusedCell_) {
            if (focusedOnRecord_ && shown.showsBlankRow()) {
                // The record under the focused cell has gone (a new one
                // cancelled, the last one deleted) and the blank row shows in
                // its place, at the same row and column. A screen reader tells
                // of a cell the focus moves to only what differs from the cell
                // before; of an empty cell in the same place that is nothing.
                // The focus comes to it by way of the table, as when the grid
                // gets the focus.
                tellFocusAtContainer(this);
            }
            focusedCell_ = QAccessible::uniqueId(current);
            focusedOnRecord_ = !shown.showsBlankRow();
            current->setTold(current->boxState());
            QAccessibleEvent focus(current, QAccessible::Focus);
            sendAccessibleEvent(&focus);
        }
        const int row = shown.currentRow();
        for (int column = 0; row >= 0 && column < shown.columnCount(); ++column) {
            auto* cellHere = static_cast<GridCellAccessible*>(cell(row, column));
            if (!cellHere) {
                continue;
            }
            const std::optional<TCheckBoxState> now = cellHere->boxState();
            if (now == cellHere->told()) {
                continue;
            }
            const QAccessible::State changed = checkStateChanges(cellHere->told(), now);
            cellHere->setTold(now);
            QAccessibleStateChangeEvent event(cellHere, changed);
            sendAccessibleEvent(&event);
        }
    }

    bool tellingScheduled_ = false;
    QAccessible::Id focusedCell_ = 0;  // the cell last told as focused
    bool focusedOnRecord_ = false;     // and whether it showed a record
};

}  // namespace

void installGridAccessibility() {
    installTableAccessibility<TDBGrid, GridAccessible>();
}

static GridAccessible* gridInterface(TDBGrid& grid) {
    if (!accessibleEventsWanted()) {
        return nullptr;
    }
    return dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(&grid));
}

void announceGridChange(TDBGrid& grid) {
    if (GridAccessible* table = gridInterface(grid)) {
        table->scheduleTelling();
    }
}

void announceGridFocusArrived(TDBGrid& grid) {
    if (GridAccessible* table = gridInterface(grid)) {
        table->focusArrived();
    }
}

void announceGridStructureChanged(TDBGrid& grid) {
    if (GridAccessible* table = gridInterface(grid)) {
        // The cells are made anew, the current one told as focused again.
        table->dropCells();
        QAccessibleTableModelChangeEvent event(&grid, QAccessibleTableModelChangeEvent::ModelReset);
        sendAccessibleEvent(&event);
        table->scheduleTelling();
    }
}

}  // namespace checkgrid
