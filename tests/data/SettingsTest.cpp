// The record set, its fields and the data source built from stored settings,
// as the description reader hands them over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checkgrid/component/Exceptions.h"
#include "checkgrid/data/ClientDataSet.h"
#include "checkgrid/data/DataSource.h"
#include "tests/support/SettingValues.h"
#include "tests/support/StoredPacket.h"

using namespace checkgrid;

namespace {

// Serves as the owner passed to every component constructor in these tests, and afterLoad walks
// its components() list.
struct Root : TComponent {
    const char* className() const override { return "TTestRoot"; }
};

// Builds the window's record set and data source the way the reader does:
// components in stored order, settings while loading, then the after-load pass.
struct LoadedSet {
    // Declared before dataSet so that it is already constructed when dataSet's initializer passes
    // its address, since members are initialized in declaration order.
    Root root;
    TClientDataSet* dataSet = new TClientDataSet(&root);
    std::vector<TField*> fields;
    TDataSource* source = nullptr;
    // Collects the sender of each AfterInsert call, so a test can check how often the handler ran
    // and with which component.
    std::vector<TComponent*> afterInsertSenders;

    // Replays the stored order: the record set's settings, then its four fields, then the data
    // source. Active is read as True while loading, yet the first test shows the set still closed
    // until afterLoad.
    LoadedSet() {
        dataSet->setName("ClientDataSet1");
        dataSet->beginLoading();
        dataSet->readSetting("Active", setting::identifier("True"));
        // Besides recording the sender, the handler writes 1 into the first field, which is what
        // makes the set modified right after insert().
        dataSet->readHandler("AfterInsert", [this](TComponent* sender) {
            afterInsertSenders.push_back(sender);
            static_cast<TDataSet*>(sender)->fields()[0]->setValue(std::uint8_t{1});
        });
        dataSet->readSetting("Aggregates", setting::collection());
        dataSet->readSetting("Params", setting::collection());
        dataSet->readSetting("Data", setting::binary(storedPacket()));
        // The integer and boolean fields get size 0, so no Size setting is read for them.
        // FieldSettings shows an integer field refusing Size with EReadError.
        addField(new TIntegerField(&root), "ClientDataSet1AInt", "AInt", 0);
        addField(new TStringField(&root), "ClientDataSet1AStr", "AStr", 12);
        addField(new TBooleanField(&root), "ClientDataSet1ABoolean", "ABoolean", 0);
        addField(new TStringField(&root), "ClientDataSet1StrShowCheck", "StrShowCheck", 2);
        source = new TDataSource(&root);
        source->setName("DataSource1");
        source->beginLoading();
        source->readReference("DataSet", dataSet);
    }
    // Setting the parent to dataSet is what lists the field in dataSet->fields() in call order,
    // which the first test compares against this vector.
    void addField(TField* field, const char* name, const char* fieldName, int size) {
        field->setName(name);
        field->beginLoading();
        field->readSetting("FieldName", setting::text(fieldName));
        if (size > 0) {
            field->readSetting("Size", setting::number(size));
        }
        field->setParentComponent(dataSet);
        fields.push_back(field);
    }
    // Calls loaded() on each component in the order root lists them, and the record set opens in
    // this pass.
    void afterLoad() {
        for (TComponent* component : root.components()) {
            component->loaded();
        }
    }
};

// A set read as Active while loading opens only here and the source reports the same state. Insert
// then runs the handler once, and the handler's write to AInt shows as value 1 and as a
// modification.
TEST(Settings, TheRecordSetOpensInTheAfterLoadPass) {
    LoadedSet loaded;
    EXPECT_FALSE(loaded.dataSet->active());
    EXPECT_EQ(loaded.dataSet->fields(), loaded.fields);
    EXPECT_EQ(loaded.source->dataSet(), loaded.dataSet);
    loaded.afterLoad();
    EXPECT_EQ(loaded.dataSet->state(), TDataSetState::dsBrowse);
    EXPECT_EQ(loaded.source->state(), TDataSetState::dsBrowse);
    EXPECT_EQ(loaded.fields[3]->size(), 2);

    loaded.dataSet->insert();
    EXPECT_EQ(loaded.afterInsertSenders, std::vector<TComponent*>{loaded.dataSet});
    EXPECT_EQ(loaded.fields[0]->asInteger(), 1);
    EXPECT_TRUE(loaded.dataSet->modified());
}

// Once loading is over, each Active setting takes effect immediately in either direction.
TEST(Settings, ActiveOutsideLoadingOpensAtOnce) {
    LoadedSet loaded;
    loaded.afterLoad();
    loaded.dataSet->readSetting("Active", setting::identifier("False"));
    EXPECT_FALSE(loaded.dataSet->active());
    loaded.dataSet->readSetting("Active", setting::identifier("True"));
    EXPECT_TRUE(loaded.dataSet->active());
}

// A null DataSet reference clears the link. A field is refused as the DataSet reference with
// EReadError.
TEST(Settings, DataSourceSettings) {
    LoadedSet loaded;
    loaded.source->readSetting("AutoEdit", setting::identifier("False"));
    loaded.source->readSetting("Enabled", setting::identifier("False"));
    EXPECT_FALSE(loaded.source->autoEdit());
    EXPECT_FALSE(loaded.source->enabled());
    loaded.source->readReference("DataSet", nullptr);
    EXPECT_EQ(loaded.source->dataSet(), nullptr);
    EXPECT_THROW(loaded.source->readReference("DataSet", loaded.fields[0]), EReadError);
}

// The field is never put into loading and each setting still applies at once. Size on an integer
// field, an unknown alignment name and a boolean word other than True or False are each refused.
TEST(Settings, FieldSettings) {
    Root root;
    auto* field = new TIntegerField(&root);
    field->readSetting("FieldName", setting::text("AInt"));
    field->readSetting("DisplayLabel", setting::text("Number"));
    field->readSetting("DisplayWidth", setting::number(7));
    field->readSetting("Alignment", setting::identifier("taCenter"));
    field->readSetting("ReadOnly", setting::identifier("True"));
    field->readSetting("Required", setting::identifier("True"));
    field->readSetting("Visible", setting::identifier("False"));
    EXPECT_EQ(field->fieldName(), "AInt");
    EXPECT_EQ(field->displayName(), "Number");
    EXPECT_EQ(field->displayWidth(), 7);
    EXPECT_EQ(field->alignment(), TAlignment::taCenter);
    EXPECT_TRUE(field->readOnly());
    EXPECT_TRUE(field->required());
    EXPECT_FALSE(field->visible());
    EXPECT_THROW(field->readSetting("Size", setting::number(4)), EReadError);
    EXPECT_THROW(field->readSetting("Alignment", setting::identifier("taNowhere")), EReadError);
    EXPECT_THROW(field->readSetting("ReadOnly", setting::identifier("Maybe")), EReadError);
}

// Names the reader does not recognise are refused, and DataSet must come as a reference, not as
// text.
TEST(Settings, UnknownSettingsAndHandlersAreRefused) {
    Root root;
    auto* dataSet = new TClientDataSet(&root);
    auto* source = new TDataSource(&root);
    EXPECT_THROW(dataSet->readSetting("FileName", setting::text("x.cds")), EReadError);
    EXPECT_THROW(dataSet->readHandler("OnCalcFields", [](TComponent*) {}), EReadError);
    EXPECT_THROW(source->readSetting("DataSet", setting::text("ClientDataSet1")), EReadError);
    EXPECT_THROW(source->readReference("MasterSource", dataSet), EReadError);
}

}  // namespace
