#pragma once
// The rows of a table in key order, read a page at a time and kept in a
// cache of a fixed number of pages: a table of any length costs the memory of
// what is shown and that cache, not of the rows already passed. A page next
// to a cached one is read by key (the rows after its last key, or before its
// first), the last page from the end, and any other by its place.

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>
#include <list>
#include <map>
#include <vector>

#include "TableSchema.h"

class RowPages {
public:
    static constexpr int kPageRows = 256;
    static constexpr std::size_t kCachedPages = 64;

    RowPages(const QSqlDatabase& db, const TableSchema& schema);

    // Above this many rows by the span of their keys, resetQuickly() leaves
    // the exact count for later: it costs a pass over the whole table.
    static constexpr qint64 kCountedAtOnce = 100000;

    // Counts the rows again and drops every cached page. False, with
    // lastError(), when the database refuses.
    bool reset();
    // As reset(), but a table keyed by one integer column whose keys span
    // more than kCountedAtOnce is taken to have one row for each key in that
    // span: its smallest and largest keys come from the key's index at once,
    // where counting reads every row. The span is never less than the count;
    // countRows() tells the true count for the caller to correct it.
    bool resetQuickly();
    bool isCountExact() const { return countExact_; }
    // The span was the count: nothing to correct.
    void confirmCount() { countExact_ = true; }
    // The exact number of rows now, without touching the cache; -1, with
    // lastError(), when the database refuses.
    int countRows();
    int rowCount() const { return rowCount_; }
    QSqlError lastError() const { return lastError_; }

    // The row at `row`, its page read when it is not cached; nullptr when
    // the read fails or the table has fewer rows now. Valid until the next
    // call that reads a page.
    const QList<QVariant>* row(int row);
    // The row at `row` when its page is cached, to be updated in place.
    QList<QVariant>* cachedRow(int row);
    std::size_t cachedPages() const { return pages_.size(); }

    // The place of the row whose key is `key` in key order; -1 when no row
    // has that key now.
    int placeOf(const QList<QVariant>& key);
    QList<QVariant> keyOf(const QList<QVariant>& row) const;

private:
    struct Page {
        std::vector<QList<QVariant>> rows;
        std::list<int>::iterator use;  // its place in uses_
    };

    bool load(int page);
    QString selectStatement(const QString& where, bool descending) const;
    QString keyComparison(const char* op) const;
    QString keyOrder(bool descending) const;

    QSqlDatabase db_;
    const TableSchema& schema_;
    QString columns_;
    int rowCount_ = 0;
    bool countExact_ = true;
    QSqlError lastError_;
    std::map<int, Page> pages_;
    std::list<int> uses_;  // cached pages, the most recently used first
};
