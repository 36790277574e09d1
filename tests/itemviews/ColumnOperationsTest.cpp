// Toggles over a selection and the undo steps of every check-box write, in a
// real QTableView with the kit's header, delegate and an undo stack: what the
// mouse, the keys and the accessible toggle write, what each step is called
// and that undo brings back the exact values stored before.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <utility>
#include <vector>
#include "cells/AccessibleEvents_p.h"
#include "checkgrid/itemviews/CheckBoxDelegate.h"
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"
#include "checkgrid/itemviews/CheckHeaderView.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace {

constexpr int kOps = 1;  // the check-box column: "Y" ticked, "N" clear

class ColumnOperations : public testing::Test {
protected:
    // Rows 0-4 hold these values; row 4 is read-only.
    ColumnOperations() {
        const QStringList values{"Y", "maybe", "N", "y", "N"};
        for (const QString& value : values) {
            source_.appendRow({new QStandardItem(QStringLiteral("t")), new QStandardItem(value)});
        }
        source_.item(4, kOps)->setEditable(false);
        source_.setHorizontalHeaderLabels({QStringLiteral("title"), QStringLiteral("done")});
        proxy_.setSourceModel(&source_);
        proxy_.setCheckColumn(kOps, QStringLiteral("Y;y"), QStringLiteral("N"));
        proxy_.setUndoStack(&undo_);
        view_.setHorizontalHeader(header_ = new checkgrid::CheckHeaderView(&view_));
        view_.setModel(&proxy_);
        view_.setItemDelegateForColumn(kOps, delegate_ = new checkgrid::CheckBoxDelegate(&view_));
        view_.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view_.resize(400, 300);
        view_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view_));
        view_.setFocus();
    }

    QStringList stored() const {
        QStringList values;
        for (int row = 0; row < source_.rowCount(); ++row) {
            const QVariant value = source_.index(row, kOps).data(Qt::EditRole);
            values.append(value.isValid() ? value.toString() : QStringLiteral("null"));
        }
        return values;
    }
    // Selects the cells of the column in `rows`, the first of them current.
    void select(std::initializer_list<int> rows) {
        view_.setCurrentIndex(proxy_.index(*rows.begin(), kOps));
        for (int row : rows) {
            view_.selectionModel()->select(proxy_.index(row, kOps), QItemSelectionModel::Select);
        }
    }
    void click(int row) {
        QTest::mouseClick(view_.viewport(), Qt::LeftButton, {},
                          view_.visualRect(proxy_.index(row, kOps)).center());
    }

    QStandardItemModel source_;
    checkgrid::CheckColumnsProxyModel proxy_;
    QUndoStack undo_;
    QTableView view_;
    checkgrid::CheckHeaderView* header_ = nullptr;
    checkgrid::CheckBoxDelegate* delegate_ = nullptr;
};

const QStringList kBefore{"Y", "maybe", "N", "y", "N"};

// A toggle on a selected cell gives every selected cell of its column the same
// state: ticked when any was not ticked, else clear; read-only cells and
// cells outside the selection keep theirs. Mouse, Space and the accessible
// toggle all do it, and the selection stays.
TEST_F(ColumnOperations, AToggleOnASelectionActsForTheSelection) {
    select({0, 1, 3, 4});
    click(1);
    EXPECT_EQ(stored(), (QStringList{"Y", "Y", "N", "y", "N"}));
    EXPECT_EQ(view_.selectionModel()->selectedIndexes().size(), 4);
    QTest::keyClick(&view_, Qt::Key_Space);  // all ticked: clear
    EXPECT_EQ(stored(), (QStringList{"N", "N", "N", "N", "N"}));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view_);
    ASSERT_NE(table, nullptr);
    table->tableInterface()->cellAt(3, kOps)->actionInterface()->doAction(QStringLiteral("toggle"));
    QApplication::processEvents();
    EXPECT_EQ(stored(), (QStringList{"Y", "Y", "N", "Y", "N"}));

    // A cell outside the selection acts alone.
    view_.setCurrentIndex(proxy_.index(2, kOps));  // selects it alone
    QTest::keyClick(&view_, Qt::Key_Space);
    EXPECT_EQ(stored(), (QStringList{"Y", "Y", "Y", "Y", "N"}));
}

// Ctrl and Shift with a click build the selection and toggle nothing.
TEST_F(ColumnOperations, ClicksWithCtrlOrShiftOnlySelect) {
    click(0);
    EXPECT_EQ(stored(), (QStringList{"N", "maybe", "N", "y", "N"}));
    QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view_.visualRect(proxy_.index(1, kOps)).center());
    QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      view_.visualRect(proxy_.index(3, kOps)).center());
    EXPECT_EQ(stored(), (QStringList{"N", "maybe", "N", "y", "N"}));
    EXPECT_EQ(view_.selectionModel()->selectedIndexes().size(), 4);
    QTest::keyClick(&view_, Qt::Key_Space);
    EXPECT_EQ(stored(), (QStringList{"Y", "Y", "Y", "y", "N"}));
}

TEST_F(ColumnOperations, DeleteOnASelectionWritesNullToIt) {
    select({0, 2, 4});
    QTest::keyClick(&view_, Qt::Key_Delete);
    EXPECT_EQ(stored(), (QStringList{"null", "maybe", "null", "y", "N"}));
}

// Every kind of write is one undo step, named by what it did; undo brings
// back the stored values exactly, redo the written ones.
TEST_F(ColumnOperations, EachActionIsOneUndoStep) {
    struct Step {
        const char* text;
        std::function<void()> act;
        QStringList after;
    };
    const Step steps[] = {
        {"Toggle done", [this] { click(1); }, {"Y", "Y", "N", "y", "N"}},
        {"Toggle 3 cells of done",
         [this] {
             select({0, 2, 3});
             QTest::keyClick(&view_, Qt::Key_Select);
         },
         {"Y", "maybe", "Y", "y", "N"}},
        {"Delete 2 cells of done",
         [this] {
             select({1, 3});
             QTest::keyClick(&view_, Qt::Key_Delete);
         },
         {"Y", "null", "N", "null", "N"}},
        {"Tick all rows of done",
         [this] {
             QTest::mouseClick(header_->viewport(), Qt::LeftButton, {},
                               header_->checkBoxRect(kOps).center());
         },
         {"Y", "Y", "Y", "y", "N"}},
        {"Change done",
         [this] { proxy_.setData(proxy_.index(3, kOps), true, Qt::CheckStateRole); },
         {"Y", "maybe", "N", "Y", "N"}},
    };
    for (const Step& step : steps) {
        undo_.clear();
        for (int row = 0; row < 5; ++row) {
            source_.setData(source_.index(row, kOps), kBefore[row]);
        }
        view_.clearSelection();
        step.act();
        ASSERT_EQ(undo_.count(), 1) << step.text;
        EXPECT_EQ(undo_.undoText(), QString::fromUtf8(step.text));
        const QStringList& after = step.after;
        EXPECT_EQ(stored(), after) << step.text;
        undo_.undo();
        EXPECT_EQ(stored(), kBefore) << step.text;
        EXPECT_EQ(header_->checkState(kOps), Qt::PartiallyChecked) << step.text;
        undo_.redo();
        EXPECT_EQ(stored(), after) << step.text;
    }
}

// After a reset the steps' cells are gone: the stack is cleared rather than
// let undo write into whatever the rows now are.
TEST_F(ColumnOperations, AResetOfTheSourceClearsTheStack) {
    click(0);
    ASSERT_EQ(undo_.count(), 1);
    source_.setRowCount(0);  // not a reset: the step stays, and undo has no row to write
    EXPECT_EQ(undo_.count(), 1);
    undo_.undo();
    source_.clear();  // a reset
    EXPECT_EQ(undo_.count(), 0);
}

// Ctrl+C copies the stored values of the selection, the unmatched and the
// null ones included, as tab- and newline-separated text.
TEST_F(ColumnOperations, CopyGivesTheStoredValues) {
    source_.setData(source_.index(2, kOps), QVariant());
    view_.setCurrentIndex(proxy_.index(1, kOps));
    view_.selectionModel()->select(QItemSelection(proxy_.index(1, 0), proxy_.index(3, kOps)),
                                   QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("t\tmaybe\nt\t\nt\ty\n"));
}

// Ctrl+V reads each text by the column's rule and writes the first
// alternative of its list, or null for an empty text, as one undo step; a
// block with any other text, or that reaches a cell it may not change, is
// refused whole with a message naming the first bad cell.
struct Paste {
    const char* text;
    int row;
    int column;
    QStringList after;  // empty: refused
    const char* message;
};

std::vector<Paste> pastes() {
    return {
        {"y\nn\n\nY\n", 0, kOps, {"Y", "N", "null", "Y", "N"}, ""},
        {"n\r\n", 1, kOps, {"Y", "N", "N", "y", "N"}, ""},
        {"Y\nmaybe\nX",
         0,
         kOps,
         {},
         "Row 2, column done: \"maybe\" is neither a ticked nor a "
         "clear value."},
        {"Y\nY", 3, kOps, {}, "Row 5, column done: not a check box that can be changed."},
        {"Y\tY", 0, kOps, {}, "Row 1, column 3: the pasted block reaches past the table."},
        {"Y", 0, 0, {}, "Row 1, column title: not a check box that can be changed."},
    };
}

class PastedBlock : public ColumnOperations, public ::testing::WithParamInterface<Paste> {};

TEST_P(PastedBlock, IsWrittenByTheRuleOrNotAtAll) {
    const Paste& c = GetParam();
    undo_.clear();
    for (int row = 0; row < 5; ++row) {
        source_.setData(source_.index(row, kOps), kBefore[row]);
    }
    QSignalSpy refused(delegate_, &checkgrid::CheckBoxDelegate::pasteRefused);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
    // The paste starts at the current cell; Ctrl+V reaches the delegate
    // from a check-box cell.
    view_.setCurrentIndex(proxy_.index(c.row, kOps));
    view_.selectionModel()->select(proxy_.index(c.row, c.column),
                                   QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(&view_, Qt::Key_V, Qt::ControlModifier);
    if (c.after.isEmpty()) {
        EXPECT_EQ(stored(), kBefore);
        ASSERT_EQ(refused.count(), 1);
        EXPECT_EQ(refused.first().first().toString(), QString::fromUtf8(c.message));
        EXPECT_EQ(undo_.count(), 0);
        return;
    }
    EXPECT_EQ(refused.count(), 0);
    EXPECT_EQ(stored(), c.after);
    ASSERT_EQ(undo_.count(), 1);
    EXPECT_TRUE(undo_.undoText().startsWith(QStringLiteral("Paste ")));
    undo_.undo();
    EXPECT_EQ(stored(), kBefore);
}

// "r2_Y_maybe_X_refused".
INSTANTIATE_TEST_SUITE_P(ColumnOperations, PastedBlock, ::testing::ValuesIn(pastes()),
                         testrows::NameByPlace{[](const Paste& c) {
                             return std::string(c.text) +
                                    (c.after.isEmpty() ? " refused" : " written");
                         }});

// The current cell whose value an undo, a redo or a paste wrote is told to
// assistive technology with its new state, as after a toggle; a write that
// leaves the current cell alone tells nothing of it.
TEST_F(ColumnOperations, UndoRedoAndPasteTellTheCurrentCell) {
    std::vector<QModelIndex> told;
    setAccessibleEventSink([this, &told](QAccessibleEvent* event) {
        QAccessibleInterface* target = event->accessibleInterface();
        QAccessibleTableCellInterface* cell = target ? target->tableCellInterface() : nullptr;
        if (event->type() == QAccessible::StateChanged && cell) {
            told.push_back(proxy_.index(cell->rowIndex(), cell->columnIndex()));
        }
    });
    const QModelIndex current = proxy_.index(2, kOps);
    view_.setCurrentIndex(current);
    QTest::keyClick(&view_, Qt::Key_Space);
    ASSERT_EQ(stored(), (QStringList{"Y", "maybe", "Y", "y", "N"}));
    told.clear();
    const std::vector<QModelIndex> currentTold{current};
    undo_.undo();
    EXPECT_EQ(stored(), kBefore);
    EXPECT_EQ(std::exchange(told, {}), currentTold) << "undo";
    undo_.redo();
    EXPECT_EQ(std::exchange(told, {}), currentTold) << "redo";

    QGuiApplication::clipboard()->setText(QStringLiteral("N\nY"));
    QTest::keyClick(&view_, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(stored(), (QStringList{"Y", "maybe", "N", "Y", "N"}));
    EXPECT_EQ(std::exchange(told, {}), currentTold) << "paste";

    // A step on another row: the current cell is not told.
    proxy_.setData(proxy_.index(0, kOps), Qt::Unchecked, Qt::CheckStateRole);
    undo_.undo();
    EXPECT_EQ(told, std::vector<QModelIndex>{}) << "undo elsewhere";
    setAccessibleEventSink(nullptr);
}

}  // namespace
