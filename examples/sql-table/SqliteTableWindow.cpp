#include "SqliteTableWindow.h"

#include <checkgrid/itemviews.h>
#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// SQLite's primary result codes, as the driver reports them.
enum SqliteCode { kBusy = 5, kLocked = 6, kReadOnly = 8, kConstraint = 19, kMismatch = 20 };

int sqliteCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

QString namesOf(const QStringList& names) {
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}

QList<SqliteTableWindow::PendingEdit> pendingEdits(const QSqlTableModel& model) {
    using PendingEdit = SqliteTableWindow::PendingEdit;
    QList<PendingEdit> edits;
    if (!model.isDirty()) {
        return edits;
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            if (model.isDirty(index)) {
                edits.append({row, column, model.data(index, Qt::EditRole)});
            }
        }
    }
    return edits;
}

}  // namespace

SqliteTableWindow::SqliteTableWindow(const CommandLine& line, QWidget* parent)
    : QMainWindow(parent),
      connection_(
          QStringLiteral("checkgrid-sqlite-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)) {
    openDatabase(line);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("table"));
    view_->setAccessibleName(line.table);
    showCheckColumns(line);
    view_->resizeColumnsToContents();
    setCentralWidget(view_);

    QToolBar* tools = addToolBar(QStringLiteral("Changes"));
    tools->setObjectName(QStringLiteral("changes"));
    save_ = tools->addAction(QStringLiteral("Save"), this, &SqliteTableWindow::save);
    save_->setShortcut(QKeySequence::Save);
    revert_ = tools->addAction(QStringLiteral("Revert"), this, &SqliteTableWindow::revert);
    connect(model_, &QAbstractItemModel::dataChanged, this, &SqliteTableWindow::updateActions);
    connect(model_, &QAbstractItemModel::modelReset, this, &SqliteTableWindow::updateActions);
    updateActions();

    setWindowTitle(QStringLiteral("%1 - %2").arg(line.table, QFileInfo(file_).fileName()));
    statusBar()->showMessage(readOnly_ ? QStringLiteral("%1 (read-only: changes cannot be saved)")
                                             .arg(QFileInfo(file_).absoluteFilePath())
                                       : QFileInfo(file_).absoluteFilePath());
    resize(640, 360);
}

SqliteTableWindow::~SqliteTableWindow() {
    delete view_;
    delete model_;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

void SqliteTableWindow::openDatabase(const CommandLine& line) {
    file_ = line.file;
    const QFileInfo info(file_);
    // Qt's SQLite driver would make a new empty database of a missing file.
    if (!info.exists()) {
        fail(QStringLiteral("%1: no such file").arg(file_));
    }
    if (info.isDir()) {
        fail(QStringLiteral("%1 is a folder, not a database file").arg(file_));
    }
    readOnly_ = !info.isWritable();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(file_);
    // Waits a little for another program's lock before giving up.
    db.setConnectOptions(readOnly_
                             ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000;QSQLITE_OPEN_READONLY")
                             : QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!db.open()) {
        fail(QStringLiteral("%1: cannot open: %2").arg(file_, db.lastError().text()));
    }
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        const QSqlError error = probe.lastError();
        if (sqliteCode(error) == kBusy || sqliteCode(error) == kLocked) {
            fail(QStringLiteral("%1 is locked by another program: %2")
                     .arg(file_, error.databaseText()));
        }
        fail(QStringLiteral("%1 is not a SQLite database: %2").arg(file_, error.databaseText()));
    }
    QStringList tables;
    while (probe.next()) {
        tables.append(probe.value(0).toString());
    }
    if (!tables.contains(line.table, Qt::CaseInsensitive)) {
        fail(QStringLiteral("%1 has no table '%2'. Its tables: %3.")
                 .arg(file_, line.table, namesOf(tables)));
    }
    model_ = new QSqlTableModel(this, db);
    model_->setTable(line.table);
    model_->setEditStrategy(QSqlTableModel::OnManualSubmit);
    if (!model_->select()) {
        fail(QStringLiteral("%1: cannot read table '%2': %3")
                 .arg(file_, line.table, model_->lastError().text()));
    }
}

void SqliteTableWindow::showCheckColumns(const CommandLine& line) {
    auto* proxy = new checkgrid::CheckColumnsProxyModel(view_);
    proxy->setSourceModel(model_);
    auto* delegate = new checkgrid::CheckBoxDelegate(view_);
    QStringList columns;
    for (int c = 0; c < model_->record().count(); ++c) {
        columns.append(model_->record().fieldName(c));
    }
    for (const CheckOption& check : line.checks) {
        const int column = model_->fieldIndex(check.column);
        if (column < 0) {
            fail(QStringLiteral("Table '%1' has no column '%2'. Its columns: %3.")
                     .arg(line.table, check.column, namesOf(columns)));
        }
        proxy->setCheckColumn(column, check.checkedList, check.uncheckedList);
        view_->setItemDelegateForColumn(column, delegate);
    }
    view_->setModel(proxy);
}

void SqliteTableWindow::updateActions() {
    const bool dirty = model_->isDirty();
    save_->setEnabled(dirty);
    revert_->setEnabled(dirty);
}

bool SqliteTableWindow::save() {
    if (!model_->isDirty()) {
        return true;
    }
    const QList<PendingEdit> edits = pendingEdits(*model_);
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // One transaction: either every row is written or none is. The model
    // takes the rows it wrote before a failure for saved, so on failure its
    // changes are put back from the list taken above.
    QSqlError error;
    if (!db.transaction()) {
        error = db.lastError();
    } else if (!model_->submitAll()) {
        error = model_->lastError();
        db.rollback();
    } else if (!db.commit()) {
        error = db.lastError();
        db.rollback();
    } else {
        updateActions();
        statusBar()->showMessage(QStringLiteral("Saved."), 3000);
        return true;
    }
    restore(edits);
    updateActions();
    QMessageBox::warning(this, QStringLiteral("Not saved"), saveFailureText(error));
    return false;
}

void SqliteTableWindow::restore(const QList<PendingEdit>& edits) {
    // The model ignores a write of the value a cell shows already, which a
    // row it took for saved does; a write of another value first makes the
    // change pending again. The database is not read: it may still be locked.
    for (const PendingEdit& edit : edits) {
        const QModelIndex index = model_->index(edit.row, edit.column);
        const QVariant other = edit.value.isNull() ? QVariant(QStringLiteral("-")) : QVariant();
        model_->setData(index, other, Qt::EditRole);
        model_->setData(index, edit.value, Qt::EditRole);
    }
}

QString SqliteTableWindow::saveFailureText(const QSqlError& error) const {
    const QString kept = QStringLiteral(
        "Nothing was saved: the database still holds what it held before. "
        "Your changes are still shown; Revert drops them.");
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    switch (sqliteCode(error)) {
        case kBusy:
        case kLocked:
            return QStringLiteral(
                       "The database is locked by another program (%1).\n\n%2 "
                       "Try Save again when the other program is done.")
                .arg(detail, kept);
        case kReadOnly:
            return QStringLiteral("%1 cannot be written: it is read-only (%2).\n\n%3")
                .arg(QFileInfo(file_).fileName(), detail, kept);
        case kConstraint:
        case kMismatch:
            return QStringLiteral("The database rejected a value: %1.\n\n%2").arg(detail, kept);
        default:
            return QStringLiteral("Saving failed: %1.\n\n%2").arg(detail, kept);
    }
}

void SqliteTableWindow::revert() {
    model_->revertAll();
    updateActions();
}

void SqliteTableWindow::closeEvent(QCloseEvent* event) {
    if (!model_->isDirty()) {
        event->accept();
        return;
    }
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Unsaved changes"),
        QStringLiteral("Save the changes to %1 before closing?").arg(QFileInfo(file_).fileName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !save())) {
        event->ignore();
        return;
    }
    event->accept();
}
