// Which data row shows which record (TDBGrid::rowOfRecord), wherever the
// record window stands and while a record is new: every record the grid
// reports as shown must be the one painted in that row, and every row shown
// must be found for its record.

#include <functional>
#include <limits>
#include <stdexcept>

#include "tests/controls/grid/GridFixture.h"

using namespace checkgrid;

namespace gridtest {
namespace {

constexpr int kRecords = 30;

std::string textOf(int recordNumber) {
    return "r" + std::to_string(recordNumber);
}

class GridRows : public GridFixture {
public:
    GridRows() {
        for (int n = 1; n <= kRecords; ++n) {
            addRecord({n % 2, textOf(n), std::nullopt, std::nullopt});
        }
    }

    // Checks every position number against the rows: a record found must be
    // the one the row shows; the rows found with the pending new record's
    // row (if any) must be every row shown, each once.
    void expectRowsMatchRecords() {
        std::vector<int> recordOfRow(grid->shownRowCount(), 0);
        for (int n = 1; n <= kRecords; ++n) {
            const std::optional<int> row = grid->rowOfRecord(n);
            if (!row) {
                continue;
            }
            ASSERT_GE(*row, 0) << "record " << n;
            ASSERT_LT(*row, grid->shownRowCount()) << "record " << n;
            EXPECT_EQ(grid->cellText(*row, kAStr).toStdString(), textOf(n)) << "record " << n;
            EXPECT_EQ(recordOfRow[*row], 0) << "row " << *row << " found for two records";
            recordOfRow[*row] = n;
        }
        const std::optional<int> pending = grid->rowOfRecord(-1);
        if (set().state() == TDataSetState::dsInsert) {
            ASSERT_EQ(pending, grid->currentRow());
            EXPECT_EQ(grid->cellText(*pending, kAStr), QString());
            recordOfRow[*pending] = -1;
        } else {
            EXPECT_EQ(pending, std::nullopt);
        }
        for (int row = 0; row < grid->shownRowCount(); ++row) {
            EXPECT_NE(recordOfRow[row], 0) << "row " << row << " shows no record found for it";
        }
        for (int outside : {0, kRecords + 1, -2}) {
            EXPECT_EQ(grid->rowOfRecord(outside), std::nullopt) << "record " << outside;
        }
        if (set().recNo() > 0) {
            EXPECT_EQ(grid->rowOfRecord(set().recNo()), grid->currentRow());
        }
    }
};

struct Place {
    const char* name;
    std::function<void(GridRows&)> go;
};

TEST_F(GridRows, EveryRowShownIsFoundForItsRecordWhereverTheWindowStands) {
    const std::vector<Place> places = {
        {"first", [](GridRows& t) { t.set().first(); }},
        {"last", [](GridRows& t) { t.set().last(); }},
        {"middle, from the end", [](GridRows& t) { t.set().setRecNo(15); }},
        {"back to the start", [](GridRows& t) { t.set().setRecNo(3); }},
        {"editing",
         [](GridRows& t) {
             t.set().setRecNo(20);
             t.set().edit();
         }},
        {"inserting in the middle",
         [](GridRows& t) {
             t.set().setRecNo(12);
             t.set().insert();
         }},
        {"inserting before the first",
         [](GridRows& t) {
             t.set().first();
             t.set().insert();
         }},
        {"appending", [](GridRows& t) { t.set().append(); }},
        {"scrolled by the keyboard",
         [](GridRows& t) {
             t.set().first();
             for (int i = 0; i < 14; ++i)
                 t.key(Qt::Key_Down);
         }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        if (set().editing()) {
            set().cancel();
        }
        place.go(*this);
        QApplication::processEvents();
        ASSERT_GT(grid->shownRowCount(), 3);
        ASSERT_LT(grid->shownRowCount(), kRecords) << "the window must not hold every record";
        expectRowsMatchRecords();
    }
}

TEST_F(GridRows, NoRowWhileTheGridShowsNoRecord) {
    set().close();
    EXPECT_EQ(grid->rowOfRecord(1), std::nullopt) << "inactive";
    set().open();
    while (!set().isEmpty()) {
        set().deleteRecord();
    }
    ASSERT_TRUE(grid->showsBlankRow());
    EXPECT_EQ(grid->rowOfRecord(1), std::nullopt) << "the blank row of an empty set";
    EXPECT_EQ(grid->rowOfRecord(-1), std::nullopt) << "the blank row of an empty set";
    set().append();
    EXPECT_EQ(grid->rowOfRecord(-1), std::optional<int>(0)) << "a new record in an empty set";
}

// The readers a user of the grid calls with a column number: one out of range
// is answered as "nothing there", and column() refuses it, rather than any of
// them reading past the end of the columns.
TEST_F(GridRows, ColumnNumbersOutOfRangeAreRefused) {
    const int count = grid->columnCount();
    ASSERT_GT(count, 0);
    for (int column : {-1, count, count + 7, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(grid->columnTitle(column), QString());
        EXPECT_EQ(grid->cellText(0, column), QString());
        EXPECT_EQ(grid->cellCheckState(0, column), std::nullopt);
        EXPECT_THROW(grid->column(column), std::out_of_range);
    }
    EXPECT_EQ(grid->cellText(grid->currentRow(), kAStr).toStdString(), textOf(set().recNo()))
        << "a column in range still reads";
}

}  // namespace
}  // namespace gridtest
