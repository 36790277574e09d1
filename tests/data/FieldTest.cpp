// Field texts and conversions, read through and written into the window's
// record set: the integer, Boolean and string rules, generic values, errors
// and what a failed write leaves behind.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "checkgrid/data/DBErrors.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowRecordSet.h"

using namespace checkgrid;

namespace {

// Runs `write` and returns the message of the EDatabaseError it throws, or
// "(no error)".
template <typename Write>
std::string errorOf(Write write) {
    // Only `EDatabaseError` is caught and only its `what()` is returned, so the expected texts in
    // this file have no class name in front. Other exception types propagate and fail the test.
    try {
        write();
    } catch (const EDatabaseError& error) {
        return error.what();
    }
    return "(no error)";
}

// Every test starts with a pending new record in Insert state, so field writes are allowed. AInt
// holds 1 and the other fields are null.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        set.dataSet->insert();  // AInt = 1 from the after-insert handler
    }
    WindowRecordSet set;
};

struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value;  // nullopt: the text is refused
};

// The rows show these rules. Leading blanks are allowed and trailing ones are refused. A sign may
// come before a hex prefix ("0x", "0X", "x", "X" or "$"), but not after it. Hex reads as a 32-bit
// pattern, so "$FFFFFFFF" gives -1, and the sign applies afterwards, so "-$FFFFFFFF" gives 1.
// Decimal must fit the int32 range, and hex wider than 32 bits is refused.
const IntegerCase kIntegerCases[] = {
    {"12", 12},
    {" 12", 12},
    {"   -7", -7},
    {"+5", 5},
    {"-0", 0},
    {"00012", 12},
    {"2147483647", std::numeric_limits<std::int32_t>::max()},
    {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"-0x10", -16},
    {"0X1f", 31},
    {"x1F", 31},
    {"X7fffffff", std::numeric_limits<std::int32_t>::max()},
    {"$FFFFFFFF", -1},
    {"$80000000", std::numeric_limits<std::int32_t>::min()},
    {"-$FFFFFFFF", 1},
    {"  +$0000000001", 1},
    {"12 ", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"0x100000000", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"+", std::nullopt},
    {"- 5", std::nullopt},
    {"0x-5", std::nullopt},
    {"1 2", std::nullopt},
    {"1e3", std::nullopt},
    {"abc", std::nullopt},
    {"$G", std::nullopt},
    {" ", std::nullopt},
};

class IntegerText : public FieldTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerText, ConvertsOrFailsLeavingTheValue) {
    const IntegerCase& c = GetParam();
    // Setting 77 first shows that a refused text leaves the earlier value in place.
    set.aInt->setAsInteger(77);
    const std::string error = errorOf([&] { set.aInt->setAsString(c.text); });
    if (c.value) {
        EXPECT_EQ(error, "(no error)");
        EXPECT_EQ(set.aInt->asInteger(), *c.value);
        // Accepted text reads back in plain decimal, for example "0X1f" as "31" and "-0" as "0".
        EXPECT_EQ(set.aInt->asString(), std::to_string(*c.value));
    } else {
        // The message quotes the text exactly as given, blanks included.
        EXPECT_EQ(error,
                  std::string("'") + c.text + "' is not a valid integer value for field 'AInt'");
        EXPECT_EQ(set.aInt->asInteger(), 77);
    }
}

// "r8_minus_0x10_gives_16", "r16_12_space_refused".
INSTANTIATE_TEST_SUITE_P(FieldTest, IntegerText, ::testing::ValuesIn(kIntegerCases),
                         testrows::NameByPlace{[](const IntegerCase& c) {
                             // The name joins the spelled text with " gives " and the spelled
                             // value, or with " refused".
                             return testrows::spelled(c.text) +
                                    (c.value
                                         ? " gives " + testrows::spelled(std::to_string(*c.value))
                                         : " refused");
                         }});

// Empty text makes both the integer and the Boolean field null instead of failing. A null integer
// then reads as 0 and as empty text.
TEST_F(FieldTest, EmptyTextMakesIntegerAndBooleanNull) {
    set.aInt->setAsString("");
    set.aBoolean->setAsBoolean(true);
    set.aBoolean->setAsString("");
    EXPECT_TRUE(set.aInt->isNull());
    EXPECT_EQ(set.aInt->asString(), "");
    EXPECT_EQ(set.aInt->asInteger(), 0);
    EXPECT_TRUE(set.aBoolean->isNull());
    EXPECT_EQ(set.aBoolean->asString(), "");
}

struct BooleanCase {
    const char* text;
    std::optional<bool> value;
};

// A text is accepted when, ignoring case, it is a non-empty leading part of "false" or "true".
// Nothing is trimmed, so " t" and "F " fail, and "1" and "yes" fail too.
const BooleanCase kBooleanCases[] = {
    {"f", false},         {"FA", false},        {"false", false},         {"FALSE", false},
    {"fAlS", false},      {"t", true},          {"TRUE", true},           {"tr", true},
    {"True", true},       {"x", std::nullopt},  {"Falsey", std::nullopt}, {"Truey", std::nullopt},
    {" t", std::nullopt}, {"F ", std::nullopt}, {"fx", std::nullopt},     {"yes", std::nullopt},
    {"1", std::nullopt},
};

class BooleanText : public FieldTest, public ::testing::WithParamInterface<BooleanCase> {};

TEST_P(BooleanText, MatchesALeadingPartOfFalseThenTrue) {
    const BooleanCase& c = GetParam();
    // Clearing first shows that refused text leaves the field null.
    set.aBoolean->clear();
    const std::string error = errorOf([&] { set.aBoolean->setAsString(c.text); });
    if (c.value) {
        EXPECT_EQ(error, "(no error)");
        EXPECT_FALSE(set.aBoolean->isNull());
        EXPECT_EQ(set.aBoolean->asBoolean(), *c.value);
        // Accepted text reads back as "True" or "False", whatever spelling was written.
        EXPECT_EQ(set.aBoolean->asString(), *c.value ? "True" : "False");
    } else {
        EXPECT_EQ(error, std::string("'") + c.text +
                             "' is not a valid boolean value for field 'ABoolean'");
        EXPECT_TRUE(set.aBoolean->isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(FieldTest, BooleanText, ::testing::ValuesIn(kBooleanCases),
                         testrows::NameByPlace{[](const BooleanCase& c) {
                             return testrows::spelled(c.text) +
                                    (c.value ? (*c.value ? " true" : " false") : " refused");
                         }});

struct CutCase {
    const char* text;
    const char* stored;
};

// Text longer than the field is cut at the last character boundary that fits. Thirteen ASCII bytes
// keep 12, while four 3-byte characters fill 12 bytes exactly and are kept whole. Blanks are
// stored as given.
const CutCase kCutIntoAStr[] = {
    {"abcdefghijkl", "abcdefghijkl"},
    {"abcdefghijklm", "abcdefghijkl"},
    // 13 bytes whose last character takes bytes 10 to 12: it does not fit whole.
    {"abcdefghij\xE4\xB8\xAD", "abcdefghij"},
    // 11 bytes, then a 2-byte character that would need bytes 11 and 12.
    {"abcdefghijk\xC3\xA9", "abcdefghijk"},
    {"\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD",
     "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"},
    {"  padded  ", "  padded  "},
    // Bytes that are not UTF-8 count one each.
    {"abcdefghijk\xFF\xFE", "abcdefghijk\xFF"},
};

// "abc" keeps "ab". A 3-byte character cannot fit in 2 bytes, so nothing is stored. In "a"
// followed by a 2-byte character, that character would need bytes 2 and 3, so only "a" is stored.
const CutCase kCutIntoStrShowCheck[] = {
    {"abc", "ab"},
    {"aa", "aa"},
    {"\xC3\xA9", "\xC3\xA9"},
    {"\xC3\xA9"
     "a",
     "\xC3\xA9"},
    {"a\xC3\xA9", "a"},
    {"\xE4\xB8\xAD", ""},
    // Sequences that are not well-formed UTF-8 are bytes of one character each:
    // an overlong form, a surrogate, a value above U+10FFFF, a lead byte F5.
    {"a\xC0\x80", "a\xC0"},
    {"a\xED\xA0\x80", "a\xED"},
    {"\xF4\x90\x80\x80", "\xF4\x90"},
    {"\xF5\x80\x80\x80", "\xF5\x80"},
};

// Shared by both cut suites; the name pairs the spelled input with the spelled stored text.
const auto kCutName = testrows::NameByPlace{[](const CutCase& c) {
    return testrows::spelled(c.text) + " to " + testrows::spelled(c.stored);
}};

// AStr holds 12 bytes.
class CutIntoAStr : public FieldTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutIntoAStr, WithoutSplittingACharacter) {
    set.aStr->setAsString(GetParam().text);
    EXPECT_EQ(set.aStr->asString(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(FieldTest, CutIntoAStr, ::testing::ValuesIn(kCutIntoAStr), kCutName);

// StrShowCheck holds 2 bytes.
class CutIntoStrShowCheck : public FieldTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutIntoStrShowCheck, WithoutSplittingACharacter) {
    set.strShowCheck->setAsString(GetParam().text);
    EXPECT_EQ(set.strShowCheck->asString(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(FieldTest, CutIntoStrShowCheck, ::testing::ValuesIn(kCutIntoStrShowCheck),
                         kCutName);

// `setValue` converts other kinds to the field's own type. Whole doubles and wider or unsigned
// integers go into AInt, strings follow the text rules ("0x10" gives 16), and numbers and Booleans
// become text in AStr. Each failure gives "Invalid value" naming the field rather than the text
// message, and AInt keeps 9 through all of them.
TEST_F(FieldTest, GenericValuesConvertToTheFieldsTypeOrFailNamingTheField) {
    set.aInt->setValue(std::uint8_t{1});
    EXPECT_EQ(set.aInt->asInteger(), 1);
    set.aInt->setValue(std::int64_t{-5});
    EXPECT_EQ(set.aInt->asInteger(), -5);
    set.aInt->setValue(3.0);
    EXPECT_EQ(set.aInt->asInteger(), 3);
    set.aInt->setValue(std::string("0x10"));
    EXPECT_EQ(set.aInt->asInteger(), 16);
    set.aStr->setValue(std::int32_t{-42});
    EXPECT_EQ(set.aStr->asString(), "-42");
    set.aStr->setValue(true);
    EXPECT_EQ(set.aStr->asString(), "True");
    set.aBoolean->setValue(std::int32_t{0});
    EXPECT_FALSE(set.aBoolean->asBoolean());
    set.aBoolean->setValue(std::string("t"));
    EXPECT_TRUE(set.aBoolean->asBoolean());

    set.aInt->setAsInteger(9);
    // 1 << 31 is 2147483648, one past the int32 maximum.
    EXPECT_EQ(errorOf([&] { set.aInt->setValue(std::int64_t{1} << 31); }),
              "Invalid value for field 'AInt'");
    EXPECT_EQ(errorOf([&] { set.aInt->setValue(std::string("abc")); }),
              "Invalid value for field 'AInt'");
    EXPECT_EQ(errorOf([&] { set.aInt->setValue(std::numeric_limits<double>::quiet_NaN()); }),
              "Invalid value for field 'AInt'");
    EXPECT_EQ(errorOf([&] { set.aBoolean->setValue(std::string("maybe")); }),
              "Invalid value for field 'ABoolean'");
    EXPECT_EQ(set.aInt->asInteger(), 9);

    // An empty `Variant` clears the field to null rather than failing.
    set.aInt->setValue(Variant{});
    EXPECT_TRUE(set.aInt->isNull());
    EXPECT_TRUE(checkgrid::isNull(set.aInt->value()));
}

TEST_F(FieldTest, ValuesReadBackInTheirOwnKind) {
    set.aInt->setAsInteger(-12);
    set.aStr->setAsString("text");
    set.aBoolean->setAsBoolean(true);
    // `value()` holds the field's own type, so `std::get` with any other alternative would throw
    // `std::bad_variant_access`.
    EXPECT_EQ(std::get<std::int32_t>(set.aInt->value()), -12);
    EXPECT_EQ(std::get<std::string>(set.aStr->value()), "text");
    EXPECT_EQ(std::get<bool>(set.aBoolean->value()), true);
    EXPECT_EQ(set.aInt->displayText(), "-12");
    EXPECT_EQ(set.aInt->text(), "-12");
}

TEST_F(FieldTest, WritesOutsideEditingCarryThePrefixAndReadOnlyFieldsNone) {
    // The cancel leaves the set in Browse, so field writes, including `clear()`, fail with the
    // set-name prefix.
    set.dataSet->cancel();
    EXPECT_EQ(errorOf([&] { set.aInt->setAsInteger(1); }),
              "ClientDataSet1: Dataset not in edit or insert mode");
    EXPECT_EQ(errorOf([&] { set.aStr->clear(); }),
              "ClientDataSet1: Dataset not in edit or insert mode");
    // A bad text fails on its own terms first.
    EXPECT_EQ(errorOf([&] { set.aInt->setAsString("abc"); }),
              "'abc' is not a valid integer value for field 'AInt'");

    set.dataSet->insert();
    // In Insert again, a read-only field refuses the write with a message that has no set-name
    // prefix, and the field stays null.
    set.aStr->setReadOnly(true);
    EXPECT_EQ(errorOf([&] { set.aStr->setAsString("x"); }), "Field 'AStr' cannot be modified");
    EXPECT_TRUE(set.aStr->isNull());
}

TEST_F(FieldTest, FailedWritesSendNothingAndLeaveTheModifiedFlag) {
    // Posting and then editing starts from a clean modified flag, with AInt at the posted 1.
    set.dataSet->post();
    set.dataSet->edit();
    ASSERT_FALSE(set.dataSet->modified());
    EXPECT_THROW(set.aInt->setAsString("12 "), EDatabaseError);
    EXPECT_THROW(set.aBoolean->setAsString("x"), EDatabaseError);
    EXPECT_FALSE(set.dataSet->modified());
    EXPECT_EQ(set.dataSet->state(), TDataSetState::dsEdit);
    EXPECT_EQ(set.aInt->asInteger(), 1);
}

TEST(FieldReads, EveryFieldReadsNullWhileInactiveAndOnAnEmptySet) {
    // `false` keeps the set inactive. The first pass reads the fields while inactive, and `open()`
    // at the end of that pass makes the second pass read the open, empty set.
    WindowRecordSet set(false);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "Inactive" : "Browse, empty");
        for (TField* field : set.dataSet->fields()) {
            EXPECT_TRUE(field->isNull());
            EXPECT_EQ(field->asString(), "");
            EXPECT_EQ(field->asInteger(), 0);
            EXPECT_FALSE(field->asBoolean());
            EXPECT_TRUE(checkgrid::isNull(field->value()));
        }
        set.dataSet->open();
    }
}

TEST(FieldSettings, DisplayWidthsAlignmentsAndNames) {
    WindowRecordSet set;
    // The AStr and StrShowCheck widths match their byte capacities of 12 and 2.
    EXPECT_EQ(set.aInt->displayWidth(), 10);
    EXPECT_EQ(set.aStr->displayWidth(), 12);
    EXPECT_EQ(set.aBoolean->displayWidth(), 5);
    EXPECT_EQ(set.strShowCheck->displayWidth(), 2);
    EXPECT_EQ(set.aInt->alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(set.aStr->alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(set.aBoolean->alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(set.aInt->displayName(), "AInt");
    EXPECT_EQ(set.aBoolean->index(), 2);
    // The lookup ignores case. `findField` returns nullptr for an unknown name, while
    // `fieldByName` throws, as the open-set error rows show.
    EXPECT_EQ(set.dataSet->fieldByName("strshowcheck"), set.strShowCheck);
    EXPECT_EQ(set.dataSet->findField("Missing"), nullptr);
    set.aInt->setDisplayWidth(4);
    EXPECT_EQ(set.aInt->displayWidth(), 4);
    EXPECT_TRUE(set.aInt->canModify());
    set.dataSet->close();
    // A closed set makes its fields report that they cannot be modified.
    EXPECT_FALSE(set.aInt->canModify());
}

}  // namespace
