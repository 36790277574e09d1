// A long seeded random run of cursor operations on two cursors, checked after
// every step against a plain vector model: contents, positions, record count,
// change count and bookmarks. Run on the window's schema and on a schema of
// wide records, whose small chunks split and merge all the time.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "EngineTestSupport.h"

using namespace checkgrid;

namespace enginetest {
namespace {

// The model's view of one cursor: before the first record, on the record whose id is
// order_[index], or past the last record. The index means something only when where is Record; the
// other states always reset it to 0.
struct ModelCursor {
    enum class Where { Beginning, Record, End };
    Where where = Where::Beginning;
    std::size_t index = 0;  // on a record
};

// One test parameter, a named schema. PrintTo makes gtest print the name in failure messages
// instead of the struct's raw bytes.
struct SchemaCase {
    const char* name;
    std::vector<ColumnDesc> columns;
    friend void PrintTo(const SchemaCase& schema, std::ostream* out) { *out << schema.name; }
};

class RandomModel : public ::testing::TestWithParam<SchemaCase> {
protected:
    // The store is loaded from a packet with the chosen columns and no rows, so every run starts
    // empty. Both cursors share that store, so a change made through one must show through the
    // other. The buffer holds exactly one record.
    void SetUp() override {
        columns_ = GetParam().columns;
        store_ = loadStore(writePacket(columns_, {}));
        cursors_[0] = std::make_unique<Cursor>(store_.get());
        cursors_[1] = std::make_unique<Cursor>(store_.get());
        buffer_.resize(store_->recordSize());
    }

    // Builds one field per column, null about one time in five. Int32 fields take a raw 32-bit
    // draw. Boolean fields are mostly 0 or 1, but one draw in three allows any value below 65536.
    // Other types become byte strings of random content, zero bytes included.
    std::vector<FieldValue> randomRow() {
        std::vector<FieldValue> fields;
        for (const ColumnDesc& column : columns_) {
            if (random_() % 5 == 0) {
                fields.push_back(nullValue());
                continue;
            }
            switch (column.type) {
                case kTypeInt32:
                    fields.push_back(intValue(static_cast<std::int32_t>(random_())));
                    break;
                case kTypeBoolean:
                    fields.push_back(intValue(static_cast<std::int32_t>(
                        random_() % 3 == 0 ? random_() % 65536 : random_() % 2)));
                    break;
                default: {
                    // The length runs from 0 to the column size inclusive; for example, size 3
                    // gives 0 to 3 bytes.
                    std::string bytes(random_() % (column.size + 1), '\0');
                    for (char& c : bytes) {
                        c = static_cast<char>(random_());
                    }
                    fields.push_back(textValue(std::move(bytes)));
                    break;
                }
            }
        }
        return fields;
    }

    // Where an insert through cursor `c` places its record in the model.
    std::size_t insertIndex(const ModelCursor& c) const {
        // At Beginning the new record lands at index 0. On a record it takes that record's index
        // and pushes the record down one, so a cursor on index 2 of 5 puts the new record at 2 and
        // the old one at 3. At End it is appended.
        switch (c.where) {
            case ModelCursor::Where::Beginning:
                return 0;
            case ModelCursor::Where::Record:
                return c.index;
            default:
                return order_.size();
        }
    }

    // Checks the record count, the status of a copying read, the 1-based position number (0 at
    // either end) and the fields, read both by copy and in place.
    void checkCursor(int which) {
        ICursor& cursor = *cursors_[which];
        const ModelCursor& model = model_[which];
        ASSERT_EQ(cursor.recordCount(), order_.size());
        const Status status = cursor.getCurrentRecord(buffer_.data());
        switch (model.where) {
            case ModelCursor::Where::Beginning:
                ASSERT_EQ(status, kBof);
                ASSERT_EQ(cursor.positionNumber(), 0u);
                break;
            case ModelCursor::Where::End:
                ASSERT_EQ(status, kEof);
                ASSERT_EQ(cursor.positionNumber(), 0u);
                break;
            case ModelCursor::Where::Record: {
                ASSERT_EQ(status, kOk);
                ASSERT_EQ(cursor.positionNumber(), model.index + 1);
                ASSERT_EQ(fieldsOf(*store_, buffer_.data()), rows_[order_[model.index]]);
                // The same record read in place, all its fields decoded at once.
                const std::uint8_t* record = nullptr;
                ASSERT_EQ(cursor.viewCurrentRecord(&record), kOk);
                ASSERT_EQ(viewedFieldsOf(*store_, record), rows_[order_[model.index]]);
                break;
            }
        }
    }

    // Picks a cursor at random, applies one operation through it and mirrors it in the model.
    // While growing, a roll of 0–29 inserts, 30–39 deletes and 40–49 modifies. While shrinking,
    // 0–11 inserts, 12–44 deletes and 45–49 modifies. In both phases 50–64 is next, 65–79 prior,
    // 80–87 move to position, 88–91 take a bookmark, 92–96 go to a bookmark, 97–98 go to the
    // beginning and 99 go to the end.
    void step() {
        const int which = static_cast<int>(random_() % 2);
        ICursor& cursor = *cursors_[which];
        ModelCursor& model = model_[which];
        ModelCursor& other = model_[1 - which];
        // Two growing stretches, then a shrinking one, so the set swells and empties.
        const bool growing = (stepNumber_ / 20000) % 3 != 2;
        const unsigned roll = random_() % 100;

        if (roll < (growing ? 30u : 12u)) {  // insert at the cursor, sometimes at the end
            // A quarter of inserts first jump to the end, so appends are exercised as well as
            // inserts in the middle.
            if (random_() % 4 == 0) {
                cursor.moveToEnd();
                model = {ModelCursor::Where::End, 0};
            }
            const std::vector<FieldValue> fields = randomRow();
            ASSERT_EQ(cursor.insertRecord(recordOf(*store_, fields).data()), kOk);
            // Computed from the model before it is moved to the new record, because the insert
            // position depends on where the cursor was.
            const std::size_t at = insertIndex(model);
            rows_.push_back(fields);
            // The new row's id is its index in rows_. rows_ never shrinks, so ids stay stable
            // across deletes.
            order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), rows_.size() - 1);
            alive_.push_back(true);
            // The other cursor, if it sits at or after the insert point, shifts down one so it
            // stays on the same record. A cursor at Beginning or End is unaffected.
            if (other.where == ModelCursor::Where::Record && other.index >= at) {
                ++other.index;
            }
            model = {ModelCursor::Where::Record, at};
            ++changes_;
        } else if (roll < (growing ? 40u : 45u)) {  // delete
            // With no current record, the delete must fail and the model stays as it was.
            if (model.where != ModelCursor::Where::Record) {
                ASSERT_EQ(cursor.deleteRecord(), kErrNoCurrentRecord);
                return;
            }
            ASSERT_EQ(cursor.deleteRecord(), kOk);
            const std::size_t at = model.index;
            // The row is kept but marked dead, so bookmarks that point to it can be checked to
            // fail later.
            alive_[order_[at]] = false;
            order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
            // Both cursors are adjusted. One past the deleted record moves up by one. One on the
            // deleted record keeps its index and so lands on the following record. If no record
            // follows, it goes to End. For example, deleting index 2 of 3 sends a cursor on index
            // 2 to End.
            for (ModelCursor* c : {&model, &other}) {
                if (c->where != ModelCursor::Where::Record) {
                    continue;
                }
                if (c->index > at) {
                    --c->index;
                }
                if (c->index >= order_.size()) {
                    *c = {ModelCursor::Where::End, 0};
                }
            }
            ++changes_;
        } else if (roll < 50) {  // modify
            const std::vector<FieldValue> fields = randomRow();
            // The row is drawn before the check, so the random stream advances the same way
            // whether or not a record is current.
            if (model.where != ModelCursor::Where::Record) {
                ASSERT_EQ(cursor.modifyRecord(recordOf(*store_, fields).data()),
                          kErrNoCurrentRecord);
                return;
            }
            ASSERT_EQ(cursor.modifyRecord(recordOf(*store_, fields).data()), kOk);
            // A modify changes only the row's fields; ids and order stay as they are.
            rows_[order_[model.index]] = fields;
            ++changes_;
        } else if (roll < 65) {  // next
            const Status status = cursor.getNextRecord(buffer_.data());
            // From Beginning the next record is index 0, from a record it is the one after, and
            // from End it is order_.size(), which never exists. Moving counts as no change.
            const std::size_t target = model.where == ModelCursor::Where::Beginning ? 0
                                       : model.where == ModelCursor::Where::Record ? model.index + 1
                                                                                   : order_.size();
            if (target < order_.size()) {
                ASSERT_EQ(status, kOk);
                model = {ModelCursor::Where::Record, target};
                ASSERT_EQ(fieldsOf(*store_, buffer_.data()), rows_[order_[target]]);
            } else {
                ASSERT_EQ(status, kEof);
                model = {ModelCursor::Where::End, 0};
            }
        } else if (roll < 80) {  // prior
            const Status status = cursor.getPriorRecord(buffer_.data());
            // From End the prior record is the last one, and from a record it is the one before.
            // At index 0, at Beginning or on an empty set, the call reports kBof and the model
            // moves to Beginning.
            const bool hasPrior = (model.where == ModelCursor::Where::End && !order_.empty()) ||
                                  (model.where == ModelCursor::Where::Record && model.index > 0);
            if (hasPrior) {
                const std::size_t target =
                    model.where == ModelCursor::Where::End ? order_.size() - 1 : model.index - 1;
                ASSERT_EQ(status, kOk);
                model = {ModelCursor::Where::Record, target};
                ASSERT_EQ(fieldsOf(*store_, buffer_.data()), rows_[order_[target]]);
            } else {
                ASSERT_EQ(status, kBof);
                model = {ModelCursor::Where::Beginning, 0};
            }
        } else if (roll < 88) {  // move to a position, now and then one that does not exist
            const std::uint32_t position =
                static_cast<std::uint32_t>(random_() % (order_.size() + 2));
            const Status status = cursor.moveToPosition(position);
            if (position >= 1 && position <= order_.size()) {
                ASSERT_EQ(status, kOk);
                model = {ModelCursor::Where::Record, position - 1};
            } else {
                // The model keeps its place, so the following checkCursor confirms that a failed
                // move leaves the cursor where it was.
                ASSERT_EQ(status, kErrNoSuchPosition);
            }
        } else if (roll < 92) {  // remember a bookmark
            Bookmark bookmark = 0;
            const Status status = cursor.getBookmark(&bookmark);
            if (model.where != ModelCursor::Where::Record) {
                ASSERT_EQ(status, model.where == ModelCursor::Where::Beginning ? kBof : kEof);
                return;
            }
            ASSERT_EQ(status, kOk);
            // The bookmark is stored with the row id rather than the index, because indices shift
            // as records are inserted and deleted.
            bookmarks_.push_back({bookmark, order_[model.index]});
            // Keeps at most 64 bookmarks, dropping the oldest first.
            if (bookmarks_.size() > 64) {
                bookmarks_.erase(bookmarks_.begin());
            }
        } else if (roll < 97) {  // go to a remembered bookmark
            if (bookmarks_.empty()) {
                return;
            }
            // The chosen bookmark may point to a deleted row. alive_ decides the expected status,
            // and a failed move leaves the model unchanged.
            const auto [bookmark, id] = bookmarks_[random_() % bookmarks_.size()];
            const Status status = cursor.moveToBookmark(bookmark);
            if (!alive_[id]) {
                ASSERT_EQ(status, kErrBadBookmark);
                return;
            }
            ASSERT_EQ(status, kOk);
            // The record's current index is found by a linear search for its id.
            const auto found = std::find(order_.begin(), order_.end(), id);
            model = {ModelCursor::Where::Record, static_cast<std::size_t>(found - order_.begin())};
        } else if (roll < 99) {
            cursor.moveToBeginning();
            model = {ModelCursor::Where::Beginning, 0};
        } else {
            cursor.moveToEnd();
            model = {ModelCursor::Where::End, 0};
        }
    }

    std::vector<ColumnDesc> columns_;
    std::unique_ptr<RecordStore> store_;
    std::unique_ptr<Cursor> cursors_[2];
    ModelCursor model_[2];
    std::vector<std::vector<FieldValue>> rows_;  // every record ever made, by id
    std::vector<bool> alive_;                    // by id
    std::vector<std::size_t> order_;             // ids in placement order
    // Pairs of a bookmark and the id of the row it was taken on.
    std::vector<std::pair<Bookmark, std::size_t>> bookmarks_;
    // The expected change count, raised only by successful inserts, deletes and modifies.
    std::uint32_t changes_ = 0;
    // Shared with the test loop; step() reads it to choose between the growing and shrinking
    // phases.
    std::uint64_t stepNumber_ = 0;
    std::vector<std::uint8_t> buffer_;
    // The fixed seed makes every run, and every failing step number, repeatable.
    std::mt19937 random_{987654321};
};

TEST_P(RandomModel, AgreesWithAVectorAfterEveryStep) {
    constexpr std::uint64_t kSteps = 120000;
    std::size_t largest = 0;
    for (stepNumber_ = 0; stepNumber_ < kSteps; ++stepNumber_) {
        step();
        checkCursor(0);
        checkCursor(1);
        ASSERT_EQ(store_->changeCount(), changes_);
        // A failed ASSERT inside a helper returns only from that helper, so the loop checks for it
        // here, stops and reports the step.
        if (HasFatalFailure()) {
            FAIL() << "at step " << stepNumber_;
        }
        largest = std::max(largest, order_.size());
        // At steps 0, 20000, …, 100000, the whole store is read back in order and compared with
        // the model.
        if (stepNumber_ % 20000 == 0) {
            std::vector<std::vector<FieldValue>> expected;
            for (std::size_t id : order_) {
                expected.push_back(rows_[id]);
            }
            ASSERT_EQ(allRecords(*store_), expected) << "at step " << stepNumber_;
        }
    }
    // The run must have spread over many chunks to exercise splits and merges.
    EXPECT_GT(largest, 2 * store_->records().chunkCapacity());
}

// The second schema's 2000-byte text column makes records wide, so each chunk holds only a few of
// them.
INSTANTIATE_TEST_SUITE_P(Schemas, RandomModel,
                         ::testing::Values(SchemaCase{"WindowSchema", storedSchema()},
                                           SchemaCase{"WideRecords",
                                                      {{"Id", kTypeInt32, 4, 0, 4},
                                                       {"Text", kTypeString, 1, 0, 2000},
                                                       {"Flag", kTypeBoolean, 2, 0, 2},
                                                       {"Code", kTypeString, 1, 0, 3}}}),
                         [](const ::testing::TestParamInfo<SchemaCase>& info) {
                             // The test name suffix is the case's name.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace enginetest
