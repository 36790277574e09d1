// What makes a click on the navigator, and what a click does: the delete
// confirmation, the refresh errors, and the keyboard focus left where it was.

#include <QApplication>

#include "checkgrid/data/DBErrors.h"
#include "tests/controls/navigator/NavigatorFixture.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

// The press only sinks the button; the insert happens at the release on the same button.
TEST(NavigatorClick, RunsAtTheReleaseOnTheSameButton) {
    NavigatorWindow w;
    w.press(nbInsert);
    EXPECT_TRUE(buttonOf(*w.navigator, nbInsert)->isDown());
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsBrowse);
    w.release(nbInsert);
    EXPECT_FALSE(buttonOf(*w.navigator, nbInsert)->isDown());
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsInsert);
}

namespace {

// A case name and the point, in navigator coordinates, where the pointer is moved and then
// released.
struct ReleaseOff {
    const char* what;
    std::function<QPoint(NavigatorWindow&)> releaseAt;
};

// The last point is two pixels past the bar's right edge, so it lies beside the bar but on no
// button.
const ReleaseOff kReleaseOffs[] = {
    {"off the bar", [](auto& w) { return w.offTheBar(); }},
    {"on another enabled button", [](auto& w) { return w.centre(nbEdit); }},
    {"on the bar's edge", [](auto& w) { return QPoint(w.navigator->width() + 2, 5); }},
};

class ReleaseOffThePressedButton : public ::testing::TestWithParam<ReleaseOff> {};

TEST_P(ReleaseOffThePressedButton, DoesNothing) {
    const ReleaseOff& c = GetParam();
    NavigatorWindow w;
    w.press(nbInsert);
    // Moving there before releasing lets the check below see the button rise while the mouse
    // button is still held.
    w.moveTo(c.releaseAt(w));
    // Off the button it rises while the mouse button stays down.
    EXPECT_FALSE(buttonOf(*w.navigator, nbInsert)->isDown());
    w.releaseAt(c.releaseAt(w));
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsBrowse);
    // No insert ran, so the set is still empty.
    EXPECT_EQ(w.data.dataSet->recordCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(NavigatorClick, ReleaseOffThePressedButton,
                         ::testing::ValuesIn(kReleaseOffs), testrows::NameByWhat{});

}  // namespace

TEST(NavigatorClick, LeavingAndComingBackBeforeTheReleaseStillClicks) {
    NavigatorWindow w;
    w.press(nbInsert);
    w.moveTo(w.offTheBar());
    // Coming back onto the pressed button sinks it again, and the release there counts as a click.
    w.moveTo(w.centre(nbInsert));
    EXPECT_TRUE(buttonOf(*w.navigator, nbInsert)->isDown());
    w.release(nbInsert);
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsInsert);
}

TEST(NavigatorClick, OtherMouseButtonsAndDisabledButtonsDoNothing) {
    NavigatorWindow w;
    w.fill(3);
    // Right and middle clicks on Next and Insert, both enabled here, must neither move nor insert.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(w.navigator, button, {}, w.centre(nbNext));
        QTest::mouseClick(w.navigator, button, {}, w.centre(nbInsert));
    }
    EXPECT_EQ(w.currentAInt(), 1);
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsBrowse);

    // First is disabled on the first record: pressing it neither clicks nor
    // sinks it nor moves the mark.
    w.press(nbFirst);
    EXPECT_FALSE(buttonOf(*w.navigator, nbFirst)->isDown());
    w.release(nbFirst);
    // Post is disabled in browse state, so this click reaches neither the record set nor the error
    // box.
    w.click(nbPost);
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsBrowse);
    EXPECT_TRUE(w.reported().empty());
}

TEST(NavigatorClick, ADoubleClickIsTwoClicks) {
    NavigatorWindow w;
    w.fill(4);
    // Starting on record 1, the double click counts as two Next clicks and ends on record 3.
    QTest::mouseDClick(w.navigator, Qt::LeftButton, {}, w.centre(nbNext));
    EXPECT_EQ(w.currentAInt(), 3);
}

namespace {

// One delete case: whether the navigator asks first, the answers given to the window's scripted
// dialogs, how many questions must be shown, and how many of the two records must remain.
struct DeleteAnswer {
    const char* what;
    bool confirmDelete;
    std::vector<DialogButton> answers;
    int questionsAsked;
    int recordsLeft;
};

// OK deletes one record, Cancel keeps both, and with confirmation off the delete runs without a
// question.
const DeleteAnswer kDeleteAnswers[] = {
    {"OK", true, {DialogButton::Ok}, 1, 1},
    {"Cancel", true, {DialogButton::Cancel}, 1, 2},
    {"no confirmation", false, {}, 0, 1},
};

class DeleteClick : public ::testing::TestWithParam<DeleteAnswer> {};

TEST_P(DeleteClick, AsksFirstAndDeletesOnlyOnOk) {
    const DeleteAnswer& c = GetParam();
    NavigatorWindow w;
    w.fill(2);
    w.navigator->setConfirmDelete(c.confirmDelete);
    w.dialogs.answers.assign(c.answers.begin(), c.answers.end());
    w.click(nbDelete);
    ASSERT_EQ(static_cast<int>(w.dialogs.shown.size()), c.questionsAsked);
    if (c.questionsAsked > 0) {
        const DialogRequest& asked = w.dialogs.shown.front();
        EXPECT_EQ(asked.caption, "Confirm");
        EXPECT_EQ(asked.text, "Delete record?");
        EXPECT_EQ(asked.icon, DialogIcon::Question);
        EXPECT_EQ(asked.buttons, (std::vector{DialogButton::Ok, DialogButton::Cancel}));
        EXPECT_EQ(asked.defaultButton, DialogButton::Ok);
        EXPECT_EQ(asked.escapeButton, DialogButton::Cancel);
    }
    EXPECT_EQ(w.data.dataSet->recordCount(), c.recordsLeft);
    // Deleting record 1 of two leaves the current record on AInt 2; when nothing is deleted it
    // stays on AInt 1.
    EXPECT_EQ(w.currentAInt(), c.recordsLeft == 1 ? 2 : 1);
    EXPECT_TRUE(w.reported().empty());
}

INSTANTIATE_TEST_SUITE_P(NavigatorClick, DeleteClick, ::testing::ValuesIn(kDeleteAnswers),
                         testrows::NameByWhat{});

}  // namespace

// The delete drops the unposted new record instead of posting it, so the two filled records remain
// and the current record returns to AInt 1.
TEST(NavigatorClick, DeleteWhileInsertingDropsOnlyTheNewRecord) {
    NavigatorWindow w;
    w.fill(2);
    w.click(nbInsert);
    ASSERT_EQ(w.data.dataSet->state(), TDataSetState::dsInsert);
    w.click(nbDelete);
    EXPECT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsBrowse);
    EXPECT_EQ(w.data.dataSet->recordCount(), 2);
    EXPECT_EQ(w.currentAInt(), 1);
}

// Refresh has nothing to fetch from: it reports why, through the error box,
// and leaves the set as it was; the bar keeps working afterwards.
namespace {

// One refresh case: the steps run before the click, the expected error message, and the record
// count afterwards.
struct RefreshCase {
    const char* what;
    std::function<void(NavigatorWindow&)> before;
    const char* message;
    int recordsAfter;
};

// The first error appears while the set has logged no change, the second once a post has logged
// one.
const char* const noProvider = "ClientDataSet1: Missing data provider or data packet";
const char* const mustApply = "ClientDataSet1: Must apply updates before refreshing data";

// Each row ends in browse state with either no record or one posted record.
const RefreshCase kRefreshCases[] = {
    {"fresh start", [](auto&) {}, noProvider, 0},
    {"after the first post",
     [](auto& w) {
         w.click(nbInsert);
         w.click(nbPost);
     },
     mustApply, 1},
    // The pending new record is posted first, which logs a change.
    {"with an insert pending", [](auto& w) { w.click(nbInsert); }, mustApply, 1},
    {"after a cancelled insert",
     [](auto& w) {
         // A cancelled insert logs no change, so the error is the same as on a fresh start.
         w.click(nbInsert);
         w.click(nbCancel);
     },
     noProvider, 0},
};

class RefreshClick : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(RefreshClick, ReportsWhyItCannotFetch) {
    const RefreshCase& c = GetParam();
    NavigatorWindow w;
    c.before(w);
    w.click(nbRefresh);
    ASSERT_EQ(w.reported().size(), 1u);
    EXPECT_EQ(w.reported()[0].className, "EDatabaseError");
    EXPECT_EQ(w.reported()[0].message, c.message);
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    // The dialog text is the error message with a closing full stop added.
    EXPECT_EQ(w.dialogs.shown[0].text.toStdString(), std::string(c.message) + ".");
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsBrowse);
    EXPECT_EQ(w.data.dataSet->recordCount(), c.recordsAfter);
    // With one record, moves, Delete, Edit, Insert and Refresh are enabled; with none, only
    // Insert, Edit and Refresh are.
    EXPECT_EQ(w.enabledButtons(), c.recordsAfter ? "FPNLIDE--R" : "----I-E--R");

    // The window goes on: the next click works.
    w.click(nbInsert);
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsInsert);
}

INSTANTIATE_TEST_SUITE_P(NavigatorClick, RefreshClick, ::testing::ValuesIn(kRefreshCases),
                         testrows::NameByWhat{});

}  // namespace

// Called directly, the operation's error reaches the caller unchanged.
TEST(NavigatorClick, ErrorsOfTheOperationPropagate) {
    NavigatorWindow w;
    // Called directly rather than through a mouse click, the refresh error does not pass through
    // the error box and reaches the test as an EDatabaseError.
    EXPECT_THROW(w.navigator->btnClick(nbRefresh), EDatabaseError);
    // Post in Browse is refused by the record set, not hidden by the bar.
    EXPECT_THROW(w.navigator->btnClick(nbPost), EDatabaseError);
}

TEST(NavigatorClick, LeavesTheKeyboardFocusWhereItIs) {
    NavigatorWindow w;
    w.before->setFocus();
    ASSERT_TRUE(w.before->hasFocus());
    // Insert followed by Cancel runs two operations without either one taking the focus from the
    // line edit.
    w.click(nbInsert);
    w.click(nbCancel);
    EXPECT_TRUE(w.before->hasFocus());
    EXPECT_FALSE(w.navigator->hasFocus());

    // Focused through the arrow keys, the bar keeps the focus too.
    w.navigator->setFocus();
    w.click(nbInsert);
    EXPECT_TRUE(w.navigator->hasFocus());
}
