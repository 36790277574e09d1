// Writes the packet seeds of the packet fuzzer: the window's stored packet
// and packets with records made by PacketWriter, one file each, into the
// folder given as the only argument. Run once when the seeds change; the
// files are kept in fuzz/corpus/packet.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Packet_p.h"
#include "tests/support/StoredPacket.h"

using namespace checkgrid;

namespace {

using namespace checkgrid::dsengine;

// A default-built FieldValue; number() and text() differ from it by clearing null and filling
// integer or bytes.
FieldValue null() {
    return {};
}
FieldValue number(std::int32_t value) {
    FieldValue field;
    field.null = false;
    field.integer = value;
    return field;
}
FieldValue text(std::string bytes) {
    FieldValue field;
    field.null = false;
    field.bytes = std::move(bytes);
    return field;
}
// String columns use size as their byte limit; other types leave it at 0.
ColumnDesc column(std::string name, std::uint16_t type, std::uint32_t size = 0) {
    ColumnDesc desc;
    desc.name = std::move(name);
    desc.type = type;
    desc.size = size;
    return desc;
}
// Unless the caller says otherwise, a parameter is a two-byte unsigned value.
PacketParameter parameter(std::string name, std::int64_t value, std::uint16_t width = 2,
                          std::uint16_t type = kValueUnsigned) {
    return {std::move(name), value, width, type};
}

// The window's four columns.
PacketWriter windowSchema() {
    // Every window seed gets these same four columns, so the window seeds differ only in their
    // parameters.
    PacketWriter writer;
    writer.addColumn(column("AInt", kTypeInt32));
    writer.addColumn(column("AStr", kTypeString, 12));
    writer.addColumn(column("ABoolean", kTypeBoolean));
    writer.addColumn(column("StrShowCheck", kTypeString, 2));
    return writer;
}

void addWindowRecords(PacketWriter& writer) {
    writer.addRecord({number(1), text("aa"), number(1), text("aa")});
    writer.addRecord({number(0), text("bb"), number(0), text("bb")});
    writer.addRecord({null(), null(), null(), null()});
    // -2147483647 - 1 spells the lowest int32 value, because the literal 2147483648 does not fit
    // an int before it is negated. The boolean 65535 is the top of the range the fuzzer checks,
    // and text("") is an empty string that is not null.
    writer.addRecord(
        {number(-2147483647 - 1), text("\xE4\xB8\xAD\xE6\x96\x87"), number(65535), text("")});
    // "twelve bytes" is exactly 12 bytes, filling AStr to its declared size.
    writer.addRecord({number(2147483647), text("twelve bytes"), number(7), text("x")});
}

// Writes one seed file; if the file cannot be opened, perror reports the reason with the path.
bool save(const std::string& folder, const char* name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = folder + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked too, because buffered bytes can still fail to reach the file when it is
    // closed.
    return std::fclose(file) == 0 && written;
}

bool save(const std::string& folder, const char* name, const PacketWriter& writer) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A writer that cannot encode its packet reports why under the seed's name, and no file is
    // written.
    if (!writer.write(&bytes, &error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return false;
    }
    return save(folder, name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    // The exit code is 2 for a wrong argument count and 1 when any seed failed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // Results are combined with &=, so one failed seed does not stop the others from being
    // written.
    bool ok = true;

    // The window's stored packet, without the length word in front of it.
    const std::vector<std::uint8_t> stored = storedPacket();
    ok &=
        save(folder, "stored_window", std::vector<std::uint8_t>(stored.begin() + 4, stored.end()));

    PacketWriter records = windowSchema();
    addWindowRecords(records);
    ok &= save(folder, "window_records", records);

    PacketWriter readOnly = windowSchema();
    readOnly.addParameter(parameter("READ_ONLY", 1));
    addWindowRecords(readOnly);
    ok &= save(folder, "read_only", readOnly);

    PacketWriter disabled = windowSchema();
    // The three disabling parameters use widths of 1, 4 and 8 bytes, unsigned and signed values,
    // and a lower-case name, so the seed covers each of these encodings.
    disabled.addParameter(parameter("DISABLE_INSERTS", 1, 1));
    disabled.addParameter(parameter("DISABLE_EDITS", 1, 4, kValueSigned));
    disabled.addParameter(parameter("disable_deletes", -1, 8, kValueSigned));
    addWindowRecords(disabled);
    ok &= save(folder, "edits_disabled", disabled);

    // A string longer than 255 bytes takes a two-byte length in the record buffer.
    PacketWriter wide;
    // This column gets a parameter list of its own.
    wide.addColumn(column("Memo", kTypeString, 300), {parameter("SUBTYPE", 1, 1, kValueSigned)});
    wide.addColumn(column("Flag", kTypeBoolean));
    // 300 copies of 'w' fill Memo to its full declared size.
    wide.addRecord({text(std::string(300, 'w')), number(1)});
    wide.addRecord({text("short"), null()});
    wide.addRecord({null(), number(0)});
    ok &= save(folder, "wide_string", wide);

    // Ten columns: the null flags take two bytes.
    PacketWriter many;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "C" + std::to_string(i);
        // Types cycle by index: C0, C3, C6 and C9 are integers, C1, C4 and C7 booleans, and C2, C5
        // and C8 four-byte strings.
        if (i % 3 == 0) {
            many.addColumn(column(name, kTypeInt32));
        } else if (i % 3 == 1) {
            many.addColumn(column(name, kTypeBoolean));
        } else {
            many.addColumn(column(name, kTypeString, 4));
        }
    }
    for (int row = 0; row < 3; ++row) {
        std::vector<FieldValue> fields;
        for (int i = 0; i < 10; ++i) {
            // A field is null when row plus column is a multiple of 4: C0, C4 and C8 in row 0, C3
            // and C7 in row 1, C2 and C6 in row 2. Strings hold row + 1 copies of one letter (C5
            // in row 1 is "ff"); other fields hold row * 10 + column, such as 24 for C4 in row 2.
            if ((row + i) % 4 == 0) {
                fields.push_back(null());
            } else if (i % 3 == 2) {
                fields.push_back(text(std::string(static_cast<std::size_t>(row + 1), 'a' + i)));
            } else {
                fields.push_back(number(row * 10 + i));
            }
        }
        many.addRecord(std::move(fields));
    }
    ok &= save(folder, "ten_columns", many);

    // Enough records of one integer column to fill more than one chunk.
    PacketWriter counted;
    counted.addColumn(column("N", kTypeInt32));
    // COUNT is stored as a four-byte signed value equal to the number of records added below.
    counted.addParameter(parameter("COUNT", 300, 4, kValueSigned));
    for (int row = 0; row < 300; ++row) {
        // Every seventh row from row 0 on is null, 43 of the 300.
        counted.addRecord({row % 7 == 0 ? null() : number(row)});
    }
    ok &= save(folder, "three_hundred_records", counted);
    return ok ? 0 : 1;
}
