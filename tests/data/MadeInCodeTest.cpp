// A record set made in code: its schema from field definitions, opened empty
// without a stored packet, its fields made from the definitions or given by
// the program, and the schemas no record store can hold.

#include <gtest/gtest.h>

#include <string>

#include "checkgrid/data/ClientDataSet.h"
#include "checkgrid/data/DBErrors.h"
#include "checkgrid/data/DataSet.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace {

// Passed as owner to each record set and field the cases create with new, so every one of them has
// a component to belong to.
struct Root : TComponent {
    const char* className() const override { return "TTestRoot"; }
};

// A task list: a title, a "Y"/"N" text, a 1/0 number and a Boolean.
struct TaskSet {
    Root root;
    // The name is set so that the set's errors start with "Tasks:", as the open-twice case
    // expects.
    TClientDataSet* tasks = new TClientDataSet(&root);
    TaskSet() {
        tasks->setName("Tasks");
        // Sizes are in bytes: Title keeps up to 30 and Done only 1, which is why "No" later reads
        // back as "N".
        tasks->addFieldDef("Title", TFieldType::ftString, 30);
        tasks->addFieldDef("Done", TFieldType::ftString, 1);
        tasks->addFieldDef("Urgent", TFieldType::ftInteger);
        tasks->addFieldDef("Shared", TFieldType::ftBoolean);
    }
};

// Joins the error's class name and message with ": ", or returns "(no error)" when createDataSet
// succeeds, so a case can check both the class and the text with one string comparison.
std::string openError(TClientDataSet& set) {
    try {
        set.createDataSet();
    } catch (const Exception& error) {
        return std::string(error.className()) + ": " + error.what();
    }
    return "(no error)";
}

TEST(MadeInCode, OpensEmptyWithAFieldPerDefinitionAndStoresRecords) {
    TaskSet set;
    set.tasks->createDataSet();
    ASSERT_EQ(set.tasks->state(), TDataSetState::dsBrowse);
    EXPECT_TRUE(set.tasks->isEmpty());
    // No field was given by the program, so the set makes one field for each of the four
    // definitions.
    ASSERT_EQ(set.tasks->fields().size(), 4u);
    EXPECT_EQ(set.tasks->fieldByName("Title")->size(), 30);
    EXPECT_EQ(set.tasks->fieldByName("Done")->dataType(), TFieldType::ftString);
    EXPECT_EQ(set.tasks->fieldByName("Urgent")->dataType(), TFieldType::ftInteger);
    EXPECT_EQ(set.tasks->fieldByName("Shared")->dataType(), TFieldType::ftBoolean);

    for (const char* title : {"Write the plan", "Water the plants"}) {
        set.tasks->append();
        set.tasks->fieldByName("Title")->setAsString(title);
        set.tasks->fieldByName("Done")->setAsString("N");
        set.tasks->fieldByName("Urgent")->setAsString("1");
        set.tasks->post();
    }
    EXPECT_EQ(set.tasks->recordCount(), 2);
    // Each posted append counts as one change, so two appended records give a change count of 2.
    EXPECT_EQ(set.tasks->changeCount(), 2);
    set.tasks->first();
    EXPECT_EQ(set.tasks->fieldByName("Title")->asString(), "Write the plan");
    // Shared was never written in either record, and its null value reads back as an empty string.
    EXPECT_EQ(set.tasks->fieldByName("Shared")->asString(), "");

    // The string's size is the schema's: a longer text is cut to it.
    set.tasks->edit();
    set.tasks->fieldByName("Done")->setAsString("No");
    EXPECT_EQ(set.tasks->fieldByName("Done")->asString(), "N");
    // Cancel drops the cut "N" write, leaving the record as it was posted before the edit.
    set.tasks->cancel();

    // Closed and made again, it starts empty.
    set.tasks->close();
    // Making the set again after close does not keep the two records posted before.
    set.tasks->createDataSet();
    EXPECT_TRUE(set.tasks->isEmpty());
}

TEST(MadeInCode, TextsLongerThanAByteCanCountReadBackWhole) {
    // A string of more than 255 bytes keeps its length in two bytes; the
    // field after it lies behind the string's whole room.
    Root root;
    auto* notes = new TClientDataSet(&root);
    notes->addFieldDef("Note", TFieldType::ftString, 1000);
    notes->addFieldDef("Count", TFieldType::ftInteger);
    notes->createDataSet();
    // 700 + 4 = 704 bytes: more than 255, so the two-byte length is needed, and less than 1000, so
    // nothing is cut.
    const std::string note = std::string(700, 'x') + " end";
    notes->append();
    notes->fieldByName("Note")->setAsString(note);
    notes->fieldByName("Count")->setAsInteger(-7);
    notes->post();
    notes->first();
    EXPECT_EQ(notes->fieldByName("Note")->asString(), note);
    EXPECT_EQ(notes->fieldByName("Count")->asInteger(), -7);
}

TEST(MadeInCode, FieldsTheProgramMakesBindToTheDefinitions) {
    TaskSet set;
    // A field made by the program and bound before the open; once one exists, the set makes no
    // fields from the definitions, so only this one is present.
    auto* urgent = new TIntegerField(&set.root);
    urgent->setFieldName("Urgent");
    urgent->setDataSet(set.tasks);
    set.tasks->createDataSet();
    ASSERT_EQ(set.tasks->fields().size(), 1u);
    set.tasks->append();
    // Written through the program's own field object rather than fieldByName, which shows that it
    // is the field bound to the record.
    urgent->setAsString("7");
    set.tasks->post();
    EXPECT_EQ(urgent->asString(), "7");
}

TEST(MadeInCode, AnOpenSetIsNotMadeAgain) {
    TaskSet set;
    set.tasks->createDataSet();
    // A second createDataSet on the open set fails with EDatabaseError, prefixed by the set's
    // name.
    EXPECT_EQ(openError(*set.tasks),
              "EDatabaseError: Tasks: Cannot perform this operation on an open dataset");
}

// A single field definition and the message that the EDBClient error must carry when the open
// refuses it.
struct UnheldSchema {
    TFieldDef def;
    const char* error;
};
// The refused definitions: an unknown type, string sizes 0 and 70000 outside 1 to 65535, and an
// empty name outside 1 to 255 bytes.
const UnheldSchema kUnheldSchemas[] = {
    {{"Odd", TFieldType::ftUnknown, 0}, "The column 'Odd' has the unknown type 0"},
    {{"Note", TFieldType::ftString, 0},
     "The string column 'Note' has the size 0; it must be 1 to 65535"},
    {{"Note", TFieldType::ftString, 70000},
     "The string column 'Note' has the size 70000; it must be 1 to 65535"},
    {{"", TFieldType::ftInteger, 0}, "The column name '' must be 1 to 255 bytes long"},
};

class SchemaNoRecordStoreHolds : public ::testing::TestWithParam<UnheldSchema> {};

// Each case defines only its one field; the open must fail with the listed reason and leave the
// set inactive.
TEST_P(SchemaNoRecordStoreHolds, FailsTheOpenWithTheReason) {
    const UnheldSchema& c = GetParam();
    Root root;
    auto* set = new TClientDataSet(&root);
    set->addFieldDef(c.def.name, c.def.type, c.def.size);
    EXPECT_EQ(openError(*set), std::string("EDBClient: ") + c.error);
    EXPECT_FALSE(set->active());
}

// "r1_The_string_column_Note_has_the_size_0_it_must_be_1_to_65535".
INSTANTIATE_TEST_SUITE_P(MadeInCode, SchemaNoRecordStoreHolds, ::testing::ValuesIn(kUnheldSchemas),
                         testrows::NameByPlace{
                             [](const UnheldSchema& c) { return std::string(c.error); }});

// Neither field definitions nor a packet are given, so createDataSet has nothing to build the
// schema from.
TEST(MadeInCode, WithoutDefinitionsOrPacketThereIsNothingToOpen) {
    Root root;
    auto* set = new TClientDataSet(&root);
    set->setName("Tasks");
    EXPECT_EQ(openError(*set), "EDatabaseError: Tasks: Missing data provider or data packet");
}

}  // namespace
