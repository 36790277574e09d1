#pragma once
// Copy and paste of check-box cells as a spreadsheet does it: tab-separated
// columns, one line a row.
//
// A copy puts the stored values of the view's selected cells (the current
// cell when none is selected) on the clipboard: the source's own value of a
// check-box cell ("Y", "maybe", 1; nothing for null), the text of any other.
//
// A paste writes a block from the current cell (the top left of the
// selection when there is one) into check-box columns of the kit's proxy. A
// text of the ticked list writes the first ticked alternative, one of the
// clear list the first clear one, an empty text null ("true" and "false" in
// a Boolean column). A block with any other text, or that reaches a cell
// that is not an editable check-box cell, is refused whole: nothing is
// written and the message names the first bad cell. A paste is one undo step.

#include <QString>

class QAbstractItemView;

namespace checkgrid {

// The text a copy of the view's selection puts on the clipboard.
QString copiedCellsText(const QAbstractItemView& view);

// Pastes `text` into the view's model. Answers whether it was written; when
// not, `error` (when given) says why, naming the first bad cell.
bool pasteIntoCheckCells(const QAbstractItemView& view, const QString& text,
                         QString* error = nullptr);

}  // namespace checkgrid
