#pragma once
// How one record of a schema sits in a fixed-size record buffer: the null
// flags, then every column's value at a fixed offset, as ColumnPlace in
// EngineApi.h describes them. A string's room follows its length bytes and
// holds the column's maximum length. Buffers carry no alignment padding;
// values are copied in and out with memcpy. A null field's value bytes are
// zero, so that equal records have equal bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "checkgrid/engine/EngineApi.h"

namespace checkgrid::dsengine {

// Largest maximum length of a string column.
inline constexpr std::uint32_t kMaxStringSize = 65535;

class RecordLayout {
public:
    RecordLayout() = default;
    // The columns must be valid: known types and string sizes 1 to kMaxStringSize.
    explicit RecordLayout(const std::vector<ColumnDesc>& columns);

    std::size_t recordSize() const { return recordSize_; }
    std::size_t columnCount() const { return fields_.size(); }
    std::size_t nullBytes() const { return nullBytes_; }

    void init(std::uint8_t* buffer) const;

    // Empty when the value may be stored in the column, else what is wrong.
    std::string checkValue(std::size_t column, const FieldValue& value) const;
    // checkValue() without the message, for the writes that pass.
    bool valueFits(std::size_t column, const FieldValue& value) const {
        if (value.null) {
            return true;
        }
        const ColumnPlace& field = fields_[column];
        switch (field.type) {
            case kTypeInt32:
                return true;
            case kTypeBoolean:
                return value.integer >= -32768 && value.integer <= 65535;
            default:
                return value.bytes.size() <= field.size;
        }
    }
    // Empty when every field of the buffer is one that put() could have
    // written, else what is wrong (a string length beyond the column's maximum).
    std::string checkBuffer(const std::uint8_t* buffer) const;
    // checkBuffer() without the message, for the records that pass.
    bool bufferValid(const std::uint8_t* buffer) const {
        for (std::size_t column = 0; column < fields_.size(); ++column) {
            if (!fieldReadable(buffer, column)) {
                return false;
            }
        }
        return true;
    }
    // The same for one field: empty when get() may read it.
    std::string checkBufferField(const std::uint8_t* buffer, std::size_t column) const {
        if (fieldReadable(buffer, column)) {
            return {};
        }
        return corruptString(buffer, column);
    }
    // Whether get() may read the field: checkBufferField() without the message.
    // viewFieldAt() makes the same check as it reads.
    bool fieldReadable(const std::uint8_t* buffer, std::size_t column) const {
        return readable(buffer, column, fields_[column]);
    }

    // The field must pass fieldReadable(). view() leaves a string where it
    // is; get() copies it.
    void view(const std::uint8_t* buffer, std::size_t column, FieldView* value) const {
        viewFieldAt(buffer, column, fields_[column], value);
    }
    void get(const std::uint8_t* buffer, std::size_t column, FieldValue* value) const {
        FieldView read;
        view(buffer, column, &read);
        value->null = read.null;
        value->integer = read.integer;
        // clear() and append() cost less than assign(), which also handles
        // overlapping sources.
        value->bytes.clear();
        value->bytes.append(read.bytes.data(), read.bytes.size());
    }
    void put(std::uint8_t* buffer, std::size_t column, const FieldValue& value) const;

    // Where each column's value lies, as the engine's interface publishes it.
    const ColumnPlace* places() const { return fields_.data(); }
    std::uint16_t type(std::size_t column) const { return fields_[column].type; }
    std::uint32_t size(std::size_t column) const { return fields_[column].size; }
    const std::string& name(std::size_t column) const { return names_[column]; }

private:
    static bool readable(const std::uint8_t* buffer, std::size_t column, const ColumnPlace& field) {
        return field.type != kTypeString || nullAt(buffer, column) ||
               stringLengthAt(buffer, field) <= field.size;
    }
    void setNull(std::uint8_t* buffer, std::size_t column, bool null) const;
    std::string corruptString(const std::uint8_t* buffer, std::size_t column) const;

    std::vector<ColumnPlace> fields_;
    std::vector<std::string> names_;  // apart, so that fields_ stays compact
    std::size_t nullBytes_ = 0;
    std::size_t recordSize_ = 0;
};

// The name of a column type for messages, e.g. "32-bit integer".
std::string typeName(std::uint16_t type);

}  // namespace checkgrid::dsengine
