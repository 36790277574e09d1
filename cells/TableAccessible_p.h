#pragma once
// A view's table as assistive technology sees it: the part that the grid's
// table and those of Qt's own views share. Its children are its cells
// (TableCellAccessible), row by row: a row of column headers first and each
// row led by its row header, where the view has them. A cell is made once,
// when first asked for, and kept by its row and column until the view's rows
// or columns change, so that a screen reader holding a cell keeps the same
// object while its data changes. No whole row or column is selected unless
// the view says otherwise. What the view names, places, selects and tells is
// the view's own.

#include <QAccessibleWidget>
#include <QHash>
#include <mutex>

namespace checkgrid {

class TableCellAccessible;

class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TableAccessible(QWidget* view, QAccessible::Role role);
    ~TableAccessible() override;

    // How many rows of column headers (0 or 1) come before the data rows
    // among the children, and columns of row headers (0 or 1) before each
    // row's data cells.
    virtual int headerRows() const { return 0; }
    virtual int headerColumns() const { return 0; }

    // The cell at `row` and `column`, -1 standing for the headers; made once
    // and kept. Null outside the table.
    TableCellAccessible* cell(int row, int column) const;
    // Forgets every cell made; the next ask makes them anew.
    virtual void dropCells();

    // QAccessibleInterface: the cells as laid out above.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    // -1 for anything but a valid cell of this table.
    int indexOfChild(const QAccessibleInterface* child) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // A data cell; null for the headers.
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Only a change of rows or columns makes the cells stale: a cell whose
    // data changed stays the same object.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

protected:
    // A new cell of this table at `row` and `column`.
    virtual TableCellAccessible* makeCell(int row, int column) const = 0;

private:
    mutable QHash<qint64, QAccessible::Id> cells_;
};

// Makes Qt build `Table` as the accessible interface of every `View` (or
// subclass): Qt asks the factory with each class name up the view's class
// chain. Installed once, however often it is asked for.
template <class View, class Table>
void installTableAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        QAccessible::installFactory([](const QString& className, QObject* object) {
            if (className == QLatin1String(View::staticMetaObject.className())) {
                if (auto* view = qobject_cast<View*>(object)) {
                    return static_cast<QAccessibleInterface*>(new Table(view));
                }
            }
            return static_cast<QAccessibleInterface*>(nullptr);
        });
    });
}

}  // namespace checkgrid
