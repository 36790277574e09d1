// Feeds arbitrary bytes to the storage engine as a data packet. A packet is
// either refused with an "Invalid data packet" text, or loaded; a loaded one
// must read back consistently through a cursor (forwards, backwards, by
// position and by bookmark), save to a packet that loads to the same records,
// and take the edits its set parameters allow.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Cursor_p.h"
#include "engine/EngineStatus_p.h"
#include "engine/RecordStore_p.h"
#include "fuzz/FuzzCheck.h"

using namespace checkgrid;

namespace {

using namespace checkgrid::dsengine;
using Record = std::vector<FieldValue>;

// Two nulls are equal whatever their other members hold, and a null never equals a non-null.
// Otherwise the integer and the bytes must both agree, so even the member a type leaves unused
// must match.
bool sameValue(const FieldValue& a, const FieldValue& b) {
    if (a.null || b.null) {
        return a.null == b.null;
    }
    return a.integer == b.integer && a.bytes == b.bytes;
}

// Records of different lengths differ; otherwise fields are compared in pairs, in column order.
bool sameRecord(const Record& a, const Record& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameValue(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// Every field of a record buffer, each checked against its column.
Record readRecord(const RecordStore& store, const std::vector<std::uint8_t>& buffer) {
    // One FieldValue per column, filled in place by getField, so a field's index in the record is
    // its column number.
    Record record(store.columnCount());
    for (std::size_t column = 0; column < store.columnCount(); ++column) {
        FieldValue& value = record[column];
        FUZZ_CHECK(store.getField(buffer.data(), column, &value) == kOk);
        // checkField must accept every value getField produced, so a loaded buffer never holds a
        // field the engine itself would refuse.
        FUZZ_CHECK(store.checkField(column, value) == kOk);
        const ColumnDesc& desc = store.column(column);
        if (value.null) {
            continue;
        }
        switch (desc.type) {
            case kTypeString:
                // A string never holds more bytes than its column's declared size; an empty string
                // is allowed.
                FUZZ_CHECK(value.bytes.size() <= desc.size);
                break;
            case kTypeBoolean:
                // A boolean may be any value from 0 to 0xFFFF, not only 0 and 1; the seed writer
                // stores 65535 and 7 to reach this.
                FUZZ_CHECK(value.integer >= 0 && value.integer <= 0xFFFF);
                FUZZ_CHECK(value.bytes.empty());
                break;
            default:
                // Types other than string carry their value in integer alone.
                FUZZ_CHECK(value.bytes.empty());
                break;
        }
    }
    return record;
}

// The records in order, read by walking a new cursor forwards.
std::vector<Record> readForwards(RecordStore& store, std::vector<Bookmark>* bookmarks) {
    // A new cursor starts before the first record, so the first getNextRecord yields record one.
    Cursor cursor(&store);
    std::vector<std::uint8_t> buffer(store.recordSize());
    std::vector<Record> records;
    Status status;
    while ((status = cursor.getNextRecord(buffer.data())) == kOk) {
        records.push_back(readRecord(store, buffer));
        // Positions are 1-based: after the nth record the cursor reports position n.
        FUZZ_CHECK(cursor.positionNumber() == records.size());
        // Bookmarks are collected only when the caller asks; checkSaveRoundTrip passes null
        // because it needs the records alone. The bookmark at vector index n - 1 belongs to
        // position n.
        if (bookmarks != nullptr) {
            Bookmark bookmark = 0;
            FUZZ_CHECK(cursor.getBookmark(&bookmark) == kOk);
            bookmarks->push_back(bookmark);
        }
    }
    // The walk must end on kEof rather than an error. After it the cursor reports position 0, and
    // a further read stays at kEof instead of starting again at record one.
    FUZZ_CHECK(status == kEof);
    FUZZ_CHECK(cursor.positionNumber() == 0);
    FUZZ_CHECK(cursor.getNextRecord(buffer.data()) == kEof);
    // recordCount must agree with the number of records actually walked.
    FUZZ_CHECK(records.size() == cursor.recordCount());
    return records;
}

void checkBackwards(RecordStore& store, const std::vector<Record>& records) {
    Cursor cursor(&store);
    // Starting past the last record, each getPriorRecord steps back one, so records come out last
    // first and index counts down to match them.
    cursor.moveToEnd();
    std::vector<std::uint8_t> buffer(store.recordSize());
    std::size_t index = records.size();
    Status status;
    while ((status = cursor.getPriorRecord(buffer.data())) == kOk) {
        // A record beyond the forward count fails here, before records[index] is read.
        FUZZ_CHECK(index > 0);
        --index;
        FUZZ_CHECK(sameRecord(readRecord(store, buffer), records[index]));
        // After reading the record at index i, the cursor stands at position i + 1.
        FUZZ_CHECK(cursor.positionNumber() == index + 1);
    }
    // The backward walk must end with kBof, and only after as many records as the forward walk
    // saw.
    FUZZ_CHECK(status == kBof);
    FUZZ_CHECK(index == 0);
}

// Positions and bookmarks of a sample of records: the first few, the last few
// and a stride through the middle, so that long packets stay quick.
void checkJumps(RecordStore& store, const std::vector<Record>& records,
                const std::vector<Bookmark>& bookmarks) {
    Cursor cursor(&store);
    std::vector<std::uint8_t> buffer(store.recordSize());
    const std::size_t count = records.size();
    // With count 20 the stride is 2, and the loop visits indexes 0 to 4, then 6, 8 and so on up to
    // 16, then 17, 18 and 19. A count of 15 or less gives stride 1, so every record is visited.
    const std::size_t stride = count / 16 + 1;
    for (std::size_t index = 0; index < count;
         index += (index < 4 || index + 4 >= count) ? 1 : stride) {
        // moveToPosition takes the 1-based position, hence index + 1.
        FUZZ_CHECK(cursor.moveToPosition(static_cast<std::uint32_t>(index + 1)) == kOk);
        FUZZ_CHECK(cursor.getCurrentRecord(buffer.data()) == kOk);
        FUZZ_CHECK(sameRecord(readRecord(store, buffer), records[index]));
        // Moving away first means the bookmark jump has to change the position, so a
        // moveToBookmark that left the cursor where it stood would fail the next check.
        cursor.moveToBeginning();
        FUZZ_CHECK(cursor.moveToBookmark(bookmarks[index]) == kOk);
        FUZZ_CHECK(cursor.positionNumber() == index + 1);
    }
    // Position 0 and one past the last record both lie outside the 1-based range. With no records,
    // position 1 is refused as well.
    FUZZ_CHECK(cursor.moveToPosition(0) == kErrNoSuchPosition);
    FUZZ_CHECK(cursor.moveToPosition(static_cast<std::uint32_t>(count + 1)) == kErrNoSuchPosition);
}

// Saving writes a packet that loads to the same schema and records, and that
// saves again to the very same bytes.
void checkSaveRoundTrip(const RecordStore& store, const std::vector<Record>& records) {
    std::vector<std::uint8_t> saved;
    // The packet is saved from the store as it was loaded, before checkEdits changes it.
    FUZZ_CHECK(store.savePacket(&saved) == kOk);
    RecordStore reloaded;
    // A saved packet must load into a new store; if it is refused, the engine's status text is
    // reported.
    const Status status = reloaded.loadPacket(saved.data(), saved.size());
    FUZZ_CHECK_MSG(status == kOk, reloaded.statusText(status));
    FUZZ_CHECK(reloaded.columnCount() == store.columnCount());
    for (std::size_t column = 0; column < store.columnCount(); ++column) {
        FUZZ_CHECK(reloaded.column(column).name == store.column(column).name);
        FUZZ_CHECK(reloaded.column(column).type == store.column(column).type);
        FUZZ_CHECK(reloaded.column(column).size == store.column(column).size);
        // The whole schema must survive: each column's name, type, size and attributes, and then
        // the read-only setting.
        FUZZ_CHECK(reloaded.column(column).attributes == store.column(column).attributes);
    }
    FUZZ_CHECK(reloaded.readOnly() == store.readOnly());
    const std::vector<Record> again = readForwards(reloaded, nullptr);
    FUZZ_CHECK(again.size() == records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        FUZZ_CHECK(sameRecord(again[i], records[i]));
    }
    std::vector<std::uint8_t> savedAgain;
    FUZZ_CHECK(reloaded.savePacket(&savedAgain) == kOk);
    // Saving the reloaded store must give the first save byte for byte, so after one load and save
    // the packet bytes are fixed.
    FUZZ_CHECK(savedAgain == saved);
}

// Deletes the first record and inserts it again, modifies it with itself, and
// inserts a record of nulls at the end; the set parameters decide which of
// these the engine must refuse.
void checkEdits(RecordStore& store, const std::vector<Record>& records,
                const std::vector<Bookmark>& bookmarks) {
    Cursor cursor(&store);
    std::vector<std::uint8_t> buffer(store.recordSize());
    // The count before any edit, which the delete is checked against.
    const std::uint32_t count = cursor.recordCount();
    if (!records.empty()) {
        FUZZ_CHECK(cursor.moveToPosition(1) == kOk);
        FUZZ_CHECK(cursor.getCurrentRecord(buffer.data()) == kOk);
        // The first record's own buffer is written back, so a modify that succeeds changes no
        // data. Read-only takes precedence over disabled edits when both are set.
        const Status modified = cursor.modifyRecord(buffer.data());
        FUZZ_CHECK(modified == (store.readOnly()        ? kErrReadOnly
                                : store.editsDisabled() ? kErrEditsDisabled
                                                        : kOk));
        // The cursor still stands on record one, so that is the record deleted. Read-only again
        // takes precedence over disabled deletes.
        const Status deleted = cursor.deleteRecord();
        FUZZ_CHECK(deleted == (store.readOnly()          ? kErrReadOnly
                               : store.deletesDisabled() ? kErrDeletesDisabled
                                                         : kOk));
        if (deleted == kOk) {
            FUZZ_CHECK(cursor.recordCount() == count - 1);
            // The deleted record's bookmark must be refused, and that refusal must have a status
            // text.
            FUZZ_CHECK(cursor.moveToBookmark(bookmarks[0]) == kErrBadBookmark);
            FUZZ_CHECK(!store.statusText(kErrBadBookmark).empty());
            if (records.size() > 1) {
                // The second record's bookmark stays valid and now points at position 1, so
                // bookmarks follow records, not positions.
                FUZZ_CHECK(cursor.moveToBookmark(bookmarks[1]) == kOk);
                FUZZ_CHECK(cursor.positionNumber() == 1);
            }
            cursor.moveToBeginning();
            // This insert may be refused, so the re-inserted record is checked only on success: it
            // lands at position 1, before the old second record, and reads back equal to the
            // deleted one.
            if (cursor.insertRecord(buffer.data()) == kOk) {
                FUZZ_CHECK(cursor.positionNumber() == 1);
                std::vector<std::uint8_t> back(store.recordSize());
                FUZZ_CHECK(cursor.getCurrentRecord(back.data()) == kOk);
                FUZZ_CHECK(sameRecord(readRecord(store, back), records[0]));
            }
        }
    }
    // initRecord resets the buffer, and the new record is appended after the cursor moves to the
    // end.
    store.initRecord(buffer.data());
    cursor.moveToEnd();
    // Counted again here, because the delete and re-insert above may have changed the count.
    const std::uint32_t before = cursor.recordCount();
    const Status inserted = cursor.insertRecord(buffer.data());
    FUZZ_CHECK(inserted == (store.readOnly()          ? kErrReadOnly
                            : store.insertsDisabled() ? kErrInsertsDisabled
                                                      : kOk));
    if (inserted == kOk) {
        FUZZ_CHECK(cursor.recordCount() == before + 1);
        // An insert at the end leaves the cursor on the new record, which is now the last
        // position.
        FUZZ_CHECK(cursor.positionNumber() == before + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecordStore store;
    // Any byte string may arrive; a refused packet is an expected outcome, not a failure.
    const Status status = store.loadPacket(data, size);
    if (status != kOk) {
        // Only an invalid packet or a lack of memory may refuse a load. The status text must fit
        // within kMaxStatusText, an invalid packet must be explained with the fixed prefix, and a
        // refused store must stay unloaded.
        FUZZ_CHECK(status == kErrInvalidPacket || status == kErrOutOfMemory);
        const std::string text = store.statusText(status);
        FUZZ_CHECK(text.size() <= kMaxStatusText);
        FUZZ_CHECK_MSG(status != kErrInvalidPacket || text.starts_with("Invalid data packet: "),
                       text);
        FUZZ_CHECK(!store.loaded());
        return 0;
    }
    // A loaded packet has at least one column. Each column has a name and one of three types, and
    // a string column's size lies between 1 and 65535.
    FUZZ_CHECK(store.columnCount() >= 1);
    for (std::size_t column = 0; column < store.columnCount(); ++column) {
        const ColumnDesc& desc = store.column(column);
        FUZZ_CHECK(!desc.name.empty());
        FUZZ_CHECK(desc.type == kTypeInt32 || desc.type == kTypeBoolean ||
                   desc.type == kTypeString);
        FUZZ_CHECK(desc.type != kTypeString || (desc.size >= 1 && desc.size <= 65535));
    }
    // A second packet is always refused.
    FUZZ_CHECK(store.loadPacket(data, size) == kErrAlreadyLoaded);

    // The order matters: the forward walk produces the records and bookmarks that every later
    // check compares against, and checkEdits runs last because it changes the store.
    std::vector<Bookmark> bookmarks;
    const std::vector<Record> records = readForwards(store, &bookmarks);
    checkBackwards(store, records);
    checkJumps(store, records, bookmarks);
    checkSaveRoundTrip(store, records);
    checkEdits(store, records, bookmarks);
    return 0;
}
