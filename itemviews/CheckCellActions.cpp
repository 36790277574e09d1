/*
 * Carries out toggle and Delete on check-box cells of a view. A cell acts alone unless it is
 * selected; then the selected cells of its column, under the same parent, act together. A toggle
 * merges the states the changeable cells show into one and writes the next state to them all,
 * while Delete writes grey. Cells that cannot change, or already show the target state, are
 * skipped. The rest are written in one undo step of the kit's proxy, each written cell is
 * announced through the view, and the step is named after the column's header title.
 */
#include "itemviews/CheckCellActions_p.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <optional>

#include "checkgrid/itemviews/CheckColumnsProxyModel.h"
#include "itemviews/CheckStateVariant_p.h"
#include "itemviews/ItemViewAccessible_p.h"
#include "itemviews/UndoStepScope_p.h"

namespace checkgrid {

namespace {

// A cell takes a toggle or Delete only when it is valid, enabled and user-checkable.
bool mayChange(const QModelIndex& index) {
    const Qt::ItemFlags flags = index.flags();
    return index.isValid() && flags.testFlag(Qt::ItemIsUserCheckable) &&
           flags.testFlag(Qt::ItemIsEnabled);
}

// What a cell's box shows; grey for a cell that gives no state.
TCheckBoxState shownState(const QModelIndex& cell) {
    // An invalid check state, as from a model that gives none, counts as grey.
    const QVariant now = cell.data(Qt::CheckStateRole);
    if (!now.isValid()) {
        return TCheckBoxState::cbGrayed;
    }
    switch (now.toInt()) {
        case Qt::Checked:
            return TCheckBoxState::cbChecked;
        case Qt::Unchecked:
            return TCheckBoxState::cbUnchecked;
        default:
            return TCheckBoxState::cbGrayed;
    }
}

bool writeCheckStates(const QAbstractItemView* view, const QList<QPersistentModelIndex>& cells,
                      Qt::CheckState state, const QString& stepText) {
    // A cell that shows the new state already keeps its value ("y" stays
    // "y"); Delete writes null even over an unmatched value that shows grey.
    QList<QPersistentModelIndex> changing;
    for (const QPersistentModelIndex& cell : cells) {
        // For example, a toggle to Checked over the states ticked, ticked and clear writes only
        // the clear cell.
        if (mayChange(cell) &&
            (state == Qt::PartiallyChecked || cell.data(Qt::CheckStateRole).toInt() != state)) {
            changing.append(cell);
        }
    }
    if (changing.isEmpty()) {
        return false;
    }
    // All writes go through the first changing cell's model, which is also where the kit's proxy
    // for the undo step is looked up.
    auto* model = const_cast<QAbstractItemModel*>(changing.first().model());
    bool written = false;
    {
        // The scope gathers the writes below into one undo step named by stepText, and it closes
        // at the brace.
        const UndoStepScope step(CheckColumnsProxyModel::beneath(model), stepText);
        for (const QPersistentModelIndex& cell : std::as_const(changing)) {
            // A cell a filter dropped after an earlier write is gone.
            if (cell.isValid() && model->setData(cell, state, Qt::CheckStateRole)) {
                // True once any write succeeds, even if later writes fail.
                written = true;
                if (view) {
                    announceCheckCellChanged(*view, cell);
                }
            }
        }
    }
    return written;
}

// "done" for one cell, "3 cells of done" for several.
QString cellsText(const QList<QPersistentModelIndex>& cells) {
    // Every cell is named by the first cell's column, giving "done" for one cell or "3 cells of
    // done" for three.
    const QString title =
        cells.first().model()->headerData(cells.first().column(), Qt::Horizontal).toString();
    return cells.size() == 1 ? title
                             : QCoreApplication::translate("checkgrid", "%n cells of %1", nullptr,
                                                           int(cells.size()))
                                   .arg(title);
}

}  // namespace

QList<QPersistentModelIndex> cellsActedOn(const QAbstractItemView* view, const QModelIndex& index) {
    return cellsActedOn(view ? view->selectionModel() : nullptr, index);
}

QList<QPersistentModelIndex> cellsActedOn(const QItemSelectionModel* selection,
                                          const QModelIndex& index) {
    if (!index.isValid()) {
        return {};
    }
    // Without a selection model, or for a cell that is not selected, the clicked or current cell
    // acts alone.
    if (!selection || !selection->isSelected(index)) {
        return {QPersistentModelIndex(index)};
    }
    QList<QPersistentModelIndex> cells;
    for (const QModelIndex& selected : selection->selectedIndexes()) {
        // For example, with rows 1, 2 and 4 selected in column 3 and row 2 in column 5, a click on
        // row 2 of column 3 acts on three cells.
        if (selected.column() == index.column() && selected.parent() == index.parent()) {
            cells.append(selected);
        }
    }
    return cells;
}

bool toggleCheckCells(const QAbstractItemView* view, const QList<QPersistentModelIndex>& cells) {
    // The cells toggle together, from the state they show together.
    std::optional<TCheckBoxState> shown;
    for (const QPersistentModelIndex& cell : cells) {
        if (mayChange(cell)) {
            const TCheckBoxState state = shownState(cell);
            // The first changeable cell sets the state, and each further one is merged into it by
            // commonCheckState.
            shown = shown ? commonCheckState(*shown, state) : state;
        }
    }
    // With no changeable cell, nothing is written and no undo step is opened.
    if (!shown) {
        return false;
    }
    return writeCheckStates(
        view, cells, toQt(nextCheckState(*shown)),
        QCoreApplication::translate("checkgrid", "Toggle %1").arg(cellsText(cells)));
}

bool clearCheckCells(const QAbstractItemView* view, const QList<QPersistentModelIndex>& cells) {
    // The guard is needed because the step text is built before writeCheckStates runs, and
    // cellsText needs a first cell to name.
    if (cells.isEmpty()) {
        return false;
    }
    return writeCheckStates(
        view, cells, Qt::PartiallyChecked,
        QCoreApplication::translate("checkgrid", "Delete %1").arg(cellsText(cells)));
}

bool toggleCheckCell(const QAbstractItemView* view, const QModelIndex& index) {
    return toggleCheckCells(view, cellsActedOn(view, index));
}

bool clearCheckCell(const QAbstractItemView* view, const QModelIndex& index) {
    return clearCheckCells(view, cellsActedOn(view, index));
}

}  // namespace checkgrid
