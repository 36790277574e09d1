#include "SqlTableModel.h"

#include <QSqlQuery>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "SqlNames.h"

namespace {

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) {
        return a.isNull() == b.isNull();
    }
    return a == b;
}

bool sameKey(const QList<QVariant>& a, const QList<QVariant>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameValue(a[i], b[i])) {
            return false;
        }
    }
    return true;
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
                       : QStringLiteral("IS NOT DISTINCT FROM")),
      pages_(db, schema_) {}

bool SqlTableModel::select() {
    beginResetModel();
    pending_.clear();
    const bool read = pages_.resetQuickly();
    shownRows_ =
        read && !pages_.isCountExact() ? std::min(pages_.rowCount(), int(RowPages::kPageRows)) : -1;
    endResetModel();
    if (!read) {
        lastError_ = pages_.lastError();
    } else if (!pages_.isCountExact()) {
        // The first page is shown before the whole table is counted; the
        // count follows as soon as the program is idle.
        QTimer::singleShot(0, this, &SqlTableModel::correctRowCount);
    }
    return read;
}

void SqlTableModel::correctRowCount() {
    if (shownRows_ >= 0 && shownRows_ < pages_.rowCount()) {
        beginInsertRows({}, shownRows_, pages_.rowCount() - 1);
        shownRows_ = -1;
        endInsertRows();
    }
    shownRows_ = -1;
    if (pages_.isCountExact()) {
        return;  // counted again since
    }
    const int rows = pages_.countRows();
    if (rows < 0) {
        lastError_ = pages_.lastError();
        return;
    }
    if (rows == pages_.rowCount()) {
        pages_.confirmCount();
        return;
    }
    // Keys left out of the span: the rows are read again by key, and the
    // changes made meanwhile follow their rows.
    refresh();
}

bool SqlTableModel::refresh(int* dropped) {
    const int before = rowCount();
    shownRows_ = -1;
    if (!pages_.reset()) {
        lastError_ = pages_.lastError();
        return false;
    }
    // A pending change follows its row wherever other people's inserts and
    // deletes moved it; the change of a row they deleted is dropped.
    std::map<Cell, Pending> moved;
    std::map<int, int> placeOfRow;
    bool rowsMoved = pages_.rowCount() != before;
    for (auto& [cell, change] : pending_) {
        auto place = placeOfRow.find(cell.first);
        if (place == placeOfRow.end()) {
            // Most often the row is where it was: its page, read by key,
            // tells so without counting the rows before it.
            const QList<QVariant>* now = pages_.row(cell.first);
            const bool unmoved = now != nullptr && sameKey(pages_.keyOf(*now), change.key);
            place =
                placeOfRow.emplace(cell.first, unmoved ? cell.first : pages_.placeOf(change.key))
                    .first;
        }
        rowsMoved = rowsMoved || place->second != cell.first;
        if (place->second >= 0) {
            moved[{place->second, cell.second}] = std::move(change);
        } else if (dropped != nullptr) {
            ++*dropped;
        }
    }
    if (rowsMoved) {
        beginResetModel();
        pending_ = std::move(moved);
        endResetModel();
        return true;
    }
    pending_ = std::move(moved);
    // The same rows in the same places: their cells are read again when
    // shown, and an open editor stays open.
    if (pages_.rowCount() > 0) {
        emit dataChanged(index(0, 0), index(pages_.rowCount() - 1, columnCount() - 1));
    }
    return true;
}

QVariant SqlTableModel::stored(int row, int column) const {
    const QList<QVariant>* values = pages_.row(row);
    return values != nullptr ? values->value(column) : QVariant();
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
bool SqlTableModel::readCurrent(const QList<QVariant>& key, const QList<int>& columns,
                                QList<QVariant>* values, QSqlError* error) const {
    QStringList names;
    for (int column : columns) {
        names.append(quotedName(schema_.columns[column].name));
    }
    QSqlQuery query(db_);
    bool done = query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(names.join(QStringLiteral(", ")), quotedName(schema_.table), keyCondition()));
    if (done) {
        for (const QVariant& value : key) {
            query.addBindValue(value);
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
    std::map<Cell, const Pending*> writing;
    for (const auto& [cell, change] : pending_) {
        if (leavePending.count(cell) == 0) {
            writing.emplace(cell, &change);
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
    // A statement is prepared once for each set of columns and bound for
    // each row. Every statement lives until the transaction ends: PostgreSQL
    // refuses to free one inside a transaction that has failed.
    std::map<QList<int>, QSqlQuery> statements;
    for (auto cell = writing.begin(); cell != writing.end() && !failure;) {
        const int row = cell->first.first;
        const QList<QVariant> key = cell->second->key;
        QList<int> columns;
        QList<const Pending*> changes;
        for (; cell != writing.end() && cell->first.first == row; ++cell) {
            columns.append(cell->first.second);
            changes.append(cell->second);
        }
        auto statement = statements.find(columns);
        bool done = true;
        if (statement == statements.end()) {
            statement = statements.emplace(columns, QSqlQuery(db_)).first;
            done = statement->second.prepare(updateStatement(columns));
        }
        QSqlQuery& update = statement->second;
        if (done) {
            int place = 0;
            for (const Pending* change : changes) {
                update.bindValue(place++, change->value);
            }
            for (const QVariant& value : key) {
                update.bindValue(place++, value);
            }
            for (const Pending* change : changes) {
                update.bindValue(place++, change->read);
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
        if (!readCurrent(key, columns, &current, &failure.error)) {
            failure.kind =
                failure.error.isValid() ? SaveFailure::Kind::Database : SaveFailure::Kind::RowGone;
            failure.row = row;
            break;
        }
        bool found = false;
        for (int i = 0; i < columns.size(); ++i) {
            if (!sameValue(current[i], changes[i]->read)) {
                failure.conflicts.append({row, columns[i], changes[i]->value, current[i]});
                found = true;
            }
        }
        // Read back alike but not matched: a value that does not survive the
        // round trip. Each is shown rather than written blindly.
        for (int i = 0; i < columns.size() && !found; ++i) {
            failure.conflicts.append({row, columns[i], changes[i]->value, current[i]});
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
        if (failure.kind != SaveFailure::Kind::Conflicts) {
            failure.conflicts.clear();
        }
        rollback(db_);
        return failure;
    }
    for (const auto& entry : writing) {
        const Cell cell = entry.first;
        if (QList<QVariant>* values = pages_.cachedRow(cell.first)) {
            (*values)[cell.second] = entry.second->value;
        }
        pending_.erase(cell);
        const QModelIndex changed = index(cell.first, cell.second);
        emit dataChanged(changed, changed);
    }
    return failure;
}

void SqlTableModel::keepMine(const SaveConflict& conflict) {
    const auto found = pending_.find({conflict.row, conflict.column});
    if (found != pending_.end()) {
        found->second.read = conflict.theirs;
    }
}

void SqlTableModel::takeTheirs(const SaveConflict& conflict) {
    pending_.erase({conflict.row, conflict.column});
    if (QList<QVariant>* values = pages_.cachedRow(conflict.row)) {
        (*values)[conflict.column] = conflict.theirs;
    }
    const QModelIndex changed = index(conflict.row, conflict.column);
    emit dataChanged(changed, changed);
}

void SqlTableModel::revertAll() {
    std::map<Cell, Pending> dropped;
    dropped.swap(pending_);
    for (const auto& entry : dropped) {
        const QModelIndex changed = index(entry.first.first, entry.first.second);
        emit dataChanged(changed, changed);
    }
}

int SqlTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_ >= 0 ? shownRows_ : pages_.rowCount();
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
    if (isIntegerType(type) && value.typeId() != QMetaType::Bool) {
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
    return shown(
        found != pending_.end() ? found->second.value : stored(index.row(), index.column()),
        index.column());
}

bool SqlTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (readOnly_ || !index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const QVariant written = typed(value, index.column());
    const Cell cell{index.row(), index.column()};
    const auto found = pending_.find(cell);
    Pending change;
    if (found != pending_.end()) {
        change = found->second;
    } else {
        const QList<QVariant>* row = pages_.row(cell.first);
        if (row == nullptr) {
            return false;
        }
        change.read = row->value(cell.second);
        change.key = pages_.keyOf(*row);
    }
    change.value = written;
    // Back to the value read, the cell is no longer a change.
    if (sameValue(shown(change.read, cell.second), shown(written, cell.second))) {
        pending_.erase(cell);
    } else {
        pending_[cell] = std::move(change);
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
