// What a field-bound check box shows: its state read from the field.

#include <optional>

#include "checkgrid/component/Exceptions.h"
#include "checkgrid/data/DBErrors.h"

#include "tests/controls/CheckBoxFixture.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace {

using S = TCheckBoxState;

struct ReadCase {
    const char* field;
    // An empty text is a separate case from a null field.
    std::optional<const char*> text;  // nullopt: the field is null
    S expected;
};

class CheckBoxReading : public testing::Test {
protected:
    CheckBoxWindow w;

    // Finds the box by its bound field name, or returns nullptr. Every field in kReadCases has a
    // box.
    TDBCheckBox* boxFor(const std::string& field) {
        for (TDBCheckBox* box : {w.box1, w.box2, w.box3}) {
            if (box->dataField() == field) {
                return box;
            }
        }
        return nullptr;
    }
};

// An open set with no records has no current record, so every box shows grey and none has a toggle
// pending.
TEST_F(CheckBoxReading, EmptySetShowsEveryBoxGrey) {
    for (TDBCheckBox* box : {w.box1, w.box2, w.box3}) {
        EXPECT_EQ(box->state(), S::cbGrayed) << box->name();
        EXPECT_FALSE(box->togglePending());
    }
}

// The text is matched without regard to case ("AA" and "aA" tick), but only as a whole ("a" and
// "ab" show grey). An empty text shows grey, like null. Integer values other than 1 and 0 also
// show grey.
const ReadCase kReadCases[] = {
    {"StrShowCheck", "aa", S::cbChecked},
    {"StrShowCheck", "AA", S::cbChecked},
    {"StrShowCheck", "aA", S::cbChecked},
    {"StrShowCheck", "bb", S::cbUnchecked},
    {"StrShowCheck", "BB", S::cbUnchecked},
    {"StrShowCheck", "Bb", S::cbUnchecked},
    {"StrShowCheck", "a", S::cbGrayed},
    {"StrShowCheck", "ab", S::cbGrayed},
    {"StrShowCheck", "", S::cbGrayed},
    {"StrShowCheck", std::nullopt, S::cbGrayed},
    {"AInt", "1", S::cbChecked},
    {"AInt", "0", S::cbUnchecked},
    {"AInt", "2", S::cbGrayed},
    {"AInt", "-1", S::cbGrayed},
    {"AInt", std::nullopt, S::cbGrayed},
    {"ABoolean", "True", S::cbChecked},
    {"ABoolean", "False", S::cbUnchecked},
    {"ABoolean", std::nullopt, S::cbGrayed},
};

class CheckBoxReadingValue : public CheckBoxReading,
                             public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CheckBoxReadingValue, StateFollowsTheFieldValue) {
    const ReadCase& c = GetParam();
    TField* field = w.data.dataSet->fieldByName(c.field);
    TDBCheckBox* box = boxFor(c.field);
    // Insert makes a record with the field set from the case, so the box is read from that new
    // record.
    w.data.dataSet->insert();
    if (c.text) {
        field->setAsString(*c.text);
    } else {
        field->clear();
    }
    // The field change reaches the box at once ...
    EXPECT_EQ(box->state(), c.expected);
    w.data.dataSet->post();
    // ... and the re-read after the post shows the stored value.
    EXPECT_EQ(box->state(), c.expected);
    EXPECT_FALSE(box->togglePending());
}

INSTANTIATE_TEST_SUITE_P(CheckBoxReading, CheckBoxReadingValue, ::testing::ValuesIn(kReadCases),
                         testrows::NameByPlace{[](const ReadCase& c) {
                             // Names read like "StrShowCheck aa" or "AInt null".
                             return std::string(c.field) + " " + (c.text ? *c.text : "null");
                         }});

// The lists are swapped on purpose. The box still shows ticked for true, so a Boolean field is
// read by its value and not by matching these texts.
TEST_F(CheckBoxReading, BooleanBoxIgnoresItsValueLists) {
    // A Boolean field shows its value whatever the lists say.
    w.box3->setValueChecked("False");
    w.box3->setValueUnchecked("True");
    w.data.dataSet->insert();
    w.data.aBoolean->setAsBoolean(true);
    EXPECT_EQ(w.box3->state(), S::cbChecked);
}

// Alternatives are split at ';' and trimmed of spaces and tabs, so " xx " matches "XX" and "\tAa"
// matches "aa". "aa" is in both lists and shows ticked, so the ticked list wins.
TEST_F(CheckBoxReading, ValueListAlternativesAreTrimmedAndATextInBothListsShowsTicked) {
    w.box1->setValueChecked(" xx ;\tAa");
    w.box1->setValueUnchecked("aa;bb");
    w.data.dataSet->insert();
    w.data.strShowCheck->setAsString("aa");
    EXPECT_EQ(w.box1->state(), S::cbChecked);
    w.data.strShowCheck->setAsString("XX");
    EXPECT_EQ(w.box1->state(), S::cbChecked);
    w.data.strShowCheck->setAsString("bb");
    EXPECT_EQ(w.box1->state(), S::cbUnchecked);
}

// The three posted records read ticked, clear and grey in that order. Deleting the last one makes
// the "bb" record current, so the box shows clear.
TEST_F(CheckBoxReading, FollowsTheCurrentRecordAsTheSetMoves) {
    for (const char* value : {"aa", "bb", "x"}) {
        w.data.dataSet->append();
        w.data.strShowCheck->setAsString(value);
        w.data.dataSet->post();
    }
    w.data.dataSet->first();
    EXPECT_EQ(w.box1->state(), S::cbChecked);
    w.data.dataSet->next();
    EXPECT_EQ(w.box1->state(), S::cbUnchecked);
    w.data.dataSet->next();
    EXPECT_EQ(w.box1->state(), S::cbGrayed);
    w.data.dataSet->deleteRecord();
    EXPECT_EQ(w.box1->state(), S::cbUnchecked);
}

// On an inactive set a box shows clear, not grey. It still takes the focus on a click, but Space
// and Backspace make no edit request and raise no error.
TEST(CheckBoxInactive, ShowsClearAndIgnoresClickSpaceAndBackspace) {
    CheckBoxWindow w(/*open=*/false);
    for (TDBCheckBox* box : {w.box1, w.box2, w.box3}) {
        EXPECT_EQ(box->state(), S::cbUnchecked) << box->name();
    }
    w.click(w.box2);
    ASSERT_TRUE(w.box2->hasFocus());
    w.key(Qt::Key_Space);
    w.key(Qt::Key_Backspace);
    w.runPostedEvents();
    EXPECT_EQ(w.state(), TDataSetState::dsInactive);
    EXPECT_EQ(w.box2->state(), S::cbUnchecked);
    EXPECT_FALSE(w.box2->togglePending());
    EXPECT_TRUE(w.dialogs.shown.empty());

    // Opening binds the boxes, which then show the empty set; closing drops them again.
    w.data.dataSet->open();
    // Opening binds the box to its field, so it shows grey for the empty set. Closing unbinds it
    // and it shows clear again.
    EXPECT_EQ(w.box2->state(), S::cbGrayed);
    EXPECT_NE(w.box2->field(), nullptr);
    w.data.dataSet->close();
    EXPECT_EQ(w.box2->state(), S::cbUnchecked);
    EXPECT_EQ(w.box2->field(), nullptr);
}

TEST(CheckBoxBinding, UnknownFieldFailsWithTheControlsName) {
    // The set starts closed, so the field is looked up at open, and that is where the error is
    // raised.
    WindowRecordSet data(/*open=*/false);
    QWidget window;
    auto* box = new TDBCheckBox;
    box->setName("DBCheckBox9");
    box->setParent(&window);
    box->readSetting("DataField", setting::text("NoSuchField"));
    box->readReference("DataSource", data.source);
    try {
        data.dataSet->open();
        FAIL() << "the open should fail";
    } catch (const EDatabaseError& error) {
        // The control's name prefixes the message.
        EXPECT_EQ(error.message(), "DBCheckBox9: Field 'NoSuchField' not found");
    }
}

// A fresh box is 97 by 17, a tab stop, right-justified, without grey and clear.
TEST(CheckBoxSettings, DefaultsAndUnknownSettings) {
    TDBCheckBox box;
    EXPECT_EQ(box.size(), QSize(97, 17));
    EXPECT_TRUE(box.tabStop());
    EXPECT_EQ(box.alignment(), TAlignment::taRightJustify);
    EXPECT_FALSE(box.allowGrayed());
    EXPECT_EQ(box.state(), S::cbUnchecked);
    // EReadError is raised for an unknown setting name, for a number given to a text setting such
    // as Caption, and for an alignment identifier the box does not know.
    EXPECT_THROW(box.readSetting("NoSuchSetting", setting::number(1)), EReadError);
    EXPECT_THROW(box.readSetting("Caption", setting::number(1)), EReadError);
    EXPECT_THROW(box.readSetting("Alignment", setting::identifier("taCenter")), EReadError);
    box.readSetting("Alignment", setting::identifier("taLeftJustify"));
    box.readSetting("AllowGrayed", setting::identifier("True"));
    box.readSetting("ReadOnly", setting::identifier("True"));
    EXPECT_EQ(box.alignment(), TAlignment::taLeftJustify);
    EXPECT_TRUE(box.allowGrayed());
    EXPECT_TRUE(box.readOnly());
}

}  // namespace
