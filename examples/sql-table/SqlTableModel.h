#pragma once
// The rows of one database table as a Qt model, with the user's changes kept
// beside the values read until Save writes them. The rows are read a page at
// a time by key (RowPages), so the view reaches the last row of any table
// with bounded memory. A change is held with its row's key and the value it
// was read with, never by re-reading the table, so a Save that fails leaves
// every change pending exactly as it was.

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "RowPages.h"
#include "TableSchema.h"

// A cell someone else changed after this program read it, while the user
// changed it too.
struct SaveConflict {
    int row;
    int column;
    QVariant mine;
    QVariant theirs;
};

// Why a Save wrote nothing.
struct SaveFailure {
    enum class Kind {
        None,       // saved
        Database,   // the database refused a statement or the commit: see error
        RowGone,    // the row `row` is no longer there: deleted by someone else
        Conflicts,  // someone else changed cells the user changed: see conflicts
    };
    Kind kind = Kind::None;
    QSqlError error;
    int row = -1;
    QList<SaveConflict> conflicts;

    explicit operator bool() const { return kind != Kind::None; }
};

class SqlTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    SqlTableModel(const QSqlDatabase& db, TableSchema schema, QObject* parent = nullptr);

    const TableSchema& schema() const { return schema_; }

    // Starts reading the rows again, dropping pending changes. False, with
    // lastError(), when the database refuses. A long table keyed by one
    // integer column is counted by its keys' span at first and exactly once
    // the event loop is idle again, so that its first page shows at once;
    // until then its model holds that first page's rows alone, as a view
    // lays out every row it is given before it paints any.
    bool select();
    // Whether rowCount() is the table's exact count yet.
    bool isCountExact() const { return shownRows_ < 0 && pages_.isCountExact(); }
    // The rows the table is taken to have, the ones waiting for the program
    // to be idle included.
    int expectedRowCount() const { return pages_.rowCount(); }
    // Reads the rows again for changes other people committed, keeping the
    // pending changes; a cell the user changed keeps the value it was read
    // with, so that a change made meanwhile still shows as a conflict. The
    // changes of rows someone else deleted cannot stay: their number goes to
    // `dropped`, for the user to be told.
    bool refresh(int* dropped = nullptr);
    QSqlError lastError() const { return lastError_; }

    // A read-only model refuses every change.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

    bool hasPendingChanges() const { return !pending_.empty(); }
    bool isPending(const QModelIndex& index) const;
    // How many pages of rows are held: bounded, however far the view went.
    std::size_t cachedPages() const { return pages_.cachedPages(); }

    using Cell = std::pair<int, int>;  // row, column

    // Writes every pending change but those of `leavePending` in one
    // transaction. Each UPDATE names its row by the key and by the values
    // it was read with in the columns it changes, and must change exactly one
    // row: a value someone else changed since is never overwritten, but
    // reported as a conflict. On success the written changes become the
    // values read; on failure the database keeps what it had and every
    // change stays pending.
    SaveFailure submitAll(const std::set<Cell>& leavePending = {});
    // Settles a conflict. Keeping mine takes their value as the one read, so
    // that the next Save writes over it knowingly; taking theirs drops the
    // change and shows their value.
    void keepMine(const SaveConflict& conflict);
    void takeTheirs(const SaveConflict& conflict);
    // Drops every pending change.
    void revertAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // Shows the rows of a table opened by its keys' span past its first
    // page, counts them, and corrects the rows shown where the two differ.
    void correctRowCount();
    QVariant typed(const QVariant& value, int column) const;
    QVariant shown(const QVariant& value, int column) const;
    QString updateStatement(const QList<int>& columns) const;
    QString keyCondition() const;
    QVariant stored(int row, int column) const;
    bool readCurrent(const QList<QVariant>& key, const QList<int>& columns, QList<QVariant>* values,
                     QSqlError* error) const;

    // A change not yet saved, with what names its row and what it replaces.
    struct Pending {
        QVariant value;
        QVariant read;
        QList<QVariant> key;
    };

    QSqlDatabase db_;
    TableSchema schema_;
    QString notDistinct_;  // the database's null-safe equality
    bool readOnly_ = false;
    QSqlError lastError_;
    mutable RowPages pages_;           // the values as read
    int shownRows_ = -1;               // the rows shown before the rest; -1: all
    std::map<Cell, Pending> pending_;  // ordered by row, then column
};
