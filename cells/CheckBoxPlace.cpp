/*
 * Places a check box in a cell by centring it on each axis on its own, using the whole cell on an
 * axis where the cell is smaller than the box, and then making the result square by trimming the
 * longer side.
 */
#include "cells/CheckBoxPlace_p.h"

namespace checkgrid {

QRect checkBoxRect(const QRect& cell, QSize box) {
    // One axis of the rule, on [start, start + length) with the box size `size`.
    auto place = [](int start, int length, int size, int& from, int& to) {
        if (length < size) {
            from = start;
            to = start + length;
        } else {
            from = start + length / 2 - size / 2;
            to = from + size;
        }
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    place(cell.left(), cell.width(), box.width(), left, right);
    place(cell.top(), cell.height(), box.height(), top, bottom);
    // Example: cell (0,0) 10×30 and box 13×13 give x 0..10, since 10 < 13, and y 9..22. The height
    // 13 exceeds the width 10 by 3, so top moves down 1 and bottom up 2, giving a 10×10 square at
    // (0,10).
    const int width = right - left;
    const int height = bottom - top;
    if (width > height) {
        const int excess = width - height;
        left += excess / 2;
        right -= excess - excess / 2;
    } else if (height > width) {
        const int excess = height - width;
        top += excess / 2;
        bottom -= excess - excess / 2;
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace checkgrid
