#pragma once
// What a user does to a check-box cell of an item view, written once for the
// delegate's mouse and keys and for the accessible cell's toggle action.

#include <QModelIndex>

class QAbstractItemView;

namespace checkgrid {

// Ticked becomes clear; clear and grey become ticked. Needs a user-checkable,
// enabled item; answers whether the model took the new state. A change is
// announced to assistive technology through `view` (which may be null).
bool toggleCheckCell(const QAbstractItemView* view, const QModelIndex& index);
// Sets the cell's value to null (grey), on the same conditions.
bool clearCheckCell(const QAbstractItemView* view, const QModelIndex& index);

}  // namespace checkgrid
