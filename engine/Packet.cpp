/*
 * Reads and writes the binary data packet. A packet is a 24-byte header, then the column
 * descriptors with their parameters and the set's parameters (together the metadata, whose length
 * the header's last word gives), then the records. readPacketMetadata checks the header words
 * against each other and the packet size, then MetadataReader walks the metadata, stopping at the
 * first fault with a message that names the item and its offset. readPacketRecord decodes one
 * record at a time into a RecordLayout buffer. writePacketMetadata and writePacketRecord emit the
 * same encoding, and PacketWriter collects columns, parameters and rows, checks them and drives
 * both.
 */
#include "engine/Packet_p.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/EngineStatus_p.h"

namespace checkgrid::dsengine {
namespace {

// The header words are read in order: signature 0–3, version 4, descriptor offset 8, column count
// 12, record count 14, reserved 18, and the metadata length here at 22, which ends the 24-byte
// header.
constexpr std::size_t kLengthWordOffset = 22;

// What every message about a malformed packet starts with.
const std::string kInvalidPacket = "Invalid data packet: ";

std::string offsetText(std::size_t offset) {
    return "offset " + std::to_string(offset);
}

// Only A–Z are folded. Other bytes, including non-ASCII ones, must match exactly, and names of
// different lengths never match.
bool sameNameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

// Reads the metadata part of a packet, stopping at the first fault with a
// message that names the item, its offset and what is wrong with it.
class MetadataReader {
public:
    // The underlying reader is bounded by the metadata's end rather than the packet's, so a
    // descriptor can't run into the record bytes.
    MetadataReader(const std::uint8_t* data, std::size_t metadataEnd, std::size_t start)
        : reader_(data, metadataEnd, start) {}

    const std::string& error() const { return error_; }
    std::size_t offset() const { return reader_.offset(); }

    // Fills `column` from one descriptor: a length-prefixed name, four 16-bit words, then the
    // column's parameters. context_ first names the column by number and offset, because the name
    // isn't known yet; once the name is read, it is quoted in every later message.
    bool readColumn(std::size_t index, std::size_t count, PacketColumn* column) {
        context_ = "column " + std::to_string(index + 1) + " of " + std::to_string(count) + " at " +
                   offsetText(reader_.offset());
        std::string name;
        if (!readName("the name", &name)) {
            return false;
        }
        context_ = "column " + std::to_string(index + 1) + " of " + std::to_string(count) + " (" +
                   quoted(name) + ")";
        if (!need(8, "the width, type, attributes and parameter count")) {
            return false;
        }
        column->desc.name = std::move(name);
        column->desc.width = reader_.u16();
        column->desc.type = reader_.u16();
        column->desc.attributes = reader_.u16();
        const std::uint16_t parameterCount = reader_.u16();

        // Each type has exactly one valid width, the same table writePacketMetadata uses. An
        // unknown type is reported in hex.
        std::uint16_t expectedWidth = 0;
        switch (column->desc.type) {
            case kTypeInt32:
                expectedWidth = 4;
                break;
            case kTypeBoolean:
                expectedWidth = 2;
                break;
            case kTypeString:
                expectedWidth = 1;
                break;
            default: {
                char hex[16];
                std::snprintf(hex, sizeof hex, "0x%02X", column->desc.type);
                return fail(std::string("has the unknown type ") + hex);
            }
        }
        if (column->desc.width != expectedWidth) {
            return fail("is of type " + typeName(column->desc.type) + " but has width " +
                        std::to_string(column->desc.width) + "; that type has width " +
                        std::to_string(expectedWidth));
        }
        // readParameters leaves context_ naming its last parameter, so the column's own context is
        // restored before the WIDTH checks below.
        const std::string columnContext = context_;
        if (!readParameters(parameterCount, "parameter", &column->parameters)) {
            return false;
        }
        context_ = columnContext;

        // A string's maximum length comes from its WIDTH parameter, looked up without regard to
        // case. Other types take their size from the width, e.g. 4 for an int32.
        if (column->desc.type == kTypeString) {
            const PacketParameter* width = findPacketParameter(column->parameters, "WIDTH");
            if (width == nullptr) {
                return fail("is a string column without a WIDTH parameter");
            }
            if (width->value < 1 || width->value > kMaxStringSize) {
                return fail("has the string WIDTH " + std::to_string(width->value) +
                            "; it must be 1 to " + std::to_string(kMaxStringSize));
            }
            column->desc.size = static_cast<std::uint32_t>(width->value);
        } else {
            column->desc.size = column->desc.width;
        }
        return true;
    }

    // Reads the 16-bit count and then that many set parameters. context_ is cleared so that
    // messages start with "set parameter N of M" and not with a column's name.
    bool readSetParameters(std::vector<PacketParameter>* parameters) {
        context_ = "the set parameters";
        if (!need(2, "the count")) {
            return false;
        }
        const std::uint16_t count = reader_.u16();
        context_.clear();
        return readParameters(count, "set parameter", parameters);
    }

private:
    // Messages join context and problem with a space, e.g. "Invalid data packet: column 2 of 3 at
    // offset 40 has an empty name".
    bool fail(const std::string& problem) {
        error_ = kInvalidPacket + context_ + " " + problem;
        return false;
    }

    // Checks that `bytes` more bytes lie within the metadata. The message gives the byte count,
    // where the item starts and where the metadata ends, so the length word can be blamed when it
    // is too small.
    bool need(std::size_t bytes, const std::string& what) {
        if (reader_.fits(bytes)) {
            return true;
        }
        error_ = kInvalidPacket + context_ + ": " + what + " (" + counted(bytes, "byte") + " at " +
                 offsetText(reader_.offset()) + ") runs past the end of the metadata at " +
                 offsetText(reader_.end()) + ", which the length word at offset 22 gives";
        return false;
    }

    // A name is one length byte and 1 to 255 bytes. Bytes below 0x20 and 0x7F are rejected, while
    // bytes of 0x80 and above are accepted as they are.
    bool readName(const std::string& what, std::string* name) {
        if (!need(1, what + " length")) {
            return false;
        }
        const std::uint8_t length = reader_.u8();
        if (length == 0) {
            return fail("has an empty name");
        }
        if (!need(length, what)) {
            return false;
        }
        const std::string_view bytes = reader_.bytes(length);
        for (unsigned char c : bytes) {
            if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", c);
                return fail("has a name with the control character " + std::string(hex) + ": " +
                            quoted(bytes));
            }
        }
        name->assign(bytes);
        return true;
    }

    // Reads `count` parameters into `parameters`, which holds only the current owner's list.
    // Duplicates are therefore checked within one column, or within the set, and not across
    // owners. Each message is prefixed with the owner's context, e.g. "column 1 of 2 ('ID'),
    // parameter 'WIDTH' appears twice".
    bool readParameters(std::uint16_t count, const std::string& kind,
                        std::vector<PacketParameter>* parameters) {
        const std::string owner = context_.empty() ? std::string() : context_ + ", ";
        for (std::uint16_t index = 0; index < count; ++index) {
            context_ = owner + kind + " " + std::to_string(index + 1) + " of " +
                       std::to_string(count) + " at " + offsetText(reader_.offset());
            PacketParameter parameter;
            if (!readName("the name", &parameter.name)) {
                return false;
            }
            context_ = owner + kind + " " + quoted(parameter.name);
            for (const PacketParameter& earlier : *parameters) {
                if (sameNameIgnoringAsciiCase(earlier.name, parameter.name)) {
                    return fail("appears twice");
                }
            }
            if (!need(4, "the value width and type")) {
                return false;
            }
            parameter.valueWidth = reader_.u16();
            parameter.valueType = reader_.u16();
            const std::uint16_t width = parameter.valueWidth;
            // A width is checked before its value is read, so `need` knows how many bytes to ask
            // for.
            if (width != 1 && width != 2 && width != 4 && width != 8) {
                return fail("has the value width " + std::to_string(width) +
                            "; a value is 1, 2, 4 or 8 bytes");
            }
            if (parameter.valueType != kValueSigned && parameter.valueType != kValueUnsigned) {
                return fail("has the unknown value type " + std::to_string(parameter.valueType) +
                            "; known are 1 (signed) and 2 (unsigned)");
            }
            if (!need(width, "the value")) {
                return false;
            }
            std::uint64_t raw = 0;
            switch (width) {
                case 1:
                    raw = reader_.u8();
                    break;
                case 2:
                    raw = reader_.u16();
                    break;
                case 4:
                    raw = reader_.u32();
                    break;
                default:
                    raw = reader_.u64();
                    break;
            }
            // E.g. width 1 and raw 0xFF: shift is 56, so raw << 56 puts the byte at the top and
            // the arithmetic shift back gives -1, while 0x7F stays 127.
            if (parameter.valueType == kValueSigned) {
                // Sign-extend from the value's width.
                const unsigned shift = 64 - 8 * width;
                parameter.value = static_cast<std::int64_t>(raw << shift) >> shift;
            } else {
                // value is stored as int64_t, so an unsigned 8-byte value of 2^63 or more can't be
                // held and is rejected rather than turned negative.
                if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                    return fail("has an unsigned value that does not fit in 63 bits");
                }
                parameter.value = static_cast<std::int64_t>(raw);
            }
            parameters->push_back(std::move(parameter));
        }
        return true;
    }

    ByteReader reader_;
    std::string context_;
    std::string error_;
};

// Formats bytes as two-digit hex separated by spaces, e.g. {0x01, 0xAB} gives "01 AB". It is used
// to show a wrong signature next to the expected one.
std::string hexBytes(const std::uint8_t* data, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", data[i]);
        if (i != 0) {
            text += ' ';
        }
        text += hex;
    }
    return text;
}

// Little-endian: 0x1234 is written as 34 then 12. putU32 writes the low half first in the same
// way.
void putU16(std::vector<std::uint8_t>* out, std::uint16_t value) {
    out->push_back(static_cast<std::uint8_t>(value));
    out->push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>* out, std::uint32_t value) {
    putU16(out, static_cast<std::uint16_t>(value));
    putU16(out, static_cast<std::uint16_t>(value >> 16));
}

void putName(std::vector<std::uint8_t>* out, const std::string& name) {
    out->push_back(static_cast<std::uint8_t>(name.size()));
    out->insert(out->end(), name.begin(), name.end());
}

// Applies the same name rules readName enforces, so a written packet can be read back. Returns an
// empty string when the name is fine, or otherwise the message.
std::string checkName(const std::string& name, const std::string& what) {
    if (name.empty() || name.size() > 255) {
        return what + " " + quoted(name) + " must be 1 to 255 bytes long";
    }
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            return what + " " + quoted(name) + " contains a control character";
        }
    }
    return {};
}

// Checks the name, width, type and range before writing anything, so a rejected parameter adds no
// bytes to `out`. On success it writes the name, the width, the type and then the value's low
// `width` bytes.
bool writeParameter(std::vector<std::uint8_t>* out, const PacketParameter& parameter,
                    std::string* error) {
    if (std::string problem = checkName(parameter.name, "The parameter name"); !problem.empty()) {
        *error = problem;
        return false;
    }
    const std::uint16_t width = parameter.valueWidth;
    if (width != 1 && width != 2 && width != 4 && width != 8) {
        *error = "The parameter " + quoted(parameter.name) + " has the value width " +
                 std::to_string(width) + "; a value is 1, 2, 4 or 8 bytes";
        return false;
    }
    if (parameter.valueType != kValueSigned && parameter.valueType != kValueUnsigned) {
        *error = "The parameter " + quoted(parameter.name) + " has the unknown value type " +
                 std::to_string(parameter.valueType);
        return false;
    }
    const std::int64_t value = parameter.value;
    bool fits = true;
    // Range of a narrow value, e.g. width 2 unsigned is 0 to 65535 and signed is -32768 to 32767.
    // At width 8 any signed value fits, but an unsigned one must not be negative.
    if (width < 8) {
        const std::int64_t bits = 8 * width;
        if (parameter.valueType == kValueUnsigned) {
            fits = value >= 0 && value < (std::int64_t{1} << bits);
        } else {
            fits = value >= -(std::int64_t{1} << (bits - 1)) &&
                   value < (std::int64_t{1} << (bits - 1));
        }
    } else if (parameter.valueType == kValueUnsigned) {
        fits = value >= 0;
    }
    if (!fits) {
        *error = "The value " + std::to_string(value) + " of the parameter " +
                 quoted(parameter.name) + " does not fit in its " + counted(width, "byte");
        return false;
    }
    putName(out, parameter.name);
    putU16(out, width);
    putU16(out, parameter.valueType);
    // Writing the two's-complement bytes low first is what the reader's sign extension undoes, so
    // -1 at width 1 goes out as FF and reads back as -1.
    const std::uint64_t raw = static_cast<std::uint64_t>(value);
    for (std::uint16_t i = 0; i < width; ++i) {
        out->push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
    }
    return true;
}

}  // namespace

// Returns the first parameter whose name matches without regard to ASCII case, or null. Duplicates
// can't occur in packets that readParameters accepted.
const PacketParameter* findPacketParameter(const std::vector<PacketParameter>& parameters,
                                           std::string_view name) {
    for (const PacketParameter& parameter : parameters) {
        if (sameNameIgnoringAsciiCase(parameter.name, name)) {
            return &parameter;
        }
    }
    return nullptr;
}

namespace {

// The 24-byte header's words, as read before any of them is trusted.
struct PacketHeader {
    std::uint32_t version = 0;
    std::uint32_t descriptorOffset = 0;
    std::uint16_t columnCount = 0;
    std::uint32_t recordCount = 0;
    std::uint16_t metadataLength = 0;
};

// Checks the signature and the packet's size, then reads the header's words.
bool readPacketHeader(const std::uint8_t* data, std::size_t size, PacketHeader* header,
                      std::string* error) {
    // A null pointer is allowed only with size 0, which then fails as "(no bytes)" below.
    if (data == nullptr && size != 0) {
        *error = kInvalidPacket + "no packet bytes were given";
        return false;
    }
    // Only the bytes present are compared. A short packet whose bytes match the start of the
    // signature is then reported as too short, not as having a wrong signature.
    const std::size_t signatureBytes = std::min<std::size_t>(size, 4);
    if (size == 0 || !std::equal(data, data + signatureBytes, kPacketSignature)) {
        *error = kInvalidPacket + "wrong signature " +
                 (size == 0 ? std::string("(no bytes)") : hexBytes(data, signatureBytes)) +
                 ", expected " + hexBytes(kPacketSignature, 4);
        return false;
    }
    if (size < kPacketHeaderSize) {
        *error = kInvalidPacket + "the packet is " + counted(size, "byte") +
                 " long, too short for its 24-byte header";
        return false;
    }
    // The header reader is bounded by the 24 bytes just checked, so every read below fits.
    ByteReader reader(data, kPacketHeaderSize, 4);
    header->version = reader.u32();
    header->descriptorOffset = reader.u32();
    header->columnCount = reader.u16();
    header->recordCount = reader.u32();
    reader.u32();  // reserved
    header->metadataLength = reader.u16();
    return true;
}

// Checks the header's words against each other and against the packet's size.
bool checkPacketHeader(const PacketHeader& header, std::size_t size, std::string* error) {
    const std::string length = std::to_string(header.metadataLength);
    if (header.version != kPacketVersion) {
        *error = kInvalidPacket + "unsupported format version " + std::to_string(header.version) +
                 " at offset 4; this engine reads version " + std::to_string(kPacketVersion);
        return false;
    }
    // The order matters: the length is checked against the header first, then against the packet,
    // then against the record count.
    if (header.metadataLength < kPacketHeaderSize) {
        *error = kInvalidPacket + "the length word at offset 22 gives " + length +
                 " bytes, less than the 24-byte header";
        return false;
    }
    if (header.metadataLength > size) {
        *error = kInvalidPacket + "the length word at offset 22 gives " + length +
                 " bytes, but the packet is only " + counted(size, "byte") + " long";
        return false;
    }
    // Record bytes must be present exactly when records are declared. With no records the metadata
    // must end the packet, and with records something must follow it.
    if (header.recordCount == 0 && header.metadataLength != size) {
        *error = kInvalidPacket + "the length word at offset 22 gives " + length +
                 " bytes, but the packet is " + counted(size, "byte") +
                 " long and declares no records";
        return false;
    }
    if (header.recordCount != 0 && header.metadataLength == size) {
        *error = kInvalidPacket + "the packet declares " + counted(header.recordCount, "record") +
                 ", but it ends with its metadata at offset " + length;
        return false;
    }
    // The descriptors must start inside the metadata. An offset equal to the length passes here,
    // and the first `need` then reports it.
    if (header.descriptorOffset < kPacketHeaderSize ||
        header.descriptorOffset > header.metadataLength) {
        *error = kInvalidPacket + "the column descriptors are said to start at offset " +
                 std::to_string(header.descriptorOffset) + " (the word at offset 8), outside " +
                 "the metadata from 24 to " + length;
        return false;
    }
    if (header.columnCount == 0) {
        *error = kInvalidPacket + "the packet declares no columns (the count at offset 12 is 0)";
        return false;
    }
    return true;
}

// Reads the column descriptors and the set's parameters, which must fill the
// metadata exactly.
bool readColumnsAndParameters(const std::uint8_t* data, const PacketHeader& header,
                              PacketMetadata* result, std::string* error) {
    const std::size_t columnCount = header.columnCount;
    MetadataReader reader(data, header.metadataLength, header.descriptorOffset);
    // Every column takes at least 10 bytes (a length byte, one name byte and four 16-bit words),
    // so the reservation is capped by what the metadata could hold. A large count in a small
    // packet then reserves little.
    result->columns.reserve(std::min<std::size_t>(columnCount, header.metadataLength / 10));
    for (std::size_t index = 0; index < columnCount; ++index) {
        PacketColumn column;
        if (!reader.readColumn(index, columnCount, &column)) {
            *error = reader.error();
            return false;
        }
        // Column names must be unique without regard to ASCII case, the same rule the parameter
        // lookup uses.
        for (const PacketColumn& earlier : result->columns) {
            if (sameNameIgnoringAsciiCase(earlier.desc.name, column.desc.name)) {
                *error = kInvalidPacket + "column " + std::to_string(index + 1) + " of " +
                         std::to_string(columnCount) + " repeats the name " +
                         quoted(column.desc.name);
                return false;
            }
        }
        result->columns.push_back(std::move(column));
    }
    if (!reader.readSetParameters(&result->parameters)) {
        *error = reader.error();
        return false;
    }
    // The descriptors and set parameters must fill the metadata exactly. Leftover bytes are
    // reported with their count, e.g. a length word of 100 with parsing ending at 96 gives "4
    // bytes of unexpected data".
    if (reader.offset() != header.metadataLength) {
        *error = kInvalidPacket + counted(header.metadataLength - reader.offset(), "byte") +
                 " of unexpected data after the set parameters at offset " +
                 std::to_string(reader.offset()) + "; the length word at offset 22 gives " +
                 std::to_string(header.metadataLength) + " bytes of metadata";
        return false;
    }
    return true;
}

}  // namespace

// The result is built locally and moved into `metadata` only on success, so a failed read leaves
// the caller's metadata as it was. Records start right after the metadata, at metadataLength.
bool readPacketMetadata(const std::uint8_t* data, std::size_t size, PacketMetadata* metadata,
                        std::string* error) {
    PacketHeader header;
    if (!readPacketHeader(data, size, &header, error) || !checkPacketHeader(header, size, error)) {
        return false;
    }
    PacketMetadata result;
    result.recordCount = header.recordCount;
    result.recordsOffset = header.metadataLength;
    if (!readColumnsAndParameters(data, header, &result, error)) {
        return false;
    }
    *metadata = std::move(result);
    return true;
}

// Reads one record at the reader's position into `buffer`: the null-flag bytes, then each non-null
// field in column order. The error text has no leading subject, e.g. "needs 4 bytes for column
// 'ID' at offset 100, but the packet ends at offset 102". `buffer` may be partly filled when this
// fails.
bool readPacketRecord(ByteReader& reader, const RecordLayout& layout, std::uint8_t* buffer,
                      std::string* error) {
    auto overrun = [&](const std::string& what, std::size_t bytes) {
        *error = "needs " + counted(bytes, "byte") + " for " + what + " at offset " +
                 std::to_string(reader.offset()) + ", but the packet ends at offset " +
                 std::to_string(reader.end());
        return false;
    };
    const std::size_t nullBytes = layout.nullBytes();
    if (!reader.fits(nullBytes)) {
        return overrun("its null flags", nullBytes);
    }
    // Null columns are skipped below, so the buffer is first reset to the layout's initial state,
    // and each null field keeps that state.
    layout.init(buffer);
    const std::string_view flags = reader.bytes(nullBytes);
    const std::size_t columns = layout.columnCount();
    // The flag for column c is bit c % 8 of byte c / 8, low bit first. E.g. 10 columns in 2 bytes
    // leave 6 unused bits, so last >> 2 must be zero.
    const std::size_t unusedBits = nullBytes * 8 - columns;
    if (unusedBits != 0) {
        const std::uint8_t last = static_cast<std::uint8_t>(flags[nullBytes - 1]);
        if ((last >> (8 - unusedBits)) != 0) {
            *error = "sets null flags for columns the packet does not have";
            return false;
        }
    }
    FieldValue value;
    for (std::size_t column = 0; column < columns; ++column) {
        const bool null = (static_cast<std::uint8_t>(flags[column / 8]) >> (column % 8)) & 1;
        if (null) {
            continue;
        }
        const std::string what = "column " + quoted(layout.name(column));
        // value is reused across columns, so every part is reset, and no earlier column's string
        // or integer leaks into this one.
        value.null = false;
        value.bytes.clear();
        value.integer = 0;
        switch (layout.type(column)) {
            case kTypeInt32:
                if (!reader.fits(4)) {
                    return overrun(what, 4);
                }
                // The 32 bits are taken as a signed int32, so FFFFFFFF reads as -1.
                value.integer = static_cast<std::int32_t>(reader.u32());
                break;
            case kTypeBoolean:
                if (!reader.fits(2)) {
                    return overrun(what, 2);
                }
                value.integer = reader.u16();
                break;
            // Columns of any type other than int32 and boolean are read as strings: a 16-bit
            // length, then that many bytes.
            default: {
                if (!reader.fits(2)) {
                    return overrun("the string length of " + what, 2);
                }
                const std::uint16_t length = reader.u16();
                // The string limit is the column's size from its WIDTH parameter. It is checked
                // before the bytes are read.
                if (length > layout.size(column)) {
                    *error = "holds a " + std::to_string(length) + "-byte string in " + what +
                             ", longer than its maximum of " + std::to_string(layout.size(column)) +
                             " bytes";
                    return false;
                }
                if (!reader.fits(length)) {
                    return overrun("the string of " + what, length);
                }
                value.bytes.assign(reader.bytes(length));
                break;
            }
        }
        layout.put(buffer, column, value);
    }
    return true;
}

// Appends one record in the format readPacketRecord reads. The null-flag bytes start zeroed and
// get a bit per null field, and a null field writes no value bytes.
void writePacketRecord(const RecordLayout& layout, const std::uint8_t* buffer,
                       std::vector<std::uint8_t>* out) {
    const std::size_t columns = layout.columnCount();
    const std::size_t flagsAt = out->size();
    out->resize(flagsAt + layout.nullBytes(), 0);
    for (std::size_t column = 0; column < columns; ++column) {
        // Stored records passed the layout's checks, so every field reads.
        FieldView value;
        viewFieldAt(buffer, column, layout.places()[column], &value);
        if (value.null) {
            (*out)[flagsAt + column / 8] |= static_cast<std::uint8_t>(1u << (column % 8));
            continue;
        }
        switch (layout.type(column)) {
            case kTypeInt32:
                putU32(out, static_cast<std::uint32_t>(value.integer));
                break;
            case kTypeBoolean:
                putU16(out, static_cast<std::uint16_t>(value.integer));
                break;
            default:
                putU16(out, static_cast<std::uint16_t>(value.bytes.size()));
                out->insert(out->end(), value.bytes.begin(), value.bytes.end());
                break;
        }
    }
}

// Builds the whole metadata in a local vector and appends it to `out` only once every check has
// passed, so a failure leaves `out` unchanged.
bool writePacketMetadata(const std::vector<PacketColumn>& columns,
                         const std::vector<PacketParameter>& parameters, std::uint32_t recordCount,
                         std::vector<std::uint8_t>* out, std::string* error) {
    if (columns.empty() || columns.size() > 0xFFFF) {
        *error = "A packet has 1 to 65535 columns, not " + std::to_string(columns.size());
        return false;
    }
    if (parameters.size() > 0xFFFF) {
        *error = "A packet has at most 65535 set parameters";
        return false;
    }
    // The header is written in the order readPacketHeader reads it. The descriptors start right
    // after the header, which is why the descriptor offset is the header size.
    std::vector<std::uint8_t> bytes(kPacketSignature, kPacketSignature + 4);
    putU32(&bytes, kPacketVersion);
    putU32(&bytes, static_cast<std::uint32_t>(kPacketHeaderSize));
    putU16(&bytes, static_cast<std::uint16_t>(columns.size()));
    putU32(&bytes, recordCount);
    putU32(&bytes, kPacketReservedWord);
    // The metadata length is known only after the descriptors and parameters are encoded. It is
    // patched in at offset 22 below.
    putU16(&bytes, 0);  // the metadata length, filled in below
    for (const PacketColumn& column : columns) {
        if (std::string problem = checkName(column.desc.name, "The column name");
            !problem.empty()) {
            *error = problem;
            return false;
        }
        std::uint16_t width = 0;
        switch (column.desc.type) {
            case kTypeInt32:
                width = 4;
                break;
            case kTypeBoolean:
                width = 2;
                break;
            case kTypeString:
                width = 1;
                break;
            default:
                *error = "The column " + quoted(column.desc.name) + " has the unknown type " +
                         std::to_string(column.desc.type);
                return false;
        }
        if (column.parameters.size() > 0xFFFF) {
            *error = "The column " + quoted(column.desc.name) + " has too many parameters";
            return false;
        }
        putName(&bytes, column.desc.name);
        putU16(&bytes, width);
        putU16(&bytes, column.desc.type);
        putU16(&bytes, column.desc.attributes);
        putU16(&bytes, static_cast<std::uint16_t>(column.parameters.size()));
        for (const PacketParameter& parameter : column.parameters) {
            if (!writeParameter(&bytes, parameter, error)) {
                return false;
            }
        }
    }
    putU16(&bytes, static_cast<std::uint16_t>(parameters.size()));
    for (const PacketParameter& parameter : parameters) {
        if (!writeParameter(&bytes, parameter, error)) {
            return false;
        }
    }
    // The length word is 16 bits, so larger metadata can't be described and is refused.
    if (bytes.size() > 0xFFFF) {
        *error = "The packet's metadata takes " + std::to_string(bytes.size()) +
                 " bytes, more than its 16-bit length word can give";
        return false;
    }
    bytes[kLengthWordOffset] = static_cast<std::uint8_t>(bytes.size());
    bytes[kLengthWordOffset + 1] = static_cast<std::uint8_t>(bytes.size() >> 8);
    out->insert(out->end(), bytes.begin(), bytes.end());
    return true;
}

// A string column gets a WIDTH parameter first, holding its size as a 2-byte unsigned value,
// because readColumn requires it. Caller-given parameters follow it in order.
void PacketWriter::addColumn(const ColumnDesc& column,
                             std::vector<PacketParameter> extraParameters) {
    PacketColumn packetColumn;
    packetColumn.desc = column;
    if (column.type == kTypeString) {
        PacketParameter width;
        width.name = "WIDTH";
        width.value = column.size;
        width.valueWidth = 2;
        width.valueType = kValueUnsigned;
        packetColumn.parameters.push_back(std::move(width));
    }
    for (PacketParameter& parameter : extraParameters) {
        packetColumn.parameters.push_back(std::move(parameter));
    }
    columns_.push_back(std::move(packetColumn));
}

void PacketWriter::addParameter(PacketParameter parameter) {
    parameters_.push_back(std::move(parameter));
}

void PacketWriter::addRecord(std::vector<FieldValue> fields) {
    records_.push_back(std::move(fields));
}

// Checks the string sizes and the record count, writes the metadata, then encodes each row through
// a RecordLayout. Each field goes through checkValue and put before the row is serialized, so rows
// are encoded exactly as stored records are. `packet` is replaced only on success.
bool PacketWriter::write(std::vector<std::uint8_t>* packet, std::string* error) const {
    std::vector<ColumnDesc> descs;
    for (const PacketColumn& column : columns_) {
        // writePacketMetadata doesn't check a string's size. It is checked here against the same 1
        // to kMaxStringSize range readColumn enforces on the WIDTH parameter.
        if (column.desc.type == kTypeString &&
            (column.desc.size < 1 || column.desc.size > kMaxStringSize)) {
            *error = "The string column " + quoted(column.desc.name) + " has the size " +
                     std::to_string(column.desc.size) + "; it must be 1 to " +
                     std::to_string(kMaxStringSize);
            return false;
        }
        descs.push_back(column.desc);
    }
    // The record count must fit the header's 32-bit word.
    if (records_.size() > 0xFFFFFFFEu) {
        *error = "Too many records for one packet";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!writePacketMetadata(columns_, parameters_, static_cast<std::uint32_t>(records_.size()),
                             &bytes, error)) {
        return false;
    }
    const RecordLayout layout(descs);
    std::vector<std::uint8_t> buffer(layout.recordSize());
    for (std::size_t row = 0; row < records_.size(); ++row) {
        const std::vector<FieldValue>& fields = records_[row];
        if (fields.size() != descs.size()) {
            *error = "Record " + std::to_string(row + 1) + " has " + std::to_string(fields.size()) +
                     " fields; the packet has " + std::to_string(descs.size()) + " columns";
            return false;
        }
        // The buffer is shared by all rows, so it is reset before each one.
        layout.init(buffer.data());
        for (std::size_t column = 0; column < fields.size(); ++column) {
            if (std::string problem = layout.checkValue(column, fields[column]); !problem.empty()) {
                *error = "Record " + std::to_string(row + 1) + ": " + problem;
                return false;
            }
            layout.put(buffer.data(), column, fields[column]);
        }
        writePacketRecord(layout, buffer.data(), &bytes);
    }
    *packet = std::move(bytes);
    return true;
}

}  // namespace checkgrid::dsengine
