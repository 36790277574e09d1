// Toggling check-box cells with the mouse and Space, clearing them with
// Delete, deleting records with Ctrl+Delete, and Esc after a toggle.

#include <functional>

#include "tests/controls/grid/GridFixture.h"

using namespace checkgrid;

namespace gridtest {
namespace {

using Toggle = GridFixture;

// bySpace picks Space on the current cell instead of a click; name only names the instance.
struct TriggerCase {
    const char* name;
    bool bySpace;
};

class TypicalEvent : public GridFixture, public testing::WithParamInterface<TriggerCase> {};

// The road of one typical event: the blank row of the empty set, AInt
// toggled by a click or by Space: the edit request inserts, the after-insert
// handler writes 1, the toggle turns that into 0.
TEST_P(TypicalEvent, FromTheBlankRowInsertsAndWritesZero) {
    // Precondition: an empty set, whose blank row shows no box in AInt.
    ASSERT_EQ(set().recordCount(), 0);
    ASSERT_EQ(shownState(0, kAInt), "no box");
    if (GetParam().bySpace) {
        key(Qt::Key_Space);
    } else {
        click(0, kAInt);
    }
    EXPECT_EQ(set().state(), TDataSetState::dsInsert);
    // The record count stays 0 because the inserted record is not posted yet.
    EXPECT_EQ(set().recordCount(), 0);
    EXPECT_FALSE(data.aInt->isNull());
    EXPECT_EQ(data.aInt->asInteger(), 0);
    // Only AInt is written; the other three fields stay null and so show grey.
    EXPECT_TRUE(data.aStr->isNull());
    EXPECT_TRUE(data.aBoolean->isNull());
    EXPECT_TRUE(data.strShowCheck->isNull());
    EXPECT_EQ(shownState(0, kAInt), "clear");
    EXPECT_EQ(shownState(0, kABoolean), "grey");
    EXPECT_EQ(shownState(0, kStrShowCheck), "grey");
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(ClickOrSpace, TypicalEvent,
                         testing::Values(TriggerCase{"Click", false}, TriggerCase{"Space", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first click inserts, leaving AInt 0; from null, StrShowCheck cycles aa, bb, aa and ABoolean
// cycles true, false, true, and the new record stays in Insert throughout.
TEST_F(Toggle, SingleClicksCycleThroughTheKeyValues) {
    click(0, kAInt);  // inserts the record
    std::vector<std::string> strShowCheck;
    std::vector<bool> aBoolean;
    for (int i = 0; i < 3; ++i) {
        click(0, kStrShowCheck);
        strShowCheck.push_back(data.strShowCheck->asString());
    }
    for (int i = 0; i < 3; ++i) {
        click(0, kABoolean);
        aBoolean.push_back(data.aBoolean->asBoolean());
    }
    EXPECT_EQ(strShowCheck, (std::vector<std::string>{"aa", "bb", "aa"}));
    EXPECT_EQ(aBoolean, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(set().state(), TDataSetState::dsInsert);
}

// Clicks at the cell's top-left and bottom-right corners, not on the box, still toggle: aa to bb
// to aa, leaving the record in Edit; a third click just inside the corner gives bb.
TEST_F(Toggle, AClickAnywhereInTheCellToggles) {
    addRecord({1, "x", true, "aa"});
    const QRect cell = grid->cellRect(0, kStrShowCheck);
    for (QPoint corner : {cell.topLeft(), cell.bottomRight()}) {
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, corner);
    }
    // Two toggles: back where it started, but the record is in Edit.
    EXPECT_EQ(data.strShowCheck->asString(), "aa");
    EXPECT_EQ(set().state(), TDataSetState::dsEdit);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cell.topLeft() + QPoint(1, 1));
    EXPECT_EQ(data.strShowCheck->asString(), "bb");
}

// The press is in StrShowCheck and the release in ABoolean: no cell is toggled and the record
// stays in Browse.
TEST_F(Toggle, PressInOneCellAndReleaseInAnotherOnlyMoves) {
    addRecord({1, "x", true, "aa"});
    click(0, kAStr);
    // AStr is current first, so it is the press that makes StrShowCheck current.
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, centreOf(0, kStrShowCheck));
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, centreOf(0, kABoolean));
    EXPECT_EQ(set().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(data.strShowCheck->asString(), "aa");
    EXPECT_TRUE(data.aBoolean->asBoolean());
    // The pressed cell became the current one: Space toggles it.
    EXPECT_TRUE(cell(0, kStrShowCheck)->state().focused);
    key(Qt::Key_Space);
    EXPECT_EQ(data.strShowCheck->asString(), "bb");
}

// A key pressed while the button is held makes another cell current; the
// release over the pressed box then toggles nothing, neither the pressed
// cell nor the one that is current now.
struct HeldKeyCase {
    const char* name;
    // setUp leaves the cell to press current.
    std::function<void(GridFixture&)> setUp;  // leaves the cell to press current
    Qt::Key key;
    // Runs after the release, to check that neither the pressed cell nor the new current one
    // changed.
    std::function<void(GridFixture&)> expectUntouched;
    // Lets gtest print a case by its name.
    friend void PrintTo(const HeldKeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyWhileHeld : public GridFixture, public testing::WithParamInterface<HeldKeyCase> {};

// The press and the release are at the same point, the centre of the cell that setUp left current;
// only the key comes between them.
TEST_P(KeyWhileHeld, TheReleaseTogglesNothing) {
    GetParam().setUp(*this);
    const QPoint pressed = centreOf(grid->currentRow(), grid->currentColumn());
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, pressed);
    key(GetParam().key);
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, pressed);
    GetParam().expectUntouched(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyWhileHeld,
    testing::Values(HeldKeyCase{"RightToTheNextBox",
                                [](GridFixture& f) {
                                    f.addRecord({1, "x", true, "aa"});
                                    // ABoolean is current, so Right makes StrShowCheck current
                                    // while the button is still held over ABoolean.
                                    f.grid->setCurrentColumn(kABoolean);
                                },
                                Qt::Key_Right,
                                [](GridFixture& f) {
                                    EXPECT_EQ(f.set().state(), TDataSetState::dsBrowse);
                                    EXPECT_TRUE(f.data.aBoolean->asBoolean());
                                    EXPECT_EQ(f.data.strShowCheck->asString(), "aa");
                                }},
                    HeldKeyCase{"DownAfterTheFirstIsPosted",
                                [](GridFixture& f) {
                                    f.addRecord({1, "first", true, "aa"});
                                    f.addRecord({1, "second", false, "bb"});
                                    f.set().first();
                                    // The click turns the first record's AInt from 1 to 0 and puts
                                    // it in Edit; Down then posts it and moves to the second
                                    // record.
                                    f.click(0, kAInt);  // the first record in Edit
                                    f.grid->setCurrentColumn(kABoolean);
                                },
                                Qt::Key_Down,
                                [](GridFixture& f) {
                                    EXPECT_EQ(f.set().state(), TDataSetState::dsBrowse);
                                    EXPECT_EQ(f.data.aStr->asString(), "second");
                                    EXPECT_FALSE(f.data.aBoolean->asBoolean());
                                    f.set().first();
                                    // AInt 0 after returning to the first record shows that Down
                                    // posted the edit.
                                    EXPECT_EQ(f.data.aInt->asInteger(), 0) << "the edit was posted";
                                    EXPECT_TRUE(f.data.aBoolean->asBoolean());
                                }},
                    HeldKeyCase{"DownOnTheLastRowAppendsUnderThePointer",
                                [](GridFixture& f) {
                                    // Twenty records, with the last one current; the assert checks
                                    // that it is not in the top row, so Down on it appends a row
                                    // and scrolls the rows.
                                    for (int i = 0; i < 20; ++i) {
                                        f.addRecord({1, std::to_string(i), true, "aa"});
                                    }
                                    f.grid->setCurrentColumn(kAInt);
                                    ASSERT_GT(f.grid->currentRow(), 0);
                                },
                                Qt::Key_Down,
                                [](GridFixture& f) {
                                    // The rows scrolled: the new record stands where the
                                    // pressed one stood, and keeps its AInt 1.
                                    EXPECT_EQ(f.set().state(), TDataSetState::dsInsert);
                                    // The new record under the pointer keeps AInt 1 and is not
                                    // toggled; cancelling returns to record "19", whose AInt is
                                    // still 1.
                                    EXPECT_EQ(f.data.aInt->asInteger(), 1);
                                    f.set().cancel();
                                    EXPECT_EQ(f.data.aStr->asString(), "19");
                                    EXPECT_EQ(f.data.aInt->asInteger(), 1);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A double click toggles once, not twice: AInt goes from 1 to 0 and StrShowCheck from aa to bb.
TEST_F(Toggle, ADoubleClickTogglesOnce) {
    addRecord({1, "x", true, "aa"});
    doubleClick(0, kAInt);
    EXPECT_EQ(data.aInt->asInteger(), 0);
    doubleClick(0, kStrShowCheck);
    EXPECT_EQ(data.strShowCheck->asString(), "bb");
}

// One click goes on AInt's title, the other on a strip 4 pixels wide that ends 2 pixels left of
// the first data cell of row 0; neither starts an edit nor changes AInt.
TEST_F(Toggle, ClicksOnTitlesAndIndicatorsNeverToggle) {
    addRecord({1, "x", true, "aa"});
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->titleRect(kAInt).center());
    const QRect indicator(grid->cellRect(0, 0).left() - 6, grid->cellRect(0, 0).top(), 4,
                          grid->cellRect(0, 0).height());
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, indicator.center());
    EXPECT_EQ(set().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(data.aInt->asInteger(), 1);
}

// With the first record in Edit, a click on row 1 posts it, moves to the second record and toggles
// that record's AInt from 1 to 0, leaving the second record in Edit.
TEST_F(Toggle, AClickOnAnotherRowPostsMovesAndToggles) {
    addRecord({1, "first", true, "aa"});
    addRecord({1, "second", false, "bb"});
    set().first();
    click(0, kAInt);  // first record into Edit, AInt 0
    ASSERT_EQ(set().state(), TDataSetState::dsEdit);
    click(1, kAInt);
    EXPECT_EQ(set().state(), TDataSetState::dsEdit);
    EXPECT_EQ(set().recNo(), 2);
    EXPECT_EQ(data.aStr->asString(), "second");
    EXPECT_EQ(data.aInt->asInteger(), 0);
    set().cancel();
    set().first();
    EXPECT_EQ(data.aInt->asInteger(), 0) << "the first record's toggle was posted";
}

// BeforePost throws, so the move to row 1 fails: one dialog shows the message with a full stop
// added, the first record stays current in Edit, and StrShowCheck is toggled in neither record.
TEST_F(Toggle, APressWhoseMoveFailsTogglesNothing) {
    addRecord({1, "first", true, "aa"});
    addRecord({1, "second", false, "bb"});
    set().first();
    click(0, kAInt);
    set().BeforePost = [](TDataSet&) { throw EDatabaseError("Posting refused"); };
    click(1, kStrShowCheck);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Posting refused."));
    EXPECT_EQ(set().state(), TDataSetState::dsEdit);
    EXPECT_EQ(data.aStr->asString(), "first");
    EXPECT_EQ(data.strShowCheck->asString(), "aa");
    set().BeforePost = nullptr;
    set().cancel();
    set().last();
    EXPECT_EQ(data.strShowCheck->asString(), "bb");
}

// With AutoEdit off, and then with a read-only set, clicks, Space and Delete start no edit, change
// nothing and show no dialog.
TEST_F(Toggle, RefusalsAreSilent) {
    addRecord({1, "x", true, "aa"});
    data.source->setAutoEdit(false);
    click(0, kAInt);
    key(Qt::Key_Space);
    key(Qt::Key_Delete);
    data.source->setAutoEdit(true);
    set().setReadOnly(true);
    click(0, kAInt);
    key(Qt::Key_Delete);
    EXPECT_EQ(set().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(data.aInt->asInteger(), 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

// Return, F2, a letter and a digit on the current AInt cell start no edit and open no editor, so
// focus stays on the grid.
TEST_F(Toggle, KeysOtherThanSpaceDoNotChangeACheckBox) {
    addRecord({1, "x", true, "aa"});
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_F2, Qt::Key_A, Qt::Key_1}) {
        key(k);
    }
    EXPECT_EQ(set().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(data.aInt->asInteger(), 1);
    EXPECT_EQ(QApplication::focusWidget(), grid) << "no editor opened";
}

struct DeleteCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    // The confirmation's answer, when one is asked.
    std::optional<DialogButton> answer;  // the confirmation's answer, when one is asked
    // recordsAfter is the record count expected after the key; aIntNull says whether the key
    // cleared AInt instead of deleting the record.
    int recordsAfter;
    bool aIntNull;
};

class DeleteKey : public GridFixture, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteKey, ClearsTheFieldOrDeletesTheRecord) {
    addRecord({1, "first", true, "aa"});
    addRecord({1, "second", true, "aa"});
    set().first();
    // The answer is queued before the key, so the confirmation the key raises takes it.
    if (GetParam().answer) {
        dialogs.answers.push_back(*GetParam().answer);
    }
    // Delete and Shift+Delete clear AInt and leave the record in Edit, showing grey; Ctrl+Delete
    // asks first, deleting one of the two records on Ok and keeping both on Cancel.
    key(Qt::Key_Delete, GetParam().modifiers);
    ASSERT_EQ(dialogs.shown.size(), GetParam().answer ? 1u : 0u);
    if (GetParam().answer) {
        const DialogRequest& asked = dialogs.shown[0];
        EXPECT_EQ(asked.caption, QStringLiteral("Confirm"));
        EXPECT_EQ(asked.text, QStringLiteral("Delete record?"));
        EXPECT_EQ(asked.icon, DialogIcon::Question);
    }
    EXPECT_EQ(set().recordCount(), GetParam().recordsAfter);
    EXPECT_EQ(data.aInt->isNull(), GetParam().aIntNull);
    if (GetParam().aIntNull) {
        EXPECT_EQ(shownState(0, kAInt), "grey");
        EXPECT_EQ(set().state(), TDataSetState::dsEdit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DeleteKey,
    testing::Values(DeleteCase{"Delete", Qt::NoModifier, std::nullopt, 2, true},
                    DeleteCase{"ShiftDelete", Qt::ShiftModifier, std::nullopt, 2, true},
                    DeleteCase{"CtrlDeleteOk", Qt::ControlModifier, DialogButton::Ok, 1, false},
                    DeleteCase{"CtrlDeleteCancel", Qt::ControlModifier, DialogButton::Cancel, 2,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// On the empty set, Ctrl+Delete asks nothing and starts no insert.
TEST_F(Toggle, CtrlDeleteOnTheEmptySetAsksNothing) {
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(set().state(), TDataSetState::dsBrowse);
}

// Esc cancels the edit that the toggle started: aa comes back and is shown checked.
TEST_F(Toggle, EscAfterAToggleOnAPostedRecordRestoresIt) {
    addRecord({1, "x", true, "aa"});
    click(0, kStrShowCheck);
    ASSERT_EQ(data.strShowCheck->asString(), "bb");
    key(Qt::Key_Escape);
    EXPECT_EQ(set().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(data.strShowCheck->asString(), "aa");
    EXPECT_EQ(shownState(0, kStrShowCheck), "checked");
}

// Esc after the inserting toggle cancels the insert, so the blank row with no box is back.
TEST_F(Toggle, EscAfterTheToggleThatInsertedDropsTheRecord) {
    click(0, kAInt);
    ASSERT_EQ(set().state(), TDataSetState::dsInsert);
    key(Qt::Key_Escape);
    EXPECT_EQ(set().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(set().recordCount(), 0);
    EXPECT_EQ(shownState(0, kAInt), "no box");
}

}  // namespace
}  // namespace gridtest
