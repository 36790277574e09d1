// The header box of a check-box column in a real QTableView, with a sorting
// and filtering proxy between the kit's proxy and the view: what it sums up
// as rows change, what a click and the keyboard write, what assistive
// technology reads, and that a toggle reads one cell, not the column.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include "checkgrid/itemviews/CheckBoxDelegate.h"
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"
#include "checkgrid/itemviews/CheckHeaderView.h"

using namespace checkgrid;

namespace {

constexpr int kBoxColumn = 1;  // "Y" ticked, "N" clear

class HeaderBox : public testing::Test {
protected:
    // Rows: title, done. The last row is read-only.
    explicit HeaderBox(const QStringList& done = {"Y", "N", "maybe", "Y"}) {
        for (const QString& value : done) {
            QList<QStandardItem*> row{new QStandardItem(QStringLiteral("t")),
                                      new QStandardItem(value)};
            source_.appendRow(row);
        }
        source_.item(source_.rowCount() - 1, kBoxColumn)->setEditable(false);
        source_.setHorizontalHeaderLabels({QStringLiteral("title"), QStringLiteral("done")});
        proxy_.setSourceModel(&source_);
        proxy_.setCheckColumn(kBoxColumn, QStringLiteral("Y"), QStringLiteral("N"));
        filter_.setSourceModel(&proxy_);
        filter_.setFilterKeyColumn(0);
        view_.setHorizontalHeader(header_ = new checkgrid::CheckHeaderView(&view_));
        view_.setModel(&filter_);
        view_.setItemDelegateForColumn(kBoxColumn, new checkgrid::CheckBoxDelegate(&view_));
        view_.resize(400, 300);
        view_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view_));
    }

    QList<QVariant> stored() const {
        QList<QVariant> values;
        for (int row = 0; row < source_.rowCount(); ++row) {
            values.append(source_.index(row, kBoxColumn).data(Qt::EditRole));
        }
        return values;
    }
    void clickBox() {
        QTest::mouseClick(header_->viewport(), Qt::LeftButton, {},
                          header_->checkBoxRect(kBoxColumn).center());
    }

    QStandardItemModel source_;
    checkgrid::CheckColumnsProxyModel proxy_;
    QSortFilterProxyModel filter_;
    QTableView view_;
    checkgrid::CheckHeaderView* header_ = nullptr;
};

// What the box shows is worked out again from scratch after every step of a
// seeded random walk (toggles, Delete, inserted and removed rows, filters,
// sorts, a reset) and must equal what the header kept.
TEST_F(HeaderBox, TheSummaryFollowsEveryChange) {
    EXPECT_FALSE(header_->hasCheckBox(0));
    ASSERT_TRUE(header_->hasCheckBox(kBoxColumn));
    EXPECT_EQ(header_->checkState(kBoxColumn), Qt::PartiallyChecked);

    auto expected = [this] {
        int checked = 0, unchecked = 0, counted = 0;
        for (int row = 0; row < filter_.rowCount(); ++row) {
            const QModelIndex cell = filter_.index(row, kBoxColumn);
            if (!cell.flags().testFlag(Qt::ItemIsUserCheckable)) {
                continue;
            }
            ++counted;
            const int state = cell.data(Qt::CheckStateRole).toInt();
            checked += state == Qt::Checked;
            unchecked += state == Qt::Unchecked;
        }
        if (counted > 0 && checked == counted) {
            return Qt::Checked;
        }
        return unchecked == counted ? Qt::Unchecked : Qt::PartiallyChecked;
    };
    QRandomGenerator random(21);
    const QString values[] = {"Y", "N", "maybe", ""};
    for (int step = 0; step < 400; ++step) {
        const int rows = source_.rowCount();
        const int row = rows ? int(random.bounded(rows)) : 0;
        switch (random.bounded(7)) {
            case 0:
            case 1:
                if (rows) {
                    proxy_.setData(proxy_.index(row, kBoxColumn), random.bounded(3),
                                   Qt::CheckStateRole);
                }
                break;
            case 2: {
                QList<QStandardItem*> added{
                    new QStandardItem(random.bounded(2) ? QStringLiteral("a")
                                                        : QStringLiteral("b")),
                    new QStandardItem(values[random.bounded(4)])};
                added[1]->setEditable(random.bounded(5) != 0);
                source_.insertRow(row, added);
                break;
            }
            case 3:
                if (rows) {
                    source_.removeRow(row);
                }
                break;
            case 4:
                filter_.setFilterFixedString(random.bounded(2) ? QString() : QStringLiteral("a"));
                break;
            case 5:
                filter_.sort(random.bounded(2) ? kBoxColumn : -1);
                break;
            case 6:
                if (random.bounded(10) == 0) {
                    header_->toggleCheckBox(kBoxColumn);
                } else if (rows) {
                    source_.setData(source_.index(row, kBoxColumn), values[random.bounded(4)]);
                }
                break;
        }
        ASSERT_EQ(header_->checkState(kBoxColumn), expected()) << "step " << step;
    }
}

// A click ticks every editable row the filter shows, then clears them all;
// rows the filter hides and read-only rows keep their values, exactly.
TEST_F(HeaderBox, AClickTicksOrClearsTheShownEditableRows) {
    source_.item(2, 0)->setText(QStringLiteral("hidden"));
    filter_.setFilterFixedString(QStringLiteral("t"));
    ASSERT_EQ(filter_.rowCount(), 3);
    clickBox();
    EXPECT_EQ(stored(), (QList<QVariant>{"Y", "Y", "maybe", "Y"}));
    EXPECT_EQ(header_->checkState(kBoxColumn), Qt::Checked);
    clickBox();
    EXPECT_EQ(stored(), (QList<QVariant>{"N", "N", "maybe", "Y"}));
    EXPECT_EQ(header_->checkState(kBoxColumn), Qt::Unchecked);
    // The title beside the box sorts, and writes nothing.
    view_.setSortingEnabled(true);
    const QRect section(header_->sectionViewportPosition(kBoxColumn), 0,
                        header_->sectionSize(kBoxColumn), header_->height());
    QTest::mouseClick(header_->viewport(), Qt::LeftButton, {},
                      QPoint(section.right() - 4, section.center().y()));
    EXPECT_EQ(stored(), (QList<QVariant>{"N", "N", "maybe", "Y"}));
    EXPECT_EQ(header_->sortIndicatorSection(), kBoxColumn);
}

// From the view, Ctrl+Shift+Space works the box of the current cell's column.
TEST_F(HeaderBox, CtrlShiftSpaceWorksTheBox) {
    view_.setFocus();
    view_.setCurrentIndex(filter_.index(0, kBoxColumn));
    QTest::keyClick(&view_, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(stored(), (QList<QVariant>{"Y", "Y", "Y", "Y"}));
    QTest::keyClick(&view_, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(stored(), (QList<QVariant>{"N", "N", "N", "Y"}));
    // In a column without a box the keys do nothing.
    view_.setCurrentIndex(filter_.index(0, 0));
    QTest::keyClick(&view_, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(stored(), (QList<QVariant>{"N", "N", "N", "Y"}));
}

// Assistive technology finds the box on the column's header cell.
TEST_F(HeaderBox, TheHeaderCellIsACheckBoxWithAToggle) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view_);
    ASSERT_NE(table, nullptr);
    // The first row of children is the column headers, after the corner.
    QAccessibleInterface* header = table->child(1 + kBoxColumn);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(header->text(QAccessible::Name), QStringLiteral("done"));
    EXPECT_TRUE(header->state().checkable);
    EXPECT_TRUE(header->state().checkStateMixed);
    ASSERT_NE(header->actionInterface(), nullptr);
    EXPECT_EQ(header->actionInterface()->actionNames(), QStringList{QStringLiteral("toggle")});
    header->actionInterface()->doAction(QStringLiteral("toggle"));
    QApplication::processEvents();
    EXPECT_TRUE(header->state().checked);
    EXPECT_FALSE(header->state().checkStateMixed);
    EXPECT_EQ(stored(), (QList<QVariant>{"Y", "Y", "Y", "Y"}));
    // A header without a box offers nothing.
    QAccessibleInterface* title = table->child(1);
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->state().checkable);
    EXPECT_EQ(title->actionInterface(), nullptr);
}

// A model that counts the check-state reads of its cells.
class CountingModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex& index, int role) const override {
        ++reads;
        return QStandardItemModel::data(index, role);
    }
    mutable long reads = 0;
};

// A toggle reads the toggled cell, not the column: the summary is kept cell
// by cell.
TEST(HeaderBoxCost, AToggleDoesNotRescanTheColumn) {
    constexpr int kRows = 20000;
    CountingModel source(kRows, 1);
    for (int row = 0; row < kRows; ++row) {
        source.setData(source.index(row, 0), QStringLiteral("N"));
    }
    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setCheckColumn(0, QStringLiteral("Y"), QStringLiteral("N"));
    QTableView view;
    auto* header = new checkgrid::CheckHeaderView(&view);
    view.setHorizontalHeader(header);
    view.setModel(&proxy);
    ASSERT_EQ(header->checkState(0), Qt::Unchecked);
    source.reads = 0;
    ASSERT_TRUE(proxy.setData(proxy.index(kRows / 2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(header->checkState(0), Qt::PartiallyChecked);
    EXPECT_LT(source.reads, 50);
}

}  // namespace
