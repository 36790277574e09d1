/*
 * Lays out, fills and checks fixed-size record buffers for a schema. The constructor assigns each
 * column an offset after the null-flag bytes. init() yields a record with every field null; put()
 * then writes single fields. checkValue() and checkBuffer() first try the fast boolean checks from
 * the header and build a message only when those fail.
 */
#include "engine/RecordLayout_p.h"

#include <cstring>

#include "engine/EngineStatus_p.h"

namespace checkgrid::dsengine {

// Values are packed with no padding. For example, columns int32, Boolean and a string of maximum
// 300 give 1 null byte, offsets 1, 5 and 7, and a record size of 7 + 2 + 300 = 309.
RecordLayout::RecordLayout(const std::vector<ColumnDesc>& columns) {
    nullBytes_ = (columns.size() + 7) / 8;
    std::size_t offset = nullBytes_;
    fields_.reserve(columns.size());
    names_.reserve(columns.size());
    for (const ColumnDesc& column : columns) {
        ColumnPlace field;
        field.type = column.type;
        field.offset = static_cast<std::uint32_t>(offset);
        switch (column.type) {
            case kTypeInt32:
                field.size = 4;
                break;
            case kTypeBoolean:
                field.size = 2;
                break;
            default:  // kTypeString
                field.size = column.size;
                // One length byte is enough up to 255; a larger maximum needs a 16-bit length.
                field.lengthBytes = column.size <= 255 ? 1 : 2;
                break;
        }
        offset += field.lengthBytes + field.size;
        fields_.push_back(field);
        names_.push_back(column.name);
    }
    recordSize_ = offset;
}

// All value bytes are zero and each column's null bit is set; bits past the last column stay zero.
void RecordLayout::init(std::uint8_t* buffer) const {
    std::memset(buffer, 0, recordSize_);
    for (std::size_t column = 0; column < fields_.size(); ++column) {
        buffer[column / 8] |= static_cast<std::uint8_t>(1u << (column % 8));
    }
}

void RecordLayout::setNull(std::uint8_t* buffer, std::size_t column, bool null) const {
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (column % 8));
    if (null) {
        buffer[column / 8] |= bit;
    } else {
        buffer[column / 8] &= static_cast<std::uint8_t>(~bit);
    }
}

std::string RecordLayout::corruptString(const std::uint8_t* buffer, std::size_t column) const {
    const ColumnPlace& field = fields_[column];
    return "The record buffer is corrupt: the string in column " + quoted(names_[column]) +
           " claims " + std::to_string(stringLengthAt(buffer, field)) +
           " bytes, more than its maximum of " + std::to_string(field.size);
}

// Runs only when valueFits() fails. A 32-bit integer always fits, so its case returns empty.
std::string RecordLayout::checkValue(std::size_t column, const FieldValue& value) const {
    if (valueFits(column, value)) {
        return {};
    }
    const ColumnPlace& field = fields_[column];
    switch (field.type) {
        case kTypeInt32:
            return {};
        case kTypeBoolean:
            // The range accepts both signed and unsigned 16-bit readings of the number.
            if (value.integer < -32768 || value.integer > 65535) {
                return "The value " + std::to_string(value.integer) + " for Boolean column " +
                       quoted(names_[column]) + " does not fit in 16 bits";
            }
            return {};
        default:
            if (value.bytes.size() > field.size) {
                return "The value for string column " + quoted(names_[column]) + " is " +
                       std::to_string(value.bytes.size()) + " bytes long, longer than its " +
                       "maximum of " + std::to_string(field.size) + " bytes";
            }
            return {};
    }
}

// The scan is repeated only after bufferValid() fails, to name the first unreadable column.
std::string RecordLayout::checkBuffer(const std::uint8_t* buffer) const {
    if (bufferValid(buffer)) {
        return {};
    }
    for (std::size_t column = 0; column < fields_.size(); ++column) {
        if (!fieldReadable(buffer, column)) {
            return corruptString(buffer, column);
        }
    }
    return {};
}

// The value must already pass valueFits(); put() does not check its size. Clearing the whole slot
// keeps a null field, and the room after a short string, at zero.
void RecordLayout::put(std::uint8_t* buffer, std::size_t column, const FieldValue& value) const {
    const ColumnPlace& field = fields_[column];
    std::uint8_t* place = buffer + field.offset;
    std::memset(place, 0, field.lengthBytes + field.size);
    setNull(buffer, column, value.null);
    if (value.null) {
        return;
    }
    switch (field.type) {
        case kTypeInt32:
            std::memcpy(place, &value.integer, 4);
            break;
        case kTypeBoolean: {
            // The number is truncated to 16 bits, so -1 is stored as 65535, and view() reads it
            // back as 65535.
            const std::uint16_t number = static_cast<std::uint16_t>(value.integer);
            std::memcpy(place, &number, 2);
            break;
        }
        default: {
            const std::size_t length = value.bytes.size();
            if (field.lengthBytes == 1) {
                place[0] = static_cast<std::uint8_t>(length);
            } else {
                const std::uint16_t length16 = static_cast<std::uint16_t>(length);
                std::memcpy(place, &length16, 2);
            }
            std::memcpy(place + field.lengthBytes, value.bytes.data(), length);
            break;
        }
    }
}

// Any type other than these three yields "unknown".
std::string typeName(std::uint16_t type) {
    switch (type) {
        case kTypeInt32:
            return "32-bit integer";
        case kTypeBoolean:
            return "Boolean";
        case kTypeString:
            return "string";
        default:
            return "unknown";
    }
}

}  // namespace checkgrid::dsengine
