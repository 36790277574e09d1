/*
 * Keeps a batch of source-cell writes as one undo entry: undo restores each before value in
 * reverse order, redo writes the after values, and both then pass the whole list to the optional
 * written callback.
 */
#include "itemviews/CheckValuesCommand_p.h"

namespace checkgrid {

CheckValuesCommand::CheckValuesCommand(const QString& text, std::vector<Change> changes,
                                       std::function<void(const std::vector<Change>&)> written)
    : QUndoCommand(text), changes_(std::move(changes)), written_(std::move(written)) {}

void CheckValuesCommand::write(const QPersistentModelIndex& cell, const QVariant& value) {
    if (cell.isValid()) {
        // A persistent index yields a const model, hence the cast; the write goes to the edit role
        // and its result is not checked.
        const_cast<QAbstractItemModel*>(cell.model())->setData(cell, value, Qt::EditRole);
    }
}

void CheckValuesCommand::undo() {
    // When a cell appears twice, its earliest before value is written last and so wins.
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        write(change->cell, change->before);
    }
    done_ = false;
    if (written_) {
        written_(changes_);
    }
}

void CheckValuesCommand::redo() {
    // done_ starts true, so only a redo that follows an undo writes.
    if (done_) {
        return;  // written before the step was pushed
    }
    for (const Change& change : changes_) {
        write(change.cell, change.after);
    }
    done_ = true;
    if (written_) {
        written_(changes_);
    }
}

}  // namespace checkgrid
