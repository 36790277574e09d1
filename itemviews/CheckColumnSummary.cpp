/*
 * Keeps per-column counts of ticked, clear and grey cells among the editable top-level cells of
 * the check-box columns. setModel connects to the model's signals and counts everything once.
 * After that, data changes and row insertions, removals and moves adjust the stored per-row states
 * and counts in place. Resets, layout changes, column changes and moves between parents fall back
 * to recount(). Each column whose counts may have changed is passed to the countsChanged callback.
 */
#include "itemviews/CheckColumnSummary_p.h"

#include <QAbstractItemModel>
#include <algorithm>

namespace checkgrid {

CheckColumnSummary::CheckColumnSummary(std::function<bool(int)> isCheckColumn,
                                       std::function<void(int)> countsChanged, QObject* parent)
    : QObject(parent),
      isCheckColumn_(std::move(isCheckColumn)),
      countsChanged_(std::move(countsChanged)) {}

CheckColumnSummary::~CheckColumnSummary() = default;

void CheckColumnSummary::setModel(QAbstractItemModel* model) {
    // The old model's connections go first, so a previous model can no longer change the counts.
    for (const QMetaObject::Connection& connection : std::as_const(connections_)) {
        disconnect(connection);
    }
    connections_.clear();
    model_ = model;
    if (model) {
        using Model = QAbstractItemModel;
        // A change the summary cannot follow row by row (a sort, a reset, a
        // change of columns) is counted again.
        auto recountAll = [this] { recount(); };
        connections_ = {
            connect(model, &Model::dataChanged, this, &CheckColumnSummary::onDataChanged),
            connect(model, &Model::rowsInserted, this, &CheckColumnSummary::onRowsInserted),
            connect(model, &Model::rowsRemoved, this, &CheckColumnSummary::onRowsRemoved),
            connect(model, &Model::rowsMoved, this, &CheckColumnSummary::onRowsMoved),
            connect(model, &Model::modelReset, this, recountAll),
            connect(model, &Model::layoutChanged, this, recountAll),
            connect(model, &Model::columnsInserted, this, recountAll),
            connect(model, &Model::columnsRemoved, this, recountAll),
            connect(model, &Model::columnsMoved, this, recountAll),
        };
    }
    // Runs with a null model too: the counts are cleared and each formerly counted column is told.
    recount();
}

void CheckColumnSummary::recount() {
    // Remembered so that a column that stops being counted is still reported, with its counts now
    // zero.
    std::vector<int> before;
    for (const auto& [column, counted] : columns_) {
        before.push_back(column);
    }
    columns_.clear();
    const int columns = model_ ? model_->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        if (isCheckColumn_(column)) {
            countColumn(column);
        }
    }
    for (const int column : before) {
        if (!isCounted(column)) {
            countsChanged_(column);
        }
    }
    // A column counted both before and after is reported once, from this loop.
    for (const auto& [column, counted] : columns_) {
        countsChanged_(column);
    }
}

CheckColumnSummary::Counts CheckColumnSummary::counts(int column) const {
    const auto found = columns_.find(column);
    if (found == columns_.end()) {
        return {};
    }
    const auto& counts = found->second.counts;
    // The NotCounted slot, which holds the read-only cells, is left out of the result.
    return {counts[Checked], counts[Unchecked], counts[Grey]};
}

std::vector<int> CheckColumnSummary::rowsNotIn(int column, Qt::CheckState state) const {
    std::vector<int> rows;
    const auto found = columns_.find(column);
    if (found == columns_.end()) {
        return rows;
    }
    const std::vector<Kept>& kept = found->second.rows;
    for (std::size_t row = 0; row < kept.size(); ++row) {
        // Kept's first three values equal Qt's Unchecked, PartiallyChecked and Checked, so the
        // cast compares directly. For example, Checked yields the clear and grey rows and skips
        // the read-only ones.
        if (kept[row] != NotCounted && kept[row] != Kept(state)) {
            rows.push_back(int(row));
        }
    }
    return rows;
}

CheckColumnSummary::Kept CheckColumnSummary::stateOf(const QModelIndex& cell) const {
    const Qt::ItemFlags flags = cell.flags();
    if (!flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled)) {
        return NotCounted;  // a read-only cell
    }
    return checkStateOf(cell);
}

CheckColumnSummary::Kept CheckColumnSummary::checkStateOf(const QModelIndex& cell) const {
    const QVariant state = cell.data(Qt::CheckStateRole);
    // A cell with no check state at all counts as read-only.
    if (!state.isValid()) {
        return NotCounted;
    }
    switch (state.toInt()) {
        case Qt::Checked:
            return Checked;
        case Qt::Unchecked:
            return Unchecked;
        default:
            // Any value other than ticked or clear counts as grey.
            return Grey;
    }
}

void CheckColumnSummary::countColumn(int column) {
    // Only called after the column's entry has been removed, so operator[] starts it with zero
    // counts.
    Column& counted = columns_[column];
    // rowCount() with no parent counts only top-level rows, matching the rows the handlers follow.
    const int rows = model_->rowCount();
    counted.rows.resize(std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        const Kept state = stateOf(model_->index(row, column));
        counted.rows[std::size_t(row)] = state;
        ++counted.counts[state];
    }
}

void CheckColumnSummary::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (topLeft.parent().isValid()) {
        return;  // a child row is not one of the rows counted
    }
    // The row count is asked only where it can matter: a toggle in the
    // middle of the column is no change of a whole column.
    const bool wholeColumn = topLeft.row() == 0 && bottomRight.row() == model_->rowCount() - 1;
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
        // A whole column's change may make it a check-box column or end one.
        if (wholeColumn && isCheckColumn_(column) != isCounted(column)) {
            columns_.erase(column);
            if (isCheckColumn_(column)) {
                countColumn(column);
            }
            countsChanged_(column);
            continue;
        }
        const auto found = columns_.find(column);
        if (found == columns_.end()) {
            continue;
        }
        Column& counted = found->second;
        bool changed = false;
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            // Relies on `rows` having one entry per model row, which the row handlers keep
            // aligned.
            Kept& kept = counted.rows[std::size_t(row)];
            // The changed cell itself when it is the only one (a toggle):
            // making its index again would cost as much as reading it.
            const QModelIndex cell = row == topLeft.row() && column == topLeft.column()
                                         ? topLeft
                                         : model_->index(row, column);
            // A cell that counted is asked only for its state: a change of
            // data leaves it editable.
            const Kept now = kept == NotCounted ? stateOf(cell) : checkStateOf(cell);
            if (now != kept) {
                // Moves one cell between slots. For example, clear to ticked lowers counts[0] and
                // raises counts[2].
                --counted.counts[kept];
                ++counted.counts[now];
                kept = now;
                changed = true;
            }
        }
        if (changed) {
            countsChanged_(column);
        }
    }
}

void CheckColumnSummary::onRowsInserted(const QModelIndex& parent, int first, int last) {
    if (parent.isValid()) {
        return;
    }
    for (auto& [column, counted] : columns_) {
        std::vector<Kept> added;
        // The signal comes after the insertion, so the new rows can be read from the model.
        added.reserve(std::size_t(last - first + 1));
        for (int row = first; row <= last; ++row) {
            added.push_back(stateOf(model_->index(row, column)));
            ++counted.counts[added.back()];
        }
        // Spliced in at `first` so that the vector stays aligned with the model's rows.
        counted.rows.insert(counted.rows.begin() + first, added.begin(), added.end());
        // Reported even when every added cell is read-only.
        countsChanged_(column);
    }
}

void CheckColumnSummary::onRowsRemoved(const QModelIndex& parent, int first, int last) {
    if (parent.isValid()) {
        return;
    }
    for (auto& [column, counted] : columns_) {
        // The removed rows are no longer in the model, so their last kept states are subtracted.
        const auto begin = counted.rows.begin() + first;
        const auto end = counted.rows.begin() + last + 1;
        for (auto kept = begin; kept != end; ++kept) {
            --counted.counts[*kept];
        }
        counted.rows.erase(begin, end);
        countsChanged_(column);
    }
}

void CheckColumnSummary::onRowsMoved(const QModelIndex& parent, int first, int last,
                                     const QModelIndex& destination, int before) {
    if (parent.isValid() || destination.isValid()) {
        // A move of child rows or into a child is counted again from scratch.
        recount();
        return;
    }
    for (auto& [column, counted] : columns_) {
        const auto begin = counted.rows.begin();
        // Rows a,b,c,d,e with d (3 to 3) moved before row 1 rotate to a,d,b,c,e; b (1 to 1) moved
        // before row 4 gives a,c,d,b,e. Counts do not change, so no column is reported.
        if (before < first) {
            std::rotate(begin + before, begin + first, begin + last + 1);
        } else {
            std::rotate(begin + first, begin + last + 1, begin + before);
        }
    }
}

}  // namespace checkgrid
