// The grid as assistive technology reads and works it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cells/AccessibleEvents_p.h"
#include "tests/controls/grid/GridFixture.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace gridtest {
namespace {

// Records the accessibility events a grid sends, each as a short text:
// "reset" (other rows shown), "focus <column>" (a cell told as focused),
// "by way of grid" (the focus told at the grid on its way to a cell) and
// "<column>: checked mixed checkable" (the states whose change is told).
struct EventRecorder {
    explicit EventRecorder(TDBGrid& grid) : grid(grid) {
        setAccessibleEventSink([this](QAccessibleEvent* event) { record(event); });
    }
    ~EventRecorder() { setAccessibleEventSink(nullptr); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void record(QAccessibleEvent* event) {
        QAccessibleInterface* target = event->accessibleInterface();
        QAccessibleTableCellInterface* cell = target ? target->tableCellInterface() : nullptr;
        const std::string column =
            cell ? grid.columnTitle(cell->columnIndex()).toStdString() : std::string("grid");
        switch (event->type()) {
            case QAccessible::TableModelChanged:
                events.push_back("reset");
                break;
            case QAccessible::Focus:
                events.push_back("focus " + column);
                break;
            case QAccessible::ActiveDescendantChanged:
                events.push_back("by way of " + column);
                break;
            case QAccessible::StateChanged: {
                const QAccessible::State changed =
                    static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
                std::string text = column + ":";
                text += changed.checked ? " checked" : "";
                text += changed.checkStateMixed ? " mixed" : "";
                text += changed.checkable ? " checkable" : "";
                events.push_back(text);
                break;
            }
            default:
                events.push_back("other");
                break;
        }
    }
    // What was told once the event loop has run, and no more.
    std::vector<std::string> told() {
        QCoreApplication::processEvents();
        return std::exchange(events, {});
    }

    TDBGrid& grid;
    std::vector<std::string> events;
};

using Accessibility = GridFixture;

TEST_F(Accessibility, TheGridIsATableWithColumnsNamedByTheirTitles) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    ASSERT_NE(table(), nullptr);
    ASSERT_EQ(table()->columnCount(), 4);
    const QStringList titles{"AInt", "AStr", "ABoolean", "StrShowCheck"};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(table()->columnDescription(column), titles[column]);
        QAccessibleInterface* header = iface->child(column);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(header->text(QAccessible::Name), titles[column]);
    }
}

// The blank row shows no boxes, but its check-box cells offer the toggle, by
// which a screen reader that comes to one (as it does when the window opens)
// knows a check-box cell and speaks its column and state rather than
// nothing. The toggle inserts a record there, as Space does.
TEST_F(Accessibility, TheBlankRowHasNoBoxesButItsCheckBoxCellsToggle) {
    EXPECT_EQ(table()->rowCount(), 1);
    const auto offersToggle = [this](int column) {
        QAccessibleActionInterface* actions = cell(0, column)->actionInterface();
        return actions && actions->actionNames().contains(QStringLiteral("toggle"));
    };
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        QAccessibleInterface* c = cell(0, column);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->text(QAccessible::Name), QString());
        const bool boxColumn = column != kAStr;
        EXPECT_EQ(shownState(0, column), "no box");
        EXPECT_EQ(offersToggle(column), boxColumn);
    }
    EXPECT_TRUE(cell(0, kAInt)->state().focused);

    cell(0, kABoolean)->actionInterface()->doAction(QStringLiteral("toggle"));
    QCoreApplication::processEvents();
    ASSERT_FALSE(set().isEmpty());
    EXPECT_EQ(shownState(0, kABoolean), "checked");
}

TEST_F(Accessibility, CellsReportTheirTextAndCheckState) {
    addRecord({1, "abc", std::nullopt, "bb"});
    addRecord({0, "de", true, "aa"});
    ASSERT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(cell(0, kAStr)->text(QAccessible::Name), QStringLiteral("abc"));
    EXPECT_EQ(cell(1, kAStr)->text(QAccessible::Name), QStringLiteral("de"));
    // A check-box cell shows its box, not its field's text.
    EXPECT_EQ(cell(0, kAInt)->text(QAccessible::Name), QString());
    EXPECT_EQ(cell(1, kStrShowCheck)->text(QAccessible::Name), QString());
    EXPECT_FALSE(cell(0, kAStr)->state().checkable);
    EXPECT_EQ(shownState(0, kAInt), "checked");
    EXPECT_EQ(shownState(0, kABoolean), "grey");
    EXPECT_EQ(shownState(0, kStrShowCheck), "clear");
    EXPECT_EQ(shownState(1, kAInt), "clear");
    EXPECT_EQ(shownState(1, kABoolean), "checked");
    EXPECT_EQ(shownState(1, kStrShowCheck), "checked");
    // The current cell: the last record, first column.
    EXPECT_TRUE(cell(1, kAInt)->state().focused);
    EXPECT_FALSE(cell(0, kAInt)->state().focused);
    other->setFocus();
    EXPECT_FALSE(cell(1, kAInt)->state().focused);
}

TEST_F(Accessibility, CellsAreFoundByPositionAndKnowTheirPlace) {
    addRecord({1, "abc", true, "aa"});
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
    const QPoint centre = grid->mapToGlobal(grid->cellRect(0, kABoolean).center());
    QAccessibleInterface* hit = iface->childAt(centre.x(), centre.y());
    ASSERT_EQ(hit, cell(0, kABoolean));
    QAccessibleTableCellInterface* tableCell = hit->tableCellInterface();
    ASSERT_NE(tableCell, nullptr);
    EXPECT_EQ(tableCell->rowIndex(), 0);
    EXPECT_EQ(tableCell->columnIndex(), int(kABoolean));
    ASSERT_EQ(tableCell->columnHeaderCells().size(), 1);
    EXPECT_EQ(tableCell->columnHeaderCells()[0]->text(QAccessible::Name),
              QStringLiteral("ABoolean"));
    EXPECT_EQ(iface->child(iface->indexOfChild(hit)), hit);
    EXPECT_EQ(hit->parent(), iface);
    // Every child, the titles first, is found again at its own index.
    ASSERT_EQ(iface->childCount(), 2 * grid->columnCount());
    for (int index = 0; index < iface->childCount(); ++index) {
        QAccessibleInterface* child = iface->child(index);
        ASSERT_NE(child, nullptr) << index;
        EXPECT_EQ(iface->indexOfChild(child), index) << index;
        EXPECT_EQ(child->role(),
                  index < grid->columnCount() ? QAccessible::ColumnHeader : QAccessible::Cell)
            << index;
    }
    EXPECT_EQ(iface->child(iface->childCount()), nullptr);
}

TEST_F(Accessibility, TheGridIsNamedAndOneStateAtATimeIsReported) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(grid)->text(QAccessible::Name),
              QStringLiteral("Records"));
    addRecord({1, "abc", std::nullopt, "bb"});
    for (int column : {kAInt, kABoolean, kStrShowCheck}) {
        const QAccessible::State state = cell(0, column)->state();
        EXPECT_TRUE(state.checkable);
        EXPECT_FALSE(state.checked && state.checkStateMixed) << column;
    }
}

// What assistive technology is told after each action on the current cell:
// once the action is over, one announcement of the outcome.
using Step = std::function<void(GridFixture&)>;

struct CellChange {
    const char* what;
    bool blank;  // start on the empty set, else on one posted record
    int column;
    Step before;  // not recorded
    Step action;
    std::vector<std::string> told;
};

const auto pressKey = [](Qt::Key k) { return [k](GridFixture& f) { f.key(k); }; };
const Step doNothing = [](GridFixture&) {};
const Step startEditing = [](GridFixture& f) { f.set().edit(); };

std::vector<CellChange> cellChanges() {
    return {
        // The insert sets AInt to 1 and the toggle clears it: the blank row
        // shows a record now, told as another cell, with its outcome only.
        {"Space on the blank row",
         true,
         kAInt,
         doNothing,
         pressKey(Qt::Key_Space),
         {"reset", "focus AInt"}},
        {"Right", false, kAInt, doNothing, pressKey(Qt::Key_Right), {"focus AStr"}},
        {"Space on a posted record",
         false,
         kABoolean,
         doNothing,
         pressKey(Qt::Key_Space),
         {"ABoolean: checked"}},
        {"Delete on a ticked cell",
         false,
         kAInt,
         startEditing,
         pressKey(Qt::Key_Delete),
         {"AInt: checked mixed"}},
        {"Space on a grey cell",
         false,
         kAInt,
         [](GridFixture& f) {
             f.set().edit();
             f.data.aInt->clear();
         },
         pressKey(Qt::Key_Space),
         {"AInt: checked mixed"}},
        {"two writes with one outcome",
         false,
         kStrShowCheck,
         startEditing,
         [](GridFixture& f) {
             f.data.strShowCheck->setAsString("x");
             f.data.strShowCheck->setAsString("aa");
         },
         {"StrShowCheck: checked"}},
        // Cancelling re-reads the record: its cells are told afresh.
        {"Esc after a toggle",
         false,
         kAInt,
         [](GridFixture& f) {
             f.set().edit();
             f.key(Qt::Key_Space);
         },
         pressKey(Qt::Key_Escape),
         {"reset", "focus AInt"}},
        // The new record goes and the blank row shows in its place: its empty
        // cell, at the same row and column, is told as one the focus came to.
        {"Esc on a new record",
         true,
         kAInt,
         pressKey(Qt::Key_Space),
         pressKey(Qt::Key_Escape),
         {"reset", "by way of grid", "focus AInt"}},
        {"Delete of the last record",
         false,
         kAInt,
         doNothing,
         [](GridFixture& f) { f.key(Qt::Key_Delete, Qt::ControlModifier); },
         {"reset", "by way of grid", "focus AInt"}},
    };
}

class CurrentCellChange : public Accessibility, public ::testing::WithParamInterface<CellChange> {};

TEST_P(CurrentCellChange, IsToldOnce) {
    const CellChange& c = GetParam();
    EventRecorder recorder(*grid);
    set().cancel();
    while (!set().isEmpty()) {
        set().deleteRecord();
    }
    if (!c.blank) {
        addRecord({1, "abc", true, "bb"});
    }
    grid->setCurrentColumn(c.column);
    c.before(*this);
    recorder.told();
    c.action(*this);
    EXPECT_EQ(recorder.told(), c.told);
}

INSTANTIATE_TEST_SUITE_P(Accessibility, CurrentCellChange, ::testing::ValuesIn(cellChanges()),
                         testrows::NameByWhat{});

TEST_F(Accessibility, TheCurrentCellIsToldAfterTheGridGetsTheFocus) {
    addRecord({1, "abc", true, "aa"});
    other->setFocus();
    EventRecorder recorder(*grid);
    recorder.told();
    grid->setFocus();
    // Qt tells of the grid itself once the focus has arrived; the cell
    // follows from the event loop.
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(recorder.told(), std::vector<std::string>{"focus AInt"});
    other->setFocus();
    EXPECT_EQ(recorder.told(), std::vector<std::string>{});
}

TEST_F(Accessibility, TheToggleActionTogglesTheCell) {
    addRecord({1, "abc", true, "aa"});
    addRecord({1, "def", true, "aa"});
    QAccessibleActionInterface* actions = cell(0, kABoolean)->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Named as screen readers look for it in a table cell.
    ASSERT_TRUE(actions->actionNames().contains(QStringLiteral("toggle")));
    actions->doAction(QStringLiteral("toggle"));
    // The caller is answered first; the toggle runs from the event loop.
    EXPECT_TRUE(data.aBoolean->asBoolean());
    QCoreApplication::processEvents();
    EXPECT_EQ(set().recNo(), 1);
    EXPECT_FALSE(data.aBoolean->asBoolean());
    EXPECT_FALSE(
        cell(0, kAStr)->actionInterface()->actionNames().contains(QStringLiteral("toggle")));
}

}  // namespace
}  // namespace gridtest
