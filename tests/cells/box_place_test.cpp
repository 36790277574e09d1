// Where a check box sits in a cell, the grid's and the item views' alike: the
// rule's integer halves, cells narrower or shorter than the box, and boxes
// that are not square.

#include <gtest/gtest.h>

#include "cells/CheckBoxPlace_p.h"

using namespace checkgrid;

namespace {

struct BoxPlaceCase {
    const char* what;
    QRect cell;
    QSize box;
    QRect placed;
};

class BoxPlaceTest : public testing::TestWithParam<BoxPlaceCase> {};

TEST_P(BoxPlaceTest, PlacesTheBoxByTheRule) {
    const BoxPlaceCase& c = GetParam();
    EXPECT_EQ(checkBoxRect(c.cell, c.box), c.placed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, BoxPlaceTest,
    testing::Values(
        // left + w div 2 - W div 2: an odd box in an even cell sits one pixel
        // nearer the end than the start.
        BoxPlaceCase{"even cell at the origin", {0, 0, 20, 20}, {13, 13}, {4, 4, 13, 13}},
        BoxPlaceCase{
            "wide cell away from the origin", {10, 30, 64, 17}, {13, 13}, {36, 32, 13, 13}},
        BoxPlaceCase{"odd cell", {0, 0, 21, 19}, {13, 13}, {4, 3, 13, 13}},
        // Narrower than the box: the whole width, and the height shortened to
        // it, half the difference above and the rest below.
        BoxPlaceCase{"narrow cell", {0, 0, 9, 20}, {13, 13}, {0, 6, 9, 9}},
        BoxPlaceCase{"short cell, odd difference", {5, 5, 40, 8}, {13, 13}, {21, 5, 8, 8}},
        BoxPlaceCase{"cell smaller than the box", {2, 3, 10, 7}, {13, 13}, {3, 3, 7, 7}},
        BoxPlaceCase{"empty cell", {0, 0, 0, 10}, {13, 13}, {0, 5, 0, 0}},
        // A box that is not square is drawn square, on its shorter side.
        BoxPlaceCase{"box wider than high", {0, 0, 30, 30}, {14, 12}, {9, 9, 12, 12}},
        BoxPlaceCase{"box higher than wide", {0, 0, 30, 30}, {13, 16}, {9, 8, 13, 13}}));

}  // namespace
