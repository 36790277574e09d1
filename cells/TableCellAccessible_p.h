#pragma once
// One cell of a table as assistive technology sees it: a leaf of its view's
// table interface that knows only its row and column and asks the view for
// everything else. A data cell may hold a check box; it then reports exactly
// one of checked, clear and mixed (grey) and offers the action "toggle", by
// which screen readers know a check-box cell. Both the grid's cells and those
// of Qt's own table views are made of this; what differs (names, places,
// selection, how a toggle is done) is the view's. Its table is a
// TableAccessible (cells/TableAccessible_p.h).

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "checkgrid/data/CheckState.h"

namespace checkgrid {

class TableCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
public:
    // The name of a check-box cell's toggle action, as screen readers look
    // for it, to the letter: Qt's own name for it is capitalised.
    static QString toggleName();

    TableCellAccessible(QWidget* view, int row, int column);

    // QAccessibleInterface: a leaf, reached through its table.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    // Invalid when the cell is gone; for a header only its box, if it has
    // one; else the view's states of a data cell with its box.
    QAccessible::State state() const final;
    // A header has no table-cell interface, and an action interface only
    // when it has a box.
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }
    // The header above the cell's column and the one beside its row, where
    // its table (a TableAccessible) shows them.
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;

    // QAccessibleActionInterface: make the cell current, and toggle a box.
    QStringList actionNames() const override;
    // The action runs from the event loop: the caller (an assistive tool,
    // over the accessibility bus) is answered at once, and an error the move
    // or the toggle raises reaches the error box like any other.
    void doAction(const QString& name) final;
    QStringList keyBindingsForAction(const QString& name) const override;

protected:
    QWidget* view() const { return view_.data(); }

    // A header cell (title, row header, corner) rather than a data cell.
    virtual bool isHeader() const = 0;
    // The cell's box; nullopt for a cell without one. A header may have one
    // that sums up its column.
    virtual std::optional<TCheckBoxState> checkBox() const = 0;
    // Whether the cell offers the toggle action: when it has a box, unless
    // the view says otherwise.
    virtual bool offersToggle() const { return checkBox().has_value(); }
    // The states of a valid data cell other than its box's.
    virtual QAccessible::State cellState() const = 0;
    // What the action does, run later from the event loop: make this cell
    // current with the focus in its view and, when `toggle`, toggle it.
    virtual std::function<void()> action(bool toggle) const = 0;

private:
    QPointer<QWidget> view_;
    int row_;
    int column_;
};

}  // namespace checkgrid
