// The description stored in the program: every component the window needs,
// in the order they are created, with the settings the window relies on.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>

#include "checkgrid/component/Exceptions.h"
#include "checkgrid/data/ClientDataSet.h"
#include "component/DescriptionParser_p.h"
#include "form/StoredDescription.h"
#include "tests/support/CaseName.h"
#include "tests/support/StoredPacket.h"

using namespace checkgrid;

namespace {

using Kind = PropertyValue::Kind;

// Parses the stored TForm1 description once, on first call, into a function-local static, so every
// test reads the same tree. If parsing throws, the static stays uninitialised and the next call
// tries again.
const ComponentDescription& window() {
    static const ComponentDescription parsed = parseDescription(storedDescription("TForm1"));
    return parsed;
}

// Searches two levels only: each top-level child, then that child's own children, in creation
// order. The first name that matches wins, and a top-level match is returned before its children
// are searched. For example, "ClientDataSet1AStr" is found inside ClientDataSet1.
const ComponentDescription& component(const std::string& name) {
    for (const ComponentDescription& top : window().children) {
        if (top.name == name) {
            return top;
        }
        for (const ComponentDescription& inside : top.children) {
            if (inside.name == name) {
                return inside;
            }
        }
    }
    // Throwing here makes a missing component fail the calling test as an uncaught exception,
    // instead of returning a bad reference.
    throw std::runtime_error("no component " + name);
}

// Settings is an ordered sequence of name/value pairs, searched linearly. The first entry with the
// name wins. Nested properties are stored flat under dotted keys such as "Font.Height", so they
// are looked up as whole names.
const PropertyValue& setting(const PropertyValue::Settings& settings, const std::string& name) {
    auto found = std::find_if(settings.begin(), settings.end(),
                              [&](const auto& entry) { return entry.first == name; });
    if (found == settings.end()) {
        // Throwing on absence keeps callers from dereferencing end(). Tests that only ask whether
        // a setting exists must search the settings themselves.
        throw std::runtime_error("no setting " + name);
    }
    return found->second;
}

// Keeps stored order and duplicates, so comparing the result with a vector checks which settings
// exist and also their order.
std::vector<std::string> settingNames(const PropertyValue::Settings& settings) {
    std::vector<std::string> names;
    for (const auto& [name, value] : settings) {
        names.push_back(name);
    }
    return names;
}

// Top-level children are written as "name:class" and their children as "parent/name:class". That
// gives 14 top-level components plus ClientDataSet1's 4 fields, which is 18 entries in the order
// they are created.
TEST(StoredDescription, HoldsTheEighteenComponentsInCreationOrder) {
    EXPECT_EQ(window().name, "Form1");
    EXPECT_EQ(window().className, "TForm1");
    std::vector<std::string> order;
    for (const ComponentDescription& top : window().children) {
        order.push_back(top.name + ":" + top.className);
        for (const ComponentDescription& inside : top.children) {
            order.push_back(top.name + "/" + inside.name + ":" + inside.className);
        }
    }
    const std::vector<std::string> expected = {
        "DBText1:TDBText",
        "Label1:TLabel",
        "Label2:TLabel",
        "Label3:TLabel",
        "DBText2:TDBText",
        "Label4:TLabel",
        "DBText3:TDBText",
        "DBNavigator1:TDBNavigator",
        "DBGrid1:TDBGrid",
        "DBCheckBox1:TDBCheckBox",
        "DBCheckBox2:TDBCheckBox",
        "DBCheckBox3:TDBCheckBox",
        "ClientDataSet1:TClientDataSet",
        "ClientDataSet1/ClientDataSet1AInt:TIntegerField",
        "ClientDataSet1/ClientDataSet1AStr:TStringField",
        "ClientDataSet1/ClientDataSet1ABoolean:TBooleanField",
        "ClientDataSet1/ClientDataSet1StrShowCheck:TStringField",
        "DataSource1:TDataSource",
    };
    EXPECT_EQ(order, expected);
}

TEST(StoredDescription, WindowSettings) {
    const PropertyValue::Settings& settings = window().settings;
    // The full name list shows the window stores only these settings. The font appears as dotted
    // entries, not as a nested value.
    EXPECT_EQ(
        settingNames(settings),
        (std::vector<std::string>{"Left", "Top", "Width", "Height", "Caption", "Color",
                                  "Font.Charset", "Font.Color", "Font.Height", "Font.Name",
                                  "Font.Style", "OldCreateOrder", "PixelsPerInch", "TextHeight"}));
    EXPECT_EQ(setting(settings, "Left").integer, 201);
    EXPECT_EQ(setting(settings, "Top").integer, 206);
    EXPECT_EQ(setting(settings, "Width").integer, 574);
    EXPECT_EQ(setting(settings, "Height").integer, 438);
    EXPECT_EQ(setting(settings, "Caption").text, "Form1");
    EXPECT_EQ(setting(settings, "Color").text, "clBtnFace");
    // Negative heights survive parsing, so the integer member holds signed values.
    EXPECT_EQ(setting(settings, "Font.Height").integer, -11);
    EXPECT_EQ(setting(settings, "Font.Name").text, "MS Sans Serif");
    EXPECT_FALSE(setting(settings, "OldCreateOrder").asBool());
    EXPECT_EQ(setting(settings, "PixelsPerInch").integer, 96);
    EXPECT_EQ(setting(settings, "TextHeight").integer, 13);
}

TEST(StoredDescription, RecordSetKeepsThePacketBytesAndItsSchema) {
    const ComponentDescription& set = component("ClientDataSet1");
    EXPECT_EQ(settingNames(set.settings),
              (std::vector<std::string>{"Active", "Aggregates", "Params", "AfterInsert", "Left",
                                        "Top", "Data"}));
    // Active is read as a Boolean through asBool, not compared as text.
    EXPECT_TRUE(setting(set.settings, "Active").asBool());
    // A handler setting keeps the method name in text; its kind sets it apart from a plain
    // identifier.
    EXPECT_EQ(setting(set.settings, "AfterInsert").kind, Kind::Handler);
    EXPECT_EQ(setting(set.settings, "AfterInsert").text, "ClientDataSet1AfterInsert");
    // The Data setting must hold the packet byte for byte, compared against the packet the test
    // support supplies.
    EXPECT_EQ(setting(set.settings, "Data").bytes, storedPacket());
    EXPECT_EQ(setting(set.settings, "Left").integer, 32);
    EXPECT_EQ(setting(set.settings, "Top").integer, 48);

    // The field components are reached through component's second-level search inside
    // ClientDataSet1.
    EXPECT_EQ(setting(component("ClientDataSet1AStr").settings, "Size").integer, 12);
    EXPECT_EQ(setting(component("ClientDataSet1StrShowCheck").settings, "Size").integer, 2);
    EXPECT_EQ(setting(component("ClientDataSet1ABoolean").settings, "FieldName").text, "ABoolean");

    const ComponentDescription& source = component("DataSource1");
    // DataSet is a reference to another component by name, not a string value; the kind records
    // the difference.
    EXPECT_EQ(setting(source.settings, "DataSet").kind, Kind::Reference);
    EXPECT_EQ(setting(source.settings, "DataSet").text, "ClientDataSet1");
    EXPECT_EQ(setting(source.settings, "Left").integer, 24);
    EXPECT_EQ(setting(source.settings, "Top").integer, 80);
}

TEST(StoredDescription, LabelOneCaptionIsUtf8) {
    const std::string& caption = setting(component("Label1").settings, "Caption").text;
    // The caption must come back as UTF-8 with no change of encoding.
    EXPECT_EQ(caption, "本程序演示用 DBGrid 来显示非Boolean类型的字段为CheckBox");
    // In bytes it has 16 CJK characters at 3 bytes each (48) plus 23 ASCII characters, which makes
    // 71.
    EXPECT_EQ(caption.size(), 71u);
    // QString counts UTF-16 code units: the same 16 plus 23, which makes 39. The match shows the
    // bytes decode as UTF-8.
    EXPECT_EQ(QString::fromStdString(caption).size(), 39);
}

// One expected control. An empty dataField or caption means that setting is not checked.
struct BoundControl {
    const char* name;
    int left, top, width, height;
    const char* dataField;  // empty for labels
    const char* caption;    // empty for texts
};

const BoundControl kBoundControls[] = {
    {"Label1", 80, 40, 333, 13, "", "本程序演示用 DBGrid 来显示非Boolean类型的字段为CheckBox"},
    {"Label2", 72, 108, 25, 13, "", "AInt="},
    {"Label3", 248, 108, 26, 13, "", "AStr="},
    {"Label4", 384, 108, 77, 13, "", "StrShowCheck="},
    {"DBText1", 112, 104, 65, 17, "AInt", ""},
    {"DBText2", 288, 104, 65, 17, "AStr", ""},
    {"DBText3", 472, 104, 65, 17, "StrShowCheck", ""},
    {"DBCheckBox1", 384, 72, 97, 17, "StrShowCheck", "StrShowCheck"},
    {"DBCheckBox2", 72, 80, 97, 17, "AInt", "AInt"},
    {"DBCheckBox3", 224, 72, 97, 17, "ABoolean", "ABoolean"},
};

// Stateless fixture; each row of kBoundControls becomes its own test case.
class StoredBoundControl : public ::testing::TestWithParam<BoundControl> {};

TEST_P(StoredBoundControl, SitsWhereItBelongs) {
    const BoundControl& expected = GetParam();
    const PropertyValue::Settings& settings = component(expected.name).settings;
    EXPECT_EQ(setting(settings, "Left").integer, expected.left);
    EXPECT_EQ(setting(settings, "Top").integer, expected.top);
    EXPECT_EQ(setting(settings, "Width").integer, expected.width);
    EXPECT_EQ(setting(settings, "Height").integer, expected.height);
    // A first character other than zero means the caption is not empty. Only then is a Caption
    // setting required.
    if (*expected.caption) {
        EXPECT_EQ(setting(settings, "Caption").text, expected.caption);
    }
    // Data-aware controls must also point at DataSource1 through a reference-kind setting. Labels
    // skip this block.
    if (*expected.dataField) {
        EXPECT_EQ(setting(settings, "DataField").text, expected.dataField);
        EXPECT_EQ(setting(settings, "DataSource").kind, Kind::Reference);
        EXPECT_EQ(setting(settings, "DataSource").text, "DataSource1");
    }
}

INSTANTIATE_TEST_SUITE_P(StoredDescription, StoredBoundControl, ::testing::ValuesIn(kBoundControls),
                         testrows::NameByName{});

TEST(StoredDescription, CheckBoxesKeepTheirValueListsAndTabOrder) {
    const std::pair<const char*, std::pair<const char*, const char*>> values[] = {
        {"DBCheckBox1", {"aa", "bb"}},
        {"DBCheckBox2", {"1", "0"}},
        {"DBCheckBox3", {"True", "False"}}};
    // Tab order starts at 2 because the navigator takes 0 and the grid 1. The three check boxes
    // must follow in the listed order: 2, 3, 4.
    int tabOrder = 2;
    for (const auto& [name, checkedUnchecked] : values) {
        // SCOPED_TRACE tags any failure with the check box it came from.
        SCOPED_TRACE(name);
        const PropertyValue::Settings& settings = component(name).settings;
        EXPECT_EQ(setting(settings, "ValueChecked").text, checkedUnchecked.first);
        EXPECT_EQ(setting(settings, "ValueUnchecked").text, checkedUnchecked.second);
        EXPECT_EQ(setting(settings, "TabOrder").integer, tabOrder++);
    }
}

TEST(StoredDescription, GridAndNavigatorSettings) {
    const PropertyValue::Settings& navigator = component("DBNavigator1").settings;
    EXPECT_EQ(settingNames(navigator), (std::vector<std::string>{"Left", "Top", "Width", "Height",
                                                                 "DataSource", "TabOrder"}));
    EXPECT_EQ(setting(navigator, "Left").integer, 136);
    EXPECT_EQ(setting(navigator, "Top").integer, 360);
    EXPECT_EQ(setting(navigator, "Width").integer, 240);
    EXPECT_EQ(setting(navigator, "Height").integer, 25);
    EXPECT_EQ(setting(navigator, "TabOrder").integer, 0);

    const PropertyValue::Settings& grid = component("DBGrid1").settings;
    EXPECT_EQ(setting(grid, "Left").integer, 64);
    EXPECT_EQ(setting(grid, "Top").integer, 152);
    EXPECT_EQ(setting(grid, "Width").integer, 433);
    EXPECT_EQ(setting(grid, "Height").integer, 193);
    EXPECT_EQ(setting(grid, "TabOrder").integer, 1);
    EXPECT_EQ(setting(grid, "DataSource").text, "DataSource1");
    EXPECT_EQ(setting(grid, "FooterColor").text, "clWindow");
    // OptionsEx is a set value, so its members are compared as an ordered item list.
    EXPECT_EQ(setting(grid, "OptionsEx").items,
              (std::vector<std::string>{"dgxFixed3D", "dgxHighlightFocus", "dgxClearSelection"}));
    // Both fonts must carry identical stored values.
    for (const char* font : {"TitleFont", "FooterFont"}) {
        SCOPED_TRACE(font);
        const std::string prefix = std::string(font) + ".";
        EXPECT_EQ(setting(grid, prefix + "Name").text, "MS Sans Serif");
        EXPECT_EQ(setting(grid, prefix + "Height").integer, -11);
        EXPECT_EQ(setting(grid, prefix + "Color").text, "clWindowText");
        EXPECT_EQ(setting(grid, prefix + "Charset").text, "DEFAULT_CHARSET");
        // An empty style set is still stored, with no items.
        EXPECT_TRUE(setting(grid, prefix + "Style").items.empty());
    }

    const PropertyValue& columns = setting(grid, "Columns");
    // ASSERT, not EXPECT: the loop below indexes the collection by position and would read out of
    // range if the kind or size were wrong.
    ASSERT_EQ(columns.kind, Kind::Collection);
    ASSERT_EQ(columns.collection.size(), 4u);
    struct Column {
        const char* fieldName;
        bool checkboxesStored;
        std::vector<std::string> keyList;
        // A width of 0 in this table stands for a width that must be absent from the stored
        // column.
        int width;  // 0: not stored
    };
    const Column expected[] = {{"AInt", true, {"1", "0"}, 0},
                               {"AStr", false, {}, 0},
                               {"ABoolean", false, {}, 63},
                               {"StrShowCheck", true, {"aa", "bb"}, 65}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].fieldName);
        const PropertyValue::Settings& column = columns.collection[i];
        EXPECT_EQ(setting(column, "FieldName").text, expected[i].fieldName);
        // Checks presence without throwing, so a setting that must be missing can be asserted
        // missing.
        auto has = [&](const char* name) {
            return std::any_of(column.begin(), column.end(),
                               [&](const auto& entry) { return entry.first == name; });
        };
        // Checkboxes and KeyList are stored only for AInt and StrShowCheck. Width is stored only
        // for the last two columns, 63 and 65.
        EXPECT_EQ(has("Checkboxes"), expected[i].checkboxesStored);
        if (expected[i].checkboxesStored) {
            EXPECT_TRUE(setting(column, "Checkboxes").asBool());
        }
        EXPECT_EQ(has("KeyList"), !expected[i].keyList.empty());
        if (has("KeyList")) {
            EXPECT_EQ(setting(column, "KeyList").items, expected[i].keyList);
        }
        EXPECT_EQ(has("Width"), expected[i].width != 0);
        if (has("Width")) {
            EXPECT_EQ(setting(column, "Width").integer, expected[i].width);
        }
        // EditButtons and Footers must still be present as empty collections, not left out.
        EXPECT_EQ(setting(column, "EditButtons").kind, Kind::Collection);
        EXPECT_TRUE(setting(column, "EditButtons").collection.empty());
        EXPECT_EQ(setting(column, "Footers").kind, Kind::Collection);
        EXPECT_TRUE(setting(column, "Footers").collection.empty());
    }
}

TEST(StoredDescription, AnotherClassHasNoDescription) {
    try {
        // Any other class name must throw. If the call returns, the FAIL below reports it. An
        // exception of another type escapes and also fails the test.
        storedDescription("TForm2");
        FAIL() << "found a description for TForm2";
    } catch (const EResNotFound& error) {
        // Only EResNotFound is caught, and its message must name the class that was looked up.
        EXPECT_STREQ(error.what(), "Resource TForm2 not found");
    }
}

}  // namespace
