// Cursor navigation and changes on a small record set: cracks at both ends,
// insert before the current record, delete onto the following record,
// bookmarks, several cursors on one store, the change count, and the packet's
// permissions.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace enginetest {
namespace {

// Builds one record: AInt is the number, AStr is "r" plus the number, ABoolean is number % 2 and
// StrShowCheck is null. For example, row(3) gives {3, "r3", 1, null}.
std::vector<FieldValue> row(std::int32_t number) {
    return {intValue(number), textValue("r" + std::to_string(number)), intValue(number % 2),
            nullValue()};
}

class SmallSet : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored packet holds no records, so each test starts on an empty set.
        store_ = loadStore(storedPacket());
        cursor_ = std::make_unique<Cursor>(store_.get());
        buffer_.resize(store_->recordSize());
    }

    // Appends records with the given numbers.
    void fill(std::initializer_list<std::int32_t> numbers) {
        // Moving to the end crack before each insert makes it an append, because insert places the
        // record before the current one. So fill({1, 2, 3}) yields 1, 2, 3 in that order.
        for (std::int32_t number : numbers) {
            cursor_->moveToEnd();
            ASSERT_EQ(cursor_->insertRecord(recordOf(*store_, row(number)).data()), kOk);
        }
    }
    // AInt of every record in order.
    std::vector<std::int32_t> numbers() {
        // Reads through allRecords, which uses its own cursor, so cursor_'s position is left
        // unchanged.
        std::vector<std::int32_t> result;
        for (const auto& fields : allRecords(*store_)) {
            result.push_back(fields[0].integer);
        }
        return result;
    }
    // AInt of the current record, or -1 on a crack.
    std::int32_t current(ICursor& cursor) {
        // Any status other than kOk maps to -1, whether kBof, kEof or an error.
        if (cursor.getCurrentRecord(buffer_.data()) != kOk) {
            return -1;
        }
        return fieldsOf(*store_, buffer_.data())[0].integer;
    }
    std::int32_t current() { return current(*cursor_); }

    // Members are destroyed in reverse order, so cursor_ goes before store_ unless a test resets
    // store_ first.
    std::unique_ptr<RecordStore> store_;
    std::unique_ptr<Cursor> cursor_;
    std::vector<std::uint8_t> buffer_;
};

// A new cursor stands on the beginning crack at position 0. A next step moves it to the end crack
// and it stays there, and a prior step brings it back to the beginning crack. Failed changes add
// nothing to the change count.
TEST_F(SmallSet, EmptySetHasOnlyCracks) {
    EXPECT_EQ(cursor_->recordCount(), 0u);
    EXPECT_EQ(cursor_->positionNumber(), 0u);
    EXPECT_EQ(cursor_->getCurrentRecord(buffer_.data()), kBof);
    EXPECT_EQ(cursor_->getNextRecord(buffer_.data()), kEof);
    EXPECT_EQ(cursor_->getCurrentRecord(buffer_.data()), kEof);
    EXPECT_EQ(cursor_->getPriorRecord(buffer_.data()), kBof);
    Bookmark bookmark = 0;
    EXPECT_EQ(cursor_->getBookmark(&bookmark), kBof);
    EXPECT_EQ(cursor_->moveToPosition(1), kErrNoSuchPosition);
    EXPECT_NE(store_->statusText(kErrNoSuchPosition)
                  .find("There is no record at position 1; the record set holds 0 records"),
              std::string::npos);
    EXPECT_EQ(cursor_->deleteRecord(), kErrNoCurrentRecord);
    EXPECT_NE(store_->statusText(kErrNoCurrentRecord).find("before the first record"),
              std::string::npos);
    EXPECT_EQ(cursor_->modifyRecord(buffer_.data()), kErrNoCurrentRecord);
    EXPECT_EQ(store_->changeCount(), 0u);
}

// Positions count from 1. Tracing it: 2 gives [2] at position 1; at the end, 4 gives [2,4] at 2;
// on 4, 3 gives [2,3,4] at 2; at the beginning, 1 gives [1,2,3,4] at 1. That is four inserts and
// four changes.
TEST_F(SmallSet, InsertGoesBeforeTheCurrentRecordAndBecomesCurrent) {
    // On the empty set, at the beginning.
    ASSERT_EQ(cursor_->insertRecord(recordOf(*store_, row(2)).data()), kOk);
    EXPECT_EQ(cursor_->positionNumber(), 1u);
    // At the end: appended.
    cursor_->moveToEnd();
    ASSERT_EQ(cursor_->insertRecord(recordOf(*store_, row(4)).data()), kOk);
    EXPECT_EQ(cursor_->positionNumber(), 2u);
    // On record 4: before it.
    ASSERT_EQ(cursor_->insertRecord(recordOf(*store_, row(3)).data()), kOk);
    EXPECT_EQ(cursor_->positionNumber(), 2u);
    EXPECT_EQ(current(), 3);
    // At the beginning: before the first.
    cursor_->moveToBeginning();
    ASSERT_EQ(cursor_->insertRecord(recordOf(*store_, row(1)).data()), kOk);
    EXPECT_EQ(cursor_->positionNumber(), 1u);
    EXPECT_EQ(numbers(), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(cursor_->recordCount(), 4u);
    EXPECT_EQ(store_->changeCount(), 4u);
}

// While stepping, positionNumber equals the number of records read so far, and it becomes 0 on
// either crack. A step that stays on a crack leaves the buffer untouched.
TEST_F(SmallSet, NextAndPriorStopOnTheCracks) {
    fill({1, 2, 3});
    cursor_->moveToBeginning();
    std::vector<std::int32_t> forward;
    Status status;
    while ((status = cursor_->getNextRecord(buffer_.data())) == kOk) {
        forward.push_back(fieldsOf(*store_, buffer_.data())[0].integer);
        EXPECT_EQ(cursor_->positionNumber(), forward.size());
    }
    EXPECT_EQ(status, kEof);
    EXPECT_EQ(forward, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(cursor_->positionNumber(), 0u);
    // Staying on the end crack, the buffer untouched.
    std::fill(buffer_.begin(), buffer_.end(), 0xAB);
    EXPECT_EQ(cursor_->getNextRecord(buffer_.data()), kEof);
    EXPECT_EQ(buffer_, std::vector<std::uint8_t>(buffer_.size(), 0xAB));
    // Back from the end crack: the last record.
    ASSERT_EQ(cursor_->getPriorRecord(buffer_.data()), kOk);
    EXPECT_EQ(fieldsOf(*store_, buffer_.data())[0].integer, 3);
    ASSERT_EQ(cursor_->moveToPosition(1), kOk);
    EXPECT_EQ(cursor_->getPriorRecord(buffer_.data()), kBof);
    EXPECT_EQ(cursor_->positionNumber(), 0u);
    EXPECT_EQ(cursor_->getPriorRecord(buffer_.data()), kBof);
    ASSERT_EQ(cursor_->getNextRecord(buffer_.data()), kOk);
    EXPECT_EQ(fieldsOf(*store_, buffer_.data())[0].integer, 1);
}

// The view calls hand back pointers into the store rather than copies. A pointer kept from one
// step still shows a later modifyRecord of that record. Calls with a null pointer are refused and
// do not move, as checked between records and on the beginning crack.
TEST_F(SmallSet, ViewsReadTheRecordsInsideTheStore) {
    fill({1, 2, 3});
    cursor_->moveToBeginning();
    const std::uint8_t* record = nullptr;
    EXPECT_EQ(cursor_->viewCurrentRecord(&record), kBof);
    std::vector<std::int32_t> forward;
    while (cursor_->viewNextRecord(&record) == kOk) {
        forward.push_back(viewedFieldsOf(*store_, record)[0].integer);
    }
    EXPECT_EQ(forward, (std::vector<std::int32_t>{1, 2, 3}));
    // On the cracks the record pointer is left alone.
    const std::uint8_t* const last = record;
    EXPECT_EQ(cursor_->viewCurrentRecord(&record), kEof);
    EXPECT_EQ(cursor_->viewNextRecord(&record), kEof);
    EXPECT_EQ(record, last);
    ASSERT_EQ(cursor_->viewPriorRecord(&record), kOk);
    EXPECT_EQ(record, last);
    // In place: a modification of the record shows through the same pointer.
    ASSERT_EQ(cursor_->modifyRecord(recordOf(*store_, row(30)).data()), kOk);
    EXPECT_EQ(viewedFieldsOf(*store_, record), row(30));
    // Standing between two records, a step without a place for the record
    // is refused either way and does not move.
    ASSERT_EQ(cursor_->moveToPosition(2), kOk);
    EXPECT_EQ(cursor_->viewNextRecord(nullptr), kErrNullArgument);
    EXPECT_EQ(cursor_->viewPriorRecord(nullptr), kErrNullArgument);
    EXPECT_EQ(cursor_->positionNumber(), 2u);
    ASSERT_EQ(cursor_->moveToPosition(1), kOk);
    EXPECT_EQ(cursor_->viewPriorRecord(&record), kBof);
    EXPECT_EQ(cursor_->viewNextRecord(nullptr), kErrNullArgument);
    EXPECT_EQ(cursor_->positionNumber(), 0u);  // a refused call does not move
}

// Only positions 1 through recordCount are accepted, so with three records 0 and 4 fail.
TEST_F(SmallSet, MoveToPositionAcceptsOnlyExistingPositions) {
    fill({10, 20, 30});
    ASSERT_EQ(cursor_->moveToPosition(2), kOk);
    EXPECT_EQ(current(), 20);
    EXPECT_EQ(cursor_->moveToPosition(0), kErrNoSuchPosition);
    EXPECT_EQ(cursor_->moveToPosition(4), kErrNoSuchPosition);
    EXPECT_EQ(cursor_->positionNumber(), 2u);  // a failed move stays put
}

// Tracing it: [1,2,3] on 2, delete, [1,3] on 3 at position 2. Delete again gives [1] and the end
// crack. Prior, then delete, gives an empty set. Three inserts and three deletes make six changes.
TEST_F(SmallSet, DeleteLeavesTheCursorOnTheFollowingRecordOrAtTheEnd) {
    fill({1, 2, 3});
    ASSERT_EQ(cursor_->moveToPosition(2), kOk);
    ASSERT_EQ(cursor_->deleteRecord(), kOk);
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(cursor_->positionNumber(), 2u);
    ASSERT_EQ(cursor_->deleteRecord(), kOk);
    EXPECT_EQ(cursor_->getCurrentRecord(buffer_.data()), kEof);
    EXPECT_EQ(cursor_->positionNumber(), 0u);
    ASSERT_EQ(cursor_->getPriorRecord(buffer_.data()), kOk);
    ASSERT_EQ(cursor_->deleteRecord(), kOk);
    EXPECT_EQ(cursor_->recordCount(), 0u);
    EXPECT_EQ(cursor_->getCurrentRecord(buffer_.data()), kEof);
    EXPECT_EQ(store_->changeCount(), 6u);
}

// Two inserts and one modify make three changes. Changes refused on the end crack leave the count
// at 3.
TEST_F(SmallSet, ModifyReplacesTheCurrentRecordAndCountsOneChange) {
    fill({1, 2});
    ASSERT_EQ(cursor_->moveToPosition(1), kOk);
    ASSERT_EQ(cursor_->modifyRecord(recordOf(*store_, row(9)).data()), kOk);
    EXPECT_EQ(numbers(), (std::vector<std::int32_t>{9, 2}));
    EXPECT_EQ(cursor_->positionNumber(), 1u);
    EXPECT_EQ(store_->changeCount(), 3u);
    // Refused changes are not counted.
    cursor_->moveToEnd();
    EXPECT_EQ(cursor_->modifyRecord(recordOf(*store_, row(5)).data()), kErrNoCurrentRecord);
    EXPECT_EQ(cursor_->deleteRecord(), kErrNoCurrentRecord);
    EXPECT_EQ(store_->changeCount(), 3u);
}

// Inserting 0 gives [0,1,2,3] and deleting 3 gives [0,1,2], so the bookmark finds 2 at position 3.
// Once 2 is deleted, that bookmark fails, and so do 0 and all ones. Record 7 takes a different
// bookmark.
TEST_F(SmallSet, BookmarksFindTheirRecordUntilItIsDeleted) {
    fill({1, 2, 3});
    ASSERT_EQ(cursor_->moveToPosition(2), kOk);
    Bookmark two = 0;
    ASSERT_EQ(cursor_->getBookmark(&two), kOk);
    // Records inserted and deleted around it do not disturb it.
    cursor_->moveToBeginning();
    ASSERT_EQ(cursor_->insertRecord(recordOf(*store_, row(0)).data()), kOk);
    ASSERT_EQ(cursor_->moveToPosition(4), kOk);
    ASSERT_EQ(cursor_->deleteRecord(), kOk);
    cursor_->moveToEnd();
    ASSERT_EQ(cursor_->moveToBookmark(two), kOk);
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(cursor_->positionNumber(), 3u);

    ASSERT_EQ(cursor_->deleteRecord(), kOk);
    EXPECT_EQ(cursor_->moveToBookmark(two), kErrBadBookmark);
    EXPECT_NE(store_->statusText(kErrBadBookmark).find("does not belong to a record of this set"),
              std::string::npos);
    // A new record takes the freed slot but not the old bookmark.
    ASSERT_EQ(cursor_->insertRecord(recordOf(*store_, row(7)).data()), kOk);
    Bookmark seven = 0;
    ASSERT_EQ(cursor_->getBookmark(&seven), kOk);
    EXPECT_NE(seven, two);
    EXPECT_EQ(cursor_->moveToBookmark(two), kErrBadBookmark);
    EXPECT_EQ(cursor_->moveToBookmark(0), kErrBadBookmark);
    EXPECT_EQ(cursor_->moveToBookmark(~Bookmark{0}), kErrBadBookmark);
}

// The other cursor follows its record: it is at position 4 after 0 is inserted and at 3 after 1 is
// deleted. When its own record 3 is deleted it moves on to 4, and after 4 it is on the end crack,
// leaving [0,2].
TEST_F(SmallSet, OtherCursorsKeepTheirRecordsThroughChanges) {
    fill({1, 2, 3, 4});
    Cursor other(store_.get());
    ASSERT_EQ(other.moveToPosition(3), kOk);  // record 3

    ASSERT_EQ(cursor_->moveToPosition(1), kOk);
    ASSERT_EQ(cursor_->insertRecord(recordOf(*store_, row(0)).data()), kOk);
    EXPECT_EQ(current(other), 3);
    EXPECT_EQ(other.positionNumber(), 4u);

    ASSERT_EQ(cursor_->moveToPosition(2), kOk);  // record 1
    ASSERT_EQ(cursor_->deleteRecord(), kOk);
    EXPECT_EQ(current(other), 3);
    EXPECT_EQ(other.positionNumber(), 3u);

    // Deleting the record another cursor stands on moves it on, as it moves the deleter.
    ASSERT_EQ(cursor_->moveToPosition(3), kOk);
    ASSERT_EQ(cursor_->deleteRecord(), kOk);
    EXPECT_EQ(current(other), 4);
    ASSERT_EQ(cursor_->deleteRecord(), kOk);
    EXPECT_EQ(other.getCurrentRecord(buffer_.data()), kEof);
    EXPECT_EQ(numbers(), (std::vector<std::int32_t>{0, 2}));
}

// With the store destroyed first, each call returns kErrStoreGone, view calls leave the pointer
// null, and the counts read 0. The cursor is destroyed afterwards.
TEST_F(SmallSet, CursorThatOutlivesItsStoreFailsSafely) {
    // On a record with neighbours both ways, where a step would stay inside
    // the store's memory if the cursor still trusted it.
    fill({1, 2, 3});
    Cursor* cursor = cursor_.get();
    ASSERT_EQ(cursor->moveToPosition(2), kOk);
    store_.reset();
    EXPECT_EQ(cursor->getCurrentRecord(buffer_.data()), kErrStoreGone);
    EXPECT_EQ(cursor->getNextRecord(buffer_.data()), kErrStoreGone);
    const std::uint8_t* record = nullptr;
    EXPECT_EQ(cursor->viewCurrentRecord(&record), kErrStoreGone);
    EXPECT_EQ(cursor->viewNextRecord(&record), kErrStoreGone);
    EXPECT_EQ(cursor->viewPriorRecord(&record), kErrStoreGone);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(cursor->insertRecord(buffer_.data()), kErrStoreGone);
    EXPECT_EQ(cursor->recordCount(), 0u);
    EXPECT_EQ(cursor->positionNumber(), 0u);
    cursor_.reset();
}

// One row per set parameter: the status each change should return and whether the store reports
// itself read only.
struct PermissionCase {
    const char* what;  // the set parameter
    Status insertStatus;
    Status modifyStatus;
    Status deleteStatus;
    bool readOnly;
};
// Each DISABLE parameter refuses one kind of change, while READ_ONLY refuses all three and also
// sets readOnly.
const PermissionCase kPermissionCases[] = {
    {"DISABLE_INSERTS", kErrInsertsDisabled, kOk, kOk, false},
    {"DISABLE_EDITS", kOk, kErrEditsDisabled, kOk, false},
    {"DISABLE_DELETES", kOk, kOk, kErrDeletesDisabled, false},
    {"READ_ONLY", kErrReadOnly, kErrReadOnly, kErrReadOnly, true},
};

class SetParameter : public ::testing::TestWithParam<PermissionCase> {};

// Builds a two-record packet carrying one parameter and checks that the store finds it with value
// 1. Position 1 is set again before modify, so modify and delete act on the first record whatever
// the insert did.
TEST_P(SetParameter, RefusesItsChanges) {
    const PermissionCase& c = GetParam();
    const std::vector<std::vector<FieldValue>> rows = {row(1), row(2)};
    auto store = loadStore(writePacket(storedSchema(), rows, {{c.what, 1, 2, kValueUnsigned}}));
    std::int64_t value = 0;
    ASSERT_TRUE(store->findParameter(c.what, &value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(store->readOnly(), c.readOnly);
    Cursor cursor(store.get());
    const auto record = recordOf(*store, row(5));
    ASSERT_EQ(cursor.moveToPosition(1), kOk);
    EXPECT_EQ(cursor.insertRecord(record.data()), c.insertStatus);
    ASSERT_EQ(cursor.moveToPosition(1), kOk);
    EXPECT_EQ(cursor.modifyRecord(record.data()), c.modifyStatus);
    EXPECT_EQ(cursor.deleteRecord(), c.deleteStatus);
}

INSTANTIATE_TEST_SUITE_P(Permissions, SetParameter, ::testing::ValuesIn(kPermissionCases),
                         testrows::NameByWhat{});

// With the value 0, the store is not read only and inserts go through.
TEST(Permissions, AParameterSetTo0AllowsWhatItNames) {
    const std::vector<std::vector<FieldValue>> rows = {row(1), row(2)};
    auto store =
        loadStore(writePacket(storedSchema(), rows, {{"READ_ONLY", 0, 2, kValueUnsigned}}));
    EXPECT_FALSE(store->readOnly());
    Cursor cursor(store.get());
    EXPECT_EQ(cursor.insertRecord(recordOf(*store, row(5)).data()), kOk);
}

}  // namespace
}  // namespace enginetest
