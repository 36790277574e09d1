#include "ColumnOperations.h"

#include <checkgrid/itemviews.h>
#include <QIdentityProxyModel>
#include <QMainWindow>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QUndoStack>

using namespace checkgrid;

namespace {

// What the filter matches in the check-state role for each state: a model
// may give the state as its number or as Qt's enumeration, which reads as
// its name.
QString stateExpression(int state) {
    switch (state) {
        case Qt::Checked:
            return QStringLiteral("^(2|Checked)$");
        case Qt::Unchecked:
            return QStringLiteral("^(0|Unchecked)$");
        default:
            return QStringLiteral("^(1|PartiallyChecked)$");
    }
}

}  // namespace

// Passes a long table's rows straight through until a sort is asked for,
// then takes the sorting model as its source: the view keeps its model and
// selection, and no row is mapped before anyone sorts or filters.
class SortedWhenAsked : public QIdentityProxyModel {
public:
    SortedWhenAsked(QAbstractItemModel* rows, QSortFilterProxyModel* sorting, QObject* parent)
        : QIdentityProxyModel(parent), rows_(rows), sorting_(sorting) {
        setSourceModel(rows);
    }

    void useSortingModel() {
        if (sourceModel() != sorting_) {
            sorting_->setSourceModel(rows_);
            setSourceModel(sorting_);
        }
    }

    // Column -1 is the table's own order, which needs no sorting model.
    void sort(int column, Qt::SortOrder order) override {
        if (column >= 0) {
            useSortingModel();
        }
        QIdentityProxyModel::sort(column, order);
    }

private:
    QAbstractItemModel* rows_;
    QSortFilterProxyModel* sorting_;
};

ColumnOperations::ColumnOperations(QMainWindow* window, QTableView* view,
                                   checkgrid::CheckColumnsProxyModel* proxy,
                                   checkgrid::CheckBoxDelegate* delegate, bool longTable)
    : QObject(window),
      window_(window),
      view_(view),
      proxy_(proxy),
      header_(longTable ? view->horizontalHeader() : new checkgrid::CheckHeaderView(view)),
      filter_(new QSortFilterProxyModel(this)),
      undo_(new QUndoStack(this)) {
    proxy->setUndoStack(undo_);
    filter_->setFilterRole(Qt::CheckStateRole);
    if (longTable) {
        waiting_ = new SortedWhenAsked(proxy, filter_, this);
        view->setModel(waiting_);
    } else {
        filter_->setSourceModel(proxy);
        view->setHorizontalHeader(header_);
        view->setModel(filter_);
    }
    // The table's own order until a title is clicked; a check-box column
    // sorts clear, grey, ticked.
    header_->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);

    header_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header_, &QWidget::customContextMenuRequested, this, &ColumnOperations::showFilterMenu);

    QToolBar* edit = window->addToolBar(tr("Edit"));
    edit->setObjectName(QStringLiteral("edit"));
    QAction* undo = undo_->createUndoAction(edit);
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undo_->createRedoAction(edit);
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);

    connect(delegate, &checkgrid::CheckBoxDelegate::pasteRefused, this,
            [this](const QString& message) {
                window_->statusBar()->showMessage(tr("Not pasted: %1").arg(message), 8000);
            });
}

QSortFilterProxyModel* ColumnOperations::sortingModel() {
    if (waiting_ != nullptr) {
        waiting_->useSortingModel();
    }
    return filter_;
}

void ColumnOperations::showOnly(int column, int state) {
    if (state < 0) {
        filter_->setFilterRegularExpression(QString());
        window_->statusBar()->clearMessage();
        return;
    }
    QSortFilterProxyModel* filter = sortingModel();
    filter->setFilterKeyColumn(column);
    filter->setFilterRegularExpression(stateExpression(state));
    const QString title = filter_->headerData(column, Qt::Horizontal).toString();
    const QString shown = state == Qt::Checked     ? tr("ticked")
                          : state == Qt::Unchecked ? tr("clear")
                                                   : tr("grey");
    window_->statusBar()->showMessage(tr("Showing the rows whose %1 is %2").arg(title, shown));
}

void ColumnOperations::showFilterMenu(const QPoint& position) {
    const int column = header_->logicalIndexAt(position);
    if (!proxy_->isCheckColumn(column)) {
        return;
    }
    QMenu menu(header_);
    menu.addAction(tr("Show all rows"), this, [this, column] { showOnly(column, -1); });
    menu.addAction(tr("Show ticked rows"), this, [this, column] { showOnly(column, Qt::Checked); });
    menu.addAction(tr("Show clear rows"), this,
                   [this, column] { showOnly(column, Qt::Unchecked); });
    menu.addAction(tr("Show grey rows"), this,
                   [this, column] { showOnly(column, Qt::PartiallyChecked); });
    menu.exec(header_->viewport()->mapToGlobal(position));
}
