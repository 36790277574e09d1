#pragma once
// A small editable table whose columns can be inserted, removed, moved,
// reordered by a layout change and reordered by a reset, each with the
// signals a well-behaved model sends: the source that check-box columns must
// follow.

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <vector>

class ColumnTableModel : public QAbstractTableModel {
public:
    struct Column {
        QString name;
        QVariantList values;
    };

    explicit ColumnTableModel(std::vector<Column> columns) : columns_(std::move(columns)) {}

    // Without names, the header gives nothing (as a model of unnamed values).
    void setNamed(bool named) { named_ = named; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || columns_.empty() ? 0 : int(columns_.front().values.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            return {};
        }
        return columns_[std::size_t(index.column())].values[index.row()];
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) {
            return false;
        }
        columns_[std::size_t(index.column())].values[index.row()] = value;
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (!named_ || orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        return columns_[std::size_t(section)].name;
    }

    // The value in the named column.
    QVariant value(int row, const QString& name) const {
        for (const Column& column : columns_) {
            if (column.name == name) {
                return column.values[row];
            }
        }
        return {};
    }

    void insertColumnAt(int at, Column column) {
        beginInsertColumns({}, at, at);
        columns_.insert(columns_.begin() + at, std::move(column));
        endInsertColumns();
    }
    void removeColumnAt(int at) {
        beginRemoveColumns({}, at, at);
        columns_.erase(columns_.begin() + at);
        endRemoveColumns();
    }
    // Moves column `from` to stand before column `before` (numbered as before the move).
    void moveColumnTo(int from, int before) {
        beginMoveColumns({}, from, from, {}, before);
        Column moved = std::move(columns_[std::size_t(from)]);
        columns_.erase(columns_.begin() + from);
        columns_.insert(columns_.begin() + (before > from ? before - 1 : before), std::move(moved));
        endMoveColumns();
    }
    // Reverses the columns through a layout change that updates persistent indexes.
    void reverseByLayoutChange() {
        emit layoutAboutToBeChanged();
        const int last = columnCount() - 1;
        QModelIndexList from, to;
        for (const QModelIndex& index : persistentIndexList()) {
            from.append(index);
            to.append(createIndex(index.row(), last - index.column()));
        }
        std::reverse(columns_.begin(), columns_.end());
        changePersistentIndexList(from, to);
        emit layoutChanged();
    }
    // Reverses the columns through a reset.
    void reverseByReset() {
        beginResetModel();
        std::reverse(columns_.begin(), columns_.end());
        endResetModel();
    }

private:
    std::vector<Column> columns_;
    bool named_ = true;
};
