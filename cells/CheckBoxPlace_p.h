#pragma once
// Where a check box sits in a cell: the grid's cells and those of Qt's own
// views place their boxes by the same rule, so that a box is at the same
// place in either.

#include <QRect>
#include <QSize>

namespace checkgrid {

// The square in which a check box is drawn inside `cell`: centred by
// cell.left + w div 2 - W div 2 (the whole cell when it is narrower than the
// box), the same vertically, then the longer side shortened to the shorter
// one, half the difference (rounded down) at its start and the rest at its end.
QRect checkBoxRect(const QRect& cell, QSize box);

}  // namespace checkgrid
