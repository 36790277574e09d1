// States, flags and counts of the record set through its operations, the
// cases the window relies on, and the errors with their prefix.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checkgrid/data/DBErrors.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowRecordSet.h"

using namespace checkgrid;

namespace {

// Catches only the library's `Exception` base and renders it as class name, colon, message, so
// every expected text here starts with the class, for example "EDatabaseError: ClientDataSet1:
// ...". A normal return gives "(no error)", and any other exception type propagates and fails the
// test.
template <typename Action>
std::string errorOf(Action action) {
    try {
        action();
    } catch (const Exception& error) {
        return std::string(error.className()) + ": " + error.what();
    }
    return "(no error)";
}

// Each test gets its own `WindowRecordSet`. The helpers below reach the data set and its fields
// through that one member, so field reads always follow the set's current record.
class RecordSetTest : public ::testing::Test {
protected:
    // Returns a reference rather than a copy, so moves and state changes made through it are seen
    // by `set.aInt` and the other fields.
    TDataSet& data() { return *set.dataSet; }
    // Appends records whose AInt is given, then makes the first current.
    void fill(std::initializer_list<int> values) {
        // Each value is appended and posted before the next one, so the records keep the order
        // given. For example, `fill({10, 20, 30})` gives the contents 10, 20, 30, with 10 current
        // once `first()` runs.
        for (int value : values) {
            data().append();
            set.aInt->setAsInteger(value);
            data().post();
        }
        data().first();
    }
    // AInt of every record in order; moves to the first record and back to
    // the position it started on.
    std::vector<int> contents() {
        // The walk leaves the set at its end, so the position is saved first. Per the tests here,
        // the empty set reports 0 and a pending new record reports -1, and neither value is handed
        // back to `setRecNo`.
        const int position = data().recNo();
        std::vector<int> values;
        // `eof()` only turns true when `next()` is called on the last record, so the last record
        // is still read. With 3 records, the `next()` after reading 30 sets the flag and the loop
        // ends.
        for (data().first(); !data().eof(); data().next()) {
            values.push_back(set.aInt->asInteger());
        }
        if (position > 0) {
            data().setRecNo(position);
        }
        return values;
    }
    // Uses EXPECT rather than ASSERT, so a failure reports both flags and the test goes on.
    void expectFlags(bool bof, bool eof) {
        EXPECT_EQ(data().bof(), bof);
        EXPECT_EQ(data().eof(), eof);
    }
    // Tests read this before and after an operation to see whether the operation logged a change,
    // or compare it with 0.
    int changeCount() { return set.dataSet->changeCount(); }

    // Default-constructed, so each test begins with an open, empty set in Browse state;
    // `WindowRecordSet(false)` elsewhere gives an inactive one.
    WindowRecordSet set;
};

// On an empty set the position is 0, and both end flags are true at once. Every field reads null
// with empty text.
TEST_F(RecordSetTest, AfterStartTheSetIsEmptyInBrowse) {
    EXPECT_EQ(data().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(data().recordCount(), 0);
    EXPECT_EQ(data().recNo(), 0);
    EXPECT_TRUE(data().isEmpty());
    expectFlags(true, true);
    EXPECT_FALSE(data().modified());
    EXPECT_EQ(changeCount(), 0);
    EXPECT_TRUE(data().canModify());
    for (TField* field : data().fields()) {
        EXPECT_TRUE(field->isNull());
        EXPECT_EQ(field->asString(), "");
    }
}

// The pending record holds AInt 1 before any write, and it makes `isEmpty()` false while
// `recordCount()` is still 0 and `recNo()` is -1. Only the post makes the count 1 and the position
// 1 and clears both flags.
TEST_F(RecordSetTest, InsertOnTheEmptySetThenPostOrCancel) {
    data().insert();
    EXPECT_EQ(data().state(), TDataSetState::dsInsert);
    EXPECT_EQ(set.aInt->asInteger(), 1);
    EXPECT_EQ(set.aInt->asString(), "1");
    EXPECT_TRUE(set.aStr->isNull());
    EXPECT_TRUE(set.aBoolean->isNull());
    EXPECT_TRUE(set.strShowCheck->isNull());
    EXPECT_EQ(data().recordCount(), 0);
    EXPECT_EQ(data().recNo(), -1);
    expectFlags(true, true);
    EXPECT_TRUE(data().modified());
    EXPECT_FALSE(data().isEmpty());

    data().post();
    EXPECT_EQ(data().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(data().recordCount(), 1);
    EXPECT_EQ(data().recNo(), 1);
    expectFlags(false, false);
    EXPECT_FALSE(data().modified());
    EXPECT_GT(changeCount(), 0);
    EXPECT_EQ(set.aInt->asInteger(), 1);

    // A separate set, so the cancel is checked on one that never held a posted record.
    WindowRecordSet other;
    other.dataSet->insert();
    other.dataSet->cancel();
    EXPECT_EQ(other.dataSet->state(), TDataSetState::dsBrowse);
    EXPECT_EQ(other.dataSet->recordCount(), 0);
    EXPECT_TRUE(other.dataSet->isEmpty());
    EXPECT_TRUE(other.dataSet->bof());
    EXPECT_TRUE(other.dataSet->eof());
    EXPECT_TRUE(other.aInt->isNull());
}

// With no record to edit, `edit()` starts a new record instead, including the handler's AInt 1 and
// the -1 position.
TEST_F(RecordSetTest, EditOnTheEmptySetInsertsWithTheHandler) {
    data().edit();
    EXPECT_EQ(data().state(), TDataSetState::dsInsert);
    EXPECT_EQ(set.aInt->asInteger(), 1);
    EXPECT_TRUE(data().modified());
    EXPECT_EQ(data().recNo(), -1);
}

// The second `insert()` posts the first pending record, so the count is 1 between the two inserts.
// The final post gives {1, 1}, because each new record gets 1 from the handler.
TEST_F(RecordSetTest, InsertWhileANewRecordIsPendingPostsIt) {
    data().insert();
    data().insert();
    EXPECT_EQ(data().recordCount(), 1);
    data().post();
    EXPECT_EQ(data().recordCount(), 2);
    EXPECT_EQ(contents(), (std::vector<int>{1, 1}));
}

// With 20 current at position 2, the insert puts 15 at position 2 and pushes 20 to 3. `append()`
// called from the first record still lands after 30, so 40 ends up at position 5.
TEST_F(RecordSetTest, InsertGoesBeforeTheCurrentRecordAndAppendAfterTheLast) {
    fill({10, 20, 30});
    data().next();  // 20
    data().insert();
    set.aInt->setAsInteger(15);
    data().post();
    EXPECT_EQ(set.aInt->asInteger(), 15);
    EXPECT_EQ(data().recNo(), 2);
    data().first();
    data().append();
    EXPECT_FALSE(data().bof());
    EXPECT_TRUE(data().eof());
    set.aInt->setAsInteger(40);
    data().post();
    EXPECT_EQ(data().recNo(), 5);
    EXPECT_EQ(contents(), (std::vector<int>{10, 15, 20, 30, 40}));
}

// `edit()` keeps the eof that `last()` set. Cancelling that edit clears both flags even though 20
// is still the last record. An insert after `first()` keeps bof true.
TEST_F(RecordSetTest, InsertAndEditLeaveTheSetFlagsAlone) {
    fill({10, 20});
    data().last();
    expectFlags(false, true);
    data().edit();
    expectFlags(false, true);
    data().cancel();
    expectFlags(false, false);
    data().first();
    data().insert();
    expectFlags(true, false);
}

// Cancelling the insert lands back on 20. Cancelling the append lands on 30, the last record, not
// on the 20 that was current before it. Cancelling the edit drops the written 99.
TEST_F(RecordSetTest, CancelReturnsToTheRecordCurrentBefore) {
    fill({10, 20, 30});
    data().next();
    data().insert();
    data().cancel();
    EXPECT_EQ(set.aInt->asInteger(), 20);
    data().append();
    data().cancel();
    EXPECT_EQ(set.aInt->asInteger(), 30);
    data().edit();
    set.aInt->setAsInteger(99);
    data().cancel();
    EXPECT_EQ(set.aInt->asInteger(), 30);
    EXPECT_EQ(contents(), (std::vector<int>{10, 20, 30}));
}

// Deleting a record that was never posted only discards it: the set is back in Browse on 10, with
// the count and `changeCount` unchanged.
TEST_F(RecordSetTest, DeleteWhileANewRecordIsPendingDropsOnlyIt) {
    fill({10});
    const int changes = changeCount();
    data().insert();
    data().deleteRecord();
    EXPECT_EQ(data().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(data().recordCount(), 1);
    EXPECT_EQ(set.aInt->asInteger(), 10);
    EXPECT_EQ(changeCount(), changes);
}

// Deleting 20, the second of four records, makes 30 current. Deleting 40, the last, makes the
// prior record 30 current at position 2. Both flags are clear even though 30 is now the last
// record.
TEST_F(RecordSetTest, DeleteMakesTheFollowingRecordCurrentOrThePriorAtTheEnd) {
    fill({10, 20, 30, 40});
    data().next();
    data().deleteRecord();
    EXPECT_EQ(set.aInt->asInteger(), 30);
    data().last();
    data().deleteRecord();
    EXPECT_EQ(set.aInt->asInteger(), 30);
    EXPECT_EQ(data().recNo(), 2);
    expectFlags(false, false);
    EXPECT_EQ(contents(), (std::vector<int>{10, 30}));
}

// The delete drops the unposted 11 together with the record. Because the deleted record had been
// posted, a change is logged.
TEST_F(RecordSetTest, DeletingTheOnlyRecordLeavesTheSetEmpty) {
    fill({10});
    data().edit();
    set.aInt->setAsInteger(11);
    data().deleteRecord();
    EXPECT_EQ(data().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(data().recordCount(), 0);
    EXPECT_TRUE(data().isEmpty());
    expectFlags(true, true);
    EXPECT_TRUE(set.aInt->isNull());
    EXPECT_GT(changeCount(), 0);
}

// An edit with no field written is cancelled by the move, so no change is logged. Once 21 is
// written, moving with `prior()` posts it, adding exactly one change.
TEST_F(RecordSetTest, EditThenMoveWithNothingWrittenCancels) {
    fill({10, 20});
    const int changes = changeCount();
    data().edit();
    data().next();
    EXPECT_EQ(data().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(changeCount(), changes);
    EXPECT_EQ(set.aInt->asInteger(), 20);

    data().edit();
    set.aInt->setAsInteger(21);
    data().prior();
    EXPECT_EQ(changeCount(), changes + 1);
    EXPECT_EQ(contents(), (std::vector<int>{10, 21}));
}

// The empty set and the set with posted records fail with different messages. In both cases the
// content, the current record, the flags and the Browse state stay as they were.
TEST_F(RecordSetTest, RefreshAlwaysFailsButKeepsContentAndCurrentRecord) {
    EXPECT_EQ(errorOf([&] { data().refresh(); }),
              "EDatabaseError: ClientDataSet1: Missing data provider or data packet");
    fill({10, 20, 30});
    data().next();
    EXPECT_EQ(errorOf([&] { data().refresh(); }),
              "EDatabaseError: ClientDataSet1: Must apply updates before refreshing data");
    EXPECT_EQ(data().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(set.aInt->asInteger(), 20);
    expectFlags(false, false);
    EXPECT_EQ(contents(), (std::vector<int>{10, 20, 30}));

    // A pending modified record is posted before the refresh fails.
    data().edit();
    set.aInt->setAsInteger(22);
    // EXPECT_THROW checks only the exception type here; the message was already checked above.
    EXPECT_THROW(data().refresh(), EDatabaseError);
    EXPECT_EQ(data().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(set.aInt->asInteger(), 22);
}

// `moveBy` returns the signed number of records actually passed. From 40, asking for 5 moves 1 and
// sets eof because the move ran past the end. From 30, asking for -10 moves -2 to 10 and sets bof.
// Any move asked for at an end that is already flagged returns 0.
TEST_F(RecordSetTest, MovesStopAtTheEndsAndCountTheRecordsMoved) {
    fill({10, 20, 30, 40, 50});
    EXPECT_EQ(data().moveBy(3), 3);
    EXPECT_EQ(set.aInt->asInteger(), 40);
    expectFlags(false, false);
    EXPECT_EQ(data().moveBy(5), 1);
    EXPECT_EQ(set.aInt->asInteger(), 50);
    expectFlags(false, true);
    EXPECT_EQ(data().moveBy(1), 0);
    EXPECT_EQ(data().moveBy(-2), -2);
    EXPECT_EQ(set.aInt->asInteger(), 30);
    EXPECT_EQ(data().moveBy(-10), -2);
    expectFlags(true, false);
    EXPECT_EQ(data().moveBy(-1), 0);
    EXPECT_EQ(data().moveBy(4), 4);
    // Reaching the last record exactly does not set the end-of-set flag.
    expectFlags(false, false);
    data().next();
    EXPECT_TRUE(data().eof());
    EXPECT_EQ(set.aInt->asInteger(), 50);
}

// `setRecNo(3)` on three records leaves both flags clear. Position 0 goes to the first record, and
// 99 clamps to the last, which then reports position 3.
TEST_F(RecordSetTest, MoveToAPositionNumberClampsToTheSet) {
    fill({10, 20, 30});
    data().setRecNo(3);
    EXPECT_EQ(set.aInt->asInteger(), 30);
    expectFlags(false, false);
    data().setRecNo(0);
    EXPECT_EQ(set.aInt->asInteger(), 10);
    data().setRecNo(99);
    EXPECT_EQ(set.aInt->asInteger(), 30);
    EXPECT_EQ(data().recNo(), 3);
}

// On the empty set, `first()` and `last()` each report both flags true. With records, `last()`
// sets only eof and `first()` only bof.
TEST_F(RecordSetTest, FirstAndLastSetTheirFlag) {
    data().first();
    expectFlags(true, true);
    data().last();
    expectFlags(true, true);
    fill({10, 20});
    data().last();
    expectFlags(false, true);
    EXPECT_EQ(set.aInt->asInteger(), 20);
    data().first();
    expectFlags(true, false);
    EXPECT_EQ(set.aInt->asInteger(), 10);
}

// Entering Edit alone does not mark the set modified; only the field write does, and the post
// clears it again while keeping "x".
TEST_F(RecordSetTest, ChangeStateClearsTheModifiedFlag) {
    fill({10});
    data().edit();
    EXPECT_FALSE(data().modified());
    set.aStr->setAsString("x");
    EXPECT_TRUE(data().modified());
    data().post();
    EXPECT_FALSE(data().modified());
    EXPECT_EQ(set.aStr->asString(), "x");
}

// A required field that is still null stops the post with a message that has no set-name prefix.
// The set stays in Insert with the written Boolean and the modified flag kept, and the count stays
// 0 until a retry succeeds.
TEST_F(RecordSetTest, AFailedPostKeepsTheWorkingCopy) {
    set.aStr->setRequired(true);
    data().insert();
    set.aBoolean->setAsBoolean(true);
    EXPECT_EQ(errorOf([&] { data().post(); }), "EDatabaseError: Field 'AStr' must have a value");
    EXPECT_EQ(data().state(), TDataSetState::dsInsert);
    EXPECT_TRUE(data().modified());
    EXPECT_TRUE(set.aBoolean->asBoolean());
    EXPECT_EQ(data().recordCount(), 0);
    set.aStr->setAsString("given");
    data().post();
    EXPECT_EQ(data().recordCount(), 1);
}

// One parameter row: `what` is used for the instance name, `action` runs against the data set, and
// `error` is the full expected `errorOf` text.
struct NamedError {
    const char* what;
    std::function<void(TDataSet&)> action;
    const char* error;
};

// Run against the fixture's open, empty set; each message carries the set name "ClientDataSet1".
const NamedError kOpenSetErrors[] = {
    {"post in Browse", [](TDataSet& data) { data.post(); },
     "EDatabaseError: ClientDataSet1: Dataset not in edit or insert mode"},
    {"delete on the empty set", [](TDataSet& data) { data.deleteRecord(); },
     "EDatabaseError: ClientDataSet1: Cannot perform this operation on an empty dataset"},
    {"field that does not exist", [](TDataSet& data) { data.fieldByName("Nope"); },
     "EDatabaseError: ClientDataSet1: Field 'Nope' not found"},
};

const char* const kClosed =
    "EDatabaseError: ClientDataSet1: Cannot perform this operation on a closed dataset";
// Run after `close()`. Most operations report the closed-set message, `post` reports the edit-mode
// message instead, and `cancel` throws nothing.
const NamedError kClosedSetErrors[] = {
    {"insert", [](TDataSet& data) { data.insert(); }, kClosed},
    {"append", [](TDataSet& data) { data.append(); }, kClosed},
    {"edit", [](TDataSet& data) { data.edit(); }, kClosed},
    {"delete", [](TDataSet& data) { data.deleteRecord(); }, kClosed},
    {"first", [](TDataSet& data) { data.first(); }, kClosed},
    {"move", [](TDataSet& data) { data.moveBy(1); }, kClosed},
    {"refresh", [](TDataSet& data) { data.refresh(); }, kClosed},
    {"post", [](TDataSet& data) { data.post(); },
     "EDatabaseError: ClientDataSet1: Dataset not in edit or insert mode"},
    {"cancel", [](TDataSet& data) { data.cancel(); }, "(no error)"},
};

// Errors of the record set carry its name.
class OpenSetError : public RecordSetTest, public ::testing::WithParamInterface<NamedError> {};

TEST_P(OpenSetError, CarriesTheSetsName) {
    EXPECT_EQ(errorOf([&] { GetParam().action(data()); }), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(RecordSetTest, OpenSetError, ::testing::ValuesIn(kOpenSetErrors),
                         testrows::NameByWhat{});

class ClosedSetError : public RecordSetTest, public ::testing::WithParamInterface<NamedError> {};

TEST_P(ClosedSetError, CarriesTheSetsName) {
    // Closing first makes every row start from the inactive state, whatever its action.
    data().close();
    EXPECT_EQ(errorOf([&] { GetParam().action(data()); }), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(RecordSetTest, ClosedSetError, ::testing::ValuesIn(kClosedSetErrors),
                         testrows::NameByWhat{});

// The set and its fields both stop reporting `canModify`. Insert, edit and delete all fail with
// the same message and leave the state and the one record unchanged.
TEST_F(RecordSetTest, AReadOnlySetRefusesChanges) {
    fill({10});
    data().setReadOnly(true);
    EXPECT_FALSE(data().canModify());
    EXPECT_FALSE(set.aInt->canModify());
    const char* refused = "EDatabaseError: ClientDataSet1: Cannot modify a read-only dataset";
    EXPECT_EQ(errorOf([&] { data().insert(); }), refused);
    EXPECT_EQ(errorOf([&] { data().edit(); }), refused);
    EXPECT_EQ(errorOf([&] { data().deleteRecord(); }), refused);
    EXPECT_EQ(data().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(data().recordCount(), 1);
}

// `close()` discards the pending insert without posting it. Reopening does not bring back 10 and
// 20: the set comes back empty with no logged changes.
TEST_F(RecordSetTest, CloseDropsThePendingRecordAndEveryOpenStartsEmpty) {
    fill({10, 20});
    data().insert();
    data().close();
    EXPECT_EQ(data().state(), TDataSetState::dsInactive);
    EXPECT_EQ(data().recordCount(), 0);
    EXPECT_TRUE(set.aInt->isNull());
    data().open();
    EXPECT_EQ(data().recordCount(), 0);
    EXPECT_EQ(changeCount(), 0);
    EXPECT_TRUE(data().bof());
    EXPECT_TRUE(data().eof());
}

TEST_F(RecordSetTest, OpenAndCloseTwiceDoNothingMore) {
    int opens = 0;
    int closes = 0;
    // The handlers are set after the constructor has already opened the set, so that first open is
    // not counted.
    data().AfterOpen = [&](TDataSet&) { ++opens; };
    data().AfterClose = [&](TDataSet&) { ++closes; };
    // The set is already open, so this `open()` fires nothing; `opens` reaches 1 only through
    // `setActive(true)`, and `closes` reaches 1 only through `setActive(false)`.
    data().open();
    data().setActive(false);
    data().close();
    data().setActive(true);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 1);
}

}  // namespace
