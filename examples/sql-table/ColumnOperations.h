#pragma once
// The kit's column operations on the example's table: a box in the header
// of each check-box column, toggles over the selection, undo and redo, copy
// and paste, sorting by state, and a filter by state from the header's
// context menu. A long table gets no header boxes, since each box reads
// every row of its column when the table is read, and its sorting and
// filtering model comes only when the user first sorts or filters, since
// that model maps every row as it starts.

#include <QObject>

class QHeaderView;
class QMainWindow;
class QSortFilterProxyModel;
class QTableView;
class QUndoStack;
class SortedWhenAsked;

namespace checkgrid {
class CheckBoxDelegate;
class CheckColumnsProxyModel;
}  // namespace checkgrid

class ColumnOperations : public QObject {
    Q_OBJECT

public:
    // The most rows a table may have for its check-box columns to get header
    // boxes, and its sorting and filtering model from the start.
    static constexpr int kHeaderBoxRowLimit = 100000;

    // Puts a sorting and filtering model between `proxy` and `view`, at once
    // or, for a `longTable`, at the first sort or filter; gives the view the
    // header with boxes unless the table is long, and adds Undo and Redo to
    // the window's tools. Paste refusals of `delegate` are shown in the
    // status bar.
    ColumnOperations(QMainWindow* window, QTableView* view,
                     checkgrid::CheckColumnsProxyModel* proxy,
                     checkgrid::CheckBoxDelegate* delegate, bool longTable);

    QUndoStack* undoStack() const { return undo_; }
    QSortFilterProxyModel* filter() const { return filter_; }

    // Shows only the rows whose box in `column` is in `state`; -1 shows every row.
    void showOnly(int column, int state);

private:
    void showFilterMenu(const QPoint& position);
    // The sorting and filtering model, put in place beneath the view if it
    // waited for the first sort or filter.
    QSortFilterProxyModel* sortingModel();

    QMainWindow* window_;
    QTableView* view_;
    checkgrid::CheckColumnsProxyModel* proxy_;
    QHeaderView* header_;
    QSortFilterProxyModel* filter_;
    SortedWhenAsked* waiting_ = nullptr;  // a long table's model until then
    QUndoStack* undo_;
};
