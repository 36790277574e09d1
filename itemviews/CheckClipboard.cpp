/*
 * Copies a view's selected cells as tab-separated text and pastes such text into check-box cells.
 * A copy lays the selection out as one rectangular block, rows split by newlines and cells by
 * tabs. A check-box column of the kit's proxy gives its stored source value rather than the state
 * number the proxy displays. A paste starts at the first selected cell (or the current one) and
 * checks every field before it writes any. It then writes them all as one undo step through the
 * proxy and tells assistive technology of the current cell when the paste changed it.
 */
#include "checkgrid/itemviews/CheckClipboard.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <algorithm>
#include <climits>
#include <vector>

#include "checkgrid/itemviews/CheckColumnsProxyModel.h"
#include "itemviews/ItemViewAccessible_p.h"
#include "itemviews/UndoStepScope_p.h"

namespace checkgrid {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("checkgrid", text);
}

// The value a copy gives for a cell of the view's model.
QString copiedValue(const CheckColumnsProxyModel* kit, const QModelIndex& cell) {
    // mapFromAbove walks down the proxies above the kit. It gives an invalid index when there is
    // no kit or the cell does not come from it.
    const QModelIndex below = kit ? kit->mapFromAbove(cell) : QModelIndex();
    if (below.isValid() && kit->isCheckColumn(below.column())) {
        // The proxy's own display role is the state number, so the value is read from the source
        // beneath it; a null value copies as empty text.
        const QVariant stored = kit->mapToSource(below).data(Qt::EditRole);
        return stored.isNull() ? QString() : stored.toString();
    }
    return cell.data(Qt::DisplayRole).toString();
}

// The state a pasted text stands for in the check-box column of `cell`, or
// nullopt when it stands for none.
std::optional<Qt::CheckState> pastedState(const CheckColumnsProxyModel& kit,
                                          const QModelIndex& cell, const QString& text) {
    // An empty field is the only way to paste grey: a text whose state comes out grey is refused
    // below.
    if (text.isEmpty()) {
        return Qt::PartiallyChecked;  // null
    }
    const QString trimmed = text.trimmed();
    QVariant value = text;
    // Only a Boolean column turns a trimmed "true" or "false" (any case) into a Boolean. A column
    // with value lists matches the text as it was pasted, untrimmed.
    if (!kit.hasValueLists(cell.column())) {
        if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            value = true;
        } else if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            value = false;
        }
    }
    // A column that is not a check column also comes back grey, and so is refused.
    const Qt::CheckState state = kit.checkStateOfValue(cell.column(), value);
    if (state == Qt::PartiallyChecked) {
        return std::nullopt;
    }
    return state;
}

}  // namespace

QString copiedCellsText(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model) {
        return {};
    }
    QModelIndexList cells =
        view.selectionModel() ? view.selectionModel()->selectedIndexes() : QModelIndexList();
    // With nothing selected, the current cell alone is copied.
    if (cells.isEmpty() && view.currentIndex().isValid()) {
        cells.append(view.currentIndex());
    }
    if (cells.isEmpty()) {
        return {};
    }
    // The block that holds every selected cell; a cell inside it that is not
    // selected is copied empty.
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    // Bounding box of the selection. For example, cells (1,2) and (3,4) give rows 1 to 3 and
    // columns 2 to 4, so the block is 3 by 3.
    for (const QModelIndex& cell : std::as_const(cells)) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    const int width = right - left + 1;
    // Row-major block of empty strings; with the cells above, (3,4) lands in slot (3-1)*3 + (4-2)
    // = 8.
    std::vector<QString> block(std::size_t(bottom - top + 1) * std::size_t(width));
    // The kit may be absent, in which case every cell copies its display text.
    const CheckColumnsProxyModel* kit = CheckColumnsProxyModel::beneath(model);
    for (const QModelIndex& cell : std::as_const(cells)) {
        block[std::size_t(cell.row() - top) * std::size_t(width) +
              std::size_t(cell.column() - left)] = copiedValue(kit, cell);
    }
    QString text;
    // Every row, the last one included, ends with a newline; a paste drops one trailing newline,
    // so the copied text pastes back as the same block.
    for (int row = 0; row <= bottom - top; ++row) {
        for (int column = 0; column < width; ++column) {
            if (column > 0) {
                text += u'\t';
            }
            text += block[std::size_t(row) * std::size_t(width) + std::size_t(column)];
        }
        text += u'\n';
    }
    return text;
}

bool pasteIntoCheckCells(const QAbstractItemView& view, const QString& text, QString* error) {
    // Stores the message when the caller asked for one and gives false, so each refusal is a
    // single return.
    auto refuse = [error](const QString& message) {
        if (error) {
            *error = message;
        }
        return false;
    };
    QAbstractItemModel* model = view.model();
    CheckColumnsProxyModel* kit = CheckColumnsProxyModel::beneath(model);
    QModelIndex start = view.currentIndex();
    if (view.selectionModel() && view.selectionModel()->hasSelection()) {
        const QModelIndexList selected = view.selectionModel()->selectedIndexes();
        // The smallest (row, column) pair, not the block's top-left corner. For example, selected
        // cells (1,5) and (2,0) start the paste at (1,5).
        start = *std::min_element(
            selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
                return std::pair(a.row(), a.column()) < std::pair(b.row(), b.column());
            });
    }
    if (!kit || !start.isValid()) {
        return refuse(tr("There is no cell to paste into."));
    }
    QString body = text;
    // An empty text still splits into one empty field, which pastes null into the start cell.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (body.endsWith(u'\n')) {
        body.chop(1);
    }
    const QStringList lines = body.split(u'\n');

    // Every cell is read first; nothing is written unless all of them fit.
    struct Write {
        QPersistentModelIndex cell;
        Qt::CheckState state;
    };
    std::vector<Write> writes;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QStringList texts = lines[line].split(u'\t');
        for (qsizetype field = 0; field < texts.size(); ++field) {
            const int row = start.row() + int(line);
            const int column = start.column() + int(field);
            const QModelIndex cell = model->index(row, column, start.parent());
            // Names the cell for messages by its 1-based row and its header. A cell past the table
            // has no header, so its 1-based column number is used.
            const QString place =
                tr("Row %1, column %2")
                    .arg(row + 1)
                    .arg(cell.isValid() ? model->headerData(column, Qt::Horizontal).toString()
                                        : QString::number(column + 1));
            if (!cell.isValid()) {
                return refuse(tr("%1: the pasted block reaches past the table.").arg(place));
            }
            const QModelIndex below = kit->mapFromAbove(cell);
            const Qt::ItemFlags flags = cell.flags();
            // Each cell must be a check-box column of the kit that the user may change; one that
            // is not refuses the whole paste.
            if (!below.isValid() || !kit->isCheckColumn(below.column()) ||
                !flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled)) {
                return refuse(tr("%1: not a check box that can be changed.").arg(place));
            }
            const std::optional<Qt::CheckState> state = pastedState(*kit, below, texts[field]);
            if (!state) {
                return refuse(tr("%1: \"%2\" is neither a ticked nor a clear value.")
                                  .arg(place, texts[field]));
            }
            // The write targets the kit's own index of the cell, the level at which the kit's
            // setData maps values.
            writes.push_back({QPersistentModelIndex(below), *state});
        }
    }
    bool written = false;
    {
        // Every write lands in the same undo step, named by the count. The scope closes before the
        // announcement below.
        const UndoStepScope step(
            kit, writes.size() == 1 ? tr("Paste 1 cell") : tr("Paste %1 cells").arg(writes.size()));
        for (const Write& write : writes) {
            // The call comes before `|| written`, so that every write is tried even after an
            // earlier one succeeded.
            written = kit->setData(write.cell, write.state, Qt::CheckStateRole) || written;
        }
    }
    // The current cell is the one a screen reader follows: when the paste
    // wrote it, its new state is told, as after a toggle of the cell.
    const QModelIndex current = view.currentIndex();
    if (written && current.isValid()) {
        // Compared at the kit's level, since the writes hold kit indexes.
        const QModelIndex below = kit->mapFromAbove(current);
        if (std::any_of(writes.begin(), writes.end(),
                        [&below](const Write& write) { return write.cell == below; })) {
            announceCheckCellChanged(view, current);
        }
    }
    // A paste where at least one cell took counts as done; only when none took is it refused.
    return written || refuse(tr("The pasted values were not taken."));
}

}  // namespace checkgrid
