#pragma once
// What a user does to a check-box cell of an item view, written once for the
// delegate's mouse and keys and for the accessible cell's toggle action.
//
// A cell that is part of the view's selection acts for every selected cell
// of its column: a toggle gives them all the same new state (ticked when any
// of them is not ticked, else clear; one that shows it already keeps its
// value) and Delete sets them all to null.
// Cells the user may not change are left alone. Each action is one undo step
// of the kit's proxy under the view's model, when it has an undo stack.

#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>

class QAbstractItemView;
class QItemSelectionModel;

namespace checkgrid {

// The cells an action on `index` works on: the selected cells of its column
// when `index` is selected in `view` (which may be null), else `index` alone.
QList<QPersistentModelIndex> cellsActedOn(const QAbstractItemView* view, const QModelIndex& index);
// The same for a view known only by its selection model (which may be null),
// as a QML TableView is.
QList<QPersistentModelIndex> cellsActedOn(const QItemSelectionModel* selection,
                                          const QModelIndex& index);

// Ticked becomes clear; clear and grey become ticked. Needs user-checkable,
// enabled items; answers whether the model took a new state. A change is
// announced to assistive technology through `view` (which may be null).
bool toggleCheckCells(const QAbstractItemView* view, const QList<QPersistentModelIndex>& cells);
// Sets the cells' values to null (grey), on the same conditions.
bool clearCheckCells(const QAbstractItemView* view, const QList<QPersistentModelIndex>& cells);

// The same for the cells acted on from `index`.
bool toggleCheckCell(const QAbstractItemView* view, const QModelIndex& index);
bool clearCheckCell(const QAbstractItemView* view, const QModelIndex& index);

}  // namespace checkgrid
