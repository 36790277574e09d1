#pragma once
// The contract between the record set and its storage engine, libdsengine.so.
//
// The engine is a separate shared library with one exported C entry point,
// `DSCreateObject`, that creates its objects: a record store (the schema and
// the records of one data packet) and cursors on that store. The record set
// reaches the engine only through the two abstract classes below; nothing of
// the engine's own headers is visible to it. Qt-free on purpose.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The storage engine's interface: statuses, record layout, ICursor and IRecordStore.
namespace checkgrid::dsengine {

// Result of an engine call. Zero is success; the two positive values are the
// "no more records" reports of a cursor, which are not failures; negative
// values are failures whose text IRecordStore::statusText() gives.
using Status = std::int32_t;
// Success.
inline constexpr Status kOk = 0;
inline constexpr Status kBof = 1;  // no prior record: the cursor is before the first
inline constexpr Status kEof = 2;  // no next record: the cursor is after the last

// Column types as the packet stores them.
inline constexpr std::uint16_t kTypeString =
    0x49;                                         // width 1; maximum length in the WIDTH parameter
inline constexpr std::uint16_t kTypeInt32 = 1;    // width 4, signed
inline constexpr std::uint16_t kTypeBoolean = 3;  // width 2, 0 false, any other value true

// One column of a store's schema.
struct ColumnDesc {
    // The column's name as the packet stores it.
    std::string name;
    // kTypeString, kTypeInt32 or kTypeBoolean.
    std::uint16_t type = 0;
    std::uint16_t width = 0;       // the descriptor's width word
    std::uint16_t attributes = 0;  // the descriptor's attribute bits
    std::uint32_t size = 0;        // value size in bytes: 4, 2, or a string's maximum length
};

// One field value as it crosses the interface. `integer` carries integer
// columns and Boolean columns (as their 16-bit number); `bytes` carries string
// columns, byte for byte.
struct FieldValue {
    // The value is null; the other members are then unspecified.
    bool null = true;
    // An integer column's value, or a Boolean column's number.
    std::int32_t integer = 0;
    // A string column's bytes (not terminated, any bytes).
    std::string bytes;
};

// One field value read in place, for the readers that only look at it:
// `bytes` views a string column's bytes inside the record buffer it was read
// from and stays valid while that buffer is neither changed nor freed; it is
// empty for the other types and for null.
struct FieldView {
    // The value is null; the other members are then unspecified.
    bool null = true;
    // An integer column's value, or a Boolean column's number.
    std::int32_t integer = 0;
    // A string column's bytes inside the record buffer.
    std::string_view bytes;
};

// Where one column's value lies in a record buffer, so that a reader can
// decode the records a cursor hands out in place, without a call into the
// engine for every field. A record buffer starts with the null flags, one bit
// per column (bit c % 8 of byte c / 8; set means null), and holds each
// column's value at `offset`: a 32-bit integer as 4 bytes, a Boolean as its
// 16-bit number in 2 bytes, a string as its length in `lengthBytes` bytes
// followed by its bytes; numbers in host order. Only the engine writes record
// buffers (IRecordStore::putField() checks every value first).
struct ColumnPlace {
    // Where the value starts, in bytes from the buffer's start.
    std::uint32_t offset = 0;
    std::uint32_t size = 0;  // value bytes; a string's maximum length
    // The column's type, as ColumnDesc::type.
    std::uint16_t type = 0;
    std::uint8_t lengthBytes = 0;  // strings only: 1 or 2
};

// Readers of one field of a record in place, as IRecordStore::viewField()
// reads it, without a call into the engine. The number and string readers
// are for a field that is not null, of their column's type.
// Where a column's null flag lies, for a reader that reads the same column of
// many records.
struct NullFlag {
    std::uint32_t byte = 0;  // the byte of the record's null bits that holds it
    std::uint8_t mask = 0;   // its bit in that byte
};
// Where column `column`'s null flag lies.
inline NullFlag nullFlagOf(std::size_t column) {
    return {static_cast<std::uint32_t>(column / 8), static_cast<std::uint8_t>(1u << (column % 8))};
}
// Whether the field at `flag` of `record` is null.
inline bool nullAt(const std::uint8_t* record, NullFlag flag) {
    return (record[flag.byte] & flag.mask) != 0;
}
// Whether field `column` of `record` is null.
inline bool nullAt(const std::uint8_t* record, std::size_t column) {
    return nullAt(record, nullFlagOf(column));
}
// An integer column's value.
inline std::int32_t int32At(const std::uint8_t* record, const ColumnPlace& place) {
    std::int32_t number;
    std::memcpy(&number, record + place.offset, 4);
    return number;
}
// A Boolean column's stored number (0 false, anything else true).
inline std::uint16_t booleanNumberAt(const std::uint8_t* record, const ColumnPlace& place) {
    std::uint16_t number;
    std::memcpy(&number, record + place.offset, 2);
    return number;
}
// The length a string field claims; at most the column's maximum unless the
// buffer is corrupt.
inline std::uint32_t stringLengthAt(const std::uint8_t* record, const ColumnPlace& place) {
    if (place.lengthBytes == 1) {
        return record[place.offset];
    }
    std::uint16_t length;
    std::memcpy(&length, record + place.offset, 2);
    return length;
}
// False when the string is longer than its column's maximum, which only a
// corrupt buffer holds; viewField() then gives the failure and its text.
inline bool stringAt(const std::uint8_t* record, const ColumnPlace& place,
                     std::string_view* bytes) {
    const std::uint32_t length = stringLengthAt(record, place);
    if (length > place.size) [[unlikely]] {
        return false;
    }
    *bytes = {reinterpret_cast<const char*>(record + place.offset + place.lengthBytes), length};
    return true;
}
// Any field; false, with `*value` unspecified, where stringAt() fails.
inline bool viewFieldAt(const std::uint8_t* record, std::size_t column, const ColumnPlace& place,
                        FieldView* value) {
    FieldView read;
    read.null = nullAt(record, column);
    if (!read.null) {
        switch (place.type) {
            case kTypeInt32:
                read.integer = int32At(record, place);
                break;
            case kTypeBoolean:
                read.integer = booleanNumberAt(record, place);
                break;
            default:
                if (!stringAt(record, place, &read.bytes)) [[unlikely]] {
                    return false;
                }
                break;
        }
    }
    *value = read;
    return true;
}

// Opaque, stable identity of a stored record; valid until that record is deleted.
using Bookmark = std::uint64_t;

// A position in a record store. It stands on a record, or on the crack before
// the first record (beginning) or after the last (end). It keeps standing on
// its record when another cursor of the same store inserts or deletes; when
// its own record is deleted it moves to the record that followed, or the end.
class ICursor {
public:
    virtual ~ICursor() = default;

    // Moves to the crack before the first record.
    virtual void moveToBeginning() = 0;
    // Moves to the crack after the last record.
    virtual void moveToEnd() = 0;
    // 1-based; fails when the position does not exist.
    virtual Status moveToPosition(std::uint32_t position) = 0;
    // Moves onto the bookmarked record; fails when it was deleted or never existed.
    virtual Status moveToBookmark(Bookmark bookmark) = 0;
    // kBof or kEof when the cursor stands on a crack.
    virtual Status getBookmark(Bookmark* bookmark) const = 0;

    // Copies the record under the cursor into `buffer` (recordSize() bytes).
    // kBof or kEof when the cursor stands on a crack.
    virtual Status getCurrentRecord(std::uint8_t* buffer) const = 0;
    // Move one record, then copy it. At the end (beginning) the cursor stays on
    // the crack and the result is kEof (kBof); the buffer is left alone.
    virtual Status getNextRecord(std::uint8_t* buffer) = 0;
    // As getNextRecord(), backwards: kBof at the beginning.
    virtual Status getPriorRecord(std::uint8_t* buffer) = 0;
    // The same without the copy: `*record` points at the record inside the
    // store, for reading with viewFieldAt() or IRecordStore::viewField(). It
    // stays valid until the store changes: a successful insert, modification
    // or delete through any cursor, a failed insert (which may have moved
    // records to make room), or the store's end. On kBof and kEof `*record`
    // is left alone.
    virtual Status viewCurrentRecord(const std::uint8_t** record) const = 0;
    // getNextRecord() without the copy.
    virtual Status viewNextRecord(const std::uint8_t** record) = 0;
    // getPriorRecord() without the copy.
    virtual Status viewPriorRecord(const std::uint8_t** record) = 0;

    // Stores `buffer` as a new record before the one under the cursor (after
    // the last when the cursor is at the end); the new record becomes current.
    virtual Status insertRecord(const std::uint8_t* buffer) = 0;
    // Replaces the record under the cursor.
    virtual Status modifyRecord(const std::uint8_t* buffer) = 0;
    // Removes the record under the cursor; the cursor then stands on the
    // record that followed it, or at the end.
    virtual Status deleteRecord() = 0;

    // How many records the store holds.
    virtual std::uint32_t recordCount() const = 0;
    // 1-based position of the current record; 0 on a crack.
    virtual std::uint32_t positionNumber() const = 0;
};

// The records of one data packet and their schema.
class IRecordStore {
public:
    virtual ~IRecordStore() = default;

    // Takes a complete data packet; rejects a malformed one with a status
    // whose text says what is wrong. Never reads outside [data, data + size).
    virtual Status loadPacket(const std::uint8_t* data, std::size_t size) = 0;
    // Starts the store empty with a schema of the caller's own instead of a
    // packet: the name, type and size of each column (width and attributes
    // follow from the type). The store is then what a packet with these
    // columns and no records gives; a schema no packet could hold is
    // rejected as loadPacket() would reject that packet.
    virtual Status createEmpty(const ColumnDesc* columns, std::size_t count) = 0;

    // How many columns the schema has; 0 before a packet is loaded.
    virtual std::size_t columnCount() const = 0;
    // Column `index` of the schema, which must be below columnCount().
    virtual const ColumnDesc& column(std::size_t index) const = 0;
    // Looks up one of the packet's own parameters by name (for example
    // "DISABLE_EDITS"), ignoring ASCII case; false when the packet does not
    // have it. The engine itself refuses the changes that a non-zero
    // DISABLE_INSERTS, DISABLE_EDITS or DISABLE_DELETES forbids.
    virtual bool findParameter(std::string_view name, std::int64_t* value) const = 0;
    // True when the packet's READ_ONLY parameter is non-zero; the engine then
    // refuses every insert, modification and delete.
    virtual bool readOnly() const = 0;

    // Record buffers are recordSize() bytes laid out as columnPlaces() says.
    virtual std::size_t recordSize() const = 0;
    // columnCount() places, one per column; nullptr until a packet is loaded.
    // Valid as long as the store.
    virtual const ColumnPlace* columnPlaces() const = 0;
    // Every field null.
    virtual void initRecord(std::uint8_t* buffer) const = 0;
    // Reads one field of a record buffer into `*value`; fails for a column out of
    // range or a corrupt string length.
    virtual Status getField(const std::uint8_t* buffer, std::size_t column,
                            FieldValue* value) const = 0;
    // getField() without copying a string: the checks and failures are the
    // same, and `value->bytes` points into `buffer`.
    virtual Status viewField(const std::uint8_t* buffer, std::size_t column,
                             FieldView* value) const = 0;
    // Checks, then stores; a value that fails the check leaves the buffer
    // unchanged. A string may not exceed the column's size; a Boolean's number
    // must fit in 16 bits (-32768 to 65535, stored as its low 16 bits).
    virtual Status putField(std::uint8_t* buffer, std::size_t column,
                            const FieldValue& value) const = 0;
    // putField()'s checks alone: whether `value` may be stored in `column`.
    virtual Status checkField(std::size_t column, const FieldValue& value) const = 0;

    // Number of changes logged since the packet was loaded: posted inserts,
    // posted modifications and deletes.
    virtual std::uint32_t changeCount() const = 0;

    // The message for a failure status, at most 2048 characters: the detailed
    // text of the latest failure that returned this status.
    virtual std::string statusText(Status status) const = 0;
};

// @{
// The entry point. kind kObjectRecordStore creates an empty record store
// (`base` unused); kind kObjectCursor creates a cursor on the record store
// given as `base`, which must have a packet loaded. `base` is the store's
// IRecordStore* and `*object` receives an IRecordStore* or ICursor*, each
// converted to void*. The caller owns the object and deletes it through its
// interface, cursors before their store (a cursor left over fails its calls).
inline constexpr std::uint32_t kObjectRecordStore = 1;
inline constexpr std::uint32_t kObjectCursor = 2;
// @}
// The name the entry point is exported under.
inline constexpr const char* kEntryPointName = "DSCreateObject";
// The file name of the engine library.
inline constexpr const char* kLibraryName = "libdsengine.so";
// The entry point's type, for a caller that finds it with dlsym().
using CreateObjectFn = Status (*)(std::uint32_t kind, void* base, void** object);

}  // namespace checkgrid::dsengine

// The entry point itself (see kObjectRecordStore); defined in the engine library.
extern "C" checkgrid::dsengine::Status DSCreateObject(std::uint32_t kind, void* base,
                                                      void** object);
