// The SQLite example's window: Save writes every change or none, and a
// database that refuses (a rejected value, a lock held by another program)
// ends in a message that says so, with the changes still pending and the
// file as it was.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>
#include <functional>
#include "checkgrid/itemviews/CheckHeaderView.h"

#include "examples/sql-table/ColumnOperations.h"
#include "examples/sql-table/SqliteTableWindow.h"
#include "tests/itemviews/MessageCatcher.h"
#include "tests/itemviews/SqliteFile.h"

using namespace checkgrid;

namespace {

class SqliteWindow : public testing::Test {
protected:
    SqliteWindow()
        : file_(QStringLiteral("CREATE TABLE tasks (id INTEGER PRIMARY KEY, title TEXT, "
                               "done TEXT NOT NULL CHECK (done IN ('Y', 'N')))"),
                {QStringLiteral("INSERT INTO tasks VALUES (1, 'one', 'Y')"),
                 QStringLiteral("INSERT INTO tasks VALUES (2, 'two', 'N')"),
                 QStringLiteral("INSERT INTO tasks VALUES (3, 'three', 'N')")}) {
        file_.close();
        CommandLine line;
        line.file = file_.path();
        line.table = QStringLiteral("tasks");
        // "maybe" is the first alternative for clear: the table refuses it.
        line.checks = {{QStringLiteral("done"), QStringLiteral("Y"), QStringLiteral("maybe;N")}};
        window_ = std::make_unique<SqliteTableWindow>(line);
        window_->show();
        view_ = window_->findChild<QTableView*>(QStringLiteral("table"));
    }
    ~SqliteWindow() override { window_.reset(); }

    void setState(int row, Qt::CheckState state) {
        QAbstractItemModel* model = view_->model();
        ASSERT_TRUE(model->setData(model->index(row, 2), state, Qt::CheckStateRole));
    }
    Qt::CheckState shown(int row) const {
        return view_->model()->index(row, 2).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }
    // Saves, answering the message box if one comes.
    bool save(QString* message) {
        MessageCatcher catcher;
        const bool saved = window_->save();
        *message = catcher.text;
        return saved;
    }
    QList<QVariant> stored() {
        // Read through a connection of its own, beside the window's.
        QList<QVariant> values;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "reader");
            db.setDatabaseName(file_.path());
            db.open();
            QSqlQuery query(QStringLiteral("SELECT done FROM tasks ORDER BY id"), db);
            while (query.next()) {
                values.append(query.value(0));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
        return values;
    }

    SqliteFile file_;
    std::unique_ptr<SqliteTableWindow> window_;
    QTableView* view_ = nullptr;
};

TEST_F(SqliteWindow, SaveWritesEveryChange) {
    ASSERT_NE(view_, nullptr);
    EXPECT_EQ(shown(0), Qt::Checked);
    setState(1, Qt::Checked);
    setState(2, Qt::Checked);
    QString message;
    EXPECT_TRUE(save(&message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(stored(),
              (QList<QVariant>{QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("Y")}));
}

// Row 1 is written first and row 2 is refused: nothing may be stored, and
// both changes must stay on screen for the user to mend or revert.
TEST_F(SqliteWindow, ARejectedValueSavesNothingAndKeepsTheChanges) {
    setState(1, Qt::Checked);
    setState(2, Qt::Unchecked);  // writes "maybe"
    EXPECT_EQ(shown(2), Qt::Unchecked);
    QString message;
    EXPECT_FALSE(save(&message));
    EXPECT_TRUE(message.contains(QStringLiteral("rejected a value"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("Nothing was saved"))) << qPrintable(message);
    EXPECT_EQ(stored(),
              (QList<QVariant>{QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_EQ(shown(1), Qt::Checked);
    EXPECT_EQ(shown(2), Qt::Unchecked);
    // Mended, the same changes save.
    setState(2, Qt::Checked);
    EXPECT_TRUE(save(&message));
    EXPECT_EQ(stored(),
              (QList<QVariant>{QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("Y")}));
}

TEST_F(SqliteWindow, ALockedDatabaseSavesNothingUntilItIsFree) {
    setState(0, Qt::PartiallyChecked);  // null: refused too, but the lock comes first
    setState(0, Qt::Unchecked);
    setState(0, Qt::Checked);
    setState(1, Qt::Checked);
    QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "locker");
    locker.setDatabaseName(file_.path());
    ASSERT_TRUE(locker.open());
    QSqlQuery lock(locker);
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QString message;
    EXPECT_FALSE(save(&message));
    EXPECT_TRUE(message.contains(QStringLiteral("locked"))) << qPrintable(message);
    EXPECT_EQ(shown(1), Qt::Checked);
    lock.exec(QStringLiteral("ROLLBACK"));
    lock = QSqlQuery();
    locker.close();
    locker = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    EXPECT_TRUE(save(&message)) << qPrintable(message);
    EXPECT_EQ(stored(),
              (QList<QVariant>{QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("N")}));
}

TEST_F(SqliteWindow, RevertDropsTheChanges) {
    setState(1, Qt::Checked);
    window_->revert();
    EXPECT_EQ(shown(1), Qt::Unchecked);
    QString message;
    EXPECT_TRUE(save(&message));
    EXPECT_EQ(stored()[1], QVariant(QStringLiteral("N")));
}

// The example shows only the rows of one state, sums up the rows shown in
// the header box, sorts by state, and takes a header toggle back in one step.
TEST_F(SqliteWindow, FilterSortAndUndoByState) {
    auto* operations = window_->findChild<ColumnOperations*>();
    ASSERT_NE(operations, nullptr);
    auto* header = qobject_cast<checkgrid::CheckHeaderView*>(view_->horizontalHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->checkState(2), Qt::PartiallyChecked);

    operations->showOnly(2, Qt::Unchecked);
    EXPECT_EQ(view_->model()->rowCount(), 2);
    EXPECT_EQ(header->checkState(2), Qt::Unchecked);
    operations->showOnly(2, Qt::Checked);
    EXPECT_EQ(view_->model()->rowCount(), 1);
    EXPECT_EQ(header->checkState(2), Qt::Checked);

    // The header box ticks the clear rows shown; they leave the filter.
    operations->showOnly(2, Qt::Unchecked);
    ASSERT_TRUE(header->toggleCheckBox(2));
    EXPECT_EQ(view_->model()->rowCount(), 0);
    operations->showOnly(2, -1);
    EXPECT_EQ(header->checkState(2), Qt::Checked);
    EXPECT_EQ(operations->undoStack()->undoText(), QStringLiteral("Tick all rows of done"));
    operations->undoStack()->undo();
    EXPECT_EQ(shown(0), Qt::Checked);
    EXPECT_EQ(shown(1), Qt::Unchecked);
    EXPECT_EQ(shown(2), Qt::Unchecked);

    view_->sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(view_->model()->index(0, 1).data().toString(), QStringLiteral("one"));
    view_->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(view_->model()->index(2, 1).data().toString(), QStringLiteral("one"));
}

}  // namespace
