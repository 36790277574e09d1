/*
 * Helpers that QML calls to work on check-box cells named by model, row and column: whether a cell
 * can be ticked, toggling or clearing the cells acted on, a column's header title, and check-state
 * news for assistive technology. Every method that takes a model turns row and column into an
 * index through cellOf first, so a null model gives an invalid index rather than a crash. Both
 * accessibility methods do nothing unless accessibility is active and a cell item is given.
 */
#include "checkgrid/quick/CheckCells.h"

#include <QAccessible>

#include "cells/AccessibleEvents_p.h"
#include "itemviews/CheckCellActions_p.h"

namespace checkgrid {

namespace {

// A null model gives an invalid index; an invalid index has no flags and no data, so isCheckable
// answers false for it.
QModelIndex cellOf(const QAbstractItemModel* model, int row, int column) {
    return model ? model->index(row, column) : QModelIndex();
}

}  // namespace

CheckCells::CheckCells(QObject* parent) : QObject(parent) {}

// All three tests must pass: the cell holds a check state, the user may check it, and it is
// enabled. A disabled cell showing a tick, for example, answers false.
bool CheckCells::isCheckable(QAbstractItemModel* model, int row, int column) const {
    const QModelIndex cell = cellOf(model, row, column);
    const Qt::ItemFlags flags = cell.flags();
    return cell.data(Qt::CheckStateRole).isValid() && flags.testFlag(Qt::ItemIsUserCheckable) &&
           flags.testFlag(Qt::ItemIsEnabled);
}

// The cells come from cellsActedOn, given the selection and the named cell; the result of the
// toggle is returned unchanged.
bool CheckCells::toggle(QAbstractItemModel* model, int row, int column,
                        QItemSelectionModel* selection) {
    return toggleCheckCells(nullptr, cellsActedOn(selection, cellOf(model, row, column)));
}

bool CheckCells::clear(QAbstractItemModel* model, int row, int column,
                       QItemSelectionModel* selection) {
    return clearCheckCells(nullptr, cellsActedOn(selection, cellOf(model, row, column)));
}

QString CheckCells::columnTitle(QAbstractItemModel* model, int column) const {
    return model ? model->headerData(column, Qt::Horizontal).toString() : QString();
}

// The item's interface is looked up only while accessibility is active, since asking for it
// otherwise would build one for nothing.
void CheckCells::keepStatesUnread(QQuickItem* cell) const {
    if (cell && QAccessible::isActive()) {
        markStatesTransient(QAccessible::queryAccessibleInterface(cell));
    }
}

void CheckCells::announceMixedChange(QQuickItem* cell) const {
    if (!cell || !QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(cell);
    if (!object) {
        return;
    }
    // The changed set holds only checkStateMixed, so assistive technology learns that the mixed
    // flag moved, not the checked one.
    QAccessible::State changed;
    changed.checkStateMixed = true;
    QAccessibleStateChangeEvent event(object, changed);
    sendAccessibleEvent(&event);
}

}  // namespace checkgrid
