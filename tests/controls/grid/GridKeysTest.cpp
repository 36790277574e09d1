// Moving around the grid with the keyboard: records, columns, appending at
// the end, inserting, and keeping the focus inside the grid.

#include <QScrollBar>

#include "tests/controls/grid/GridFixture.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace gridtest {
namespace {

using Keys = GridFixture;

// The current cell, as assistive technology sees it.
std::pair<int, int> focusedCell(const GridFixture& fixture, QAccessibleTableInterface* table) {
    // Scans every visible cell for the focused state and returns the first one found, or -1, -1
    // when there is none; the table must not be null, since its cells are used unchecked.
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (table->cellAt(row, column)->state().focused) {
                return {row, column};
            }
        }
    }
    (void)fixture;
    return {-1, -1};
}

// Trace: Down appends an unposted record (count 1, box checked from the handler's 1). The second
// Down posts it and appends another (count 2). Up posts that one too (count 3) and lands on record
// 2.
TEST_F(Keys, DownOnTheLastRecordAppendsAndASecondDownPostsIt) {
    addRecord({0, "only", false, "bb"});
    key(Qt::Key_Down);
    EXPECT_EQ(set().state(), TDataSetState::dsInsert);
    EXPECT_EQ(set().recordCount(), 1);
    EXPECT_EQ(shownState(1, kAInt), "checked") << "the new record has AInt 1";
    key(Qt::Key_Down);
    EXPECT_EQ(set().state(), TDataSetState::dsInsert);
    EXPECT_EQ(set().recordCount(), 2);
    key(Qt::Key_Up);
    EXPECT_EQ(set().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(set().recordCount(), 3);
    EXPECT_EQ(set().recNo(), 2);
}

// End goes to the last column. Tab from there appends and goes to AInt of the new row, where Space
// turns the handler's 1 into 0.
TEST_F(Keys, TabInTheLastColumnOfTheLastRecordAppendsAndGoesToAInt) {
    addRecord({0, "only", false, "bb"});
    key(Qt::Key_End);
    ASSERT_EQ(focusedCell(*this, table()), std::make_pair(0, int(kStrShowCheck)));
    key(Qt::Key_Tab);
    EXPECT_EQ(set().state(), TDataSetState::dsInsert);
    EXPECT_EQ(focusedCell(*this, table()), std::make_pair(1, int(kAInt)));
    key(Qt::Key_Space);
    EXPECT_EQ(data.aInt->asInteger(), 0);
}

TEST_F(Keys, TabAndShiftTabWrapBetweenRecords) {
    addRecord({1, "first", true, "aa"});
    addRecord({1, "second", true, "aa"});
    set().first();
    // From AInt of record 1, the four Tabs pass AStr, ABoolean and StrShowCheck, and the fourth
    // wraps to AInt of record 2.
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(set().recNo(), 2);
    EXPECT_EQ(focusedCell(*this, table()), std::make_pair(1, int(kAInt)));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(set().recNo(), 1);
    EXPECT_EQ(focusedCell(*this, table()), std::make_pair(0, int(kStrShowCheck)));
    // Shift+Tab in the first column of the first record stays there.
    key(Qt::Key_Home);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(set().recNo(), 1);
    EXPECT_EQ(focusedCell(*this, table()), std::make_pair(0, int(kAInt)));
}

TEST_F(Keys, TabAndArrowsNeverMoveTheFocusOutOfTheGrid) {
    addRecord({1, "first", true, "aa"});
    addRecord({1, "second", true, "aa"});
    set().first();
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Tab, Qt::NoModifier},        {Qt::Key_Tab, Qt::ShiftModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},      {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier}};
    // Each of twelve rounds presses all seven keys, and after every single key the focus must be
    // on the grid or inside it.
    for (int round = 0; round < 12; ++round) {
        for (const auto& [k, modifiers] : keys) {
            key(k, modifiers);
            ASSERT_TRUE(focusInGrid()) << "after key " << k << " in round " << round;
        }
    }
    // From the open in-place editor too.
    key(Qt::Key_Home);
    // Typing on AStr opens its editor, which takes the focus from the grid widget. Tab, and
    // Shift+Tab after F2 reopens it, must still keep the focus inside.
    key(Qt::Key_Right);
    type(QStringLiteral("x"));
    ASSERT_NE(QApplication::focusWidget(), grid);
    key(Qt::Key_Tab);
    EXPECT_TRUE(focusInGrid());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_F2);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(focusInGrid());
}

// Ctrl+Tab and Ctrl+Shift+Tab are the keyboard's way out of the grid, from its
// cells and from its in-place editor, whose pending text is written as when
// the focus leaves by a click. The window here has one more tab stop.
struct LeavingKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // When set, the text is typed first, so the key is pressed in the open editor rather than on a
    // cell.
    bool fromEditor;
};

const LeavingKey kLeavingKeys[] = {
    {"Ctrl+Tab from a cell", Qt::Key_Tab, Qt::ControlModifier, false},
    {"Ctrl+Shift+Tab from a cell", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    {"Ctrl+Tab from the editor", Qt::Key_Tab, Qt::ControlModifier, true},
    {"Ctrl+Shift+Tab from the editor", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
     true},
};

class LeaveTheGrid : public Keys, public ::testing::WithParamInterface<LeavingKey> {};

TEST_P(LeaveTheGrid, CtrlTabAndCtrlShiftTabLeaveTheGridAndItsEditor) {
    const LeavingKey& c = GetParam();
    addRecord({1, "old", true, "aa"});
    // The focus and the current column are set directly, so every case starts on AStr of the one
    // record.
    grid->setFocus();
    grid->setCurrentColumn(kAStr);
    const QString text = QStringLiteral("new1");
    if (c.fromEditor) {
        type(text);
        ASSERT_TRUE(grid->editorShown());
    }
    // The focus lands on the other control, the editor is closed and the column stays AStr. From
    // the editor, the text is written and the record stays in edit, unposted.
    key(c.key, c.modifiers);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_FALSE(grid->editorShown());
    EXPECT_EQ(grid->currentColumn(), int(kAStr));
    if (c.fromEditor) {
        EXPECT_EQ(data.aStr->asString(), text.toStdString());
        EXPECT_EQ(set().state(), TDataSetState::dsEdit);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, LeaveTheGrid, ::testing::ValuesIn(kLeavingKeys),
                         testrows::NameByWhat{});

TEST_F(Keys, PagesHomeEndAndFirstLast) {
    for (int i = 1; i <= 40; ++i) {
        addRecord({i, "r" + std::to_string(i), true, "aa"});
    }
    key(Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(set().recNo(), 1);
    // The page size is the row count the accessible table reports; it must lie between 3 and 40,
    // so that a page down stays within the records.
    const int visibleRows = table()->rowCount();
    ASSERT_GT(visibleRows, 3);
    ASSERT_LT(visibleRows, 40);
    key(Qt::Key_PageDown);
    // PageDown moves by a whole page: with 10 rows shown, it goes from record 1 to record 11.
    EXPECT_EQ(set().recNo(), 1 + visibleRows);
    key(Qt::Key_PageUp);
    EXPECT_EQ(set().recNo(), 1);
    // Ctrl+End goes to record 40 without appending, unlike Down on the last record.
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(set().recNo(), 40);
    EXPECT_EQ(set().state(), TDataSetState::dsBrowse);
    key(Qt::Key_End);
    EXPECT_EQ(focusedCell(*this, table()).second, int(kStrShowCheck));
    key(Qt::Key_Left);
    EXPECT_EQ(focusedCell(*this, table()).second, int(kABoolean));
    key(Qt::Key_Home);
    EXPECT_EQ(focusedCell(*this, table()).second, int(kAInt));
    // Left in the first column stays there.
    key(Qt::Key_Left);
    EXPECT_EQ(focusedCell(*this, table()).second, int(kAInt));
    // The last row shown is the last record.
    EXPECT_EQ(table()->cellAt(table()->rowCount() - 1, kAStr)->text(QAccessible::Name),
              QStringLiteral("r40"));
}

TEST_F(Keys, TheScrollBarStandsForPositionNumbers) {
    for (int i = 1; i <= 50; ++i) {
        addRecord({i, "r" + std::to_string(i), true, "aa"});
    }
    set().first();
    QScrollBar* bar = nullptr;
    // Keeps the last vertical scroll bar among the grid's children.
    for (QScrollBar* candidate : grid->findChildren<QScrollBar*>()) {
        if (candidate->orientation() == Qt::Vertical) {
            bar = candidate;
        }
    }
    ASSERT_NE(bar, nullptr);
    // The bar's range is the record numbers, 1 to 50.
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 50);
    EXPECT_EQ(bar->value(), 1);
    bar->setSliderPosition(37);  // as a drag of the thumb does
    QApplication::processEvents();
    EXPECT_EQ(set().recNo(), 37);
    EXPECT_EQ(data.aStr->asString(), "r37");
    // Down moves to record 38, and the bar follows.
    key(Qt::Key_Down);
    EXPECT_EQ(bar->value(), 38);
}

TEST_F(Keys, InsertPutsANewRecordBeforeTheCurrentOne) {
    addRecord({0, "first", true, "aa"});
    addRecord({0, "second", true, "aa"});
    // After addRecord the current record is the second, so the insert goes before it.
    key(Qt::Key_Insert);
    EXPECT_EQ(set().state(), TDataSetState::dsInsert);
    set().post();
    // Once posted, the new record is record 2, with the handler's AInt of 1.
    EXPECT_EQ(set().recNo(), 2);
    EXPECT_EQ(data.aInt->asInteger(), 1);
    set().last();
    EXPECT_EQ(data.aStr->asString(), "second");
}

TEST_F(Keys, DownOnTheEmptySetAppends) {
    // On the empty set Down appends, and the new row's box is checked from the handler's 1.
    key(Qt::Key_Down);
    EXPECT_EQ(set().state(), TDataSetState::dsInsert);
    EXPECT_EQ(shownState(0, kAInt), "checked");
}

}  // namespace
}  // namespace gridtest
