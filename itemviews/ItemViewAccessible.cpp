/*
 * Gives Qt table, tree and list views an accessibility interface that presents each view as a grid
 * of the rows it shows, with header sections, the corner and check boxes as cells of that grid.
 * The free helpers map between shown row numbers and model indexes; for a tree they walk
 * indexBelow from the first item under the root, so each lookup costs time linear in the rows
 * shown. TableViewAccessible answers grid-wide queries (counts, hit tests, focus, selection) and
 * makes ViewCellAccessible cells, which keep only coordinates and query the view on every call.
 * The exported functions register the interface for the three view classes, replace an interface
 * of another type that Qt already made for a view, and send state-change events when a check cell
 * or a header box changes.
 */
#include "itemviews/ItemViewAccessible_p.h"

#include <QAccessible>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QPointer>
#include <QTableView>
#include <QTreeView>

#include "cells/AccessibleEvents_p.h"
#include "cells/TableAccessible_p.h"
#include "cells/TableCellAccessible_p.h"
#include "checkgrid/itemviews/CheckHeaderView.h"
#include "itemviews/CheckCellActions_p.h"
#include "itemviews/CheckStateVariant_p.h"

namespace checkgrid {

namespace {

// Which part of the grid a cell's coordinates name: a negative row is the column-header row, a
// negative column the row-header column, and both negative the corner.
enum class CellKind { Corner, ColumnHeader, RowHeader, Data };

// The rows of a view as it shows them. A table's and a list's are the model's
// rows under the root; a tree's are the items it shows, expanded branches
// included, top to bottom, as Qt's own tree interface numbers them.
int shownRowCount(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model) {
        return 0;
    }
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    if (!tree) {
        return model->rowCount(view.rootIndex());
    }
    // Counts by stepping down the tree until indexBelow runs out; a root with two items, the first
    // expanded over three children, gives 5.
    int rows = 0;
    for (QModelIndex row = model->index(0, 0, view.rootIndex()); row.isValid();
         row = tree->indexBelow(row)) {
        ++rows;
    }
    return rows;
}

QModelIndex indexOfShownRow(const QAbstractItemView& view, int row, int column) {
    const QAbstractItemModel* model = view.model();
    // Negative coordinates name header cells, which have no model index.
    if (!model || row < 0 || column < 0) {
        return {};
    }
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    if (!tree) {
        return model->index(row, column, view.rootIndex());
    }
    QModelIndex shown = model->index(0, 0, view.rootIndex());
    // Steps `row` times from the first shown item; when the walk runs past the last shown item,
    // the result is invalid.
    for (int i = 0; i < row && shown.isValid(); ++i) {
        shown = tree->indexBelow(shown);
    }
    // The walk moves along column 0, so the requested column is taken as a sibling on the same
    // parent.
    return shown.isValid() ? shown.siblingAtColumn(column) : QModelIndex();
}

// -1 when the view does not show the item.
int shownRowOf(const QAbstractItemView& view, const QModelIndex& index) {
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    // Views other than trees number their shown rows by the model row itself.
    if (!index.isValid() || !tree) {
        return index.isValid() ? index.row() : -1;
    }
    // indexBelow yields column-0 indexes, so the comparison is made in column 0; a cell in column
    // 2 of shown row 4 gives 4.
    const QModelIndex first = index.siblingAtColumn(0);
    int row = 0;
    for (QModelIndex shown = view.model()->index(0, 0, view.rootIndex()); shown.isValid();
         shown = tree->indexBelow(shown), ++row) {
        if (shown == first) {
            return row;
        }
    }
    // Reached for an item under a collapsed branch or outside the root.
    return -1;
}

// The header above a view's columns, and the one beside its rows; null where
// the view has none (a list has neither, a tree no row headers).
QHeaderView* columnHeaderOf(const QAbstractItemView& view) {
    if (const auto* table = qobject_cast<const QTableView*>(&view)) {
        return table->horizontalHeader();
    }
    if (const auto* tree = qobject_cast<const QTreeView*>(&view)) {
        return tree->header();
    }
    return nullptr;
}

QHeaderView* rowHeaderOf(const QAbstractItemView& view) {
    const auto* table = qobject_cast<const QTableView*>(&view);
    return table ? table->verticalHeader() : nullptr;
}

// One cell of a table view, a header section or the corner between the
// headers. It holds only its coordinates and asks the view when asked itself.
class ViewCellAccessible : public TableCellAccessible {
public:
    ViewCellAccessible(QAbstractItemView* view, int row, int column)
        : TableCellAccessible(view, row, column) {}

    QAbstractItemView* tableView() const { return static_cast<QAbstractItemView*>(view()); }
    // Derived from the coordinates alone, so a cell's kind never changes while the cell exists.
    CellKind kind() const {
        if (rowIndex() < 0) {
            return columnIndex() < 0 ? CellKind::Corner : CellKind::ColumnHeader;
        }
        return columnIndex() < 0 ? CellKind::RowHeader : CellKind::Data;
    }
    QModelIndex modelIndex() const {
        // Header and corner cells have no model index.
        if (!tableView() || kind() != CellKind::Data) {
            return {};
        }
        return indexOfShownRow(*tableView(), rowIndex(), columnIndex());
    }

    bool isValid() const override {
        if (!tableView() || !tableView()->model()) {
            return false;
        }
        const QAbstractItemModel* model = tableView()->model();
        // Negative coordinates pass these bounds, so header and corner cells count as valid
        // whenever the view has a model.
        return rowIndex() < shownRowCount(*tableView()) &&
               columnIndex() < model->columnCount(tableView()->rootIndex());
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        const QAbstractItemModel* model = tableView()->model();
        switch (kind()) {
            case CellKind::Corner:
                return {};
            case CellKind::ColumnHeader:
                // Header cells answer only with their name, taken from the model's header data.
                return t == QAccessible::Name
                           ? model->headerData(columnIndex(), Qt::Horizontal).toString()
                           : QString();
            case CellKind::RowHeader:
                return t == QAccessible::Name
                           ? model->headerData(rowIndex(), Qt::Vertical).toString()
                           : QString();
            case CellKind::Data:
                break;
        }
        const QModelIndex index = modelIndex();
        switch (t) {
            case QAccessible::Name: {
                // A model can give a spoken text that differs from the shown one; DisplayRole is
                // used only when AccessibleTextRole holds nothing.
                const QVariant accessible = index.data(Qt::AccessibleTextRole);
                return accessible.isValid() ? accessible.toString()
                                            : index.data(Qt::DisplayRole).toString();
            }
            case QAccessible::Description:
                return index.data(Qt::AccessibleDescriptionRole).toString();
            default:
                return {};
        }
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        switch (kind()) {
            case CellKind::Corner:
                return {};
            case CellKind::ColumnHeader: {
                const QHeaderView* header = columnHeaderOf(*tableView());
                // sectionViewportPosition is the section's offset in the header's viewport, so it
                // follows horizontal scrolling; the rectangle is then mapped to screen coordinates
                // through the header.
                const QRect local(header->sectionViewportPosition(columnIndex()), 0,
                                  header->sectionSize(columnIndex()), header->height());
                return {header->mapToGlobal(local.topLeft()), local.size()};
            }
            case CellKind::RowHeader: {
                const QHeaderView* header = rowHeaderOf(*tableView());
                const QRect local(0, header->sectionViewportPosition(rowIndex()), header->width(),
                                  header->sectionSize(rowIndex()));
                return {header->mapToGlobal(local.topLeft()), local.size()};
            }
            case CellKind::Data:
                break;
        }
        // visualRect is in viewport coordinates, hence the mapping through the viewport rather
        // than the view.
        const QRect local = tableView()->visualRect(modelIndex());
        return {tableView()->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override {
        switch (kind()) {
            case CellKind::Corner:
                // The corner holds nothing and is reported as a plain pane.
                return QAccessible::Pane;
            case CellKind::ColumnHeader:
                return QAccessible::ColumnHeader;
            case CellKind::RowHeader:
                return QAccessible::RowHeader;
            case CellKind::Data:
                break;
        }
        // Trees are tested before lists; a view that is neither reports its data cells as table
        // cells.
        if (qobject_cast<const QTreeView*>(tableView())) {
            return QAccessible::TreeItem;
        }
        return qobject_cast<const QListView*>(tableView()) ? QAccessible::ListItem
                                                           : QAccessible::Cell;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override {
        // Without a selection model nothing reads as selected.
        return tableView() && tableView()->selectionModel() &&
               tableView()->selectionModel()->isSelected(modelIndex());
    }

protected:
    bool isHeader() const override { return kind() != CellKind::Data; }
    // The header box that sums up this cell's column; null for other cells.
    const CheckHeaderView* headerBox() const {
        if (kind() != CellKind::ColumnHeader || !tableView()) {
            return nullptr;
        }
        // qobject_cast gives null when the column header is a plain QHeaderView, so only a
        // CheckHeaderView offers a header box.
        const auto* header = qobject_cast<const CheckHeaderView*>(columnHeaderOf(*tableView()));
        return header && header->hasCheckBox(columnIndex()) ? header : nullptr;
    }
    // Any check state the model gives makes a box; one that is none of
    // Qt's three is shown clear.
    std::optional<TCheckBoxState> checkBox() const override {
        if (const CheckHeaderView* header = headerBox()) {
            // A header box's state comes from the header, not from the model's header data.
            return fromQt(header->checkState(columnIndex()));
        }
        const QVariant check = modelIndex().data(Qt::CheckStateRole);
        // A data cell with no CheckStateRole value has no box at all.
        if (!check.isValid()) {
            return std::nullopt;
        }
        return fromQt(check).value_or(TCheckBoxState::cbUnchecked);
    }
    // A box the model shows but the user may not change offers no toggle.
    bool offersToggle() const override {
        if (const CheckHeaderView* header = headerBox()) {
            return header->isCheckBoxEnabled(columnIndex());
        }
        // Whether the item is enabled is not tested here; cellState reports that separately as
        // disabled.
        return modelIndex().flags().testFlag(Qt::ItemIsUserCheckable);
    }
    QAccessible::State cellState() const override {
        QAccessible::State state;
        const QModelIndex index = modelIndex();
        const Qt::ItemFlags flags = index.flags();
        state.disabled = !flags.testFlag(Qt::ItemIsEnabled);
        // Every cell is reported as focusable, whatever the item's flags.
        state.focusable = true;
        state.selectable = flags.testFlag(Qt::ItemIsSelectable);
        state.selected = isSelected();
        state.focused = tableView()->hasFocus() && tableView()->currentIndex() == index;
        state.editable = flags.testFlag(Qt::ItemIsEditable);
        // A check cell that cannot be edited as text still does not read as read-only, since the
        // user can change its box.
        state.readOnly =
            !flags.testFlag(Qt::ItemIsEditable) && !flags.testFlag(Qt::ItemIsUserCheckable);
        state.offscreen =
            !tableView()->viewport()->rect().intersects(tableView()->visualRect(index));
        // A tree's item tells whether its branch is open.
        if (const auto* tree = qobject_cast<const QTreeView*>(tableView());
            tree && index.column() == 0 && index.model()->hasChildren(index)) {
            state.expandable = true;
            state.expanded = tree->isExpanded(index);
            state.collapsed = !state.expanded;
        }
        return state;
    }
    std::function<void()> action(bool toggle) const override {
        if (kind() == CellKind::ColumnHeader) {
            // The callable may run later, so it holds a QPointer; it does nothing when the header
            // is gone, when the column has no box, or when the action is not a toggle.
            return [header = QPointer<CheckHeaderView>(const_cast<CheckHeaderView*>(headerBox())),
                    column = columnIndex(), toggle] {
                if (header && toggle) {
                    header->toggleCheckBox(column);
                }
            };
        }
        // A persistent index follows row moves and turns invalid when the row is removed, so a
        // late call then does nothing.
        return [view = QPointer<QAbstractItemView>(tableView()),
                index = QPersistentModelIndex(modelIndex()), toggle] {
            if (!view || !index.isValid()) {
                return;
            }
            // Focus is taken first so the cell that becomes current is also the focused one.
            view->setFocus(Qt::OtherFocusReason);
            // A toggle of a selected cell acts for the selection, which a
            // move of the current cell would narrow to the cell.
            QItemSelectionModel* selection = view->selectionModel();
            if (toggle && selection && selection->isSelected(index)) {
                // NoUpdate moves the current cell while leaving the selection as it is.
                selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            } else {
                // Moves the current cell with the view's own selection behaviour.
                view->setCurrentIndex(index);
            }
            if (toggle) {
                toggleCheckCell(view, index);
            }
        };
    }
};

// The view: a table whose children are laid out as the view numbers them in
// the events it sends: a row of column headers first (when they show), and
// each row led by its row header (when those show). A list is a table of one
// column without headers; a tree a table of the rows it shows.
class TableViewAccessible : public TableAccessible {
public:
    // The role is fixed from the view's class when the interface is built.
    explicit TableViewAccessible(QAbstractItemView* view) : TableAccessible(view, roleOf(*view)) {}

    static QAccessible::Role roleOf(const QAbstractItemView& view) {
        if (qobject_cast<const QTreeView*>(&view)) {
            return QAccessible::Tree;
        }
        return qobject_cast<const QListView*>(&view) ? QAccessible::List : QAccessible::Table;
    }

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    int headerRows() const override {
        const QHeaderView* header = columnHeaderOf(*view());
        // A hidden header adds no row, so data cells then start at row 0.
        return header && header->isVisible() ? 1 : 0;
    }
    int headerColumns() const override {
        const QHeaderView* header = rowHeaderOf(*view());
        return header && header->isVisible() ? 1 : 0;
    }

    // The data cell that shows `index`; null when the view does not show it.
    QAccessibleInterface* cellOf(const QModelIndex& index) const {
        const int row = shownRowOf(*view(), index);
        // Returns null for an index the view does not show, such as one inside a collapsed branch.
        return row < 0 ? nullptr : cell(row, index.column());
    }

    // QAccessibleInterface
    QAccessibleInterface* childAt(int x, int y) const override {
        // A point over a header or outside the viewport gives an invalid index, so childAt then
        // returns null.
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(local);
        return cellOf(index);
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        if (view()->hasFocus() && current.isValid()) {
            return cellOf(current);
        }
        // Falls back to the widget's own answer when the view lacks focus or has no current index.
        return QAccessibleWidget::focusChild();
    }
    // QAccessibleTableInterface: the view's selection, of its model's items
    // that it shows.
    int selectedCellCount() const override { return selectedIndexes().size(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedIndexes()) {
            if (QAccessibleInterface* shown = cellOf(index)) {
                cells.append(shown);
            }
        }
        return cells;
    }
    QString columnDescription(int column) const override {
        // Reads the model's header data directly, whether or not a header shows.
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override {
        return model() ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int columnCount() const override {
        return model() ? model()->columnCount(view()->rootIndex()) : 0;
    }
    int rowCount() const override { return shownRowCount(*view()); }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        if (QItemSelectionModel* selection = view()->selectionModel()) {
            // The selection model lists the columns whose every row is selected.
            for (const QModelIndex& index : selection->selectedColumns()) {
                columns.append(index.column());
            }
        }
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (QItemSelectionModel* selection = view()->selectionModel()) {
            for (const QModelIndex& index : selection->selectedRows()) {
                // Selected rows are reported by shown number; rows inside collapsed branches are
                // dropped.
                if (const int row = shownRowOf(*view(), index); row >= 0) {
                    rows.append(row);
                }
            }
        }
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override {
        // A shown row number is turned back into the model row and parent; a tree child at shown
        // row 3 may be model row 0 of its parent.
        const QModelIndex shown = indexOfShownRow(*view(), row, 0);
        return view()->selectionModel() && shown.isValid() &&
               view()->selectionModel()->isRowSelected(shown.row(), shown.parent());
    }
    // A negative argument marks the coordinate the call does not address.
    bool selectRow(int row) override { return select(row, -1, true); }
    bool selectColumn(int column) override { return select(-1, column, true); }
    bool unselectRow(int row) override { return select(row, -1, false); }
    bool unselectColumn(int column) override { return select(-1, column, false); }

protected:
    TableCellAccessible* makeCell(int row, int column) const override {
        // Each call builds a new cell object for the given coordinates.
        return new ViewCellAccessible(view(), row, column);
    }

private:
    QAbstractItemModel* model() const { return view()->model(); }
    QModelIndexList selectedIndexes() const {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes()
                                        : QModelIndexList();
    }
    bool select(int row, int column, bool on) {
        QItemSelectionModel* selection = view()->selectionModel();
        // Fails when the view has no selection model or allows no selection.
        if (!selection || view()->selectionMode() == QAbstractItemView::NoSelection) {
            return false;
        }
        // The unused coordinate is clamped to 0 so that an existing index anchors the line:
        // selectColumn(2) uses shown row 0, column 2, and the Columns flag widens the selection to
        // the whole column. An empty model gives an invalid index and false.
        const QModelIndex index = indexOfShownRow(*view(), std::max(row, 0), std::max(column, 0));
        if (!index.isValid()) {
            return false;
        }
        QItemSelectionModel::SelectionFlags flags =
            on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        // The sign of `row` decides whether a row or a column is selected.
        flags |= row >= 0 ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
        selection->select(index, flags);
        return true;
    }
};

}  // namespace

void installItemViewAccessibility() {
    // One interface class serves all three view types; it tells them apart at run time.
    installTableAccessibility<QTableView, TableViewAccessible>();
    installTableAccessibility<QTreeView, TableViewAccessible>();
    installTableAccessibility<QListView, TableViewAccessible>();
}

void adoptItemView(const QAbstractItemView& view) {
    // Installing first ensures that the query below can build this interface.
    installItemViewAccessibility();
    auto* itemView = const_cast<QAbstractItemView*>(&view);
    if (!qobject_cast<QTableView*>(itemView) && !qobject_cast<QTreeView*>(itemView) &&
        !qobject_cast<QListView*>(itemView)) {
        return;
    }
    // Done whether or not accessibility is active yet: Qt makes a view's
    // interface while the view is being built, before any assistive
    // technology is connected, and the bridge may connect only after the view
    // is first painted. Asking makes this interface when there is none yet.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(itemView);
    // Nothing to replace when Qt made no interface, or when the interface is already this one.
    if (!made || dynamic_cast<TableViewAccessible*>(made)) {
        return;
    }
    // Qt's interface is dropped; the next query makes this one. Assistive
    // technology that is listening learns that the view's children changed.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    // The reset is sent only while accessibility is active, since no listener exists before then.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent reset(itemView,
                                               QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
}

void announceCheckCellChanged(const QAbstractItemView& view, const QModelIndex& index) {
    if (!accessibleEventsWanted()) {
        return;
    }
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(const_cast<QAbstractItemView*>(&view));
    if (!table || !table->tableInterface()) {
        return;
    }
    const int row = shownRowOf(view, index);
    // A cell the view does not show, such as one in a collapsed branch, gets no event; cellAt is
    // reached through the table interface, so this works for any table interface the view has.
    QAccessibleInterface* cell =
        row < 0 ? nullptr : table->tableInterface()->cellAt(row, index.column());
    if (!cell) {
        return;
    }
    QAccessible::State changed;
    // Both flags are named as changed because a box may move between any two of its three states.
    changed.checked = true;
    changed.checkStateMixed = true;
    QAccessibleStateChangeEvent stateEvent(cell, changed);
    sendAccessibleEvent(&stateEvent);
}

void announceHeaderBoxChanged(const QAbstractItemView& view, int column) {
    if (!QAccessible::isActive()) {
        return;
    }
    auto* table = dynamic_cast<TableViewAccessible*>(
        QAccessible::queryAccessibleInterface(const_cast<QAbstractItemView*>(&view)));
    // Column headers are addressed as row -1; with the header hidden there is no such cell and no
    // event is sent.
    QAccessibleInterface* header = table && table->headerRows() ? table->cell(-1, column) : nullptr;
    if (!header) {
        return;
    }
    QAccessible::State changed;
    changed.checked = true;
    changed.checkStateMixed = true;
    QAccessibleStateChangeEvent stateEvent(header, changed);
    QAccessible::updateAccessibility(&stateEvent);
}

}  // namespace checkgrid
