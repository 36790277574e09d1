#pragma once
// The rows of one database table as a Qt model, with the user's changes kept
// beside the values read until Save writes them. A change is held by the
// row's key and column, never by re-reading the table, so a Save that fails
// leaves every change pending exactly as it was.

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QSqlError>
#include <map>
#include <utility>
#include <vector>

#include "TableSchema.h"

// Why a Save wrote nothing.
struct SaveFailure {
    enum class Kind {
        None,      // saved
        Database,  // the database refused a statement or the commit: see error
        RowGone,   // the UPDATE of `row` changed no row: deleted by someone else
    };
    Kind kind = Kind::None;
    QSqlError error;
    int row = -1;

    explicit operator bool() const { return kind != Kind::None; }
};

class SqlTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    SqlTableModel(const QSqlDatabase& db, TableSchema schema, QObject* parent = nullptr);

    const TableSchema& schema() const { return schema_; }

    // Reads every row in key order, dropping pending changes. False, with
    // lastError(), when the database refuses.
    bool select();
    QSqlError lastError() const { return lastError_; }

    // A read-only model refuses every change.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

    bool hasPendingChanges() const { return !pending_.empty(); }
    bool isPending(const QModelIndex& index) const;

    // Writes every pending change in one transaction, each UPDATE naming its
    // row by the key it was read with and checked to change exactly one row.
    // On success the changes become the values read; on failure the
    // database keeps what it had and every change stays pending.
    SaveFailure submitAll();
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
    using Cell = std::pair<int, int>;  // row, column

    QVariant typed(const QVariant& value, int column) const;
    QVariant shown(const QVariant& value, int column) const;
    QString updateStatement(const QList<int>& columns) const;

    QSqlDatabase db_;
    TableSchema schema_;
    bool readOnly_ = false;
    QSqlError lastError_;
    std::vector<QList<QVariant>> rows_;  // the values as read
    std::map<Cell, QVariant> pending_;   // ordered by row, then column
};
