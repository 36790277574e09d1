/*
 * Implements a table cell that stores only its view, row and column. Its states, interfaces and
 * actions are derived from the subclass hooks isHeader, checkBox, offersToggle, cellState and
 * action. The parent is whatever Qt returns for the view. Header lookups cast that parent to
 * TableAccessible and return nothing when it is not one. Actions are queued on the view, so a
 * caller over the bus gets its answer before the move or toggle happens.
 */
#include "cells/TableCellAccessible_p.h"

#include <QWindow>

#include "cells/AccessibleEvents_p.h"
#include "cells/TableAccessible_p.h"

namespace checkgrid {

QString TableCellAccessible::toggleName() {
    return QStringLiteral("toggle");
}

TableCellAccessible::TableCellAccessible(QWidget* view, int row, int column)
    : view_(view), row_(row), column_(column) {}

QWindow* TableCellAccessible::window() const {
    // view_ is a QPointer, so it turns null once the view is destroyed. A cell still held by a
    // client then reports no window instead of touching a deleted widget.
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TableCellAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(view_.data());
}

QAccessible::State TableCellAccessible::state() const {
    if (!isValid()) {
        QAccessible::State state;
        state.invalid = true;
        return state;
    }
    if (isHeader()) {
        // A header that sums up a check-box column shows a box of its own.
        QAccessible::State state;
        if (const auto box = checkBox()) {
            reportCheckState(state, *box);
            // A header's box shows as disabled when the view withholds its toggle. actionNames
            // then lists no toggle for it either.
            state.disabled = !offersToggle();
        }
        return state;
    }
    QAccessible::State state = cellState();
    if (const auto box = checkBox()) {
        reportCheckState(state, *box);
    }
    return state;
}

void* TableCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (isHeader()) {
        // Only a header with a box has an action: its toggle.
        return type == QAccessible::ActionInterface && checkBox()
                   ? static_cast<QAccessibleActionInterface*>(this)
                   : nullptr;
    }
    if (type == QAccessible::TableCellInterface) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    if (type == QAccessible::ActionInterface) {
        return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
}

QStringList TableCellAccessible::actionNames() const {
    if (!isValid()) {
        return {};
    }
    if (isHeader()) {
        return offersToggle() ? QStringList{toggleName()} : QStringList{};
    }
    if (offersToggle()) {
        return {toggleName(), setFocusAction()};
    }
    return {setFocusAction()};
}

void TableCellAccessible::doAction(const QString& name) {
    // Accepts both the lowercase name and Qt's toggleAction() name, although actionNames lists
    // only the lowercase one.
    const bool toggle = name == toggleName() || name == toggleAction();
    if (!isValid() || (!toggle && name != setFocusAction())) {
        return;
    }
    // The functor is built now, so the subclass binds this cell's current row and column. The
    // view's event loop runs it later, and doAction returns at once.
    QMetaObject::invokeMethod(view_.data(), action(toggle), Qt::QueuedConnection);
}

QStringList TableCellAccessible::keyBindingsForAction(const QString& name) const {
    return name == toggleName() ? QStringList{QStringLiteral("Space")} : QStringList{};
}

QList<QAccessibleInterface*> TableCellAccessible::columnHeaderCells() const {
    const auto* shownIn = dynamic_cast<const TableAccessible*>(parent());
    QAccessibleInterface* header =
        shownIn && shownIn->headerRows() ? shownIn->cell(-1, column_) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> TableCellAccessible::rowHeaderCells() const {
    const auto* shownIn = dynamic_cast<const TableAccessible*>(parent());
    QAccessibleInterface* header =
        shownIn && shownIn->headerColumns() ? shownIn->cell(row_, -1) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

}  // namespace checkgrid
