// The data source and the links of bound controls: the edit request, the
// state each link derives, the fan-out of notifications, the updating flag
// that hides a control's own write from it, the field link's reactions, and
// freeing either side first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "checkgrid/data/DBErrors.h"
#include "checkgrid/data/DataLink.h"
#include "checkgrid/data/FieldDataLink.h"
#include "tests/data/Recorder.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowRecordSet.h"

using namespace checkgrid;

namespace {

// A link that counts its reactions.
class CountingLink : public TDataLink {
public:
    // Each counter rises by one per call of its hook, so tests compare exact counts of
    // notifications.
    int activeChanges = 0;
    int editingChanges = 0;
    int dataSetChanges = 0;
    int recordChanges = 0;
    // The distance of every scroll, in the order the calls arrived.
    std::vector<int> scrolls;

protected:
    void activeChanged() override { ++activeChanges; }
    void editingChanged() override { ++editingChanges; }
    void dataSetChanged() override { ++dataSetChanges; }
    void dataSetScrolled(int distance) override { scrolls.push_back(distance); }
    void recordChanged(TField*) override { ++recordChanges; }
};

// A field link as a field-bound control makes it, logging what it hears.
class LoggingFieldLink : public TFieldDataLink {
public:
    // The log and the pending text are held by reference, so both must outlive the link.
    LoggingFieldLink(std::string name, std::vector<std::string>& calls, std::string& pendingText)
        : TFieldDataLink(std::move(name)), calls_(calls), pendingText_(pendingText) {}

protected:
    // Records whether the link is active at the moment its field binding changes.
    void fieldBindingChanged() override { calls_.push_back(active() ? "active" : "inactive"); }
    void fieldDataChanged() override {
        // Records the field's text, or "(none)" while no field is bound.
        calls_.push_back("data:" + (field() ? field()->asString() : "(none)"));
    }
    void editingChanged() override { calls_.push_back("editing"); }
    // The text the control wants written goes into the field here, when the link is asked to
    // write; the log entry comes first.
    void writeFieldData() override {
        calls_.push_back("update");
        field()->setAsString(pendingText_);
    }

private:
    std::vector<std::string>& calls_;
    std::string& pendingText_;
};

// Members are built in declaration order, so calls and pendingText exist before link takes
// references to them.
struct BoundControl {
    std::vector<std::string> calls;
    std::string pendingText;  // written at the update-data request
    LoggingFieldLink link;

    BoundControl(std::string name, std::string field, TDataSource* source)
        : link(std::move(name), calls, pendingText) {
        // The field name is set before the source, so binding is attempted as soon as the link
        // joins the source.
        link.setFieldName(std::move(field));
        link.setDataSource(source);
    }
    // Hands back what was logged since the previous take and empties the log.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

TEST(DataSource, TheEditRequestEditsOnlyInBrowseWithAutoEdit) {
    WindowRecordSet set;
    CountingLink link;
    link.setDataSource(set.source);

    // On the empty set the request inserts, handler included.
    EXPECT_TRUE(link.edit());
    EXPECT_EQ(set.dataSet->state(), TDataSetState::dsInsert);
    EXPECT_EQ(set.aInt->asInteger(), 1);
    // A second request while inserting succeeds without posting, so the record count stays 0.
    EXPECT_TRUE(link.edit());
    EXPECT_EQ(set.dataSet->recordCount(), 0);
    set.dataSet->post();

    // With auto-edit off the request fails and the set stays in browse.
    set.source->setAutoEdit(false);
    EXPECT_FALSE(link.edit());
    EXPECT_EQ(set.dataSet->state(), TDataSetState::dsBrowse);
    set.source->setAutoEdit(true);
    // A read-only link also refuses, even with auto-edit on.
    link.setReadOnly(true);
    EXPECT_FALSE(link.edit());
    link.setReadOnly(false);
    EXPECT_TRUE(link.edit());
    EXPECT_EQ(set.dataSet->state(), TDataSetState::dsEdit);
}

TEST(DataSource, LinksDeriveActiveAndEditingFromStateChanges) {
    // The false argument leaves the set closed, so the link starts inactive.
    WindowRecordSet set(false);
    CountingLink link;
    link.setDataSource(set.source);
    EXPECT_FALSE(link.active());
    set.dataSet->open();
    EXPECT_TRUE(link.active());
    EXPECT_EQ(link.activeChanges, 1);
    set.dataSet->insert();
    EXPECT_TRUE(link.editing());
    set.dataSet->insert();  // posts, then inserts: editing ends and begins again
    // Three editing changes: the first insert, the post that ends it, and the second insert.
    EXPECT_EQ(link.editingChanges, 3);
    set.dataSet->close();
    EXPECT_FALSE(link.active());
    EXPECT_FALSE(link.editing());
    EXPECT_EQ(link.activeChanges, 2);
    // Closing ends the editing too, which makes the fourth editing change and the second active
    // change.
    EXPECT_EQ(link.editingChanges, 4);
}

TEST(DataSource, ADisabledSourceIsInactiveAndPassesNothing) {
    WindowRecordSet set;
    CountingLink link;
    link.setDataSource(set.source);
    set.source->setEnabled(false);
    // A disabled source reports dsInactive even though the set stays open.
    EXPECT_EQ(set.source->state(), TDataSetState::dsInactive);
    EXPECT_FALSE(link.active());
    set.dataSet->insert();
    EXPECT_EQ(link.dataSetChanges, 0);
    EXPECT_FALSE(link.edit());
    set.dataSet->post();
    set.source->setEnabled(true);
    EXPECT_TRUE(link.active());
    set.dataSet->first();
    // A count of 1 means neither the insert and post made while disabled nor re-enabling produced
    // a data-set change; only first() did.
    EXPECT_EQ(link.dataSetChanges, 1);
}

TEST(DataSource, EveryLinkHearsEveryNotificationInLinkOrder) {
    WindowRecordSet set;
    EventLog log;
    RecordingLink first(log);
    RecordingLink second(log);
    first.setDataSource(set.source);
    second.setDataSource(set.source);
    set.dataSet->insert();
    const std::vector<std::string> all = log.take();
    // Both links hear each notification, first one and then the other, so the log is made of equal
    // neighbouring pairs.
    ASSERT_EQ(all.size() % 2, 0u);
    for (std::size_t i = 0; i < all.size(); i += 2) {
        EXPECT_EQ(all[i], all[i + 1]);
    }
    EXPECT_EQ(all.size(), 8u);  // leave-editing, state, data set, field change, each twice
}

// The record set stops sending notifications while no source has a link;
// every way of gaining or losing a link must tell it.
struct JoinCase {
    const char* what;
    // Attaches the link to the set in one particular way.
    void (*join)(WindowRecordSet& set, CountingLink& link);
};
const JoinCase kJoins[] = {
    {"linked to a source already on the set",
     [](WindowRecordSet& set, CountingLink& link) { link.setDataSource(set.source); }},
    {"linked to a detached source that then joins the set",
     [](WindowRecordSet& set, CountingLink& link) {
         // The source is detached first, so the link joins it while it has no set and the set
         // learns of the link only when the source rejoins.
         set.source->setDataSet(nullptr);
         link.setDataSource(set.source);
         set.source->setDataSet(set.dataSet);
     }},
    {"linked to a second source of the set",
     [](WindowRecordSet& set, CountingLink& link) {
         // A second source is created with set.root as its parent and points at the same set.
         auto* other = new TDataSource(&set.root);
         other->setDataSet(set.dataSet);
         link.setDataSource(other);
     }},
    {"linked after another link came and was destroyed",
     [](WindowRecordSet& set, CountingLink& link) {
         {
             // This link is destroyed at the end of the block, so the set loses its only link
             // before the real one arrives.
             CountingLink gone;
             gone.setDataSource(set.source);
         }
         link.setDataSource(set.source);
     }},
    {"linked again after leaving",
     [](WindowRecordSet& set, CountingLink& link) {
         link.setDataSource(set.source);
         link.setDataSource(nullptr);
         link.setDataSource(set.source);
     }},
};

class LinkJoining : public ::testing::TestWithParam<JoinCase> {};

TEST_P(LinkJoining, TheLinkHearsTheRecordSet) {
    WindowRecordSet set;
    CountingLink link;
    GetParam().join(set, link);
    // The count is taken after joining, because joining may itself bring notifications.
    const int before = link.dataSetChanges;
    set.dataSet->first();
    EXPECT_EQ(link.dataSetChanges, before + 1);
}

INSTANTIATE_TEST_SUITE_P(DataSource, LinkJoining, ::testing::ValuesIn(kJoins),
                         testrows::NameByWhat{});

TEST(DataSource, ALinkThatLeftHearsNothingMore) {
    WindowRecordSet set;
    CountingLink link;
    link.setDataSource(set.source);
    // Leaving the source must stop every later notification reaching the link.
    link.setDataSource(nullptr);
    set.dataSet->first();
    EXPECT_EQ(link.dataSetChanges, 0);
}

// A link that overrides every call of the interface and logs it with its
// argument.
class TypedLink : public TDataLink {
public:
    // The buffer count is the number of rows the link shows, which decides the scroll distances
    // below.
    explicit TypedLink(int bufferCount = 1) { setBufferCount(bufferCount); }
    std::vector<std::string> calls;
    std::vector<std::string> take() { return std::exchange(calls, {}); }

protected:
    void activeChanged() override { calls.push_back(active() ? "active" : "inactive"); }
    void editingChanged() override { calls.push_back(editing() ? "editing" : "browsing"); }
    void dataSetChanged() override { calls.push_back("dataSet"); }
    void dataSetScrolled(int distance) override {
        calls.push_back("scrolled(" + std::to_string(distance) + ")");
    }
    void recordChanged(TField* field) override {
        calls.push_back("record(" + (field ? field->fieldName() : std::string("*")) + ")");
    }
    void updateData() override { calls.push_back("updateData"); }
    void checkBrowseMode() override { calls.push_back("checkBrowseMode"); }
};

TEST(DataLink, EachNotificationReachesItsOwnCallWithItsArgument) {
    // Three records, AInt 1..3, the first current. A link of one row scrolls
    // its window by whole records; one of three rows sees the window stand
    // still while only the current row moves.
    struct Case {
        const char* what;
        int rows;
        void (*run)(WindowRecordSet& set);
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a move of one record",
         1,
         [](WindowRecordSet& set) { set.dataSet->next(); },
         {"checkBrowseMode", "scrolled(1)"}},
        {"a move inside the shown rows",
         3,
         [](WindowRecordSet& set) { set.dataSet->next(); },
         {"checkBrowseMode", "scrolled(0)"}},
        {"a move back by two",
         1,
         [](WindowRecordSet& set) {
             set.dataSet->last();
             // From the third record back to the first: last() brings its own data-set change,
             // then one row scrolls by -2.
             set.dataSet->moveBy(-2);
         },
         {"checkBrowseMode", "dataSet", "checkBrowseMode", "scrolled(-2)"}},
        {"edit, a field write, post",
         1,
         [](WindowRecordSet& set) {
             // A write during editing gives a change for the whole record and one naming AStr,
             // then the post asks for pending data before going back to browse.
             set.dataSet->edit();
             set.aStr->setAsString("x");
             set.dataSet->post();
         },
         {"checkBrowseMode", "editing", "record(*)", "record(AStr)", "updateData",
          "checkBrowseMode", "browsing", "dataSet"}},
        {"close", 1, [](WindowRecordSet& set) { set.dataSet->close(); }, {"inactive"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowRecordSet set;
        // Three posted records with AInt 1, 2 and 3.
        for (int i = 1; i <= 3; ++i) {
            set.dataSet->append();
            set.aInt->setAsInteger(i);
            set.dataSet->post();
        }
        set.dataSet->first();
        TypedLink link(c.rows);
        link.setDataSource(set.source);
        // Calls caused by attaching the link are discarded, so only the run's calls are compared.
        link.take();
        c.run(set);
        EXPECT_EQ(link.take(), c.calls);
    }
}

TEST(FieldDataLink, BindsOnActivationAndReadsOnEveryChangeOfItsField) {
    WindowRecordSet set(false);
    BoundControl control("DBText1", "AStr", set.source);
    EXPECT_EQ(control.link.field(), nullptr);
    // Named but on a closed set, the link has no field and reads "(none)".
    EXPECT_EQ(control.take(), std::vector<std::string>{"data:(none)"});  // named, not bound
    set.dataSet->open();
    EXPECT_EQ(control.link.field(), set.aStr);
    EXPECT_EQ(control.take(), (std::vector<std::string>{"active", "data:"}));

    set.dataSet->insert();
    EXPECT_EQ(control.take(), (std::vector<std::string>{"editing", "data:"}));
    set.aInt->setAsInteger(5);  // another field: nothing
    set.aStr->setAsString("x");
    EXPECT_EQ(control.take(), std::vector<std::string>{"data:x"});
    set.dataSet->post();
    set.dataSet->edit();
    set.dataSet->append();
    set.dataSet->prior();
    // Each state change logs editing and then rereads the field; prior returns to the posted
    // record, whose text is x.
    EXPECT_EQ(control.take(), (std::vector<std::string>{"editing", "data:x", "editing", "data:x",
                                                        "editing", "data:x", "editing",
                                                        "data:", "editing", "data:", "data:x"}));
    set.dataSet->close();
    // Closing unbinds the field, so the last read shows "(none)".
    EXPECT_EQ(control.take(), (std::vector<std::string>{"inactive", "data:(none)"}));
}

TEST(FieldDataLink, AControlDoesNotHearItsOwnWriteButOthersDo) {
    WindowRecordSet set;
    BoundControl writer("DBCheckBox1", "StrShowCheck", set.source);
    BoundControl reader("DBText3", "StrShowCheck", set.source);
    set.dataSet->insert();
    writer.take();
    reader.take();

    writer.pendingText = "aa";
    // modify marks a pending edit; the post first asks the writer to write, and the pending mark
    // is cleared afterwards.
    writer.link.modify();
    set.dataSet->post();
    EXPECT_FALSE(writer.link.modified());
    EXPECT_EQ(writer.take(), (std::vector<std::string>{"update", "editing", "data:aa"}));
    // Only the reader hears the write itself; the writer's log has no data entry before its
    // editing change.
    EXPECT_EQ(reader.take(), (std::vector<std::string>{"data:aa", "editing", "data:aa"}));
    EXPECT_EQ(set.strShowCheck->asString(), "aa");

    // Without a pending edit nothing is written; writing on request works too.
    set.dataSet->edit();
    writer.take();
    // Without modify there is no pending edit, so updateRecord writes nothing.
    writer.link.updateRecord();
    EXPECT_TRUE(writer.take().empty());
    writer.pendingText = "bb";
    writer.link.modify();
    writer.link.updateRecord();
    EXPECT_EQ(writer.take(), std::vector<std::string>{"update"});
    EXPECT_EQ(set.strShowCheck->asString(), "bb");
}

TEST(FieldDataLink, ADataChangeOrResetDropsThePendingEdit) {
    WindowRecordSet set;
    BoundControl control("DBCheckBox2", "AInt", set.source);
    set.dataSet->insert();
    control.link.modify();
    // A change to the field from elsewhere drops the pending edit.
    set.aInt->setAsInteger(3);
    EXPECT_FALSE(control.link.modified());
    control.link.modify();
    control.take();
    // reset also drops it, and rereads the field, logging the current value 3.
    control.link.reset();
    EXPECT_FALSE(control.link.modified());
    EXPECT_EQ(control.take(), std::vector<std::string>{"data:3"});
}

TEST(FieldDataLink, EditAnswersWhetherTheFieldCanBeWritten) {
    WindowRecordSet set;
    BoundControl control("DBCheckBox3", "ABoolean", set.source);
    EXPECT_TRUE(control.link.canModify());
    // canModify follows the field's read-only flag; a failed edit leaves the set in browse.
    set.aBoolean->setReadOnly(true);
    EXPECT_FALSE(control.link.canModify());
    EXPECT_FALSE(control.link.edit());
    EXPECT_EQ(set.dataSet->state(), TDataSetState::dsBrowse);
    set.aBoolean->setReadOnly(false);
    EXPECT_TRUE(control.link.edit());
    // On the empty set a successful edit inserts.
    EXPECT_EQ(set.dataSet->state(), TDataSetState::dsInsert);
    // A read-only link refuses whatever the field allows.
    control.link.setReadOnly(true);
    EXPECT_FALSE(control.link.edit());
}

TEST(FieldDataLink, AFieldNameThatDoesNotExistFailsWithTheControlsName) {
    WindowRecordSet set;
    BoundControl control("DBCheckBox1", "AInt", set.source);
    try {
        control.link.setFieldName("Nope");
        FAIL() << "bound";
    } catch (const EDatabaseError& error) {
        // The error text starts with the control's name, and afterwards the link is left with no
        // field.
        EXPECT_STREQ(error.what(), "DBCheckBox1: Field 'Nope' not found");
    }
    EXPECT_EQ(control.link.field(), nullptr);
    // The name lookup ignores case, so "aint" binds AInt.
    control.link.setFieldName("aint");
    EXPECT_EQ(control.link.field(), set.aInt);
}

TEST(Freeing, EitherSideMayGoFirst) {
    {
        auto set = std::make_unique<WindowRecordSet>();
        BoundControl control("DBText1", "AInt", set->source);
        delete set->source;  // the source goes: the link is inactive and unbound
        EXPECT_FALSE(control.link.active());
        EXPECT_EQ(control.link.field(), nullptr);
        EXPECT_EQ(control.link.dataSource(), nullptr);
        // Deleting the source also takes it off the set's list of sources.
        EXPECT_TRUE(set->dataSet->dataSources().empty());
    }
    {
        auto set = std::make_unique<WindowRecordSet>();
        BoundControl control("DBText1", "AInt", set->source);
        delete set->dataSet;  // the record set goes: the source stays, unlinked
        EXPECT_EQ(set->source->dataSet(), nullptr);
        EXPECT_FALSE(control.link.active());
        EXPECT_EQ(control.link.field(), nullptr);
        // The fields leave the deleted set as well.
        EXPECT_EQ(set->aInt->dataSet(), nullptr);
    }
    {
        auto set = std::make_unique<WindowRecordSet>();
        auto control = std::make_unique<BoundControl>("DBText1", "AInt", set->source);
        control->link.setBufferCount(4);
        // The set's window grows to the largest buffer count among its links, here 4.
        EXPECT_EQ(set->dataSet->windowSize(), 4);
        control.reset();  // the control goes: its wish goes with it
        EXPECT_TRUE(set->source->links().empty());
        // Once the only link is gone, the window falls back to 1.
        EXPECT_EQ(set->dataSet->windowSize(), 1);
    }
    {
        auto set = std::make_unique<WindowRecordSet>();
        BoundControl control("DBText1", "AInt", set->source);
        delete set->aInt;  // a field goes: the set closes rather than run without it
        EXPECT_FALSE(set->dataSet->active());
        EXPECT_EQ(control.link.field(), nullptr);
        // One field fewer, so three are left, and the closed set leaves the link unbound.
        EXPECT_EQ(set->dataSet->fieldCount(), 3);
    }
}

}  // namespace
