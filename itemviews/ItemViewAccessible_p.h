#pragma once
// Table, tree and list views as assistive technology sees them: Qt's own
// interfaces report a user-checkable item as checkable but never report the
// mixed state of a grey (partially checked) box. This one does, and is
// otherwise what a screen reader expects of a table: column and row headers
// (where the view has them), the current cell focused, selection, a tree's
// open and closed branches, and a toggle action on check boxes. A tree is a
// table of the rows it shows; a list a table of one column.

#include <QModelIndex>

class QAbstractItemView;

namespace checkgrid {

// Registers the interface for every QTableView, QTreeView and QListView with
// Qt's accessibility, once per process. Views whose interface Qt has made already keep Qt's until
// adoptItemView() replaces it.
void installItemViewAccessibility();

// Makes sure `view` (when it is one of those three) is seen through the interface
// above, even when Qt made its own for it before the factory was installed
// (a view named, or shown, before its check-box delegate was made).
void adoptItemView(const QAbstractItemView& view);

// Tells assistive technology that the check state of a cell changed.
void announceCheckCellChanged(const QAbstractItemView& view, const QModelIndex& index);

// Tells assistive technology that the state of a column's header box changed.
void announceHeaderBoxChanged(const QAbstractItemView& view, int column);

}  // namespace checkgrid
