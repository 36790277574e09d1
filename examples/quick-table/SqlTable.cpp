#include "SqlTable.h"

#include <QSqlDatabase>
#include <QVariantMap>

#include "../sql-table/SaveMessages.h"
#include "../sql-table/SqlTableModel.h"
#include "../sql-table/TableSchema.h"
#include "../sql-table/UserError.h"

SqlTable::SqlTable(const CommandLine& line)
    : connection_(
          QStringLiteral("checkgrid-sql-quick-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)) {
    // A constructor that throws gets no destructor call: the connection is
    // closed here instead.
    try {
        open(line);
    } catch (...) {
        close();
        throw;
    }
}

SqlTable::~SqlTable() {
    close();
}

void SqlTable::open(const CommandLine& line) {
    database_ = openDatabase(line.file, connection_);
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    TableSchema schema = readTableSchema(db, database_, line.table);
    const QString readOnly = readOnlyReason(database_, schema);
    model_ = std::make_unique<SqlTableModel>(db, std::move(schema));
    model_->setReadOnly(!readOnly.isEmpty());
    if (!model_->select()) {
        failForUser(QStringLiteral("%1: cannot read table '%2': %3")
                        .arg(database_.shownName, line.table, model_->lastError().text()));
    }
    const TableSchema& columns = model_->schema();
    QStringList names;
    for (const TableColumn& column : columns.columns) {
        names.append(column.name);
    }
    for (const CheckOption& check : line.checks) {
        const int column = columns.columnNamed(check.column);
        if (column < 0) {
            failForUser(QStringLiteral("Table '%1' has no column '%2'. Its columns: %3.")
                            .arg(line.table, check.column, listOfNames(names)));
        }
        QVariantMap entry{{QStringLiteral("column"), column}};
        // A Boolean column given no value lists of its own is shown as the
        // Boolean it is, as in the widget window.
        const bool booleanMode = columns.columns[column].type.id() == QMetaType::Bool &&
                                 check.checkedList == QLatin1String("1") &&
                                 check.uncheckedList == QLatin1String("0");
        if (!booleanMode) {
            entry.insert(QStringLiteral("checked"), check.checkedList);
            entry.insert(QStringLiteral("unchecked"), check.uncheckedList);
        }
        checkColumns_.append(entry);
    }
    title_ = QStringLiteral("%1 - %2").arg(line.table, database_.shownName);
    status_ = readOnly.isEmpty()
                  ? database_.location
                  : QStringLiteral("%1 (read-only: %2)").arg(database_.location, readOnly);
    connect(model_.get(), &QAbstractItemModel::dataChanged, this, &SqlTable::dirtyChanged);
    connect(model_.get(), &QAbstractItemModel::modelReset, this, &SqlTable::dirtyChanged);
}

void SqlTable::close() {
    // The model holds the connection: it goes first.
    model_.reset();
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

QAbstractItemModel* SqlTable::model() const {
    return model_.get();
}

bool SqlTable::dirty() const {
    return model_->hasPendingChanges();
}

bool SqlTable::save() {
    if (!model_->hasPendingChanges()) {
        return true;
    }
    // The model writes every change in one transaction or none, and keeps
    // them all pending when the database refuses.
    const SaveFailure failure = model_->submitAll();
    emit dirtyChanged();
    if (failure) {
        // One line in the status: the message's paragraphs as sentences.
        QString text = saveFailureText(database_, failure);
        text.replace(QLatin1String("\n\n"), QLatin1String(" "));
        setStatus(QStringLiteral("Not saved: %1").arg(text));
        return false;
    }
    setStatus(QStringLiteral("Saved."));
    return true;
}

void SqlTable::revert() {
    model_->revertAll();
    setStatus(QStringLiteral("Reverted."));
    emit dirtyChanged();
}

void SqlTable::setStatus(const QString& status) {
    status_ = status;
    emit statusChanged();
}
