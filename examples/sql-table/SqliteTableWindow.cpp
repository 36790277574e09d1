#include "SqliteTableWindow.h"

#include <checkgrid/itemviews.h>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <set>

#include "ChangeWatcher.h"
#include "ColumnOperations.h"
#include "SaveMessages.h"
#include "SqlTableModel.h"
#include "UserError.h"

using namespace checkgrid;

namespace {

// How many rows the column widths are measured on.
constexpr int kRowsMeasured = 40;

}  // namespace

SqliteTableWindow::SqliteTableWindow(const CommandLine& line, QWidget* parent)
    : QMainWindow(parent),
      connection_(QStringLiteral("checkgrid-sql-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)) {
    openDatabase(line);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("table"));
    view_->setAccessibleName(line.table);
    showCheckColumns(line);
    // Columns fit the first rows, not a thousand: measuring every text of
    // those took most of the time to the first paint.
    view_->horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
    view_->resizeColumnsToContents();
    setCentralWidget(view_);

    QToolBar* tools = addToolBar(QStringLiteral("Changes"));
    tools->setObjectName(QStringLiteral("changes"));
    save_ = tools->addAction(QStringLiteral("Save"), this, &SqliteTableWindow::save);
    save_->setShortcut(QKeySequence::Save);
    revert_ = tools->addAction(QStringLiteral("Revert"), this, &SqliteTableWindow::revert);
    connect(model_, &QAbstractItemModel::dataChanged, this, &SqliteTableWindow::updateActions);
    connect(model_, &QAbstractItemModel::modelReset, this, &SqliteTableWindow::updateActions);
    // An open editor holds a change the model has not seen yet: Save stays
    // available while one has the focus.
    connect(qApp, &QApplication::focusChanged, this, &SqliteTableWindow::updateActions);
    updateActions();

    setWindowTitle(QStringLiteral("%1 - %2").arg(line.table, database_.shownName));
    const QString& where = database_.location;
    statusBar()->showMessage(
        readOnlyReason_.isEmpty()
            ? where
            : QStringLiteral("%1 (read-only: %2)").arg(where, readOnlyReason_));
    resize(640, 360);
}

SqliteTableWindow::~SqliteTableWindow() {
    // The view's editor loses the focus as the view goes: nothing is updated then.
    disconnect(qApp, nullptr, this, nullptr);
    // Everything that holds the connection goes before it.
    delete view_;
    delete model_;
    delete watcher_;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

void SqliteTableWindow::openDatabase(const CommandLine& line) {
    database_ = ::openDatabase(line.file, connection_);
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    TableSchema schema = readTableSchema(db, database_, line.table);
    readOnlyReason_ = readOnlyReason(database_, schema);
    watcher_ = new ChangeWatcher(db, database_.kind, schema, line.installNotifyTrigger, this);
    model_ = new SqlTableModel(db, std::move(schema), this);
    connect(watcher_, &ChangeWatcher::changed, this, &SqliteTableWindow::showOthersChanges);
    // How other people's changes reach the window, for tests and the curious.
    setProperty("liveChanges",
                watcher_->isNotified() ? QStringLiteral("notified") : QStringLiteral("polled"));
    model_->setReadOnly(!readOnlyReason_.isEmpty());
    if (!model_->select()) {
        failForUser(QStringLiteral("%1: cannot read table '%2': %3")
                        .arg(database_.shownName, line.table, model_->lastError().text()));
    }
}

void SqliteTableWindow::showCheckColumns(const CommandLine& line) {
    auto* proxy = new checkgrid::CheckColumnsProxyModel(view_);
    proxy->setSourceModel(model_);
    auto* delegate = new checkgrid::CheckBoxDelegate(view_);
    const TableSchema& schema = model_->schema();
    QStringList columns;
    for (const TableColumn& column : schema.columns) {
        columns.append(column.name);
    }
    for (const CheckOption& check : line.checks) {
        const int column = schema.columnNamed(check.column);
        if (column < 0) {
            failForUser(QStringLiteral("Table '%1' has no column '%2'. Its columns: %3.")
                            .arg(line.table, check.column, listOfNames(columns)));
        }
        // A Boolean column given no value lists of its own is shown as the
        // Boolean it is.
        const bool booleanMode = schema.columns[column].type.id() == QMetaType::Bool &&
                                 check.checkedList == QLatin1String("1") &&
                                 check.uncheckedList == QLatin1String("0");
        if (booleanMode) {
            proxy->setCheckColumn(column);
        } else {
            proxy->setCheckColumn(column, check.checkedList, check.uncheckedList);
        }
        view_->setItemDelegateForColumn(column, delegate);
    }
    // The column operations give the view its model: a model set here too
    // would have the view lay out every row twice.
    // A header box counts every row of its column when the table opens and
    // whenever it is read again, and the sorting model maps every row: a
    // long table gets no box, and its sorting model at the first sort.
    const bool longTable = model_->expectedRowCount() > ColumnOperations::kHeaderBoxRowLimit;
    new ColumnOperations(this, view_, proxy, delegate, longTable);
}

QWidget* SqliteTableWindow::openEditor() const {
    // An editor is a child of the view's viewport; the focus is in it, or,
    // when the window is not active, it is the one shown there.
    QWidget* viewport = view_->viewport();
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (widget->parentWidget() == viewport) {
            return widget;
        }
    }
    for (QWidget* child : viewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) {
            return child;
        }
    }
    return nullptr;
}

void SqliteTableWindow::commitOpenEditor() {
    if (QWidget* editor = openEditor()) {
        // As leaving the cell does: the text goes to the model, the editor closes.
        QMetaObject::invokeMethod(view_, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(
            view_, "closeEditor", Q_ARG(QWidget*, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

void SqliteTableWindow::updateActions() {
    const bool pending = model_->hasPendingChanges();
    save_->setEnabled(pending || openEditor() != nullptr);
    revert_->setEnabled(pending);
}

void SqliteTableWindow::showOthersChanges() {
    // A Save in progress holds rows by number while it asks the user.
    if (saving_) {
        return;
    }
    int dropped = 0;
    model_->refresh(&dropped);
    if (dropped > 0) {
        QMessageBox::warning(
            this, QStringLiteral("Deleted by someone else"),
            QStringLiteral("Someone else deleted rows you had changed: %1 of your changes to "
                           "them could not be kept.")
                .arg(dropped));
    }
}

bool SqliteTableWindow::save() {
    commitOpenEditor();
    saving_ = true;
    const auto done = qScopeGuard([this] { saving_ = false; });
    // Changes the user chose to leave pending in a conflict.
    std::set<SqlTableModel::Cell> leftPending;
    // Each round settles the conflicts found in the one before; someone else
    // may change a value again meanwhile, which the next round shows.
    for (;;) {
        if (!model_->hasPendingChanges()) {
            updateActions();
            return true;
        }
        // The model writes every change in one transaction or none, and
        // keeps them all pending when the database refuses.
        const SaveFailure failure = model_->submitAll(leftPending);
        updateActions();
        if (!failure) {
            if (leftPending.empty()) {
                statusBar()->showMessage(QStringLiteral("Saved."), 3000);
                return true;
            }
            statusBar()->showMessage(QStringLiteral("Saved; %1 conflicting change(s) left pending.")
                                         .arg(leftPending.size()),
                                     5000);
            return false;
        }
        if (failure.kind != SaveFailure::Kind::Conflicts) {
            QMessageBox::warning(this, QStringLiteral("Not saved"),
                                 saveFailureText(database_, failure));
            return false;
        }
        for (const SaveConflict& conflict : failure.conflicts) {
            switch (askAboutConflict(conflict)) {
                case ConflictChoice::KeepMine:
                    model_->keepMine(conflict);
                    break;
                case ConflictChoice::TakeTheirs:
                    model_->takeTheirs(conflict);
                    break;
                case ConflictChoice::LeavePending:
                    leftPending.insert({conflict.row, conflict.column});
                    break;
            }
        }
    }
}

namespace {

QString valueText(const QVariant& value) {
    if (value.isNull()) {
        return QStringLiteral("(empty)");
    }
    if (value.typeId() == QMetaType::QByteArray) {
        return QString::fromUtf8(value.toByteArray());
    }
    return value.toString();
}

}  // namespace

SqliteTableWindow::ConflictChoice SqliteTableWindow::askAboutConflict(
    const SaveConflict& conflict) {
    const TableSchema& schema = model_->schema();
    QStringList key;
    for (int column : schema.keyColumns) {
        key.append(QStringLiteral("%1 = %2").arg(
            schema.columns[column].name,
            valueText(model_->index(conflict.row, column).data(Qt::EditRole))));
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Changed by someone else"),
                    QStringLiteral("Someone else changed row %1 (%2), column '%3', after you "
                                   "read it.\n\nYours: %4\nTheirs: %5")
                        .arg(conflict.row + 1)
                        .arg(key.join(QStringLiteral(", ")), schema.columns[conflict.column].name,
                             valueText(conflict.mine), valueText(conflict.theirs)),
                    QMessageBox::NoButton, this);
    box.setInformativeText(
        QStringLiteral("Keep mine writes your value over theirs; Take theirs drops your change; "
                       "Leave pending saves neither now."));
    QPushButton* mine = box.addButton(QStringLiteral("Keep mine"), QMessageBox::AcceptRole);
    QPushButton* theirs =
        box.addButton(QStringLiteral("Take theirs"), QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(QStringLiteral("Leave pending"), QMessageBox::RejectRole);
    box.setDefaultButton(later);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == mine) {
        return ConflictChoice::KeepMine;
    }
    if (box.clickedButton() == theirs) {
        return ConflictChoice::TakeTheirs;
    }
    return ConflictChoice::LeavePending;
}

void SqliteTableWindow::revert() {
    model_->revertAll();
    updateActions();
}

void SqliteTableWindow::closeEvent(QCloseEvent* event) {
    commitOpenEditor();
    if (!model_->hasPendingChanges()) {
        event->accept();
        return;
    }
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Unsaved changes"),
        QStringLiteral("Save the changes to %1 before closing?").arg(database_.shownName),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !save())) {
        event->ignore();
        return;
    }
    event->accept();
}
