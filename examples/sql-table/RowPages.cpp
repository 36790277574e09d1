/*
 * Serves a table's rows by index while holding at most kCachedPages pages of kPageRows rows each.
 * reset() or resetQuickly() sets the row count and empties the cache; row() refuses any index at
 * or past that count. row() finds an index's page, reads it through load() when it is absent, and
 * moves it to the front of uses_, whose back is the page load() drops when the cache is full.
 * Every select names the columns in schema order, so a row's values are indexed like
 * schema_.columns.
 */
#include "RowPages.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <limits>

#include "SqlNames.h"

RowPages::RowPages(const QSqlDatabase& db, const TableSchema& schema) : db_(db), schema_(schema) {
    QStringList columns;
    for (const TableColumn& column : schema_.columns) {
        columns.append(quotedName(column.name));
    }
    columns_ = columns.join(QStringLiteral(", "));
}

bool RowPages::reset() {
    pages_.clear();
    uses_.clear();
    countExact_ = true;
    rowCount_ = countRows();
    // A refused count leaves an empty table rather than -1, so the view shows no rows while
    // lastError() tells why.
    if (rowCount_ < 0) {
        rowCount_ = 0;
        return false;
    }
    return true;
}

int RowPages::countRows() {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(quotedName(schema_.table))) ||
        !query.next()) {
        lastError_ = query.lastError();
        return -1;
    }
    return query.value(0).toInt();
}

bool RowPages::resetQuickly() {
    // The quick path needs exactly one integer key; a composite or a text key gets the exact count
    // from reset().
    if (schema_.keyColumns.size() != 1 ||
        !isIntegerType(schema_.columns[schema_.keyColumns[0]].type)) {
        return reset();
    }
    // Each bound alone, as SQLite reads a lone min() or max() from the
    // index but scans the table for the two together.
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    const QString key = quotedName(schema_.columns[schema_.keyColumns[0]].name);
    const QString table = quotedName(schema_.table);
    if (!query.exec(QStringLiteral("SELECT (SELECT min(%1) FROM %2), (SELECT max(%1) FROM %2)")
                        .arg(key, table)) ||
        !query.next()) {
        lastError_ = query.lastError();
        rowCount_ = 0;
        return false;
    }
    bool lowRead = false;
    bool highRead = false;
    const qint64 low = query.value(0).toLongLong(&lowRead);
    const qint64 high = query.value(1).toLongLong(&highRead);
    // A span that does not fit the view's row numbers is counted instead.
    const bool spanned = lowRead && highRead && high >= low &&
                         high - low < std::numeric_limits<int>::max() &&
                         high - low + 1 > kCountedAtOnce;
    // Keys 1 to 250000, for example, span 250000, which is above kCountedAtOnce, so rowCount_
    // becomes 250000 without a count. Keys 5 to 900, or an empty table whose min and max are null
    // and so unread, fall back to reset().
    if (!spanned) {
        return reset();
    }
    pages_.clear();
    uses_.clear();
    rowCount_ = int(high - low + 1);
    // isCountExact() now tells the caller that countRows() should follow. Rows past the true count
    // come back from row() as nullptr.
    countExact_ = false;
    return true;
}

QList<QVariant> RowPages::keyOf(const QList<QVariant>& row) const {
    QList<QVariant> key;
    for (int column : schema_.keyColumns) {
        key.append(row[column]);
    }
    return key;
}

// "key > ?" for one column, "(a, b) > (?, ?)" for more: both databases
// compare rows of values in order.
QString RowPages::keyComparison(const char* op) const {
    QStringList names;
    QStringList marks;
    for (int column : schema_.keyColumns) {
        names.append(quotedName(schema_.columns[column].name));
        marks.append(QStringLiteral("?"));
    }
    if (names.size() == 1) {
        return QStringLiteral("%1 %2 ?").arg(names[0], QLatin1String(op));
    }
    return QStringLiteral("(%1) %2 (%3)")
        .arg(names.join(QStringLiteral(", ")), QLatin1String(op), marks.join(QStringLiteral(", ")));
}

QString RowPages::keyOrder(bool descending) const {
    QStringList order;
    for (int column : schema_.keyColumns) {
        order.append(quotedName(schema_.columns[column].name) +
                     (descending ? QStringLiteral(" DESC") : QString()));
    }
    return order.join(QStringLiteral(", "));
}

QString RowPages::selectStatement(const QString& where, bool descending) const {
    QString statement =
        QStringLiteral("SELECT %1 FROM %2").arg(columns_, quotedName(schema_.table));
    if (!where.isEmpty()) {
        statement += QStringLiteral(" WHERE ") + where;
    }
    // A table without a key gets no ORDER BY, and load() then reads it only by place.
    if (!schema_.keyColumns.isEmpty()) {
        statement += QStringLiteral(" ORDER BY ") + keyOrder(descending);
    }
    return statement + QStringLiteral(" LIMIT ?");
}

bool RowPages::load(int page) {
    // With 1000 rows, for example, page 3 starts at row 768, wants min(256, 232) = 232 rows, and
    // is the last page, since (1000 - 1) / 256 = 3.
    const int first = page * kPageRows;
    const int wanted = std::min(kPageRows, rowCount_ - first);
    const int lastPage = (rowCount_ - 1) / kPageRows;
    const bool keyed = !schema_.keyColumns.isEmpty();
    const auto before = pages_.find(page - 1);
    const auto after = pages_.find(page + 1);
    QList<QVariant> boundKey;
    QString statement;
    bool descending = false;
    bool byPlace = false;
    // The page before must be full, since only then is its last key the one just before this
    // page's first row. The page after needs only a first key.
    if (keyed && before != pages_.end() && int(before->second.rows.size()) == kPageRows) {
        statement = selectStatement(keyComparison(">"), false);
        boundKey = keyOf(before->second.rows.back());
    } else if (keyed && after != pages_.end() && !after->second.rows.empty()) {
        descending = true;
        statement = selectStatement(keyComparison("<"), true);
        boundKey = keyOf(after->second.rows.front());
    } else if (keyed && page == lastPage) {
        descending = true;
        statement = selectStatement(QString(), true);
    } else {
        byPlace = true;
        statement = selectStatement(QString(), false) + QStringLiteral(" OFFSET ?");
    }
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(statement);
    for (const QVariant& value : boundKey) {
        query.addBindValue(value);
    }
    // Bind order follows the statement: key values first, then LIMIT, then OFFSET.
    query.addBindValue(wanted);
    if (byPlace) {
        query.addBindValue(first);
    }
    if (!query.exec()) {
        lastError_ = query.lastError();
        return false;
    }
    std::vector<QList<QVariant>> rows;
    rows.reserve(std::size_t(wanted));
    const int count = int(schema_.columns.size());
    while (query.next()) {
        QList<QVariant> values;
        values.reserve(count);
        for (int c = 0; c < count; ++c) {
            values.append(query.value(c));
        }
        rows.push_back(std::move(values));
    }
    if (descending) {
        std::reverse(rows.begin(), rows.end());
    }
    // The least recently used page, at the back of uses_, is dropped before the new one is added,
    // so the cache holds at most kCachedPages pages.
    if (pages_.size() >= kCachedPages) {
        pages_.erase(uses_.back());
        uses_.pop_back();
    }
    uses_.push_front(page);
    pages_[page] = Page{std::move(rows), uses_.begin()};
    return true;
}

const QList<QVariant>* RowPages::row(int row) {
    if (row < 0 || row >= rowCount_) {
        return nullptr;
    }
    const int page = row / kPageRows;
    auto found = pages_.find(page);
    if (found == pages_.end()) {
        if (!load(page)) {
            return nullptr;
        }
        found = pages_.find(page);
    } else if (found->second.use != uses_.begin()) {
        uses_.splice(uses_.begin(), uses_, found->second.use);
    }
    const std::size_t offset = std::size_t(row % kPageRows);
    // Row 600, for example, is offset 88 of page 2. A page read short, as when rows were deleted
    // or the count was a key span, gives nullptr here.
    return offset < found->second.rows.size() ? &found->second.rows[offset] : nullptr;
}

QList<QVariant>* RowPages::cachedRow(int row) {
    // Never reads from the database: a row whose page was dropped gets nullptr.
    const auto found = pages_.find(row / kPageRows);
    const std::size_t offset = std::size_t(row % kPageRows);
    if (found == pages_.end() || offset >= found->second.rows.size()) {
        return nullptr;
    }
    return &found->second.rows[offset];
}

int RowPages::placeOf(const QList<QVariant>& key) {
    if (schema_.keyColumns.isEmpty()) {
        return -1;
    }
    QSqlQuery query(db_);
    // The first count is the row's place, and the second tells whether the row exists. For keys
    // 10, 20 and 30, key 20 answers 1 and 1, so 1; for key 25 the second count is 0, so -1.
    query.prepare(QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE %2), "
                                 "(SELECT count(*) FROM %1 WHERE %3)")
                      .arg(quotedName(schema_.table), keyComparison("<"), keyComparison("=")));
    // Each subquery has its own placeholders, so the key is bound once for each subquery, in
    // order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QVariant& value : key) {
            query.addBindValue(value);
        }
    }
    if (!query.exec() || !query.next() || query.value(1).toInt() == 0) {
        return -1;
    }
    return query.value(0).toInt();
}
