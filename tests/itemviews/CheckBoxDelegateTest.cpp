// The check-box delegate in a real QTableView over a SQLite file: what the
// mouse and the keys write, read back after the file is closed and opened
// again; how the box is drawn; what assistive technology reads.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>
#include "checkgrid/itemviews/CheckBoxDelegate.h"
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"

#include "cells/CheckBoxPlace_p.h"
#include "tests/itemviews/SqliteFile.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace {

constexpr int kDone = 1;  // "Y;y" ticked, "N;n" clear

class DelegateOnFile : public testing::Test {
protected:
    DelegateOnFile()
        : file_(QStringLiteral("CREATE TABLE tasks (id INTEGER PRIMARY KEY, done TEXT)"),
                {QStringLiteral("INSERT INTO tasks VALUES (1, 'y')"),
                 QStringLiteral("INSERT INTO tasks VALUES (2, 'N')"),
                 QStringLiteral("INSERT INTO tasks VALUES (3, NULL)"),
                 QStringLiteral("INSERT INTO tasks VALUES (4, 'what')")}) {
        model_ = file_.model(QStringLiteral("tasks"));
        proxy_.setSourceModel(model_.get());
        proxy_.setCheckColumn(kDone, QStringLiteral("Y;y"), QStringLiteral("N;n"));
        view_ = std::make_unique<QTableView>();
        view_->setModel(&proxy_);
        view_->setItemDelegateForColumn(kDone, new checkgrid::CheckBoxDelegate(view_.get()));
        view_->resize(320, 240);
        view_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        view_->setFocus();
    }
    ~DelegateOnFile() override {
        view_.reset();
        proxy_.setSourceModel(nullptr);
        model_.reset();
    }

    QPoint centre(int row, int column = kDone) const {
        return view_->visualRect(proxy_.index(row, column)).center();
    }
    Qt::CheckState state(int row) const {
        return proxy_.index(row, kDone).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }
    void click(int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(view_->viewport(), button, {}, centre(row));
    }
    void key(int row, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        view_->setCurrentIndex(proxy_.index(row, kDone));
        QTest::keyClick(view_.get(), key, modifiers);
    }
    // Saves, closes the file and reads the column back.
    QList<QVariant> savedDone() {
        EXPECT_TRUE(model_->submitAll()) << qPrintable(model_->lastError().text());
        view_.reset();
        proxy_.setSourceModel(nullptr);
        model_.reset();
        return file_.readBack(QStringLiteral("tasks"), QStringLiteral("done"));
    }

    SqliteFile file_;
    std::unique_ptr<QSqlTableModel> model_;
    checkgrid::CheckColumnsProxyModel proxy_;
    std::unique_ptr<QTableView> view_;
};

TEST_F(DelegateOnFile, ClicksToggleAndNeverMakeGrey) {
    click(0);  // ticked -> clear
    click(1);  // clear -> ticked
    click(2);  // grey (null) -> ticked
    click(3);  // grey (unmatched) -> ticked
    click(3);  // ticked -> clear
    EXPECT_EQ(state(0), Qt::Unchecked);
    EXPECT_EQ(state(3), Qt::Unchecked);
    click(1, Qt::RightButton);  // not a toggle
    EXPECT_EQ(state(1), Qt::Checked);
    EXPECT_EQ(savedDone(), (QList<QVariant>{QStringLiteral("N"), QStringLiteral("Y"),
                                            QStringLiteral("Y"), QStringLiteral("N")}));
}

TEST_F(DelegateOnFile, APressAndAReleaseInAnotherCellToggleNothing) {
    QTest::mousePress(view_->viewport(), Qt::LeftButton, {}, centre(1));
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(state(1), Qt::Unchecked);
    EXPECT_EQ(state(2), Qt::PartiallyChecked);
    // Anywhere in the cell counts, not only on the box.
    const QRect cell = view_->visualRect(proxy_.index(1, kDone));
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(2, 2));
    EXPECT_EQ(state(1), Qt::Checked);
}

TEST_F(DelegateOnFile, ADoubleClickTogglesOnce) {
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, centre(0));
    EXPECT_EQ(state(0), Qt::Unchecked);
    EXPECT_TRUE(view_->findChildren<QLineEdit*>().isEmpty());  // no text editor opened
    EXPECT_EQ(savedDone().first(), QVariant(QStringLiteral("N")));
}

TEST_F(DelegateOnFile, SpaceTogglesDeleteWritesNull) {
    key(0, Qt::Key_Space);
    key(2, Qt::Key_Space);
    key(1, Qt::Key_Delete);
    key(3, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(state(1), Qt::PartiallyChecked);
    // Other keys write nothing and open no editor.
    key(0, Qt::Key_A);
    key(0, Qt::Key_F2);
    EXPECT_TRUE(view_->findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(savedDone(),
              (QList<QVariant>{QStringLiteral("N"), QVariant(), QStringLiteral("Y"), QVariant()}));
}

// The select key of a remote or a handset toggles as Space does.
TEST_F(DelegateOnFile, SelectTogglesAsSpaceDoes) {
    key(0, Qt::Key_Select);
    EXPECT_EQ(state(0), Qt::Unchecked);
    key(2, Qt::Key_Select);
    EXPECT_EQ(state(2), Qt::Checked);
}

TEST_F(DelegateOnFile, AReadOnlyModelIsNotToggled) {
    QSqlQueryModel readOnly;
    readOnly.setQuery(QStringLiteral("SELECT id, done FROM tasks ORDER BY id"), file_.open());
    proxy_.setSourceModel(&readOnly);
    click(0);
    key(0, Qt::Key_Space);
    key(0, Qt::Key_Delete);
    EXPECT_EQ(state(0), Qt::Checked);
    proxy_.setSourceModel(model_.get());
}

// The style's box at its own size, centred by the grid's rule, and no text.
TEST_F(DelegateOnFile, TheBoxIsCentredWithoutText) {
    view_->setColumnWidth(kDone, 57);
    view_->setCurrentIndex(proxy_.index(3, 0));
    view_->clearFocus();
    const QImage shot = view_->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QStyle* style = view_->style();
    const QSize box(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view_.get()),
                    style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, view_.get()));
    for (int row = 0; row < 4; ++row) {
        // The cell, without the grid lines the view draws after it.
        const QRect cell = view_->visualRect(proxy_.index(row, kDone));
        const QRect expected = checkBoxRect(cell, box);
        const QRgb background = shot.pixel((cell.topLeft() + QPoint(1, 1)) * ratio);
        QRect drawn;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                if (shot.pixel(QPoint(x, y) * ratio) != background) {
                    drawn |= QRect(x, y, 1, 1);
                }
            }
        }
        EXPECT_TRUE(expected.contains(drawn))
            << row << ": drawn " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x"
            << drawn.height() << ", box " << expected.x() << "," << expected.y() << " "
            << expected.width() << "x" << expected.height();
        EXPECT_GE(drawn.width(), expected.width() - 2) << row;
        EXPECT_GE(drawn.height(), expected.height() - 2) << row;
    }
}

TEST_F(DelegateOnFile, CellsAreCheckableWithTheMixedStateForGrey) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view_.get());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    struct Expected {
        bool checked;
        bool mixed;
    };
    const Expected expected[] = {{true, false}, {false, false}, {false, true}, {false, true}};
    for (int row = 0; row < 4; ++row) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, kDone);
        ASSERT_NE(cell, nullptr);
        const QAccessible::State state = cell->state();
        EXPECT_TRUE(state.checkable) << row;
        EXPECT_EQ(bool(state.checked), expected[row].checked) << row;
        EXPECT_EQ(bool(state.checkStateMixed), expected[row].mixed) << row;
        EXPECT_EQ(cell->text(QAccessible::Name), QString()) << row;
        ASSERT_NE(cell->actionInterface(), nullptr);
        EXPECT_TRUE(cell->actionInterface()->actionNames().contains(QStringLiteral("toggle")));
    }
    // The column headers name the columns; the key column is plain text.
    EXPECT_EQ(table->tableInterface()->columnDescription(kDone), QStringLiteral("done"));
    QAccessibleInterface* key = table->tableInterface()->cellAt(0, 0);
    EXPECT_FALSE(key->state().checkable);
    EXPECT_EQ(key->text(QAccessible::Name), QStringLiteral("1"));
    // The view numbers its children with a header row and a header column.
    EXPECT_EQ(table->indexOfChild(table->tableInterface()->cellAt(1, 1)), 2 * 3 + 1 + 1);

    // The toggle action works the box as Space does.
    table->tableInterface()->cellAt(2, kDone)->actionInterface()->doAction(
        QStringLiteral("toggle"));
    QApplication::processEvents();
    EXPECT_EQ(state(2), Qt::Checked);
    EXPECT_TRUE(table->tableInterface()->cellAt(2, kDone)->state().checked);
    EXPECT_FALSE(table->tableInterface()->cellAt(2, kDone)->state().checkStateMixed);
}

// The children of a table view: the corner, the column headers, then each row
// led by its header; every one is found again at its own index, and a cell
// names its headers.
TEST_F(DelegateOnFile, ChildrenAreLaidOutWithTheHeaders) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view_.get());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->childCount(), (4 + 1) * (2 + 1));
    for (int index = 0; index < table->childCount(); ++index) {
        QAccessibleInterface* child = table->child(index);
        ASSERT_NE(child, nullptr) << index;
        EXPECT_EQ(table->indexOfChild(child), index) << index;
    }
    EXPECT_EQ(table->child(0)->role(), QAccessible::Pane);
    EXPECT_EQ(table->child(1 + kDone)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(table->child(3)->role(), QAccessible::RowHeader);
    QAccessibleTableCellInterface* cell =
        table->tableInterface()->cellAt(1, kDone)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->columnHeaderCells().size(), 1);
    EXPECT_EQ(cell->columnHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("done"));
    ASSERT_EQ(cell->rowHeaderCells().size(), 1);
    EXPECT_EQ(cell->rowHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("2"));

    // Without headers shown, the children are the data cells alone.
    view_->horizontalHeader()->hide();
    view_->verticalHeader()->hide();
    ASSERT_EQ(table->childCount(), 4 * 2);
    EXPECT_EQ(table->child(0), table->tableInterface()->cellAt(0, 0));
    EXPECT_EQ(table->indexOfChild(table->tableInterface()->cellAt(3, kDone)), 3 * 2 + kDone);
    EXPECT_TRUE(cell->columnHeaderCells().isEmpty());
    EXPECT_TRUE(cell->rowHeaderCells().isEmpty());
}

// A program that names its view, or shows it, before it makes the delegate has
// Qt build the view's interface first, and assistive technology may connect
// only after the first paint. The delegate's first paint replaces that
// interface all the same, so a grey box never reads as clear.
TEST(DelegateAccessibility, ReplacesAnInterfaceQtMadeFirst) {
    QStandardItemModel source(1, 1);
    source.setItem(0, 0, new QStandardItem(QStringLiteral("?")));  // in neither list: grey
    QTableView view;
    // Stands in for Qt's own interface, made before the kit's was registered;
    // the factory asked last is asked first.
    const QAccessible::InterfaceFactory early = [](const QString& className,
                                                   QObject* object) -> QAccessibleInterface* {
        auto* widget = qobject_cast<QTableView*>(object);
        return widget && className == QLatin1String("QTableView")
                   ? new QAccessibleWidget(widget, QAccessible::Table)
                   : nullptr;
    };
    QAccessible::installFactory(early);
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(&view);
    QAccessible::removeFactory(early);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->tableInterface(), nullptr);

    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setCheckColumn(0, QStringLiteral("Y"), QStringLiteral("N"));
    view.setModel(&proxy);
    view.setItemDelegateForColumn(0, new checkgrid::CheckBoxDelegate(&view));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.viewport()->repaint();

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->state().checkStateMixed);
    EXPECT_FALSE(cell->state().checked);
}

// The delegate's promises hold in a list and a tree as in a table: the
// mouse, Space, Select and Delete work the box, and assistive technology reads
// each item as a check box with the mixed state for grey, by the rows the view
// shows (a tree's open branch included).
struct OtherView {
    const char* what;
    std::function<QAbstractItemView*()> make;
};

const OtherView kOtherViews[] = {
    {"list", [] { return new QListView; }},
    {"tree",
     [] {
         auto* tree = new QTreeView;
         tree->setHeaderHidden(false);
         return tree;
     }},
};

class DelegateInOtherViews : public ::testing::TestWithParam<OtherView> {};

TEST_P(DelegateInOtherViews, KeepsThePromises) {
    const auto& make = GetParam().make;
    QStandardItemModel source;
    auto* ticked = new QStandardItem(QStringLiteral("Y"));
    ticked->appendRow(new QStandardItem(QStringLiteral("maybe")));  // grey
    source.appendRow(ticked);
    source.appendRow(new QStandardItem(QStringLiteral("N")));
    source.setHorizontalHeaderLabels({QStringLiteral("done")});
    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setCheckColumn(0, QStringLiteral("Y"), QStringLiteral("N"));
    std::unique_ptr<QAbstractItemView> view(make());
    const char* kind = view->metaObject()->className();
    view->setModel(&proxy);
    view->setItemDelegate(new checkgrid::CheckBoxDelegate(view.get()));
    if (auto* tree = qobject_cast<QTreeView*>(view.get())) {
        tree->expandAll();
    }
    view->resize(200, 200);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->setFocus();
    const bool isTree = qobject_cast<QTreeView*>(view.get()) != nullptr;
    const QModelIndex first = proxy.index(0, 0);
    const QModelIndex last = proxy.index(1, 0);
    const QModelIndex child = proxy.index(0, 0, first);

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(table, nullptr) << kind;
    ASSERT_NE(table->tableInterface(), nullptr) << kind;
    EXPECT_EQ(table->tableInterface()->rowCount(), isTree ? 3 : 2) << kind;
    const int greyRow = 1;  // the child in a tree
    const int clearRow = isTree ? 2 : 1;
    QAccessibleInterface* tickedCell = table->tableInterface()->cellAt(0, 0);
    ASSERT_NE(tickedCell, nullptr) << kind;
    EXPECT_TRUE(tickedCell->state().checkable) << kind;
    EXPECT_TRUE(tickedCell->state().checked) << kind;
    if (isTree) {
        EXPECT_TRUE(tickedCell->state().expanded) << kind;
        QAccessibleInterface* greyCell = table->tableInterface()->cellAt(greyRow, 0);
        ASSERT_NE(greyCell, nullptr);
        EXPECT_TRUE(greyCell->state().checkStateMixed) << kind;
        EXPECT_FALSE(greyCell->state().checked) << kind;
    }
    QAccessibleInterface* clearCell = table->tableInterface()->cellAt(clearRow, 0);
    ASSERT_NE(clearCell, nullptr) << kind;
    EXPECT_FALSE(clearCell->state().checked) << kind;
    EXPECT_FALSE(clearCell->state().checkStateMixed) << kind;
    ASSERT_NE(clearCell->actionInterface(), nullptr) << kind;
    EXPECT_TRUE(clearCell->actionInterface()->actionNames().contains(QStringLiteral("toggle")))
        << kind;

    auto state = [](const QModelIndex& index) {
        return index.data(Qt::CheckStateRole).value<Qt::CheckState>();
    };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(last).center());
    EXPECT_EQ(state(last), Qt::Checked) << kind;
    view->setCurrentIndex(first);
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_EQ(state(first), Qt::Unchecked) << kind;
    QTest::keyClick(view.get(), Qt::Key_Select);
    EXPECT_EQ(state(first), Qt::Checked) << kind;
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(state(first), Qt::PartiallyChecked) << kind;
    if (isTree) {
        view->setCurrentIndex(child);
        QTest::keyClick(view.get(), Qt::Key_Space);
        EXPECT_EQ(state(child), Qt::Checked) << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(ListsAndTrees, DelegateInOtherViews, ::testing::ValuesIn(kOtherViews),
                         testrows::NameByWhat{});

}  // namespace
