#pragma once
// One undo step of check-box writes: the source cells it changed, with the
// exact values they held before and after (an unmatched "maybe" comes back as
// "maybe", not as grey). The writes are done before the step is pushed, so
// its first redo does nothing.

#include <QPersistentModelIndex>
#include <QUndoCommand>
#include <QVariant>
#include <functional>
#include <vector>

namespace checkgrid {

class CheckValuesCommand : public QUndoCommand {
public:
    struct Change {
        QPersistentModelIndex cell;  // in the source model
        QVariant before;
        QVariant after;
    };

    // `written` (may be empty) is called after undo or redo wrote the cells.
    CheckValuesCommand(const QString& text, std::vector<Change> changes,
                       std::function<void(const std::vector<Change>&)> written = {});

    void undo() override;
    void redo() override;

private:
    // A cell whose row is gone is left out.
    static void write(const QPersistentModelIndex& cell, const QVariant& value);

    std::vector<Change> changes_;
    std::function<void(const std::vector<Change>&)> written_;
    bool done_ = true;
};

}  // namespace checkgrid
