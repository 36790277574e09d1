// Toggling a field-bound check box: the edit request, the pending toggle, and
// when it is written or discarded.

#include <functional>

#include "checkgrid/data/DBErrors.h"
#include "tests/controls/CheckBoxFixture.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace {

using S = TCheckBoxState;

// Each test starts from an open, empty set with the focus on the line edit.
class CheckBoxToggle : public testing::Test {
protected:
    CheckBoxWindow w;

    // Appends and posts one record; null where a text is nullptr.
    void addRecord(const char* aInt, const char* strShowCheck, const char* aBoolean) {
        // Each record is appended and posted, so the set is back in Browse when the helper
        // returns.
        w.data.dataSet->append();
        auto set = [](TField* field, const char* text) {
            if (text) {
                field->setAsString(text);
            } else {
                field->clear();
            }
        };
        set(w.data.aInt, aInt);
        set(w.data.strShowCheck, strShowCheck);
        set(w.data.aBoolean, aBoolean);
        w.data.dataSet->post();
    }
};

// On an empty set the click's edit request inserts a record. The new record reads AInt as 1.
TEST_F(CheckBoxToggle, ClickOnTheIntegerBoxOfAnEmptySetInsertsAndHoldsTheToggle) {
    w.click(w.box2);
    EXPECT_TRUE(w.box2->hasFocus());
    EXPECT_EQ(w.state(), TDataSetState::dsInsert);
    // The new record reads ticked (AInt is 1); the toggle makes it clear but
    // is not written yet.
    EXPECT_EQ(w.box2->state(), S::cbUnchecked);
    EXPECT_TRUE(w.box2->togglePending());
    EXPECT_EQ(w.text(w.data.aInt), "1");
    // The other two fields are null on the new record, so their boxes show grey.
    EXPECT_EQ(w.box1->state(), S::cbGrayed);
    EXPECT_EQ(w.box3->state(), S::cbGrayed);

    // The focus moving to another control writes it; the record stays in Insert.
    w.click(w.elsewhere);
    EXPECT_TRUE(w.elsewhere->hasFocus());
    EXPECT_EQ(w.text(w.data.aInt), "0");
    EXPECT_FALSE(w.box2->togglePending());
    EXPECT_EQ(w.box2->state(), S::cbUnchecked);
    EXPECT_EQ(w.state(), TDataSetState::dsInsert);
    // Errors re-raised from the event loop would show here, so an empty list means the write
    // raised none.
    w.runPostedEvents();
    EXPECT_TRUE(w.dialogs.shown.empty());
}

// The post writes the pending toggle before storing. The single stored record holds "0" rather
// than the "1" the insert began with.
TEST_F(CheckBoxToggle, PostWritesThePendingToggleFirst) {
    w.click(w.box2);
    ASSERT_EQ(w.text(w.data.aInt), "1");
    w.data.dataSet->post();
    EXPECT_EQ(w.state(), TDataSetState::dsBrowse);
    EXPECT_EQ(w.data.dataSet->recordCount(), 1);
    EXPECT_EQ(w.text(w.data.aInt), "0");
    EXPECT_EQ(w.box2->state(), S::cbUnchecked);
    EXPECT_FALSE(w.box2->togglePending());
}

TEST_F(CheckBoxToggle, TogglesOfTwoBoxesOnTheNewRecordAreEachWrittenAsTheFocusMovesOn) {
    w.click(w.box2);
    w.click(w.box1);  // writes AInt as the focus leaves box2
    EXPECT_EQ(w.text(w.data.aInt), "0");
    // StrShowCheck stays null until box1's toggle is written, which happens when Tab moves the
    // focus. It is written as "aa", the box's ticked value.
    EXPECT_EQ(w.box1->state(), S::cbChecked);  // grey becomes ticked
    EXPECT_TRUE(w.data.strShowCheck->isNull());
    w.key(Qt::Key_Tab);
    EXPECT_FALSE(w.box1->hasFocus());
    EXPECT_EQ(w.text(w.data.strShowCheck), "aa");
    EXPECT_EQ(w.box1->state(), S::cbChecked);
}

TEST_F(CheckBoxToggle, ClickOnTheCaptionTogglesToo) {
    addRecord("1", "bb", "True");
    // At x 70 the click is on the caption, to the right of the check.
    w.click(w.box1, QPoint(70, 8));
    EXPECT_EQ(w.box1->state(), S::cbChecked);
    EXPECT_TRUE(w.box1->togglePending());
}

TEST_F(CheckBoxToggle, OnlyALeftClickReleasedOverTheBoxToggles) {
    addRecord("1", "bb", "True");
    // The right click is ignored. The left press is then released at x 200, beyond the box's
    // default width of 97, so no toggle happens and the record stays in Browse.
    QTest::mouseClick(w.box1, Qt::RightButton, {}, QPoint(6, 8));
    QTest::mousePress(w.box1, Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseMove(w.box1, QPoint(200, 8));
    QTest::mouseRelease(w.box1, Qt::LeftButton, {}, QPoint(200, 8));
    EXPECT_EQ(w.box1->state(), S::cbUnchecked);
    EXPECT_FALSE(w.box1->togglePending());
    EXPECT_EQ(w.state(), TDataSetState::dsBrowse);
}

// AInt 2 shows grey. Clicks go grey to ticked, clear, ticked and never back to grey.
TEST_F(CheckBoxToggle, AUserNeverMakesABoxGrey) {
    addRecord("2", nullptr, nullptr);
    ASSERT_EQ(w.box2->state(), S::cbGrayed);
    const S expected[] = {S::cbChecked, S::cbUnchecked, S::cbChecked};
    for (S state : expected) {
        w.click(w.box2);
        EXPECT_EQ(w.box2->state(), state);
    }
    // Moving the focus to box3 writes AInt as "1". Box3's null Boolean then toggles to ticked, and
    // the post stores true rather than null.
    w.click(w.box3);
    EXPECT_EQ(w.text(w.data.aInt), "1");
    EXPECT_EQ(w.box3->state(), S::cbChecked);
    w.data.dataSet->post();
    EXPECT_TRUE(w.data.aBoolean->asBoolean());
    EXPECT_FALSE(w.data.aBoolean->isNull());
}

// The click puts the first record into Edit and the box shows ticked, but the field keeps false
// until the move. Next writes true and posts it before leaving.
TEST_F(CheckBoxToggle, AMoveToAnotherRecordWritesAndPostsThePendingToggle) {
    addRecord("1", "bb", "False");
    addRecord("0", "aa", "False");
    w.data.dataSet->first();
    w.click(w.box3);
    ASSERT_EQ(w.state(), TDataSetState::dsEdit);
    ASSERT_EQ(w.box3->state(), S::cbChecked);
    EXPECT_FALSE(w.data.aBoolean->asBoolean());

    w.data.dataSet->next();
    EXPECT_EQ(w.state(), TDataSetState::dsBrowse);
    EXPECT_EQ(w.box3->state(), S::cbUnchecked);  // the second record's value
    EXPECT_FALSE(w.box3->togglePending());
    w.data.dataSet->first();
    EXPECT_TRUE(w.data.aBoolean->asBoolean());
    EXPECT_EQ(w.box3->state(), S::cbChecked);
}

struct Discard {
    const char* what;
    std::function<void(CheckBoxWindow&)> act;
    TDataSetState stateAfter;
    S shownAfter;
};

// Cancel restores the stored "bb", which shows clear. Delete removes the only record, so the empty
// set shows grey. Esc keeps the record in Edit. Writing "BB" matches "bb" without regard to case,
// so the box reads clear. In every case the pending toggle is dropped.
const Discard kDiscards[] = {
    {"Cancel", [](CheckBoxWindow& w) { w.data.dataSet->cancel(); }, TDataSetState::dsBrowse,
     S::cbUnchecked},
    {"Delete", [](CheckBoxWindow& w) { w.data.dataSet->deleteRecord(); }, TDataSetState::dsBrowse,
     S::cbGrayed},
    {"Esc", [](CheckBoxWindow& w) { w.key(Qt::Key_Escape); }, TDataSetState::dsEdit,
     S::cbUnchecked},
    {"a write into its field by another control",
     [](CheckBoxWindow& w) { w.data.strShowCheck->setAsString("BB"); }, TDataSetState::dsEdit,
     S::cbUnchecked},
};

class DiscardedToggle : public CheckBoxToggle, public ::testing::WithParamInterface<Discard> {};

TEST_P(DiscardedToggle, IsDiscardedWhenTheBoxReadsItsFieldFirst) {
    const Discard& discard = GetParam();
    addRecord("1", "bb", nullptr);
    w.click(w.box1);
    ASSERT_TRUE(w.box1->togglePending());
    ASSERT_EQ(w.box1->state(), S::cbChecked);

    discard.act(w);
    EXPECT_EQ(w.state(), discard.stateAfter);
    EXPECT_EQ(w.box1->state(), discard.shownAfter);
    EXPECT_FALSE(w.box1->togglePending());
    // Nothing is written when the focus leaves afterwards.
    w.click(w.elsewhere);
    EXPECT_EQ(w.box1->state(), discard.shownAfter);
    // After Delete the set is empty and there is no current field to read.
    if (!w.data.dataSet->isEmpty()) {
        // "aa" is what the discarded toggle would have written.
        EXPECT_NE(w.text(w.data.strShowCheck), "aa");
    }
    // The cancel and deletes clear the record so that ending the test raises no error. The dialog
    // check then covers everything that ran.
    w.data.dataSet->cancel();
    while (!w.data.dataSet->isEmpty()) {
        w.data.dataSet->deleteRecord();
    }

    w.runPostedEvents();
    EXPECT_TRUE(w.dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(CheckBoxToggle, DiscardedToggle, ::testing::ValuesIn(kDiscards),
                         testrows::NameByWhat{});

// Only a write into the box's own field discards its toggle. The post stores both AInt's "5" and
// the pending "aa".
TEST_F(CheckBoxToggle, AWriteIntoAnotherFieldKeepsThePendingToggle) {
    addRecord("1", "bb", nullptr);
    w.click(w.box1);
    w.data.aInt->setAsString("5");
    EXPECT_TRUE(w.box1->togglePending());
    EXPECT_EQ(w.box1->state(), S::cbChecked);
    w.data.dataSet->post();
    EXPECT_EQ(w.text(w.data.strShowCheck), "aa");
    EXPECT_EQ(w.text(w.data.aInt), "5");
}

// Space going down inserts a record on the empty set. The box still shows ticked from AInt 1 until
// the key comes up and toggles it.
TEST_F(CheckBoxToggle, SpaceMakesTheEditRequestGoingDownAndTogglesComingUp) {
    w.box2->setFocus();
    w.keyDown(Qt::Key_Space);
    EXPECT_EQ(w.state(), TDataSetState::dsInsert);
    EXPECT_EQ(w.box2->state(), S::cbChecked);
    EXPECT_FALSE(w.box2->togglePending());
    w.keyUp(Qt::Key_Space);
    EXPECT_EQ(w.box2->state(), S::cbUnchecked);
    EXPECT_TRUE(w.box2->togglePending());
    EXPECT_EQ(w.text(w.data.aInt), "1");
}

// Backspace only puts the record into Edit. Nothing is toggled and the record is not modified.
TEST_F(CheckBoxToggle, BackspaceOnlyBeginsEditing) {
    addRecord("0", "aa", "True");
    w.box1->setFocus();
    w.key(Qt::Key_Backspace);
    EXPECT_EQ(w.state(), TDataSetState::dsEdit);
    EXPECT_EQ(w.box1->state(), S::cbChecked);
    EXPECT_FALSE(w.box1->togglePending());
    EXPECT_FALSE(w.data.dataSet->modified());
    EXPECT_EQ(w.text(w.data.strShowCheck), "aa");
    EXPECT_EQ(w.text(w.data.aInt), "0");

    // On an empty set the edit request inserts a record.
    w.data.dataSet->deleteRecord();
    w.key(Qt::Key_Backspace);
    EXPECT_EQ(w.state(), TDataSetState::dsInsert);
    EXPECT_EQ(w.text(w.data.aInt), "1");
    EXPECT_EQ(w.box1->state(), S::cbGrayed);
}

struct ReadOnlyCause {
    const char* what;
    std::function<void(CheckBoxWindow&)> makeReadOnly;
};

// Each cause makes box2 unable to change AInt: through its field, through the whole set, or
// through the box itself.
const ReadOnlyCause kReadOnlyCauses[] = {
    {"read-only field", [](CheckBoxWindow& w) { w.data.aInt->setReadOnly(true); }},
    {"read-only record set", [](CheckBoxWindow& w) { w.data.dataSet->setReadOnly(true); }},
    {"read-only box", [](CheckBoxWindow& w) { w.box2->setReadOnly(true); }},
};

class UnmodifiableField : public CheckBoxToggle,
                          public ::testing::WithParamInterface<ReadOnlyCause> {};

// The click, Space and Backspace each leave the record in Browse, with no toggle and no error
// shown.
TEST_P(UnmodifiableField, NothingHappensOnAClickOrAKey) {
    addRecord("1", "aa", "True");
    GetParam().makeReadOnly(w);
    w.click(w.box2);
    w.key(Qt::Key_Space);
    w.key(Qt::Key_Backspace);
    EXPECT_EQ(w.state(), TDataSetState::dsBrowse);
    EXPECT_EQ(w.box2->state(), S::cbChecked);
    EXPECT_FALSE(w.box2->togglePending());
    w.runPostedEvents();
    EXPECT_TRUE(w.dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(CheckBoxToggle, UnmodifiableField, ::testing::ValuesIn(kReadOnlyCauses),
                         testrows::NameByWhat{});

TEST_F(CheckBoxToggle, ARefusedEditShowsItsErrorAndLeavesTheBoxAsItWas) {
    addRecord("1", "aa", "True");
    // The click and Space each make their own edit request, so two errors are shown. The shown
    // text gains a trailing period.
    w.data.dataSet->BeforeEdit = [](TDataSet&) {
        throw EDatabaseError("ClientDataSet1: Edits refused here");
    };
    w.click(w.box1);
    w.key(Qt::Key_Space);  // one error: the key going up makes no second request
    w.runPostedEvents();
    ASSERT_EQ(w.dialogs.shown.size(), 2u);
    EXPECT_EQ(w.dialogs.shown[0].text, "ClientDataSet1: Edits refused here.");
    EXPECT_EQ(w.dialogs.shown[0].icon, DialogIcon::Error);
    EXPECT_EQ(w.state(), TDataSetState::dsBrowse);
    EXPECT_EQ(w.box1->state(), S::cbChecked);
    EXPECT_FALSE(w.box1->togglePending());
}

// With grey allowed, clicks from ticked go grey, clear, ticked, grey. Grey is written as null.
TEST_F(CheckBoxToggle, AllowGrayedAddsGreyToTheCycleAndWritesNull) {
    addRecord("1", "aa", "True");
    w.box1->setAllowGrayed(true);
    const S expected[] = {S::cbGrayed, S::cbUnchecked, S::cbChecked, S::cbGrayed};
    for (S state : expected) {
        w.click(w.box1);
        EXPECT_EQ(w.box1->state(), state);
    }
    w.data.dataSet->post();
    EXPECT_TRUE(w.data.strShowCheck->isNull());
}

// A box whose ticked value the integer field cannot take: its write fails.
class FailingWrite : public CheckBoxToggle {
protected:
    // The extra box ticks on "abc", which AInt cannot hold. The record's AInt of 0 shows clear, so
    // the click ticks it and leaves a write pending that fails whenever it is tried.
    void SetUp() override {
        static constexpr BoxSettings kFailing{"DBCheckBox4", "AInt abc", "AInt", "abc",
                                              "0",           72,         130,    5};
        failing = w.addBox(kFailing);
        addRecord("0", "bb", "False");
        w.click(failing);
        ASSERT_EQ(failing->state(), S::cbChecked);
        ASSERT_TRUE(failing->togglePending());
    }

    // Each attempt to move the focus adds exactly one error. The focus, the pending toggle and the
    // field's "0" stay as they were. messages is the expected running total of errors shown.
    void expectFocusKeptAndOneMoreMessage(std::size_t messages) {
        w.runPostedEvents();
        EXPECT_TRUE(failing->hasFocus());
        EXPECT_TRUE(failing->togglePending());
        EXPECT_EQ(failing->state(), S::cbChecked);
        EXPECT_EQ(w.text(w.data.aInt), "0");
        ASSERT_EQ(w.dialogs.shown.size(), messages);
        EXPECT_EQ(w.dialogs.shown.back().text,
                  "'abc' is not a valid integer value for field 'AInt'");
        EXPECT_EQ(w.dialogs.shown.back().icon, DialogIcon::Error);
    }

    TDBCheckBox* failing = nullptr;
};

TEST_F(FailingWrite, KeepsTheFocusAndDropsTheClickThatWasTakingIt) {
    // Box1's click tries to take the focus, the write fails, and the click is dropped, so box1
    // keeps its clear "bb".
    w.click(w.box1);
    expectFocusKeptAndOneMoreMessage(1);
    EXPECT_EQ(w.box1->state(), S::cbUnchecked);
    EXPECT_FALSE(w.box1->togglePending());

    w.click(w.elsewhere);
    expectFocusKeptAndOneMoreMessage(2);
    w.key(Qt::Key_Tab);
    expectFocusKeptAndOneMoreMessage(3);

    // After Esc nothing is pending and the focus moves on.
    w.key(Qt::Key_Escape);
    EXPECT_FALSE(failing->togglePending());
    w.click(w.box1);
    EXPECT_TRUE(w.box1->hasFocus());
    EXPECT_EQ(w.box1->state(), S::cbChecked);
    w.runPostedEvents();
    EXPECT_EQ(w.dialogs.shown.size(), 3u);
}

TEST_F(FailingWrite, APostFailsAndKeepsTheRecordInEdit) {
    // The post tries the pending write first and fails, so the record stays in Edit and the field
    // keeps "0".
    EXPECT_THROW(w.data.dataSet->post(), EDatabaseError);
    EXPECT_EQ(w.state(), TDataSetState::dsEdit);
    EXPECT_EQ(w.text(w.data.aInt), "0");
    EXPECT_EQ(failing->state(), S::cbChecked);
}

TEST_F(FailingWrite, LeavingTheWindowWritesNothing) {
    // Only another window becomes active; no control in the window takes the focus. So no write is
    // tried, no error is shown and the toggle stays pending.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(failing->togglePending());
    w.runPostedEvents();
    EXPECT_TRUE(w.dialogs.shown.empty());
}

}  // namespace
