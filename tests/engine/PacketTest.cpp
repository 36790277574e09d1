// Reading and writing data packets: the window's stored packet, packets with
// records, and malformed packets that must be refused with a precise text.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "EngineTestSupport.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace enginetest {
namespace {

using Packet = std::vector<std::uint8_t>;

// Loads a packet from an exactly sized heap copy, so that a read past its end
// is a read past the allocation (caught by the sanitizer build).
Status loadExact(RecordStore& store, const Packet& packet) {
    // An empty packet still gets a one-byte allocation, but size 0 is passed below, so the load
    // sees no bytes.
    std::unique_ptr<std::uint8_t[]> copy(
        new std::uint8_t[packet.size() + (packet.empty() ? 1 : 0)]);
    std::copy(packet.begin(), packet.end(), copy.get());
    // The size passed is the packet's own length, never the allocation's, so the extra byte for an
    // empty packet stays out of reach.
    return store.loadPacket(copy.get(), packet.size());
}

TEST(StoredPacket, LoadsTheWindowsSchemaFromTheDataSetting) {
    // The setting is a 4-byte length followed by the packet itself: 4 + 114 = 118.
    const Packet setting = storedDataSetting();
    ASSERT_EQ(setting.size(), 118u);
    // The length is little-endian, lowest byte first. setting[3] is widened to 32 bits before the
    // shift by 24, because a byte of 0x80 or more shifted as an int would overflow.
    const std::uint32_t length = setting[0] | (setting[1] << 8) | (setting[2] << 16) |
                                 (static_cast<std::uint32_t>(setting[3]) << 24);
    ASSERT_EQ(length, 114u);
    const Packet packet(setting.begin() + 4, setting.end());

    RecordStore store;
    // On failure the refusal text is printed to say why.
    ASSERT_EQ(loadExact(store, packet), kOk) << store.statusText(kErrInvalidPacket);

    struct Expected {
        const char* name;
        std::uint16_t type;
        std::uint16_t width;
        std::uint32_t size;
    };
    // The width follows from the type: 4 for a 32-bit integer, 1 for a string, 2 for a Boolean. A
    // string's size is its maximum length, here 12 and 2.
    const Expected expected[] = {
        {"AInt", kTypeInt32, 4, 4},
        {"AStr", kTypeString, 1, 12},
        {"ABoolean", kTypeBoolean, 2, 2},
        {"StrShowCheck", kTypeString, 1, 2},
    };
    ASSERT_EQ(store.columnCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(store.column(i).name, expected[i].name);
        EXPECT_EQ(store.column(i).type, expected[i].type);
        EXPECT_EQ(store.column(i).width, expected[i].width);
        EXPECT_EQ(store.column(i).attributes, 0);
        EXPECT_EQ(store.column(i).size, expected[i].size);
    }
    // value starts at -1 so a lookup that wrongly succeeds would be visible. The stored packet
    // sets none of the three DISABLE parameters, and readOnly is false.
    std::int64_t value = -1;
    EXPECT_FALSE(store.findParameter("DISABLE_EDITS", &value));
    EXPECT_FALSE(store.findParameter("DISABLE_INSERTS", &value));
    EXPECT_FALSE(store.findParameter("DISABLE_DELETES", &value));
    EXPECT_FALSE(store.readOnly());
    EXPECT_EQ(store.changeCount(), 0u);

    Cursor cursor(&store);
    EXPECT_EQ(cursor.recordCount(), 0u);
    std::vector<std::uint8_t> buffer(store.recordSize());
    // The stored packet holds a schema only, so the first read already reaches the end.
    EXPECT_EQ(cursor.getNextRecord(buffer.data()), kEof);
}

TEST(StoredPacket, WriterProducesTheStoredBytesForTheSameSchema) {
    // The writer must reproduce the stored packet byte for byte from the schema alone.
    EXPECT_EQ(writePacket(storedSchema(), {}), storedPacket());
}

TEST(StoredPacket, SecondLoadIsRefusedAndKeepsTheFirstSchema) {
    RecordStore store;
    const Packet packet = storedPacket();
    ASSERT_EQ(loadExact(store, packet), kOk);
    const Packet other = writePacket({{"Other", kTypeInt32, 4, 0, 4}}, {});
    // The refused second load must leave the first schema's four columns in place.
    EXPECT_EQ(loadExact(store, other), kErrAlreadyLoaded);
    EXPECT_EQ(store.columnCount(), 4u);
}

TEST(SchemaInCode, IsTheStoreThePacketOfTheSameColumnsGives) {
    // Width and attributes are left for the engine to fill in.
    std::vector<ColumnDesc> columns = storedSchema();
    // Width and attributes are zeroed before createEmpty. The saved packet still equals the
    // writer's output for the full schema, so createEmpty fills in width 4, 1 and 2.
    for (ColumnDesc& column : columns) {
        column.width = 0;
        column.attributes = 0;
    }
    RecordStore store;
    ASSERT_EQ(store.createEmpty(columns.data(), columns.size()), kOk);
    std::vector<std::uint8_t> saved;
    ASSERT_EQ(store.savePacket(&saved), kOk);
    EXPECT_EQ(saved, writePacket(storedSchema(), {}));
    // A store has one schema: no packet and no second schema after it.
    EXPECT_EQ(store.createEmpty(columns.data(), columns.size()), kErrAlreadyLoaded);
    EXPECT_EQ(loadExact(store, storedPacket()), kErrAlreadyLoaded);
}

TEST(SchemaInCode, ColumnsNoPacketHoldsAreRefusedWithTheReason) {
    RecordStore store;
    // A null column array is refused even with a nonzero count.
    EXPECT_EQ(store.createEmpty(nullptr, 2), kErrNullArgument);
    const ColumnDesc wrong[] = {{"Note", kTypeString, 0, 0, 0}};
    // A string column of size 0 cannot be held, and the text names the offending column.
    EXPECT_EQ(store.createEmpty(wrong, 1), kErrInvalidPacket);
    EXPECT_NE(store.statusText(kErrInvalidPacket).find("Note"), std::string::npos);
    // The store is left ready for a schema it can hold.
    const ColumnDesc right[] = {{"Note", kTypeString, 0, 0, 8}};
    // The same store accepts a valid schema after the refusal, so a failed createEmpty marks
    // nothing as loaded.
    EXPECT_EQ(store.createEmpty(right, 1), kOk);
    EXPECT_EQ(store.column(0).size, 8u);
}

// --- Packets with records -------------------------------------------------

std::vector<std::vector<FieldValue>> sampleRows() {
    // The rows cover both 32-bit limits, a string with an embedded NUL, the Boolean at 65535, an
    // empty string, an all-null row, and a string of exactly AStr's 12 bytes.
    return {
        {intValue(1), textValue("hello"), intValue(1), textValue("aa")},
        {intValue(-2147483647 - 1), textValue(std::string("a\0b", 3)), intValue(65535),
         textValue("")},
        {nullValue(), nullValue(), nullValue(), nullValue()},
        {intValue(2147483647), textValue("twelve bytes"), intValue(0), nullValue()},
    };
}

TEST(PacketRecords, RoundTripThroughLoadAndSave) {
    const auto rows = sampleRows();
    const Packet packet = writePacket(storedSchema(), rows);
    RecordStore store;
    ASSERT_EQ(loadExact(store, packet), kOk) << store.statusText(kErrInvalidPacket);
    EXPECT_EQ(allRecords(store), rows);
    // Loading is not a change, so the count stays 0.
    EXPECT_EQ(store.changeCount(), 0u);

    Packet saved;
    ASSERT_EQ(store.savePacket(&saved), kOk);
    // An unchanged store must save back exactly the bytes it loaded.
    EXPECT_EQ(saved, packet);
}

TEST(PacketRecords, SaveWritesTheRecordsAsChanged) {
    auto store = loadStore(storedPacket());
    Cursor cursor(store.get());
    // The insert goes at the end of an empty store. Reloading the saved packet must give back
    // exactly that one row.
    cursor.moveToEnd();
    const std::vector<FieldValue> row = {intValue(5), textValue("x"), intValue(0), nullValue()};
    ASSERT_EQ(cursor.insertRecord(recordOf(*store, row).data()), kOk);
    Packet saved;
    ASSERT_EQ(store->savePacket(&saved), kOk);
    EXPECT_EQ(allRecords(*loadStore(saved)), (std::vector<std::vector<FieldValue>>{row}));
}

TEST(PacketRecords, LongStringsAndSetParametersRoundTrip) {
    // A string column longer than 255 bytes takes a 2-byte length in the buffer.
    const std::vector<ColumnDesc> columns = {{"Note", kTypeString, 1, 0, 300},
                                             {"Flag", kTypeBoolean, 2, 0, 2}};
    // 300 bytes fill the column exactly, and 256 bytes is the first length that no longer fits in
    // one byte.
    const std::vector<std::vector<FieldValue>> rows = {
        {textValue(std::string(300, 'n')), intValue(1)},
        {textValue(std::string(256, '\xFF')), nullValue()},
    };
    // Each parameter gives a value, its byte width and whether it is signed. -5 in 4 bytes and -1
    // in 1 byte must read back negative, and 1 << 62 needs all 8 bytes.
    const std::vector<PacketParameter> parameters = {
        {"DISABLE_EDITS", 1, 2, kValueUnsigned},
        {"LIMIT", -5, 4, kValueSigned},
        {"HUGE", (std::int64_t{1} << 62), 8, kValueUnsigned},
        {"TINY", -1, 1, kValueSigned},
    };
    const Packet packet = writePacket(columns, rows, parameters);
    RecordStore store;
    ASSERT_EQ(loadExact(store, packet), kOk) << store.statusText(kErrInvalidPacket);
    EXPECT_EQ(allRecords(store), rows);
    std::int64_t value = 0;
    ASSERT_TRUE(store.findParameter("DISABLE_EDITS", &value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(store.findParameter("LIMIT", &value));
    EXPECT_EQ(value, -5);
    ASSERT_TRUE(store.findParameter("HUGE", &value));
    EXPECT_EQ(value, std::int64_t{1} << 62);
    ASSERT_TRUE(store.findParameter("TINY", &value));
    EXPECT_EQ(value, -1);
    Packet saved;
    ASSERT_EQ(store.savePacket(&saved), kOk);
    EXPECT_EQ(saved, packet);
}

struct WriterRefusal {
    const char* what;
    std::vector<ColumnDesc> columns;
    std::vector<std::vector<FieldValue>> rows;
    std::vector<PacketParameter> parameters;
    const char* expected;
};
std::vector<WriterRefusal> writerRefusals() {
    // Each case builds something the packet format cannot hold; expected is a substring of the
    // writer's error.
    return {
        {"no columns", {}, {}, {}, "1 to 65535 columns"},
        {"string too long for its column",
         storedSchema(),
         {{intValue(1), textValue("thirteen byte"), nullValue(), nullValue()}},
         {},
         "13 bytes long, longer than its maximum of 12"},
        {"record with too few fields", storedSchema(), {{intValue(1)}}, {}, "has 1 fields"},
        {"parameter value too wide",
         storedSchema(),
         {},
         {{"P", 300, 1, kValueUnsigned}},
         "does not fit in its 1 byte"},
        {"empty column name", {{"", kTypeInt32, 4, 0, 4}}, {}, {}, "1 to 255 bytes"},
        {"unknown type", {{"X", 7, 4, 0, 4}}, {}, {}, "unknown type 7"},
        {"string size 0", {{"S", kTypeString, 1, 0, 0}}, {}, {}, "size 0"},
    };
}

class PacketWriterRefusal : public ::testing::TestWithParam<WriterRefusal> {};

TEST_P(PacketWriterRefusal, RefusesWhatThePacketCannotHold) {
    const WriterRefusal& c = GetParam();
    // Columns go in first, then parameters, then records, and write is called only after all of
    // them.
    PacketWriter writer;
    for (const ColumnDesc& column : c.columns) {
        writer.addColumn(column);
    }
    for (const PacketParameter& parameter : c.parameters) {
        writer.addParameter(parameter);
    }
    for (const auto& row : c.rows) {
        writer.addRecord(row);
    }
    Packet packet;
    std::string error;
    // write returns false and fills error rather than producing a partial packet.
    EXPECT_FALSE(writer.write(&packet, &error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(PacketWriter, PacketWriterRefusal, ::testing::ValuesIn(writerRefusals()),
                         testrows::NameByWhat{});

// --- Malformed packets ------------------------------------------------------

Packet truncated(Packet packet, std::size_t size) {
    // Used only to shorten, giving a copy of the first size bytes.
    packet.resize(size);
    return packet;
}
Packet withU8(Packet packet, std::size_t offset, std::uint8_t value) {
    // at() throws std::out_of_range for an offset past the end, so a wrong offset fails the test
    // rather than writing out of bounds.
    packet.at(offset) = value;
    return packet;
}
Packet withU16(Packet packet, std::size_t offset, std::uint16_t value) {
    // Little-endian: the low byte goes at offset, the high byte after it.
    packet.at(offset) = value & 0xFF;
    packet.at(offset + 1) = value >> 8;
    return packet;
}
Packet withU32(Packet packet, std::size_t offset, std::uint32_t value) {
    // The low 16 bits go at offset and the high 16 bits at offset + 2, giving four little-endian
    // bytes.
    return withU16(withU16(std::move(packet), offset, value & 0xFFFF), offset + 2, value >> 16);
}
Packet appended(Packet packet, std::vector<std::uint8_t> extra) {
    packet.insert(packet.end(), extra.begin(), extra.end());
    return packet;
}

// Stored packet offsets used below.
constexpr std::size_t kAIntWidth = 29, kAIntType = 31;
constexpr std::size_t kAStrName = 38, kAStrWidth = 42, kAStrParamCount = 48;
constexpr std::size_t kABooleanWidth = 71;
constexpr std::size_t kStrShowCheckNameLength = 79;
constexpr std::size_t kWidthParamNameLength = 100, kWidthParamValueWidth = 106,
                      kWidthParamValueType = 108, kWidthParamValue = 110;
constexpr std::size_t kSetParamCount = 112;

// Two records after the stored metadata: one with every field, one all null.
Packet packetWithRecords() {
    // The first record sets every field and the second sets none, so both the value path and the
    // all-null path are parsed.
    return writePacket(storedSchema(),
                       {{intValue(7), textValue("hello"), intValue(1), textValue("aa")},
                        {nullValue(), nullValue(), nullValue(), nullValue()}});
}

TEST(MalformedPacket, ThePacketWithRecordsHasTheSizeItsOffsetsAssume) {
    // The record offsets in malformedCases hold only while the packet is exactly 133 bytes long,
    // so this test pins the size they rely on.
    ASSERT_EQ(packetWithRecords().size(), 133u);
}

struct MalformedCase {
    const char* what;
    Packet packet;
    const char* expected;
};
std::vector<MalformedCase> malformedCases() {
    const Packet good = storedPacket();
    const Packet withRecords = packetWithRecords();
    // The first record starts right after the 114 bytes of metadata.
    constexpr std::size_t kFirstAStrLength = 114 + 1 + 4;  // flags, AInt
    constexpr std::size_t kSecondRecordFlags = 132;
    // Each case damages one thing in an otherwise good packet; expected is a substring of the
    // refusal text.
    return {
        {"no bytes at all", {}, "wrong signature (no bytes)"},
        {"signature only", truncated(good, 4), "4 bytes long, too short for its 24-byte header"},
        {"header cut short", truncated(good, 23), "23 bytes long, too short"},
        {"cut after the header", truncated(good, 24),
         "length word at offset 22 gives 114 bytes, but the packet is only 24 bytes long"},
        {"cut inside a descriptor", truncated(good, 50), "only 50 bytes long"},
        {"last byte missing", truncated(good, 113), "only 113 bytes long"},
        {"wrong signature", withU8(good, 2, 0xE1),
         "wrong signature 96 19 E1 BD, expected 96 19 E0 BD"},
        {"other format version", withU32(good, 4, 2), "unsupported format version 2"},
        {"length word one short", withU16(good, 22, 113),
         "gives 113 bytes, but the packet is 114 bytes long and declares no records"},
        {"length word one long", withU16(good, 22, 115), "only 114 bytes long"},
        {"length word inside the header", withU16(good, 22, 10), "less than the 24-byte header"},
        {"trailing garbage", appended(good, {0}),
         "the packet is 115 bytes long and declares no records"},
        {"descriptors past the metadata", withU32(good, 8, 200),
         "descriptors are said to start at offset 200"},
        {"descriptors inside the header", withU32(good, 8, 8),
         "descriptors are said to start at offset 8"},
        {"no columns", withU16(good, 12, 0), "declares no columns"},
        {"one column too many", withU16(good, 12, 5),
         "column 5 of 5 at offset 112 has an empty name"},
        {"too few columns", withU16(good, 12, 3),
         "runs past the end of the metadata at offset 114"},
        {"many columns", withU16(good, 12, 60000), "column 5 of 60000"},
        {"name length overruns", withU8(good, kStrShowCheckNameLength, 200),
         "column 4 of 4 at offset 79: the name (200 bytes at offset 80) runs past the end of the "
         "metadata at offset 114"},
        {"empty column name", withU8(good, 24, 0), "column 1 of 4 at offset 24 has an empty name"},
        {"control character in a name", withU8(good, kAStrName, 0x01),
         "control character 0x01: '\\x01Str'"},
        {"repeated column name",
         withU8(withU8(withU8(good, kAStrName + 1, 'I'), kAStrName + 2, 'n'), kAStrName + 3, 't'),
         "column 2 of 4 repeats the name 'AInt'"},
        {"unknown column type", withU16(good, kAIntType, 7),
         "column 1 of 4 ('AInt') has the unknown type 0x07"},
        {"integer of width 2", withU16(good, kAIntWidth, 2),
         "('AInt') is of type 32-bit integer but has width 2; that type has width 4"},
        {"Boolean of width 4", withU16(good, kABooleanWidth, 4),
         "('ABoolean') is of type Boolean but has width 4; that type has width 2"},
        {"string of width 2", withU16(good, kAStrWidth, 2),
         "('AStr') is of type string but has width 2; that type has width 1"},
        {"string without WIDTH", withU16(good, kAStrParamCount, 0),
         "('AStr') is a string column without a WIDTH parameter"},
        {"parameter name overruns", withU8(good, kWidthParamNameLength, 30),
         "('StrShowCheck'), parameter 1 of 1 at offset 100: the name (30 bytes at offset 101) "
         "runs past the end"},
        {"parameter value overruns", withU16(good, kWidthParamValueWidth, 8),
         "parameter 'WIDTH': the value (8 bytes at offset 110) runs past the end"},
        {"odd parameter value width", withU16(good, kWidthParamValueWidth, 3),
         "parameter 'WIDTH' has the value width 3"},
        {"unknown parameter value type", withU16(good, kWidthParamValueType, 9),
         "parameter 'WIDTH' has the unknown value type 9"},
        {"string WIDTH 0", withU16(good, kWidthParamValue, 0), "has the string WIDTH 0"},
        {"set parameter count without parameters", withU16(good, kSetParamCount, 1),
         "set parameter 1 of 1 at offset 114: the name length (1 byte at offset 114) runs past"},
        {"record count without records", withU32(good, 14, 1),
         "declares 1 record, but it ends with its metadata at offset 114"},
        {"more records declared than stored", withU32(withRecords, 14, 3),
         "record 3 of 3 at offset 133 needs 1 byte for its null flags"},
        {"fewer records declared than stored", withU32(withRecords, 14, 1),
         "1 byte of unexpected data after the last of its 1 record at offset 132"},
        {"record string longer than its column", withU16(withRecords, kFirstAStrLength, 13),
         "record 1 of 2 at offset 114 holds a 13-byte string in column 'AStr', longer than its "
         "maximum of 12 bytes"},
        {"record string past the end", truncated(withU32(withRecords, 14, 1), 131),
         "needs 2 bytes for the string of column 'StrShowCheck' at offset 130"},
        {"null flags of missing columns", withU8(withRecords, kSecondRecordFlags, 0x1F),
         "record 2 of 2 at offset 132 sets null flags for columns the packet does not have"},
    };
}

class MalformedPacketRefused : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedPacketRefused, WithATextThatSaysWhatIsWrong) {
    // Every malformed packet must be refused with kErrInvalidPacket, and the text must both
    // contain the case's wording and start with the common prefix.
    const MalformedCase& c = GetParam();
    RecordStore store;
    const Status status = loadExact(store, c.packet);
    ASSERT_EQ(status, kErrInvalidPacket);
    const std::string text = store.statusText(status);
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    // rfind starting at position 0 can only match at 0, so this is a starts-with test.
    EXPECT_EQ(text.rfind("Invalid data packet: ", 0), 0u) << text;
    // A refused load must leave the store unloaded with no columns, as if nothing had been tried.
    EXPECT_FALSE(store.loaded());
    EXPECT_EQ(store.columnCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(MalformedPacket, MalformedPacketRefused,
                         ::testing::ValuesIn(malformedCases()), testrows::NameByWhat{});

TEST(MalformedPacket, FailedLoadLeavesTheStoreReadyForAGoodPacket) {
    RecordStore store;
    // Cut at 60 bytes, the packet fails inside the column descriptors. The good packet that
    // follows must still load into the same store.
    ASSERT_EQ(loadExact(store, truncated(storedPacket(), 60)), kErrInvalidPacket);
    EXPECT_EQ(loadExact(store, storedPacket()), kOk);
    EXPECT_EQ(store.columnCount(), 4u);
}

TEST(MalformedPacket, StatusTextStaysWithinItsLimit) {
    // Names of 255 unprintable bytes are escaped four times longer in messages.
    const std::string longName(255, '\x80');
    ColumnDesc column{longName, kTypeString, 1, 0, 5};
    PacketWriter writer;
    // The column and its extra parameter share the 255-byte name, so a message naming both carries
    // two long escaped names.
    writer.addColumn(column, {{longName, 1, 2, kValueUnsigned}});
    Packet packet;
    std::string error;
    ASSERT_TRUE(writer.write(&packet, &error)) << error;
    // Make the second parameter's value type unknown, so that the message
    // names both the column and the parameter.
    const std::size_t valueType = packet.size() - 2 - 2 - 2;
    packet = withU16(packet, valueType, 77);
    RecordStore store;
    const Status status = loadExact(store, packet);
    ASSERT_EQ(status, kErrInvalidPacket);
    const std::string text = store.statusText(status);
    EXPECT_LE(text.size(), kMaxStatusText);
    // The escaped bytes appear in the text, and its length still stays within kMaxStatusText.
    EXPECT_NE(text.find("\\x80\\x80"), std::string::npos);
}

// Any packet the store accepts must read back fully; any it refuses must say
// why. Run over every truncation and every single-byte change of the stored
// packet and of a packet with records, then over random multi-byte damage.
void expectSoundLoad(const Packet& packet) {
    // A fresh store is used for every packet, so no earlier load can affect this one.
    RecordStore store;
    const Status status = loadExact(store, packet);
    if (status == kOk) {
        // The records are read only for the side effect: reading a wrongly accepted packet would
        // fail here or be caught by the sanitizer build.
        allRecords(store);
        return;
    }
    // Anything other than acceptance must be the invalid-packet status, with a non-empty text
    // within the limit.
    ASSERT_EQ(status, kErrInvalidPacket);
    const std::string text = store.statusText(status);
    ASSERT_FALSE(text.empty());
    ASSERT_LE(text.size(), kMaxStatusText);
}

TEST(MalformedPacket, EveryTruncationAndByteChangeIsHandled) {
    const Packet packets[] = {
        storedPacket(),
        writePacket(storedSchema(), sampleRows(), {{"DISABLE_DELETES", 1, 2, kValueUnsigned}}),
    };
    for (const Packet& good : packets) {
        // Every proper prefix, from 0 bytes up to one short of the full size, must be refused.
        for (std::size_t size = 0; size < good.size(); ++size) {
            RecordStore store;
            EXPECT_EQ(loadExact(store, truncated(good, size)), kErrInvalidPacket) << size;
        }
        for (std::size_t offset = 0; offset < good.size(); ++offset) {
            // Stepping by 7 tries 37 values, from 0 to 252, at every offset. 0xFF is added below
            // because 255 is not on the step.
            for (int value = 0; value < 256; value += 7) {
                expectSoundLoad(withU8(good, offset, static_cast<std::uint8_t>(value)));
            }
            expectSoundLoad(withU8(good, offset, 0xFF));
        }
    }
}

TEST(MalformedPacket, RandomDamageIsHandled) {
    const Packet good = writePacket(storedSchema(), sampleRows());
    // A fixed seed makes the damage, and so any failure, repeatable.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        Packet packet = good;
        // One to six changes per round.
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < changes; ++i) {
            // The four kinds of change are: overwrite a random byte, cut to a random length,
            // insert a random byte anywhere including at the end, or erase a byte.
            switch (random() % 4) {
                case 0:
                    packet[random() % packet.size()] = static_cast<std::uint8_t>(random());
                    break;
                case 1:
                    // The modulus is size + 1 so the cut may also keep the whole packet.
                    packet.resize(random() % (packet.size() + 1));
                    break;
                case 2:
                    packet.insert(packet.begin() +
                                      static_cast<std::ptrdiff_t>(random() % (packet.size() + 1)),
                                  static_cast<std::uint8_t>(random()));
                    break;
                default:
                    if (!packet.empty()) {
                        packet.erase(packet.begin() +
                                     static_cast<std::ptrdiff_t>(random() % packet.size()));
                    }
                    break;
            }
            // An empty packet would make random() % packet.size() divide by zero in the next
            // change, so damage stops here.
            if (packet.empty()) {
                break;
            }
        }
        expectSoundLoad(packet);
        // A failed ASSERT inside expectSoundLoad returns only from that helper, so the loop checks
        // here and stops at the first fatal failure instead of reporting thousands.
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace enginetest
