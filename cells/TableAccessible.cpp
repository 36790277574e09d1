/*
 * Implements the table shared by the grid and Qt's views. Its children form one flat index that
 * maps to a row and a column, shifted by the header counts. Cells are made on first request by the
 * subclass's makeCell and registered with Qt. They are cached by id until a model change other
 * than DataChanged, or the table's destruction, drops them all.
 */
#include "cells/TableAccessible_p.h"

#include "cells/TableCellAccessible_p.h"

namespace checkgrid {

TableAccessible::TableAccessible(QWidget* view, QAccessible::Role role)
    : QAccessibleWidget(view, role) {}

TableAccessible::~TableAccessible() {
    // Qualified so this class's own version runs. A subclass's part is already destroyed by the
    // time this destructor runs.
    TableAccessible::dropCells();
}

TableCellAccessible* TableAccessible::cell(int row, int column) const {
    if (row < -1 || column < -1 || row >= rowCount() || column >= columnCount()) {
        return nullptr;
    }
    // The key puts row+1 in the high 32 bits and column+1 in the low 32, so header index -1
    // becomes 0. Example: row 2, column -1 gives (3 << 32) | 0.
    const qint64 key = (static_cast<qint64>(row + 1) << 32) | static_cast<quint32>(column + 1);
    const auto found = cells_.constFind(key);
    if (found != cells_.constEnd()) {
        return static_cast<TableCellAccessible*>(QAccessible::accessibleInterface(*found));
    }
    TableCellAccessible* made = makeCell(row, column);
    // Only the id is cached. The object itself is owned through Qt's registry, and dropCells
    // deletes it there.
    cells_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

void TableAccessible::dropCells() {
    for (QAccessible::Id id : std::as_const(cells_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
    cells_.clear();
}

int TableAccessible::childCount() const {
    return (rowCount() + headerRows()) * (columnCount() + headerColumns());
}

QAccessibleInterface* TableAccessible::child(int index) const {
    const int width = columnCount() + headerColumns();
    if (index < 0 || width == 0) {
        return nullptr;
    }
    // Example with one header row and one header column over 3 data columns: width is 4. Index 5
    // gives row 5/4-1 = 0 and column 5%4-1 = 0, the first data cell. Index 0 is the corner cell
    // (-1,-1).
    return cell(index / width - headerRows(), index % width - headerColumns());
}

int TableAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cellChild = dynamic_cast<const TableCellAccessible*>(child);
    if (!cellChild || !cellChild->isValid() || child->parent() != this) {
        return -1;
    }
    return (cellChild->rowIndex() + headerRows()) * (columnCount() + headerColumns()) +
           cellChild->columnIndex() + headerColumns();
}

void* TableAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* TableAccessible::cellAt(int row, int column) const {
    return row < 0 || column < 0 ? nullptr : cell(row, column);
}

void TableAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) {
        dropCells();
    }
}

}  // namespace checkgrid
