// The record window: the run of records around the current one that a grid
// shows, how it moves, what the scroll notification says, and reading other
// rows of it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/data/Recorder.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowRecordSet.h"

using namespace checkgrid;

namespace {

// AInt of every row of the window, the current one in brackets.
std::string rowsOf(TDataSet& data, TField& field) {
    std::string text;
    for (int row = 0; row < data.windowCount(); ++row) {
        TDataSet::RowScope scope(data, row);
        const std::string value = field.isNull() ? "-" : field.asString();
        text += row == data.activeRow() ? "[" + value + "]" : value;
        text += row + 1 < data.windowCount() ? " " : "";
    }
    return text;
}

class RecordWindowTest : public ::testing::Test {
protected:
    // A link that asks for three rows, over records whose AInt is 1 to `count`.
    void SetUp() override {
        link.setDataSource(set.source);
        for (int i = 1; i <= 10; ++i) {
            data().append();
            set.aInt->setAsInteger(i);
            data().post();
        }
        data().first();
        log.take();
    }
    TDataSet& data() { return *set.dataSet; }

    std::string rows() { return rowsOf(data(), *set.aInt); }

    WindowRecordSet set;
    EventLog log;
    RecordingLink link{log, 3};
};

TEST_F(RecordWindowTest, MovesInsideTheWindowThenSlideIt) {
    EXPECT_EQ(data().windowSize(), 3);
    EXPECT_EQ(rows(), "[1] 2 3");
    data().next();
    EXPECT_EQ(rows(), "1 [2] 3");
    data().next();
    EXPECT_EQ(rows(), "1 2 [3]");
    data().next();
    EXPECT_EQ(rows(), "2 3 [4]");
    data().moveBy(3);
    EXPECT_EQ(rows(), "5 6 [7]");
    data().moveBy(-4);
    EXPECT_EQ(rows(), "[3] 4 5");
    data().moveBy(-1);
    EXPECT_EQ(rows(), "[2] 3 4");
    // Only the moves that slid the window report a distance.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"LeaveEditing", "Scroll(0)", "LeaveEditing",
                                                    "Scroll(0)", "LeaveEditing", "Scroll(1)",
                                                    "LeaveEditing", "Scroll(3)", "LeaveEditing",
                                                    "Scroll(-2)", "LeaveEditing", "Scroll(-1)"}));
}

TEST_F(RecordWindowTest, FirstLastAndPositionNumbersRefillTheWindow) {
    data().last();
    EXPECT_EQ(rows(), "8 9 [10]");
    data().setRecNo(5);
    EXPECT_EQ(rows(), "4 [5] 6");
    data().setRecNo(1);
    EXPECT_EQ(rows(), "[1] 2 3");
    data().setRecNo(10);
    EXPECT_EQ(rows(), "8 9 [10]");
    data().first();
    EXPECT_EQ(rows(), "[1] 2 3");
}

TEST_F(RecordWindowTest, ANewRecordTakesTheCurrentRowAndAppendGoesToTheBottom) {
    data().next();
    data().insert();
    EXPECT_EQ(rows(), "1 [1] 2");  // the new record has AInt 1 from the handler
    set.aInt->setAsInteger(15);
    EXPECT_EQ(rows(), "1 [15] 2");
    data().post();
    EXPECT_EQ(rows(), "1 [15] 2");
    data().cancel();
    data().insert();
    data().cancel();
    EXPECT_EQ(rows(), "1 [15] 2");

    data().append();
    EXPECT_EQ(rows(), "9 10 [1]");
    data().cancel();
    EXPECT_EQ(rows(), "8 9 [10]");
}

TEST_F(RecordWindowTest, PostAndCancelKeepTheCurrentRow) {
    data().moveBy(4);  // window 3 4 [5]
    data().prior();    // 3 [4] 5
    data().edit();
    set.aInt->setAsInteger(40);
    EXPECT_EQ(rows(), "3 [40] 5");
    data().post();
    EXPECT_EQ(rows(), "3 [40] 5");
    data().deleteRecord();
    EXPECT_EQ(rows(), "3 [5] 6");
    data().last();
    data().deleteRecord();
    EXPECT_EQ(rows(), "7 8 [9]");
}

TEST_F(RecordWindowTest, RowsOutsideTheWindowReadNull) {
    {
        TDataSet::RowScope scope(data(), 3);
        EXPECT_TRUE(set.aInt->isNull());
    }
    {
        TDataSet::RowScope scope(data(), -1);
        EXPECT_TRUE(set.aInt->isNull());
    }
    EXPECT_EQ(set.aInt->asInteger(), 1);
}

// Reading by position number reaches any stored record, in or out of the
// window, without moving the current record, the window or the events; a
// record being edited or inserted reads as stored (or not at all), while the
// current record's index counts a new one where it will go.
TEST_F(RecordWindowTest, PositionReadsReachAnyStoredRecordAndMoveNothing) {
    auto storedAt = [&](int position) {
        TDataSet::PositionScope scope(data(), position);
        return set.aInt->isNull() ? std::string("-") : set.aInt->asString();
    };
    data().moveBy(4);
    log.take();
    EXPECT_EQ(data().currentIndex(), 4);
    const std::pair<int, const char*> cases[] = {{1, "1"}, {5, "5"},  {10, "10"},
                                                 {0, "-"}, {11, "-"}, {-3, "-"}};
    for (const auto& [position, value] : cases) {
        EXPECT_EQ(storedAt(position), value) << position;
    }
    {
        // Nested inside a window row, and undone in order.
        TDataSet::RowScope row(data(), 0);
        EXPECT_EQ(storedAt(9), "9");
        EXPECT_EQ(set.aInt->asInteger(), 3);
    }
    EXPECT_EQ(rows(), "3 4 [5]");
    EXPECT_EQ(data().recNo(), 5);
    EXPECT_TRUE(log.take().empty());

    data().edit();
    set.aInt->setAsInteger(50);
    EXPECT_EQ(storedAt(5), "5");
    EXPECT_EQ(set.aInt->asInteger(), 50);
    data().post();
    EXPECT_EQ(storedAt(5), "50");

    data().insert();  // before position 5
    EXPECT_EQ(data().currentIndex(), 4);
    EXPECT_EQ(storedAt(5), "50");
    data().cancel();
    data().append();
    EXPECT_EQ(data().currentIndex(), 10);
    data().cancel();
    data().close();
    EXPECT_EQ(data().currentIndex(), -1);
    EXPECT_EQ(storedAt(1), "-");
}

TEST_F(RecordWindowTest, TheLargestWishSizesTheWindowAndLinksSeeTheirShare) {
    EventLog other;
    RecordingLink small(other, 2);
    small.setDataSource(set.source);
    EXPECT_EQ(data().windowSize(), 3);
    EXPECT_EQ(link.recordCount(), 3);
    EXPECT_EQ(small.recordCount(), 2);
    for (int step = 0; step < 9; ++step) {
        EXPECT_EQ(link.activeRecord(), data().activeRow());
        EXPECT_GE(small.activeRecord(), 0);
        EXPECT_LT(small.activeRecord(), 2);
        EXPECT_EQ(small.firstRecord() + small.activeRecord(), data().activeRow());
        data().next();
    }
    data().last();
    link.setBufferCount(5);
    EXPECT_EQ(data().windowSize(), 5);
    EXPECT_EQ(rows(), "6 7 8 9 [10]");
    EXPECT_TRUE(data().eof());  // a resize keeps the set flags
    link.setDataSource(nullptr);
    EXPECT_EQ(data().windowSize(), 2);
    EXPECT_EQ(rows(), "9 [10]");
    small.setDataSource(nullptr);
    EXPECT_EQ(data().windowSize(), 1);
    EXPECT_EQ(rows(), "[10]");
}

TEST_F(RecordWindowTest, ResizingWhileEditingKeepsTheWorkingCopy) {
    data().moveBy(2);  // 1 2 [3]
    data().edit();
    set.aInt->setAsInteger(30);
    link.setBufferCount(2);
    EXPECT_EQ(rows(), "2 [30]");
    link.setBufferCount(6);
    EXPECT_EQ(rows(), "2 [30]");  // grows at the next re-read
    data().post();
    EXPECT_EQ(rows(), "2 [30] 4 5 6 7");
    EXPECT_EQ(data().recordCount(), 10);
}

// Rows are read where the engine keeps the records, and a row's fields are
// decoded once: every case reads the current row first, so that a row that
// went on showing what it read before the operation would fail.
struct RowOperation {
    const char* what;
    std::function<void(TDataSet&, TField& aInt)> operation;
    const char* rows;
    int current;
};
const RowOperation kRowOperations[] = {
    {"an edit posted",
     [](TDataSet& data, TField& aInt) {
         data.edit();
         aInt.setAsInteger(40);
         data.post();
     },
     "3 [40] 5", 40},
    {"an edit cancelled",
     [](TDataSet& data, TField& aInt) {
         data.edit();
         aInt.setAsInteger(40);
         data.cancel();
     },
     "3 [4] 5", 4},
    {"a delete", [](TDataSet& data, TField&) { data.deleteRecord(); }, "3 [5] 6", 5},
    {"an insert posted",
     [](TDataSet& data, TField& aInt) {
         data.insert();
         aInt.setAsInteger(35);
         data.post();
     },
     "3 [35] 4", 35},
    {"an insert cancelled",
     [](TDataSet& data, TField&) {
         data.insert();
         data.cancel();
     },
     "3 [4] 5", 4},
    {"an edit of the row before",
     [](TDataSet& data, TField& aInt) {
         data.prior();
         data.edit();
         aInt.setAsInteger(30);
         data.post();
         data.next();
     },
     "30 [4] 5", 4},
    {"edits of two records in turn in the same row",
     [](TDataSet& data, TField& aInt) {
         data.next();  // 3 4 [5]
         data.edit();
         EXPECT_EQ(aInt.asInteger(), 5);
         data.cancel();
         data.next();  // 4 5 [6]
         data.edit();
         EXPECT_EQ(aInt.asInteger(), 6);
         data.cancel();
         data.moveBy(-2);
     },
     "[4] 5 6", 4},
};

class RowsReadInPlace : public ::testing::TestWithParam<RowOperation> {};

TEST_P(RowsReadInPlace, ShowWhatIsStoredAfterTheOperation) {
    const RowOperation& c = GetParam();
    WindowRecordSet set;
    EventLog log;
    RecordingLink link(log, 3);
    link.setDataSource(set.source);
    TDataSet& data = *set.dataSet;
    for (int i = 1; i <= 10; ++i) {
        data.append();
        set.aInt->setAsInteger(i);
        data.post();
    }
    data.setRecNo(4);
    ASSERT_EQ(rowsOf(data, *set.aInt), "3 [4] 5");
    ASSERT_EQ(set.aInt->asInteger(), 4);
    c.operation(data, *set.aInt);
    // The current row first: reading the others would decode them.
    EXPECT_EQ(set.aInt->asInteger(), c.current);
    EXPECT_EQ(rowsOf(data, *set.aInt), c.rows);
}

INSTANTIATE_TEST_SUITE_P(RecordWindow, RowsReadInPlace, ::testing::ValuesIn(kRowOperations),
                         testrows::NameByWhat{});

// Enough records for many of the engine's chunks: inserts split them and
// deletes merge them, moving records the window reads in place.
TEST(RecordWindow, RowsFollowRecordsThatChunksMove) {
    WindowRecordSet set;
    EventLog log;
    RecordingLink link(log, 5);
    link.setDataSource(set.source);
    TDataSet& data = *set.dataSet;
    std::vector<int> model;
    for (int i = 0; i < 3000; ++i) {
        data.append();
        set.aInt->setAsInteger(i);
        data.post();
        model.push_back(i);
    }
    auto expectWindowAsModel = [&](int step) {
        const int first = data.recNo() - 1 - data.activeRow();
        for (int row = 0; row < data.windowCount(); ++row) {
            TDataSet::RowScope scope(data, row);
            ASSERT_EQ(set.aInt->asInteger(), model[static_cast<std::size_t>(first + row)])
                << "step " << step << ", row " << row;
        }
    };
    data.setRecNo(1500);
    for (int step = 0; step < 1200; ++step) {
        expectWindowAsModel(step);
        const auto at = static_cast<std::size_t>(data.recNo() - 1);
        if (step % 3 == 2) {
            data.deleteRecord();
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            data.deleteRecord();
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            data.insert();
            set.aInt->setAsInteger(-step);
            data.post();
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), -step);
        }
        if (step % 50 == 0) {
            data.setRecNo(step % 100 == 0 ? 700 : 2200);
        }
    }
    expectWindowAsModel(-1);
    EXPECT_EQ(data.recordCount(), static_cast<int>(model.size()));
}

TEST(RecordWindow, AOneRowWindowStepsAlikeWhetherWatchedOrNot) {
    // A set that nothing shows and no handler watches steps by a shorter
    // way; a handler or a one-row link takes the general one. Both must walk
    // the same records, stop on the last with the end flag set, and leave
    // the cursor where the next moves expect it.
    for (const std::string watcher : {"nobody", "an after-scroll handler", "a one-row link"}) {
        WindowRecordSet set;
        EventLog log;
        RecordingLink link(log, 1);
        if (watcher == "an after-scroll handler") {
            set.dataSet->AfterScroll = [](TDataSet&) {};
        } else if (watcher == "a one-row link") {
            link.setDataSource(set.source);
        }
        for (int i = 1; i <= 3; ++i) {
            set.dataSet->append();
            set.aInt->setAsInteger(i);
            set.dataSet->post();
        }
        set.dataSet->first();
        std::string walk;
        for (int step = 0; step < 4; ++step) {
            walk += std::to_string(set.aInt->asInteger());
            walk += set.dataSet->eof() ? "e " : " ";
            set.dataSet->next();
        }
        EXPECT_EQ(walk, "1 2 3 3e ") << watcher;
        EXPECT_EQ(set.dataSet->recNo(), 3) << watcher;
        set.dataSet->prior();
        EXPECT_EQ(set.aInt->asInteger(), 2) << watcher;
        EXPECT_FALSE(set.dataSet->eof()) << watcher;
        set.dataSet->next();
        set.dataSet->next();
        EXPECT_TRUE(set.dataSet->eof()) << watcher;
        EXPECT_FALSE(set.dataSet->bof()) << watcher;
    }
}

TEST(RecordWindow, AnEmptySetHasNoRows) {
    WindowRecordSet set;
    EventLog log;
    RecordingLink link(log, 4);
    link.setDataSource(set.source);
    EXPECT_EQ(set.dataSet->windowCount(), 0);
    EXPECT_EQ(link.recordCount(), 0);
    set.dataSet->insert();
    EXPECT_EQ(set.dataSet->windowCount(), 1);
    EXPECT_EQ(link.recordCount(), 1);
    set.dataSet->cancel();
    EXPECT_EQ(set.dataSet->windowCount(), 0);
    EXPECT_TRUE(set.dataSet->isEmpty());
}

}  // namespace
