// The exact order of events and notifications of every record-set operation,
// each recorded once and compared with the expected sequence as a whole.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checkgrid/data/DBErrors.h"
#include "tests/data/Recorder.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowRecordSet.h"

using namespace checkgrid;

namespace {

using Steps = std::vector<std::string>;

// The window's record set with a recording link and recorded events.
struct RecordedSet {
    // Made with false: the set starts closed, and each case opens it so that the open itself can
    // be recorded.
    WindowRecordSet set{false};
    EventLog log;
    // Declared after log because the link keeps a reference to it, and members are built in
    // declaration order.
    RecordingLink link{log};

    RecordedSet() {
        // The link receives the data source's notifications and recordEvents logs the set's own
        // events, both into one log, so their relative order can be compared.
        link.setDataSource(set.source);
        recordEvents(*set.dataSet, log);
    }
    TDataSet& data() { return *set.dataSet; }
    // Appends records whose AInt is 10, 20, ... and leaves the first current.
    void fill(int count) {
        // For count 3 this appends AInt 10, 20 and 30, posting each before the next append.
        for (int i = 1; i <= count; ++i) {
            data().append();
            set.aInt->setAsInteger(10 * i);
            data().post();
        }
        // Leaves record 1 current so that the moves in the cases start from a known place.
        data().first();
    }
};

// Shared by insert, append, and edit on an empty set, which all produce this same sequence.
const Steps kInsertSteps = {
    "LeaveEditing",  "BeforeInsert", "BeforeScroll",      "StateChange(dsInsert)", "OnNewRecord",
    "DataSetChange", "AfterInsert",  "FieldChange(AInt)", "AfterScroll",
};
const Steps kPostSteps = {
    "UpdateData",    "LeaveEditing", "BeforePost", "StateChange(dsBrowse)",
    "DataSetChange", "AfterPost",
};
const Steps kCancelInsertSteps = {
    "LeaveEditing",  "BeforeCancel", "BeforeScroll", "StateChange(dsBrowse)",
    "DataSetChange", "AfterCancel",  "AfterScroll",
};
// Unlike kCancelInsertSteps, there is no BeforeScroll or AfterScroll, because the current record
// stays where it was.
const Steps kCancelEditSteps = {
    "LeaveEditing", "BeforeCancel", "StateChange(dsBrowse)", "DataSetChange", "AfterCancel",
};

// Concatenates the parts in the order given; it is used to build an operation that first posts or
// cancels and then goes on.
Steps join(std::initializer_list<Steps> parts) {
    Steps all;
    for (const Steps& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct SequenceCase {
    const char* name;
    // A null prepare means the case acts on the freshly opened set, as the test body checks before
    // calling it.
    std::function<void(RecordedSet&)> prepare;  // runs unrecorded, on the open set
    std::function<void(RecordedSet&)> act;      // recorded
    Steps expected;
};

// Leaves one new record in Insert on the empty set, not yet posted.
void insertPending(RecordedSet& r) {
    r.data().insert();
}
// Three records with the first (AInt 10) in Edit and not yet changed.
void editFirstOfThree(RecordedSet& r) {
    r.fill(3);
    r.data().edit();
}

std::vector<SequenceCase> cases() {
    // In the pending-insert case, the expected list is LeaveEditing, UpdateData, the post steps,
    // and then kInsertSteps without its first entry, because the single leading LeaveEditing
    // serves both the post and the insert.
    return {
        {"insert on the empty set", nullptr, [](RecordedSet& r) { r.data().insert(); },
         kInsertSteps},
        {"append on a filled set", [](RecordedSet& r) { r.fill(2); },
         [](RecordedSet& r) { r.data().append(); }, kInsertSteps},
        {"edit on the empty set inserts", nullptr, [](RecordedSet& r) { r.data().edit(); },
         kInsertSteps},
        {"insert while a new record is pending posts it first", insertPending,
         [](RecordedSet& r) { r.data().insert(); },
         join({{"LeaveEditing", "UpdateData"},
               kPostSteps,
               Steps(kInsertSteps.begin() + 1, kInsertSteps.end())})},
        {"post of a new record", insertPending, [](RecordedSet& r) { r.data().post(); },
         kPostSteps},
        {"post of an unchanged edit still stores", editFirstOfThree,
         [](RecordedSet& r) { r.data().post(); }, kPostSteps},
        {"edit with records",
         [](RecordedSet& r) { r.fill(3); },
         [](RecordedSet& r) { r.data().edit(); },
         {"LeaveEditing", "BeforeEdit", "StateChange(dsEdit)", "RecordChange", "AfterEdit"}},
        {"edit while editing does nothing",
         editFirstOfThree,
         [](RecordedSet& r) { r.data().edit(); },
         {}},
        {"field write",
         editFirstOfThree,
         [](RecordedSet& r) { r.set.aStr->setAsString("x"); },
         {"FieldChange(AStr)"}},
        {"cancel of an edit", editFirstOfThree, [](RecordedSet& r) { r.data().cancel(); },
         kCancelEditSteps},
        {"cancel of an insert", insertPending, [](RecordedSet& r) { r.data().cancel(); },
         kCancelInsertSteps},
        {"cancel in Browse does nothing",
         [](RecordedSet& r) { r.fill(1); },
         [](RecordedSet& r) { r.data().cancel(); },
         {}},
        {"delete in Browse",
         [](RecordedSet& r) { r.fill(3); },
         [](RecordedSet& r) { r.data().deleteRecord(); },
         {"LeaveEditing", "BeforeDelete", "BeforeScroll", "DataSetChange", "AfterDelete",
          "AfterScroll"}},
        {"delete in Edit",
         editFirstOfThree,
         [](RecordedSet& r) { r.data().deleteRecord(); },
         {"LeaveEditing", "BeforeDelete", "BeforeScroll", "StateChange(dsBrowse)", "DataSetChange",
          "AfterDelete", "AfterScroll"}},
        {"delete in Insert cancels", insertPending, [](RecordedSet& r) { r.data().deleteRecord(); },
         kCancelInsertSteps},
        {"first",
         [](RecordedSet& r) { r.fill(3); },
         [](RecordedSet& r) { r.data().first(); },
         {"LeaveEditing", "BeforeScroll", "DataSetChange", "AfterScroll"}},
        {"last",
         [](RecordedSet& r) { r.fill(3); },
         [](RecordedSet& r) { r.data().last(); },
         {"LeaveEditing", "BeforeScroll", "DataSetChange", "AfterScroll"}},
        {"next",
         [](RecordedSet& r) { r.fill(3); },
         [](RecordedSet& r) { r.data().next(); },
         {"LeaveEditing", "BeforeScroll", "Scroll(1)", "AfterScroll"}},
        {"prior",
         [](RecordedSet& r) {
             r.fill(3);
             // Moves to the third record so that prior has a record to reach.
             r.data().last();
         },
         [](RecordedSet& r) { r.data().prior(); },
         {"LeaveEditing", "BeforeScroll", "Scroll(-1)", "AfterScroll"}},
        {"next at the end sends nothing",
         [](RecordedSet& r) {
             r.fill(3);
             // The last record is current, so next finds nothing and the list stops after
             // BeforeScroll.
             r.data().last();
         },
         [](RecordedSet& r) { r.data().next(); },
         {"LeaveEditing", "BeforeScroll"}},
        {"move by nothing",
         [](RecordedSet& r) { r.fill(3); },
         [](RecordedSet& r) { r.data().moveBy(0); },
         {"LeaveEditing", "BeforeScroll"}},
        {"move from an unchanged edit cancels it first", editFirstOfThree,
         [](RecordedSet& r) { r.data().next(); },
         join({{"LeaveEditing", "UpdateData"},
               kCancelEditSteps,
               {"BeforeScroll", "Scroll(1)", "AfterScroll"}})},
        {"move from a new record posts it first", insertPending,
         [](RecordedSet& r) { r.data().prior(); },
         // The posted record is the only one: the move finds no prior record,
         // yet it was tried, so the scroll notice and AfterScroll follow.
         join({{"LeaveEditing", "UpdateData"},
               kPostSteps,
               {"BeforeScroll", "Scroll(0)", "AfterScroll"}})},
        {"move to a position number",
         [](RecordedSet& r) { r.fill(5); },
         [](RecordedSet& r) { r.data().setRecNo(4); },
         {"LeaveEditing", "BeforeScroll", "DataSetChange", "AfterScroll"}},
        {"move to the current position number",
         [](RecordedSet& r) { r.fill(5); },
         [](RecordedSet& r) { r.data().setRecNo(1); },
         {"LeaveEditing"}},
        {"refresh fails but re-reads",
         [](RecordedSet& r) { r.fill(1); },
         [](RecordedSet& r) { EXPECT_THROW(r.data().refresh(), EDatabaseError); },
         {"BeforeRefresh", "LeaveEditing", "LeaveEditing", "DataSetChange", "AfterRefresh"}},
        {"refresh posts a new record first", insertPending,
         [](RecordedSet& r) { EXPECT_THROW(r.data().refresh(), EDatabaseError); },
         join({{"BeforeRefresh", "LeaveEditing", "UpdateData"},
               kPostSteps,
               {"LeaveEditing", "DataSetChange", "AfterRefresh"}})},
        {"post in Browse fails before anything",
         [](RecordedSet& r) { r.fill(1); },
         [](RecordedSet& r) { EXPECT_THROW(r.data().post(), EDatabaseError); },
         {}},
        {"close drops a pending record without posting",
         insertPending,
         [](RecordedSet& r) { r.data().close(); },
         {"BeforeClose", "StateChange(dsInactive)", "AfterClose"}},
    };
}

class EveryOperation : public ::testing::TestWithParam<SequenceCase> {};

// Runs open and then prepare before recording, so the first take() throws away their events and
// only the act's events are compared.
TEST_P(EveryOperation, SendsItsEventsInOrder) {
    const SequenceCase& c = GetParam();
    RecordedSet r;
    r.data().open();
    if (c.prepare) {
        c.prepare(r);
    }
    // Empties the log of everything logged by open and prepare.
    r.log.take();
    c.act(r);
    EXPECT_EQ(r.log.take(), c.expected);
}

// NameByName names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(OperationSequence, EveryOperation, ::testing::ValuesIn(cases()),
                         testrows::NameByName{});

// Recorded from the closed start, so the log holds only the open's own steps.
TEST(OperationSequence, OpenSendsOneStateChangeBetweenItsEvents) {
    RecordedSet r;
    r.data().open();
    EXPECT_EQ(r.log.take(), (Steps{"BeforeOpen", "StateChange(dsBrowse)", "AfterOpen"}));
}

TEST(OperationSequence, AnErrorInOnNewRecordDropsTheNewRecord) {
    RecordedSet r;
    r.data().open();
    r.fill(1);
    // The handler raises a database error while the new record is being set up.
    r.data().OnNewRecord = [](TDataSet& set) { set.databaseError("refused"); };
    r.log.take();
    EXPECT_THROW(r.data().insert(), EDatabaseError);
    // After StateChange(dsInsert) the failure brings the set straight back to Browse; no
    // AfterInsert, FieldChange or AfterScroll follows.
    EXPECT_EQ(r.log.take(),
              (Steps{"LeaveEditing", "BeforeInsert", "BeforeScroll", "StateChange(dsInsert)",
                     "StateChange(dsBrowse)", "DataSetChange"}));
    EXPECT_EQ(r.data().state(), TDataSetState::dsBrowse);
    EXPECT_EQ(r.data().recordCount(), 1);
    // The current record is again the filled one with AInt 10, and the count is still 1.
    EXPECT_EQ(r.set.aInt->asInteger(), 10);
}

// What a link reads while each notification of post, cancel and delete is
// delivered: at the state change the set is in Browse already but has not
// re-read its record window (the record as it was left), at the data set
// change it has.
class ReadingLink : public TDataLink {
public:
    ReadingLink(EventLog& log, TField& field) : log_(log), field_(field) {}

    // Logs only StateChange and DataSetChange, each with the state, the watched field's value or
    // "null", the record count and eof, read at the moment the notice arrives.
    void dataEvent(const TDataNotice& notice) override {
        const TDataEvent event = notice.event;
        if (event == TDataEvent::StateChange || event == TDataEvent::DataSetChange) {
            TDataSet& set = *dataSet();
            log_.add(
                std::string(event == TDataEvent::StateChange ? "StateChange" : "DataSetChange") +
                " " + stateName(set.state()) +
                " AInt=" + (field_.isNull() ? "null" : field_.asString()) + " records=" +
                std::to_string(set.recordCount()) + " eof=" + (set.eof() ? "1" : "0"));
        }
        // Passes every notice on to TDataLink, so the base handling still runs after the reading.
        TDataLink::dataEvent(notice);
    }

private:
    EventLog& log_;
    TField& field_;
};

// The first of three records in Edit, its AInt changed to `aInt`.
std::function<void(RecordedSet&)> editFirstOfThreeWriting(int aInt) {
    // Captures aInt by value, so the function stays valid after the call returns.
    return [aInt](RecordedSet& r) {
        editFirstOfThree(r);
        r.set.aInt->setAsInteger(aInt);
    };
}

struct ReadCase {
    const char* name;
    std::function<void(RecordedSet&)> prepare;
    std::function<void(RecordedSet&)> act;
    Steps expected;
};

std::vector<ReadCase> readCases() {
    // For example, in cancel of an edit the StateChange still reads the written 99, while the
    // DataSetChange reads 10 again after the re-read.
    return {
        {"post of an edit",
         editFirstOfThreeWriting(15),
         [](RecordedSet& r) { r.data().post(); },
         {"StateChange dsBrowse AInt=15 records=3 eof=0",
          "DataSetChange dsBrowse AInt=15 records=3 eof=0"}},
        {"post of an insert into the empty set",
         insertPending,
         [](RecordedSet& r) { r.data().post(); },
         {"StateChange dsBrowse AInt=1 records=1 eof=1",
          "DataSetChange dsBrowse AInt=1 records=1 eof=0"}},
        {"cancel of an edit",
         editFirstOfThreeWriting(99),
         [](RecordedSet& r) { r.data().cancel(); },
         {"StateChange dsBrowse AInt=99 records=3 eof=0",
          "DataSetChange dsBrowse AInt=10 records=3 eof=0"}},
        {"cancel of an insert into the empty set",
         insertPending,
         [](RecordedSet& r) { r.data().cancel(); },
         {"StateChange dsBrowse AInt=1 records=0 eof=1",
          "DataSetChange dsBrowse AInt=null records=0 eof=1"}},
        {"delete of an edited record",
         editFirstOfThreeWriting(99),
         [](RecordedSet& r) { r.data().deleteRecord(); },
         {"StateChange dsBrowse AInt=99 records=2 eof=0",
          "DataSetChange dsBrowse AInt=20 records=2 eof=0"}},
        {"delete of the last record in Browse",
         [](RecordedSet& r) { r.fill(1); },
         [](RecordedSet& r) { r.data().deleteRecord(); },
         {"DataSetChange dsBrowse AInt=null records=0 eof=1"}},
    };
}

class LinkReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LinkReading, ReadsTheStateChangeBeforeTheReRead) {
    const ReadCase& c = GetParam();
    RecordedSet r;
    EventLog reads;
    // The reader watches AInt on the same data source as the recording link, but it logs into its
    // own list.
    ReadingLink reader(reads, *r.set.aInt);
    reader.setDataSource(r.set.source);
    r.data().open();
    c.prepare(r);
    // Drops whatever the reader logged during open and prepare.
    reads.take();
    c.act(r);
    EXPECT_EQ(reads.take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(OperationSequence, LinkReading, ::testing::ValuesIn(readCases()),
                         testrows::NameByName{});

}  // namespace
