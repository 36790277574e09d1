// The texts of the error boxes and the application title.

#include <gtest/gtest.h>

#include "tests/app/QStringPrinter.h"

#include "app/ApplicationTitle.h"
#include "app/ErrorText.h"
#include "checkgrid/controls/ErrorBoxApplication.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace {

struct TextCase {
    const char* given;
    const char* shown;
};

// The two full-stop rules side by side: the error box appends "." after a
// last character that sorts after it; the "Application Error" box appends
// it unless the message ends with "." already.
struct FullStopCase {
    const char* given;
    const char* inErrorBox;
    const char* inApplicationError;
};

class FullStopRules : public testing::TestWithParam<FullStopCase> {};

// Each given text goes through both rules, the error box's and the Application Error box's, side
// by side.
TEST_P(FullStopRules, EachBoxEndsTheMessageByItsOwnRule) {
    const QString given = QString::fromUtf8(GetParam().given);
    EXPECT_EQ(withFullStop(given), QString::fromUtf8(GetParam().inErrorBox));
    EXPECT_EQ(withClosingFullStop(given), QString::fromUtf8(GetParam().inApplicationError));
}

// Worked: "Shouted!" ends with "!", which sorts before ".", so the error box leaves it while the
// Application Error box appends one; an empty message stays empty in the error box but becomes "."
// in the other.
INSTANTIATE_TEST_SUITE_P(
    Table, FullStopRules,
    testing::Values(
        FullStopCase{"ClientDataSet1: Missing data provider or data packet",
                     "ClientDataSet1: Missing data provider or data packet.",
                     "ClientDataSet1: Missing data provider or data packet."},
        FullStopCase{"Ends with a digit 7", "Ends with a digit 7.", "Ends with a digit 7."},
        FullStopCase{"Already ends.", "Already ends.", "Already ends."},
        FullStopCase{"Shouted!", "Shouted!", "Shouted!."},
        FullStopCase{"Comma,", "Comma,", "Comma,."},
        FullStopCase{"Cannot open (engine)", "Cannot open (engine)", "Cannot open (engine)."},
        FullStopCase{"Field 'AInt'", "Field 'AInt'", "Field 'AInt'."},
        FullStopCase{"blank ", "blank ", "blank ."}, FullStopCase{"minus-", "minus-", "minus-."},
        FullStopCase{"slash/", "slash/.", "slash/."},  // "/" sorts right after "."
        FullStopCase{"colon:", "colon:.", "colon:."}, FullStopCase{"字段", "字段.", "字段."},
        FullStopCase{"", "", "."}, FullStopCase{".", ".", "."}),
    // "r3_Shouted", "r7_blank_space".
    testrows::NameByPlace{[](const FullStopCase& c) { return testrows::spelled(c.given); }});

// The address is printed as eight upper-case hexadecimal digits, 0x1a2b3 giving 0001A2B3; the
// message gains a closing full stop unless it has one, so "Bad packet (column 2)" gains it even
// though ")" sorts before ".".
TEST(StartupFailureText, NamesClassModuleAddressAndMessage) {
    EXPECT_EQ(startupFailureText("Exception", "checkgrid", 0x1a2b3, "Error loading libdsengine.so"),
              "Exception Exception in module checkgrid at 0001A2B3.\n"
              "Error loading libdsengine.so.");
    EXPECT_EQ(startupFailureText("EDatabaseError", "checkgrid", 0,
                                 "ClientDataSet1: Field 'AInt' not found"),
              "Exception EDatabaseError in module checkgrid at 00000000.\n"
              "ClientDataSet1: Field 'AInt' not found.");
    EXPECT_EQ(startupFailureText("EReadError", "a.out", 0xFFFFFFFF, "Line 3: ends."),
              "Exception EReadError in module a.out at FFFFFFFF.\nLine 3: ends.");
    EXPECT_EQ(startupFailureText("EDBClient", "checkgrid", 0x10, "Bad packet (column 2)"),
              "Exception EDBClient in module checkgrid at 00000010.\nBad packet (column 2).");
}

TEST(RuntimeErrorText, RightAlignsTheNumberInTheTemplatesBlanks) {
    // The template: "Runtime error     at 00000000".
    EXPECT_EQ(runtimeErrorText(217, 0), "Runtime error 217 at 00000000");
    // Right alignment in a three-character field: 5 becomes "  5", and the address 0x4A2F becomes
    // 00004A2F.
    EXPECT_EQ(runtimeErrorText(5, 0x4A2F), "Runtime error   5 at 00004A2F");
    // 1000 needs four characters, more than the blank field holds, so it runs straight into
    // "error".
    EXPECT_EQ(runtimeErrorText(1000, 0xdeadbeef), "Runtime error1000 at DEADBEEF");
}

class ApplicationTitle : public testing::TestWithParam<TextCase> {};

TEST_P(ApplicationTitle, ComesFromTheExecutablesFileName) {
    EXPECT_EQ(applicationTitleFromFile(QString::fromUtf8(GetParam().given)),
              QString::fromUtf8(GetParam().shown));
}

// Worked rows: the directory goes even when it holds a dot, the name ends at its first dot, its
// first character keeps its case and the rest are lowered ("cHECKgRID" gives "checkgrid");
// ".hidden" has nothing before its dot, so the title is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplicationTitle,
    testing::Values(TextCase{"/usr/local/bin/checkgrid", "checkgrid"}, TextCase{"DEMO.EXE", "Demo"},
                    TextCase{"/opt/My.Check.Grid", "My"}, TextCase{"/a.b/CheckGrid", "Checkgrid"},
                    TextCase{"/a.b/cHECKgRID", "checkgrid"}, TextCase{"ÄRGER.bin", "Ärger"},
                    TextCase{"ärger", "ärger"}, TextCase{".hidden", ""}, TextCase{"", ""}),
    // "r0_usr_local_bin_checkgrid", "r8_empty".
    testrows::NameByPlace{[](const TextCase& c) { return std::string(c.given); }});

}  // namespace
