/*
 * Reads the record set's storage directly. storedRecords() opens a fresh engine cursor on the
 * store, finds the four columns by name and turns each record buffer into texts.
 * insertBehindTheWindow() writes a record through such a cursor without the data set taking part.
 * fieldOf() maps a field name to the matching member of RecordValues, and currentValues() fills
 * one from the data set's current fields, so stored and current records can be compared with ==.
 */
#include "tests/random/StoredRecords.h"

#include <memory>
#include <stdexcept>

#include "checkgrid/data/EngineLoader.h"
#include "checkgrid/data/Field.h"

using namespace checkgrid;

namespace {

// Quotes a value or writes null, so an empty text and a null field look different in failure
// messages.
std::string show(const std::optional<std::string>& value) {
    return value ? "\"" + *value + "\"" : "null";
}

}  // namespace

std::string describe(const RecordValues& record) {
    return "{AInt " + show(record.aInt) + ", AStr " + show(record.aStr) + ", ABoolean " +
           show(record.aBoolean) + ", StrShowCheck " + show(record.strShowCheck) + "}";
}

std::string describe(const std::vector<RecordValues>& records) {
    std::string text = std::to_string(records.size()) + " records:";
    for (const RecordValues& record : records) {
        text += "\n  " + describe(record);
    }
    return text;
}

// An unknown name throws instead of returning some member, so a mistyped field name in a check
// stops that check with an exception.
const std::optional<std::string>& fieldOf(const RecordValues& record, std::string_view fieldName) {
    if (fieldName == "AInt") {
        return record.aInt;
    }
    if (fieldName == "AStr") {
        return record.aStr;
    }
    if (fieldName == "ABoolean") {
        return record.aBoolean;
    }
    if (fieldName == "StrShowCheck") {
        return record.strShowCheck;
    }
    throw std::invalid_argument("no field " + std::string(fieldName));
}

std::optional<std::string>& fieldOf(RecordValues& record, std::string_view fieldName) {
    // The writable overload reuses the const lookup and casts the constness away. The record
    // passed in is itself non-const, so writing through the result is allowed.
    return const_cast<std::optional<std::string>&>(
        fieldOf(static_cast<const RecordValues&>(record), fieldName));
}

std::vector<RecordValues> InspectableDataSet::storedRecords() const {
    std::vector<RecordValues> records;
    // A data set without a store yields an empty list.
    if (!store_) {
        return records;
    }
    void* object = nullptr;
    // A cursor of its own, owned by the unique_ptr, so reading moves nothing that the window's
    // cursor points at.
    check(engineloader::entryPoint()(dsengine::kObjectCursor, store_, &object));
    std::unique_ptr<dsengine::ICursor> cursor(static_cast<dsengine::ICursor*>(object));

    std::vector<std::size_t> columns;  // by field: AInt, AStr, ABoolean, StrShowCheck
    for (const char* name : {"AInt", "AStr", "ABoolean", "StrShowCheck"}) {
        // found starts at columnCount() as the not-found mark. The loop does not stop at a match,
        // so a later column with the same name overrides an earlier one.
        std::size_t found = store_->columnCount();
        for (std::size_t c = 0; c < store_->columnCount(); ++c) {
            if (store_->column(c).name == name) {
                found = c;
            }
        }
        if (found == store_->columnCount()) {
            throw std::runtime_error(std::string("the store has no column ") + name);
        }
        columns.push_back(found);
    }

    // One buffer of the store's record size is reused for every record, and getField reads from it
    // into the one shared value.
    std::vector<std::uint8_t> buffer(store_->recordSize());
    dsengine::FieldValue value;
    cursor->moveToBeginning();
    while (cursor->getNextRecord(buffer.data()) == dsengine::kOk) {
        RecordValues record;
        auto read = [&](std::size_t column) {
            check(store_->getField(buffer.data(), column, &value));
            // read() returns false for null, which leaves the member nullopt; otherwise value
            // holds the field for the caller to convert.
            return !value.null;
        };
        if (read(columns[0])) {
            // Integers and booleans become text here: the integer in decimal, and a boolean as
            // "True" for any non-zero integer or "False" for zero, the forms RecordValues holds.
            record.aInt = std::to_string(value.integer);
        }
        if (read(columns[1])) {
            record.aStr = value.bytes;
        }
        if (read(columns[2])) {
            record.aBoolean = value.integer != 0 ? "True" : "False";
        }
        if (read(columns[3])) {
            record.strShowCheck = value.bytes;
        }
        records.push_back(std::move(record));
    }
    return records;
}

void InspectableDataSet::insertBehindTheWindow(int position, std::int32_t aInt) {
    void* object = nullptr;
    check(engineloader::entryPoint()(dsengine::kObjectCursor, store_, &object));
    std::unique_ptr<dsengine::ICursor> cursor(static_cast<dsengine::ICursor*>(object));
    std::vector<std::uint8_t> buffer(store_->recordSize());
    // The buffer is initialised first, so every field except AInt keeps what initRecord put there.
    store_->initRecord(buffer.data());
    dsengine::FieldValue value;
    value.null = false;
    value.integer = aInt;
    // The AInt column is found through the field's number here, while storedRecords looks columns
    // up by name.
    check(store_->putField(buffer.data(), static_cast<std::size_t>(fieldByName("AInt")->fieldNo()),
                           value));
    // position is 1-based. The record goes in through this cursor only, so the data set's record
    // window no longer matches the store.
    check(cursor->moveToPosition(static_cast<std::uint32_t>(position)));
    check(cursor->insertRecord(buffer.data()));
}

RecordValues currentValues(const TDataSet& dataSet) {
    RecordValues record;
    for (const char* name : {"AInt", "AStr", "ABoolean", "StrShowCheck"}) {
        const TField* field = dataSet.fieldByName(name);
        // A null field leaves its member nullopt; any other field is taken as its asString() text.
        if (!field->isNull()) {
            fieldOf(record, name) = field->asString();
        }
    }
    return record;
}
