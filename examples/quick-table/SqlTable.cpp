#include "SqlTable.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

QString namesOf(const QStringList& names) {
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}

struct PendingEdit {
    int row;
    int column;
    QVariant value;
};

QList<PendingEdit> pendingEdits(const QSqlTableModel& model) {
    QList<PendingEdit> edits;
    for (int row = 0; model.isDirty() && row < model.rowCount(); ++row) {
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

SqlTable::SqlTable(const CommandLine& line)
    : connection_(
          QStringLiteral("checkgrid-sql-quick-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)),
      file_(line.file) {
    const QFileInfo info(file_);
    // Qt's SQLite driver would make a new empty database of a missing file.
    if (!info.exists()) {
        fail(QStringLiteral("%1: no such file").arg(file_));
    }
    if (info.isDir()) {
        fail(QStringLiteral("%1 is a folder, not a database file").arg(file_));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(file_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!db.open()) {
        fail(QStringLiteral("%1: cannot open: %2").arg(file_, db.lastError().text()));
    }
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        fail(QStringLiteral("%1 is not a SQLite database: %2")
                 .arg(file_, probe.lastError().databaseText()));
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
        checkColumns_.append(QVariantMap{{QStringLiteral("column"), column},
                                         {QStringLiteral("checked"), check.checkedList},
                                         {QStringLiteral("unchecked"), check.uncheckedList}});
    }
    title_ = QStringLiteral("%1 - %2").arg(line.table, info.fileName());
    status_ = info.absoluteFilePath();
    connect(model_, &QAbstractItemModel::dataChanged, this, &SqlTable::dirtyChanged);
    connect(model_, &QAbstractItemModel::modelReset, this, &SqlTable::dirtyChanged);
}

SqlTable::~SqlTable() {
    delete model_;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

bool SqlTable::save() {
    if (!model_->isDirty()) {
        return true;
    }
    const QList<PendingEdit> edits = pendingEdits(*model_);
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // One transaction: every row or none. The model takes the rows it wrote
    // before a failure for saved, so on failure its changes are put back.
    QSqlError error;
    if (!db.transaction()) {
        error = db.lastError();
    } else if (!model_->submitAll()) {
        error = model_->lastError();
        db.rollback();
    } else if (!db.commit()) {
        error = db.lastError();
        db.rollback();
    }
    if (error.isValid()) {
        model_->select();
        for (const PendingEdit& edit : edits) {
            model_->setData(model_->index(edit.row, edit.column), edit.value, Qt::EditRole);
        }
        setStatus(QStringLiteral("Not saved: %1").arg(error.text()));
        emit dirtyChanged();
        return false;
    }
    setStatus(QStringLiteral("Saved"));
    emit dirtyChanged();
    return true;
}

void SqlTable::revert() {
    model_->revertAll();
    setStatus(QStringLiteral("Reverted"));
    emit dirtyChanged();
}

void SqlTable::setStatus(const QString& status) {
    status_ = status;
    emit statusChanged();
}
