#pragma once
// The states of the check-box columns of a view's model, counted over the
// rows the model shows: how many editable cells are ticked, clear and grey.
// Kept up to date from the model's signals, cell by cell: a toggle changes
// two counts and never rescans the column. Each row's last state is kept (a
// byte a row), so that a change is known without asking what was there.

#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QAbstractItemModel;
class QModelIndex;

namespace checkgrid {

class CheckColumnSummary : public QObject {
    Q_OBJECT

public:
    struct Counts {
        std::int64_t checked = 0;
        std::int64_t unchecked = 0;
        std::int64_t grey = 0;
        std::int64_t editable() const { return checked + unchecked + grey; }
        // What a header box shows: ticked when every editable cell is
        // ticked, clear when every one is clear (or none counts), else grey.
        Qt::CheckState summaryState() const {
            if (editable() > 0 && checked == editable()) {
                return Qt::Checked;
            }
            return unchecked == editable() ? Qt::Unchecked : Qt::PartiallyChecked;
        }
    };

    // `isCheckColumn` says which columns of the model to count; asked again
    // when the model's columns change or a whole column's data changes.
    // `countsChanged` is called with a column whose counts may have changed:
    // a plain call rather than a signal, since a toggle costs little more
    // than the call.
    CheckColumnSummary(std::function<bool(int)> isCheckColumn,
                       std::function<void(int)> countsChanged, QObject* parent = nullptr);
    ~CheckColumnSummary() override;

    // Counts the rows of `model` (top-level rows; null: none) and follows it.
    void setModel(QAbstractItemModel* model);
    // Counts every column again, for a caller that changed which columns count.
    void recount();

    bool isCounted(int column) const { return columns_.count(column) != 0; }
    // Zero counts for a column that is not counted.
    Counts counts(int column) const;
    // The rows of `column` whose editable cell shows another state than
    // `state`, as last counted: what a toggle of the whole column changes,
    // found without reading the model again.
    std::vector<int> rowsNotIn(int column, Qt::CheckState state) const;

private:
    // A row's state as kept: Qt's three states, or a cell that does not count.
    enum Kept : std::uint8_t { Unchecked = 0, Grey = 1, Checked = 2, NotCounted = 3 };
    struct Column {
        std::vector<Kept> rows;
        std::array<std::int64_t, 4> counts{};
    };

    Kept stateOf(const QModelIndex& cell) const;
    // The same for a cell known to be editable.
    Kept checkStateOf(const QModelIndex& cell) const;
    void countColumn(int column);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onRowsMoved(const QModelIndex& parent, int first, int last, const QModelIndex& destination,
                     int before);

    std::function<bool(int)> isCheckColumn_;
    std::function<void(int)> countsChanged_;
    QPointer<QAbstractItemModel> model_;
    QList<QMetaObject::Connection> connections_;
    std::map<int, Column> columns_;
};

}  // namespace checkgrid
