#include "itemviews/ItemViewAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <QWindow>
#include <mutex>

#include "itemviews/CheckCellActions.h"

namespace checkgrid {

namespace {

enum class CellKind { Corner, ColumnHeader, RowHeader, Data };

// A screen reader presents a cell as a check box only when it offers an
// action by this very name; Qt's own name for it is capitalised.
QString toggleName() {
    return QStringLiteral("toggle");
}

// One cell of a table view, a header section or the corner between the
// headers. It holds only its coordinates and asks the view when asked itself.
class TableCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
public:
    TableCellAccessible(QTableView* view, int row, int column)
        : view_(view), row_(row), column_(column) {}

    CellKind kind() const {
        if (row_ < 0) {
            return column_ < 0 ? CellKind::Corner : CellKind::ColumnHeader;
        }
        return column_ < 0 ? CellKind::RowHeader : CellKind::Data;
    }
    QModelIndex modelIndex() const {
        if (!view_ || !view_->model() || kind() != CellKind::Data) {
            return {};
        }
        return view_->model()->index(row_, column_, view_->rootIndex());
    }

    bool isValid() const override {
        if (!view_ || !view_->model()) {
            return false;
        }
        const QAbstractItemModel* model = view_->model();
        return row_ < model->rowCount(view_->rootIndex()) &&
               column_ < model->columnCount(view_->rootIndex());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        const QAbstractItemModel* model = view_->model();
        switch (kind()) {
            case CellKind::Corner:
                return {};
            case CellKind::ColumnHeader:
                return t == QAccessible::Name
                           ? model->headerData(column_, Qt::Horizontal).toString()
                           : QString();
            case CellKind::RowHeader:
                return t == QAccessible::Name ? model->headerData(row_, Qt::Vertical).toString()
                                              : QString();
            case CellKind::Data:
                break;
        }
        const QModelIndex index = modelIndex();
        switch (t) {
            case QAccessible::Name: {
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
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        switch (kind()) {
            case CellKind::Corner:
                return {};
            case CellKind::ColumnHeader: {
                const QHeaderView* header = view_->horizontalHeader();
                const QRect local(header->sectionViewportPosition(column_), 0,
                                  header->sectionSize(column_), header->height());
                return {header->mapToGlobal(local.topLeft()), local.size()};
            }
            case CellKind::RowHeader: {
                const QHeaderView* header = view_->verticalHeader();
                const QRect local(0, header->sectionViewportPosition(row_), header->width(),
                                  header->sectionSize(row_));
                return {header->mapToGlobal(local.topLeft()), local.size()};
            }
            case CellKind::Data:
                break;
        }
        const QRect local = view_->visualRect(modelIndex());
        return {view_->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override {
        switch (kind()) {
            case CellKind::Corner:
                return QAccessible::Pane;
            case CellKind::ColumnHeader:
                return QAccessible::ColumnHeader;
            case CellKind::RowHeader:
                return QAccessible::RowHeader;
            case CellKind::Data:
                break;
        }
        return QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        if (kind() != CellKind::Data) {
            return state;
        }
        const QModelIndex index = modelIndex();
        const Qt::ItemFlags flags = index.flags();
        state.disabled = !flags.testFlag(Qt::ItemIsEnabled);
        state.focusable = true;
        state.selectable = flags.testFlag(Qt::ItemIsSelectable);
        state.selected = view_->selectionModel() && view_->selectionModel()->isSelected(index);
        state.focused = view_->hasFocus() && view_->currentIndex() == index;
        state.editable = flags.testFlag(Qt::ItemIsEditable);
        state.readOnly =
            !flags.testFlag(Qt::ItemIsEditable) && !flags.testFlag(Qt::ItemIsUserCheckable);
        const QVariant check = index.data(Qt::CheckStateRole);
        if (check.isValid()) {
            // Exactly one of ticked, clear and mixed.
            state.checkable = true;
            state.checked = check.value<Qt::CheckState>() == Qt::Checked;
            state.checkStateMixed = check.value<Qt::CheckState>() == Qt::PartiallyChecked;
        }
        state.offscreen = !view_->viewport()->rect().intersects(view_->visualRect(index));
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (kind() != CellKind::Data) {
            return nullptr;
        }
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        if (type == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override {
        return view_ && view_->selectionModel() &&
               view_->selectionModel()->isSelected(modelIndex());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface: make the cell current, and toggle a box.
    QStringList actionNames() const override {
        if (!isValid()) {
            return {};
        }
        if (modelIndex().flags().testFlag(Qt::ItemIsUserCheckable)) {
            return {toggleName(), setFocusAction()};
        }
        return {setFocusAction()};
    }
    // Runs from the event loop: the assistive tool that asked (over the
    // accessibility bus) is answered at once.
    void doAction(const QString& name) override {
        const bool toggle = name == toggleName() || name == toggleAction();
        if (!isValid() || (!toggle && name != setFocusAction())) {
            return;
        }
        QPointer<QTableView> view = view_;
        const QPersistentModelIndex index = modelIndex();
        QMetaObject::invokeMethod(
            view,
            [view, index, toggle] {
                if (!index.isValid()) {
                    return;
                }
                view->setFocus(Qt::OtherFocusReason);
                view->setCurrentIndex(index);
                if (toggle) {
                    toggleCheckCell(view, index);
                }
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == toggleName() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }

private:
    QPointer<QTableView> view_;
    int row_;
    int column_;
};

// The view: a table whose children are laid out as the view numbers them in
// the events it sends: a row of column headers first (when they show), and
// each row led by its row header (when those show).
class TableViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableViewAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~TableViewAccessible() override { dropCells(); }

    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    int headerRows() const { return view()->horizontalHeader()->isVisible() ? 1 : 0; }
    int headerColumns() const { return view()->verticalHeader()->isVisible() ? 1 : 0; }

    // The cell at `row` and `column`; -1 stands for the headers.
    QAccessibleInterface* cell(int row, int column) const {
        if (row < -1 || column < -1 || row >= rowCount() || column >= columnCount()) {
            return nullptr;
        }
        const qint64 key = (static_cast<qint64>(row + 1) << 32) | static_cast<quint32>(column + 1);
        const auto found = cells_.constFind(key);
        if (found != cells_.constEnd()) {
            return QAccessible::accessibleInterface(*found);
        }
        auto* made = new TableCellAccessible(view(), row, column);
        cells_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    void dropCells() const {
        for (QAccessible::Id id : std::as_const(cells_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        cells_.clear();
    }

    // QAccessibleInterface
    int childCount() const override {
        return (rowCount() + headerRows()) * (columnCount() + headerColumns());
    }
    QAccessibleInterface* child(int index) const override {
        const int width = columnCount() + headerColumns();
        if (index < 0 || width == 0) {
            return nullptr;
        }
        const int row = index / width - headerRows();
        const int column = index % width - headerColumns();
        if ((row < 0 && !headerRows()) || (column < 0 && !headerColumns())) {
            return nullptr;
        }
        return cell(row, column);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cellChild = dynamic_cast<const TableCellAccessible*>(child);
        if (!cellChild || child->parent() != this) {
            return -1;
        }
        auto* tableCell = const_cast<TableCellAccessible*>(cellChild);
        return (tableCell->rowIndex() + headerRows()) * (columnCount() + headerColumns()) +
               tableCell->columnIndex() + headerColumns();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(local);
        return index.isValid() ? cell(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        if (view()->hasFocus() && current.isValid()) {
            return cell(current.row(), current.column());
        }
        return QAccessibleWidget::focusChild();
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return row < 0 || column < 0 ? nullptr : cell(row, column);
    }
    int selectedCellCount() const override { return selectedIndexes().size(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedIndexes()) {
            cells.append(cell(index.row(), index.column()));
        }
        return cells;
    }
    QString columnDescription(int column) const override {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override {
        return model() ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return selectedColumns().size(); }
    int selectedRowCount() const override { return selectedRows().size(); }
    int columnCount() const override {
        return model() ? model()->columnCount(view()->rootIndex()) : 0;
    }
    int rowCount() const override { return model() ? model()->rowCount(view()->rootIndex()) : 0; }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        if (QItemSelectionModel* selection = view()->selectionModel()) {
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
                rows.append(index.row());
            }
        }
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override {
        return view()->selectionModel() &&
               view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override { return select(row, -1, true); }
    bool selectColumn(int column) override { return select(-1, column, true); }
    bool unselectRow(int row) override { return select(row, -1, false); }
    bool unselectColumn(int column) override { return select(-1, column, false); }
    // Cells are kept by their row and column: only a change of rows or
    // columns makes them stale. A cell whose data changed stays the same
    // object, as the screen reader that has it in focus expects.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) {
            dropCells();
        }
    }

private:
    QAbstractItemModel* model() const { return view()->model(); }
    QModelIndexList selectedIndexes() const {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes()
                                        : QModelIndexList();
    }
    bool select(int row, int column, bool on) {
        QItemSelectionModel* selection = view()->selectionModel();
        if (!selection || view()->selectionMode() == QAbstractItemView::NoSelection) {
            return false;
        }
        const QModelIndex index =
            model()->index(std::max(row, 0), std::max(column, 0), view()->rootIndex());
        if (!index.isValid()) {
            return false;
        }
        QItemSelectionModel::SelectionFlags flags =
            on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        flags |= row >= 0 ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
        selection->select(index, flags);
        return true;
    }

    mutable QHash<qint64, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> TableCellAccessible::columnHeaderCells() const {
    auto* table = dynamic_cast<TableViewAccessible*>(parent());
    if (!table || !table->headerRows()) {
        return {};
    }
    return {table->cell(-1, column_)};
}

QList<QAccessibleInterface*> TableCellAccessible::rowHeaderCells() const {
    auto* table = dynamic_cast<TableViewAccessible*>(parent());
    if (!table || !table->headerColumns()) {
        return {};
    }
    return {table->cell(row_, -1)};
}

QAccessibleInterface* tableViewFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QTableView")) {
        if (auto* view = qobject_cast<QTableView*>(object)) {
            return new TableViewAccessible(view);
        }
    }
    return nullptr;
}

}  // namespace

void installItemViewAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(tableViewFactory); });
}

void adoptItemView(const QAbstractItemView& view) {
    installItemViewAccessibility();
    auto* table = qobject_cast<QTableView*>(const_cast<QAbstractItemView*>(&view));
    if (!table || !QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(table);
    if (!made || dynamic_cast<TableViewAccessible*>(made)) {
        return;
    }
    // Qt's interface is dropped; the next query makes this one. Assistive
    // technology learns that the view's children changed.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QAccessibleTableModelChangeEvent reset(table, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

void announceCheckCellChanged(const QAbstractItemView& view, const QModelIndex& index) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(const_cast<QAbstractItemView*>(&view));
    if (!table || !table->tableInterface()) {
        return;
    }
    QAccessibleInterface* cell = table->tableInterface()->cellAt(index.row(), index.column());
    if (!cell) {
        return;
    }
    QAccessible::State changed;
    changed.checked = true;
    changed.checkStateMixed = true;
    QAccessibleStateChangeEvent stateEvent(cell, changed);
    QAccessible::updateAccessibility(&stateEvent);
}

}  // namespace checkgrid
