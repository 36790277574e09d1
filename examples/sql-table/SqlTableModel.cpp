#include "SqlTableModel.h"

#include <QSqlQuery>
#include <QStringList>
#include <list>

#include "SqlNames.h"

namespace {

bool isInteger(QMetaType type) {
    switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) {
        return a.isNull() == b.isNull();
    }
    return a == b;
}

// Ends a transaction that failed; the error that ended it is what counts.
void rollback(const QSqlDatabase& db) {
    QSqlQuery(QStringLiteral("ROLLBACK"), db);
}

}  // namespace

SqlTableModel::SqlTableModel(const QSqlDatabase& db, TableSchema schema, QObject* parent)
    : QAbstractTableModel(parent),
      db_(db),
      schema_(std::move(schema)),
      notDistinct_(db.driverName() == QLatin1String("QSQLITE")
                       ? QStringLiteral("IS")
                       : QStringLiteral("IS NOT DISTINCT FROM")) {}

bool SqlTableModel::readRows(std::vector<QList<QVariant>>* rows) {
    QStringList columns;
    for (const TableColumn& column : schema_.columns) {
        columns.append(quotedName(column.name));
    }
    QString statement = QStringLiteral("SELECT %1 FROM %2")
                            .arg(columns.join(QStringLiteral(", ")), quotedName(schema_.table));
    if (!schema_.keyColumns.isEmpty()) {
        QStringList key;
        for (int column : schema_.keyColumns) {
            key.append(quotedName(schema_.columns[column].name));
        }
        statement += QStringLiteral(" ORDER BY ") + key.join(QStringLiteral(", "));
    }
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.exec(statement)) {
        lastError_ = query.lastError();
        return false;
    }
    const int count = int(schema_.columns.size());
    while (query.next()) {
        QList<QVariant> values;
        values.reserve(count);
        for (int c = 0; c < count; ++c) {
            values.append(query.value(c));
        }
        rows->push_back(std::move(values));
    }
    return true;
}

bool SqlTableModel::select() {
    std::vector<QList<QVariant>> rows;
    if (!readRows(&rows)) {
        return false;
    }
    beginResetModel();
    rows_ = std::move(rows);
    pending_.clear();
    endResetModel();
    return true;
}

QList<QVariant> SqlTableModel::keyOf(const QList<QVariant>& row) const {
    QList<QVariant> key;
    for (int column : schema_.keyColumns) {
        key.append(row[column]);
    }
    return key;
}

bool SqlTableModel::refresh() {
    std::vector<QList<QVariant>> fresh;
    if (!readRows(&fresh)) {
        return false;
    }
    // The rows by key: a pending change follows its row wherever it moved.
    std::map<QString, int> freshRow;
    const auto keyText = [this](const QList<QVariant>& row) {
        QStringList parts;
        for (const QVariant& value : keyOf(row)) {
            parts.append(value.isNull() ? QStringLiteral("\x01null") : value.toString());
        }
        return parts.join(QChar(0));
    };
    bool sameRows = fresh.size() == rows_.size();
    for (std::size_t row = 0; row < fresh.size(); ++row) {
        freshRow[keyText(fresh[row])] = int(row);
        sameRows = sameRows && keyText(fresh[row]) == keyText(rows_[row]);
    }
    // A cell the user changed keeps the value it was read with.
    std::map<Cell, QVariant> pending;
    for (const auto& [cell, value] : pending_) {
        const auto moved = freshRow.find(keyText(rows_[std::size_t(cell.first)]));
        if (moved == freshRow.end()) {
            continue;  // deleted by someone else: Save would find it gone
        }
        fresh[std::size_t(moved->second)][cell.second] =
            rows_[std::size_t(cell.first)][cell.second];
        pending[{moved->second, cell.second}] = value;
    }
    if (!sameRows) {
        beginResetModel();
        rows_ = std::move(fresh);
        pending_ = std::move(pending);
        endResetModel();
        return true;
    }
    // The same rows: only the cells that changed are told, and an open
    // editor stays open.
    for (std::size_t row = 0; row < fresh.size(); ++row) {
        for (int column = 0; column < fresh[row].size(); ++column) {
            if (!sameValue(fresh[row][column], rows_[row][column]) ||
                fresh[row][column].typeId() != rows_[row][column].typeId()) {
                rows_[row][column] = fresh[row][column];
                const QModelIndex changed = index(int(row), column);
                emit dataChanged(changed, changed);
            }
        }
    }
    return true;
}

bool SqlTableModel::isPending(const QModelIndex& index) const {
    return pending_.count({index.row(), index.column()}) > 0;
}

QString SqlTableModel::keyCondition() const {
    QStringList where;
    for (int column : schema_.keyColumns) {
        where.append(quotedName(schema_.columns[column].name) + QStringLiteral(" = ?"));
    }
    return where.join(QStringLiteral(" AND "));
}

// UPDATE t SET a = ?, b = ? WHERE key = ? AND a IS ? AND b IS ?: the values
// bound are the new ones, the key, and the values read.
QString SqlTableModel::updateStatement(const QList<int>& columns) const {
    QStringList set;
    QStringList unchanged;
    for (int column : columns) {
        const QString name = quotedName(schema_.columns[column].name);
        set.append(name + QStringLiteral(" = ?"));
        unchanged.append(QStringLiteral("%1 %2 ?").arg(name, notDistinct_));
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4")
        .arg(quotedName(schema_.table), set.join(QStringLiteral(", ")), keyCondition(),
             unchanged.join(QStringLiteral(" AND ")));
}

// The row's values in `columns` as the database holds them now; false with
// no error when the row is gone.
bool SqlTableModel::readCurrent(int row, const QList<int>& columns, QList<QVariant>* values,
                                QSqlError* error) const {
    QStringList names;
    for (int column : columns) {
        names.append(quotedName(schema_.columns[column].name));
    }
    QSqlQuery query(db_);
    bool done = query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(names.join(QStringLiteral(", ")), quotedName(schema_.table), keyCondition()));
    if (done) {
        for (int column : schema_.keyColumns) {
            query.addBindValue(rows_[std::size_t(row)][column]);
        }
        done = query.exec();
    }
    if (!done) {
        *error = query.lastError();
        return false;
    }
    if (!query.next()) {
        return false;
    }
    for (int i = 0; i < columns.size(); ++i) {
        values->append(query.value(i));
    }
    return true;
}

SaveFailure SqlTableModel::submitAll(const std::set<Cell>& leavePending) {
    SaveFailure failure;
    std::map<Cell, QVariant> writing;
    for (const auto& entry : pending_) {
        if (leavePending.count(entry.first) == 0) {
            writing.insert(entry);
        }
    }
    if (writing.empty()) {
        return failure;
    }
    {
        QSqlQuery begin(db_);
        if (!begin.exec(QStringLiteral("BEGIN"))) {
            failure.kind = SaveFailure::Kind::Database;
            failure.error = begin.lastError();
            return failure;
        }
    }
    // Every statement lives until the transaction ends: PostgreSQL refuses
    // to free one inside a transaction that has failed.
    std::list<QSqlQuery> statements;
    for (auto cell = writing.begin(); cell != writing.end() && !failure;) {
        const int row = cell->first.first;
        QList<int> columns;
        QList<QVariant> values;
        for (; cell != writing.end() && cell->first.first == row; ++cell) {
            columns.append(cell->first.second);
            values.append(cell->second);
        }
        const QList<QVariant>& read = rows_[std::size_t(row)];
        QSqlQuery& update = statements.emplace_back(db_);
        bool done = update.prepare(updateStatement(columns));
        if (done) {
            for (const QVariant& value : values) {
                update.addBindValue(value);
            }
            for (int column : schema_.keyColumns) {
                update.addBindValue(read[column]);
            }
            for (int column : columns) {
                update.addBindValue(read[column]);
            }
            done = update.exec();
        }
        if (!done) {
            failure.kind = SaveFailure::Kind::Database;
            failure.error = update.lastError();
            break;
        }
        if (update.numRowsAffected() == 1) {
            continue;
        }
        // No row changed: either the row is gone, or someone else changed a
        // value the user changed too. The rest is still tried, so that every
        // conflict is shown at once.
        QList<QVariant> current;
        if (!readCurrent(row, columns, &current, &failure.error)) {
            failure.kind =
                failure.error.isValid() ? SaveFailure::Kind::Database : SaveFailure::Kind::RowGone;
            failure.row = row;
            break;
        }
        bool found = false;
        for (int i = 0; i < columns.size(); ++i) {
            if (!sameValue(current[i], read[columns[i]])) {
                failure.conflicts.append({row, columns[i], values[i], current[i]});
                found = true;
            }
        }
        // Read back alike but not matched: a value that does not survive the
        // round trip. Each is shown rather than written blindly.
        for (int i = 0; i < columns.size() && !found; ++i) {
            failure.conflicts.append({row, columns[i], values[i], current[i]});
        }
    }
    if (!failure && !failure.conflicts.isEmpty()) {
        failure.kind = SaveFailure::Kind::Conflicts;
    }
    if (!failure) {
        QSqlQuery commit(db_);
        if (!commit.exec(QStringLiteral("COMMIT"))) {
            failure.kind = SaveFailure::Kind::Database;
            failure.error = commit.lastError();
        }
    }
    if (failure) {
        failure.conflicts = failure.kind == SaveFailure::Kind::Conflicts ? failure.conflicts
                                                                         : QList<SaveConflict>();
        rollback(db_);
        return failure;
    }
    for (const auto& [cell, value] : writing) {
        pending_.erase(cell);
        rows_[std::size_t(cell.first)][cell.second] = value;
        const QModelIndex changed = index(cell.first, cell.second);
        emit dataChanged(changed, changed);
    }
    return failure;
}

void SqlTableModel::keepMine(const SaveConflict& conflict) {
    rows_[std::size_t(conflict.row)][conflict.column] = conflict.theirs;
}

void SqlTableModel::takeTheirs(const SaveConflict& conflict) {
    rows_[std::size_t(conflict.row)][conflict.column] = conflict.theirs;
    pending_.erase({conflict.row, conflict.column});
    const QModelIndex changed = index(conflict.row, conflict.column);
    emit dataChanged(changed, changed);
}

void SqlTableModel::revertAll() {
    std::map<Cell, QVariant> dropped;
    dropped.swap(pending_);
    for (const auto& entry : dropped) {
        const QModelIndex changed = index(entry.first.first, entry.first.second);
        emit dataChanged(changed, changed);
    }
}

int SqlTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int SqlTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(schema_.columns.size());
}

// The value as the database takes it for the column: a check box over a
// BLOB writes bytes, not text, and a Boolean or a number its own type.
QVariant SqlTableModel::typed(const QVariant& value, int column) const {
    const QMetaType type = schema_.columns[column].type;
    if (!value.isValid() || value.isNull()) {
        return QVariant(type);
    }
    if (type.id() == QMetaType::QByteArray) {
        return QVariant(value.toByteArray());
    }
    if (type.id() == QMetaType::Bool) {
        if (value.typeId() == QMetaType::Bool) {
            return value;
        }
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("1") || text == QLatin1String("true")) {
            return QVariant(true);
        }
        if (text == QLatin1String("0") || text == QLatin1String("false")) {
            return QVariant(false);
        }
        return value;
    }
    if (isInteger(type) && value.typeId() != QMetaType::Bool) {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        return ok ? QVariant(number) : value;
    }
    return value;
}

// SQLite keeps a Boolean as the integer 1 or 0: such a column shows them
// as a Boolean, as a PostgreSQL boolean column does.
QVariant SqlTableModel::shown(const QVariant& value, int column) const {
    if (schema_.columns[column].type.id() == QMetaType::Bool && !value.isNull() &&
        value.typeId() != QMetaType::Bool) {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (ok && (number == 0 || number == 1)) {
            return QVariant(number == 1);
        }
    }
    return value;
}

QVariant SqlTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const auto found = pending_.find({index.row(), index.column()});
    const QVariant& value =
        found != pending_.end() ? found->second : rows_[std::size_t(index.row())][index.column()];
    return shown(value, index.column());
}

bool SqlTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (readOnly_ || !index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const QVariant written = typed(value, index.column());
    const Cell cell{index.row(), index.column()};
    // Back to the value read, the cell is no longer a change.
    if (sameValue(shown(rows_[std::size_t(cell.first)][cell.second], cell.second),
                  shown(written, cell.second))) {
        pending_.erase(cell);
    } else {
        pending_[cell] = written;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags SqlTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    flags.setFlag(Qt::ItemIsEditable, !readOnly_ && index.isValid());
    return flags;
}

QVariant SqlTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < schema_.columns.size()) {
        return schema_.columns[section].name;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
