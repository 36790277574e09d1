#pragma once
// Table views as assistive technology sees them: Qt's own interface for a
// table view reports a user-checkable cell as checkable but never reports the
// mixed state of a grey (partially checked) box. This one does, and is
// otherwise what a screen reader expects of a table: column and row headers,
// the current cell focused, selection, and a toggle action on check boxes.

#include <QModelIndex>

class QAbstractItemView;

namespace checkgrid {

// Registers the interface for every QTableView with Qt's accessibility, once
// per process. Views whose interface Qt has made already keep Qt's until
// adoptItemView() replaces it.
void installItemViewAccessibility();

// Makes sure `view` (when it is a QTableView) is seen through the interface
// above, even when Qt made its own for it before the factory was installed
// (a view named, or shown, before its check-box delegate was made).
void adoptItemView(const QAbstractItemView& view);

// Tells assistive technology that the check state of a cell changed.
void announceCheckCellChanged(const QAbstractItemView& view, const QModelIndex& index);

}  // namespace checkgrid
