// Reading and writing fields of record buffers: nulls, the three types, the
// limits of each, and refusals that leave the buffer as it was.

#include <gtest/gtest.h>

#include <functional>

#include "EngineTestSupport.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace enginetest {
namespace {

// Column indices in the stored schema's order: AInt, AStr, ABoolean, StrShowCheck. Index 4 is one
// past the last and stands for a missing column in the tests below.
constexpr std::size_t kAInt = 0, kAStr = 1, kABoolean = 2, kStrShowCheck = 3;

// Each test starts from the stored packet's schema and one buffer of exactly recordSize bytes that
// initRecord has prepared.
class FieldAccess : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = loadStore(storedPacket());
        // Filling with 0xCC before initRecord means any byte that initRecord leaves alone holds a
        // nonzero pattern rather than a lucky zero. NewRecordHasEveryFieldNull then shows whether
        // the null flags were really set.
        buffer_.assign(store_->recordSize(), 0xCC);
        store_->initRecord(buffer_.data());
    }
    // Reads the field three ways: the copy, the view, and the reader's own
    // decoding through the published column places, which must show the same
    // value from inside the buffer.
    FieldValue get(std::size_t column) {
        FieldValue value;
        EXPECT_EQ(store_->getField(buffer_.data(), column, &value), kOk);
        FieldView view;
        // Seeding the view with "stale" makes a viewField that leaves bytes untouched fail the
        // comparison with the copied value, instead of passing on an empty default.
        view.bytes = "stale";
        EXPECT_EQ(store_->viewField(buffer_.data(), column, &view), kOk);
        // Every member gets a wrong starting value (not null, 7, "stale"), so viewFieldAt must
        // write all three for the comparisons below to pass.
        FieldView inPlace{false, 7, "stale"};
        EXPECT_TRUE(viewFieldAt(buffer_.data(), column, store_->columnPlaces()[column], &inPlace));
        for (const FieldView& viewed : {view, inPlace}) {
            EXPECT_EQ(viewed.null, value.null);
            EXPECT_EQ(viewed.integer, value.integer);
            EXPECT_EQ(viewed.bytes, value.bytes);
            // An empty view may point anywhere, so only non-empty bytes are checked to lie inside
            // buffer_. This proves the views point into the record rather than into a copy.
            if (!viewed.bytes.empty()) {
                const auto* first = reinterpret_cast<const std::uint8_t*>(viewed.bytes.data());
                EXPECT_GE(first, buffer_.data());
                EXPECT_LE(first + viewed.bytes.size(), buffer_.data() + buffer_.size());
            }
        }
        return value;
    }

    std::unique_ptr<RecordStore> store_;
    std::vector<std::uint8_t> buffer_;
};

TEST_F(FieldAccess, NewRecordHasEveryFieldNull) {
    for (std::size_t column = 0; column < store_->columnCount(); ++column) {
        // Streaming the column index names the failing column in the test output.
        EXPECT_TRUE(get(column).null) << column;
    }
}

// written and read differ only where the store narrows a value. For example, -1 written to
// ABoolean keeps its low 16 bits and reads back as 65535.
struct ValueCase {
    const char* what;
    std::size_t column;
    FieldValue written;
    FieldValue read;
};
std::vector<ValueCase> valueCases() {
    // -2147483647 - 1 is the smallest 32-bit integer, written as an expression so it stays an int.
    return {
        {"smallest integer", kAInt, intValue(-2147483647 - 1), intValue(-2147483647 - 1)},
        {"largest integer", kAInt, intValue(2147483647), intValue(2147483647)},
        {"zero is not null", kAInt, intValue(0), intValue(0)},
        {"empty string is not null", kAStr, textValue(""), textValue("")},
        {"string of the full size", kAStr, textValue("123456789012"), textValue("123456789012")},
        {"string bytes kept as they are", kAStr, textValue(std::string("a\0\xFF ", 4)),
         textValue(std::string("a\0\xFF ", 4))},
        {"two-byte string", kStrShowCheck, textValue("aa"), textValue("aa")},
        {"Boolean false", kABoolean, intValue(0), intValue(0)},
        {"Boolean true", kABoolean, intValue(1), intValue(1)},
        {"Boolean as any 16-bit number", kABoolean, intValue(65535), intValue(65535)},
        {"Boolean -1 keeps its 16 bits", kABoolean, intValue(-1), intValue(65535)},
        {"null", kAInt, nullValue(), nullValue()},
    };
}

class ValueReadBack : public FieldAccess, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueReadBack, AsWritten) {
    const ValueCase& c = GetParam();
    // Both the check alone and the write must accept the value, so the two paths cannot drift
    // apart.
    ASSERT_EQ(store_->checkField(c.column, c.written), kOk);
    ASSERT_EQ(store_->putField(buffer_.data(), c.column, c.written), kOk);
    // get also compares the copy, the view and the in-place decoding, so each case exercises all
    // three readers.
    EXPECT_EQ(get(c.column), c.read);
}

INSTANTIATE_TEST_SUITE_P(Values, ValueReadBack, ::testing::ValuesIn(valueCases()),
                         testrows::NameByWhat{});

TEST_F(FieldAccess, WritingOneFieldLeavesTheOthersAlone) {
    const std::vector<FieldValue> row = {intValue(-7), textValue("abcdefghijkl"), intValue(1),
                                         textValue("bb")};
    // The full 12-byte AStr value comes first, so the later one-byte write has to shrink the
    // field.
    buffer_ = recordOf(*store_, row);
    ASSERT_EQ(store_->putField(buffer_.data(), kAStr, textValue("x")), kOk);
    // A null written to the Boolean must leave its neighbours as untouched as a value written to
    // AStr does.
    ASSERT_EQ(store_->putField(buffer_.data(), kABoolean, nullValue()), kOk);
    EXPECT_EQ(
        fieldsOf(*store_, buffer_.data()),
        (std::vector<FieldValue>{intValue(-7), textValue("x"), nullValue(), textValue("bb")}));
    // A shorter string leaves no trace of the longer one.
    EXPECT_EQ(buffer_,
              recordOf(*store_, {intValue(-7), textValue("x"), nullValue(), textValue("bb")}));
}

// expected is a substring that statusText must contain after the refusal, not the whole text.
struct RefusalCase {
    const char* what;
    std::size_t column;
    FieldValue value;
    Status status;
    const char* expected;
};
// These sit just past what valueCases accepts: ABoolean keeps 65535 and stores -1 as 65535, but
// refuses 65536 and -32769. AStr takes 12 bytes but not 13.
std::vector<RefusalCase> refusalCases() {
    return {
        {"string one byte too long", kAStr, textValue("1234567890123"), kErrInvalidValue,
         "The value for string column 'AStr' is 13 bytes long, longer than its maximum of 12 "
         "bytes"},
        {"two-byte string too long", kStrShowCheck, textValue("aaa"), kErrInvalidValue,
         "'StrShowCheck' is 3 bytes long"},
        {"Boolean beyond 16 bits", kABoolean, intValue(65536), kErrInvalidValue,
         "The value 65536 for Boolean column 'ABoolean' does not fit in 16 bits"},
        {"Boolean below 16 bits", kABoolean, intValue(-32769), kErrInvalidValue,
         "does not fit in 16 bits"},
        {"column past the last", 4, intValue(1), kErrColumnIndex,
         "There is no column 4; the record set has columns 0 to 3"},
    };
}

class RefusedValue : public FieldAccess, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedValue, LeavesTheBufferUnchanged) {
    const RefusalCase& c = GetParam();
    // Every field starts non-null, so a write that fails after changing any byte shows up in the
    // comparison with before.
    buffer_ = recordOf(*store_, {intValue(3), textValue("keep"), intValue(1), textValue("aa")});
    const std::vector<std::uint8_t> before = buffer_;
    // checkField and putField must report the same status for the same column and value.
    EXPECT_EQ(store_->checkField(c.column, c.value), c.status);
    ASSERT_EQ(store_->putField(buffer_.data(), c.column, c.value), c.status);
    // The text is fetched right after the failing putField, and the expected substrings name this
    // column or value.
    const std::string text = store_->statusText(c.status);
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    EXPECT_EQ(buffer_, before);
}

INSTANTIATE_TEST_SUITE_P(Values, RefusedValue, ::testing::ValuesIn(refusalCases()),
                         testrows::NameByWhat{});

TEST_F(FieldAccess, ReadingAColumnPastTheLastIsRefused) {
    FieldValue value;
    // The buffer is valid and only the column is out of range, so the refusal must come from the
    // index check.
    EXPECT_EQ(store_->getField(buffer_.data(), 4, &value), kErrColumnIndex);
}

TEST_F(FieldAccess, CorruptBufferIsReportedNotRead) {
    // A real string is written first, so the only damage is the length byte changed below.
    ASSERT_EQ(store_->putField(buffer_.data(), kAStr, textValue("abc")), kOk);
    // The AStr length byte follows the null flags and AInt.
    buffer_[1 + 4] = 200;
    FieldValue value;
    FieldView view;
    // getField and viewField must both refuse the damaged field with the same status and the same
    // wording.
    for (const Status status : {store_->getField(buffer_.data(), kAStr, &value),
                                store_->viewField(buffer_.data(), kAStr, &view)}) {
        ASSERT_EQ(status, kErrCorruptBuffer);
        EXPECT_NE(store_->statusText(status).find("claims 200 bytes, more than its maximum of 12"),
                  std::string::npos);
    }
    // The reader's own decoder must also refuse, returning false rather than following the
    // 200-byte length.
    EXPECT_FALSE(viewFieldAt(buffer_.data(), kAStr, store_->columnPlaces()[kAStr], &view));
    // The fields around it still read one at a time.
    EXPECT_EQ(store_->viewField(buffer_.data(), kAInt, &view), kOk);
    // ABoolean lies after the damaged string yet still reads, so its place does not depend on
    // AStr's length byte.
    EXPECT_EQ(store_->viewField(buffer_.data(), kABoolean, &view), kOk);

    Cursor cursor(store_.get());
    // insertRecord must refuse a damaged buffer rather than store it, leaving the cursor with no
    // records.
    EXPECT_EQ(cursor.insertRecord(buffer_.data()), kErrCorruptBuffer);
    EXPECT_EQ(cursor.recordCount(), 0u);
}

// Reads and writes check inline and build their message only on failure;
// which failure is reported must not depend on that.
struct ArgumentCase {
    const char* what;
    // call gets the fixture's store and its initialised buffer. Cases that test a missing buffer
    // ignore the buffer and pass nullptr instead.
    std::function<Status(RecordStore&, std::uint8_t* buffer)> call;
    Status expected;
};

std::vector<ArgumentCase> argumentCases() {
    // Typed null pointers, captured by copy in the lambdas, give a null out-argument of exactly
    // the parameter's type.
    FieldValue* const noValue = nullptr;
    FieldView* const noView = nullptr;
    return {
        {"read without a buffer",
         [](RecordStore& store, std::uint8_t*) {
             FieldValue value;
             return store.getField(nullptr, kAInt, &value);
         },
         kErrNullArgument},
        {"read without a value",
         [=](RecordStore& store, std::uint8_t* buffer) {
             return store.getField(buffer, kAInt, noValue);
         },
         kErrNullArgument},
        {"read of a missing column without a buffer",
         [](RecordStore& store, std::uint8_t*) {
             FieldValue value;
             // Both the column and the buffer are wrong here. The expected kErrColumnIndex shows
             // the column is checked before the buffer pointer.
             return store.getField(nullptr, 4, &value);
         },
         kErrColumnIndex},
        {"view without a buffer",
         [](RecordStore& store, std::uint8_t*) {
             FieldView view;
             return store.viewField(nullptr, kAInt, &view);
         },
         kErrNullArgument},
        {"view without a value",
         [=](RecordStore& store, std::uint8_t* buffer) {
             return store.viewField(buffer, kAInt, noView);
         },
         kErrNullArgument},
        {"view of a missing column without a buffer",
         [](RecordStore& store, std::uint8_t*) {
             FieldView view;
             return store.viewField(nullptr, 4, &view);
         },
         kErrColumnIndex},
        {"write without a buffer",
         [](RecordStore& store, std::uint8_t*) {
             return store.putField(nullptr, kAInt, intValue(1));
         },
         kErrNullArgument},
        {"write of a value too long without a buffer",
         [](RecordStore& store, std::uint8_t*) {
             // A too-long value with no buffer gives kErrInvalidValue, so the value is checked
             // before the buffer pointer on writes.
             return store.putField(nullptr, kAStr, textValue("1234567890123"));
         },
         kErrInvalidValue},
        {"write of a missing column without a buffer",
         [](RecordStore& store, std::uint8_t*) { return store.putField(nullptr, 4, intValue(1)); },
         kErrColumnIndex},
    };
}

class MissingArgument : public FieldAccess, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(MissingArgument, IsReportedAfterTheColumnAndValueChecks) {
    // The fixture's buffer is passed, but only the cases that use it actually read it.
    EXPECT_EQ(GetParam().call(*store_, buffer_.data()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(FieldAccess, MissingArgument, ::testing::ValuesIn(argumentCases()),
                         testrows::NameByWhat{});

TEST_F(FieldAccess, MissingArgumentsAreNamedAndAStoreWithoutPacketRefusesFirst) {
    FieldValue value;
    FieldView view;
    // The text names the call that failed.
    ASSERT_EQ(store_->viewField(buffer_.data(), kAInt, nullptr), kErrNullArgument);
    const std::string text = store_->statusText(kErrNullArgument);
    EXPECT_NE(text.find("viewField needs a record buffer"), std::string::npos) << text;
    // A default-constructed store has loaded nothing. Each call below must refuse with
    // kErrNoPacket even though the buffer is valid.
    RecordStore empty;
    EXPECT_EQ(empty.getField(buffer_.data(), 0, &value), kErrNoPacket);
    EXPECT_EQ(empty.viewField(buffer_.data(), 0, &view), kErrNoPacket);
    // With no schema there are no column places to publish, so the pointer is null.
    EXPECT_EQ(empty.columnPlaces(), nullptr);
    EXPECT_EQ(empty.putField(buffer_.data(), 0, intValue(1)), kErrNoPacket);
}

TEST(FieldAccessWithoutPacket, FailsWithAText) {
    RecordStore store;
    EXPECT_EQ(store.columnCount(), 0u);
    EXPECT_EQ(store.recordSize(), 0u);
    // checkField needs no buffer, yet it still refuses first for the missing packet.
    const Status status = store.checkField(0, intValue(1));
    ASSERT_EQ(status, kErrNoPacket);
    EXPECT_NE(store.statusText(status).find("No data packet has been loaded"), std::string::npos);
    // An out-of-range column on an empty store gives a column with an empty name rather than
    // failing.
    EXPECT_EQ(store.column(0).name, "");
}

TEST(StatusText, EveryStatusHasATextWithinTheLimit) {
    RecordStore store;
    // The loop also covers one value below kLowestStatus and one above kEof, so neighbouring
    // unknown codes must get a text within the limit too.
    for (Status status = kLowestStatus - 1; status <= kEof + 1; ++status) {
        const std::string text = store.statusText(status);
        EXPECT_FALSE(text.empty()) << status;
        EXPECT_LE(text.size(), kMaxStatusText);
    }
    // An unknown code is reported with its number.
    EXPECT_EQ(store.statusText(-999), "Unknown engine status -999");
}

}  // namespace
}  // namespace enginetest
