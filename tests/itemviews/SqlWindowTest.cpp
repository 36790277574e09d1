// The SQL example's window on a real database, SQLite and PostgreSQL alike:
// a Save that fails keeps every change pending as it was, each write checks
// the rows it changed, a table whose rows cannot be told apart is read-only,
// an open editor's text is saved, names are quoted as the database requires
// and check boxes keep the column's own type.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "checkgrid/itemviews/CheckHeaderView.h"
#include "examples/sql-table/SqlTableModel.h"
#include "examples/sql-table/SqliteTableWindow.h"
#include "tests/itemviews/MessageCatcher.h"
#include "tests/itemviews/ScratchDatabase.h"

using namespace checkgrid;

namespace {

class SqlWindowTest : public testing::Test {
protected:
    explicit SqlWindowTest(Backend backend) : db_(backend) {}
    ~SqlWindowTest() override { window_.reset(); }

    void SetUp() override { ASSERT_TRUE(db_.failure().empty()) << db_.failure(); }

    bool sqlite() const { return db_.backend() == Backend::Sqlite; }

    // Opens the window on `table`; false, with the reason reported, when it
    // refuses to.
    bool open(const QString& table, const QList<CheckOption>& checks) {
        CommandLine line;
        line.file = db_.connection();
        line.table = table;
        line.checks = checks;
        try {
            window_ = std::make_unique<SqliteTableWindow>(line);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the window did not open: " << error.what();
            return false;
        }
        window_->show();
        view_ = window_->findChild<QTableView*>(QStringLiteral("table"));
        return view_ != nullptr;
    }

    bool setState(int row, int column, Qt::CheckState state) {
        QAbstractItemModel* model = view_->model();
        return model->setData(model->index(row, column), state, Qt::CheckStateRole);
    }
    Qt::CheckState shown(int row, int column) const {
        const QVariant state = view_->model()->index(row, column).data(Qt::CheckStateRole);
        return state.isValid() ? state.value<Qt::CheckState>() : Qt::CheckState(-1);
    }
    // Saves, answering the message box if one comes.
    bool save(QString* message) {
        MessageCatcher catcher;
        const bool saved = window_->save();
        *message = catcher.text;
        return saved;
    }

    ScratchDatabase db_;
    std::unique_ptr<SqliteTableWindow> window_;
    QTableView* view_ = nullptr;
};

class SqlWindow : public SqlWindowTest, public testing::WithParamInterface<Backend> {
protected:
    SqlWindow() : SqlWindowTest(GetParam()) {}

    void makeTasks(int rows) { db_.makeTasks(rows); }
    QList<QVariant> doneIds() {
        return db_.values(QStringLiteral("SELECT id FROM tasks WHERE done = 'Y' ORDER BY id"));
    }
    static constexpr int kDone = 2;
};

INSTANTIATE_TEST_SUITE_P(Databases, SqlWindow, testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

// Rows far past the first block a model fetches, and another program that
// holds the table: SQLite's COMMIT is refused while another connection reads,
// PostgreSQL's UPDATE while another session holds the row.
TEST_P(SqlWindow, ARefusedSaveOnABigTableKeepsEveryChangePending) {
    makeTasks(300);
    ASSERT_TRUE(open(QStringLiteral("tasks"), {{QStringLiteral("done"), "Y", "N"}}));
    // As scrolling to the end does, in a model that reads the rows in blocks.
    while (view_->model()->canFetchMore({})) {
        view_->model()->fetchMore({});
    }
    ASSERT_TRUE(setState(4, kDone, Qt::Checked));
    ASSERT_TRUE(setState(289, kDone, Qt::Checked));
    db_.exec({QStringLiteral("BEGIN"),
              sqlite() ? QStringLiteral("SELECT count(*) FROM tasks")
                       : QStringLiteral("SELECT * FROM tasks WHERE id = 290 FOR UPDATE")});

    QString message;
    EXPECT_FALSE(save(&message));
    EXPECT_TRUE(message.contains(QStringLiteral("The database is locked by another program")))
        << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("Nothing was saved"))) << qPrintable(message);
    EXPECT_EQ(shown(4, kDone), Qt::Checked);
    EXPECT_EQ(shown(289, kDone), Qt::Checked);
    db_.exec({QStringLiteral("ROLLBACK")});
    EXPECT_EQ(doneIds(), QList<QVariant>());

    EXPECT_TRUE(save(&message)) << qPrintable(message);
    EXPECT_EQ(doneIds(), (QList<QVariant>{5, 290}));
}

// Another program deleted a row the user changed: its UPDATE changes no row,
// which is a failure, and the other row's change is not kept either.
TEST_P(SqlWindow, AnUpdateThatChangesNoRowSavesNothing) {
    makeTasks(3);
    ASSERT_TRUE(open(QStringLiteral("tasks"), {{QStringLiteral("done"), "Y", "N"}}));
    ASSERT_TRUE(setState(0, kDone, Qt::Checked));
    ASSERT_TRUE(setState(1, kDone, Qt::Checked));
    db_.exec({QStringLiteral("DELETE FROM tasks WHERE id = 2")});

    QString message;
    EXPECT_FALSE(save(&message));
    EXPECT_TRUE(message.contains(QStringLiteral("Row 2 is no longer in the table")))
        << qPrintable(message);
    EXPECT_EQ(doneIds(), QList<QVariant>());
    EXPECT_EQ(shown(0, kDone), Qt::Checked);
    EXPECT_EQ(shown(1, kDone), Qt::Checked);
}

// Two equal rows and no primary key: no UPDATE can name one of them.
TEST_P(SqlWindow, ATableWithoutAPrimaryKeyOpensReadOnlySayingWhy) {
    db_.exec({QStringLiteral("CREATE TABLE plain (title TEXT, done TEXT)"),
              QStringLiteral("INSERT INTO plain VALUES ('same', 'N')"),
              QStringLiteral("INSERT INTO plain VALUES ('same', 'N')")});
    ASSERT_TRUE(open(QStringLiteral("plain"), {{QStringLiteral("done"), "Y", "N"}}));
    const QString status = window_->statusBar()->currentMessage();
    EXPECT_TRUE(status.contains(QStringLiteral("read-only: table 'plain' has no primary key")))
        << qPrintable(status);
    EXPECT_FALSE(setState(0, 1, Qt::Checked));
    QString message;
    EXPECT_TRUE(save(&message));
    EXPECT_EQ(db_.values(QStringLiteral("SELECT done FROM plain")),
              (QList<QVariant>{QStringLiteral("N"), QStringLiteral("N")}));
}

// The typed text of an open editor is saved, by Ctrl+S when nothing else is
// pending and by Save beside a toggle.
TEST_P(SqlWindow, SaveCommitsTheOpenEditorFirst) {
    makeTasks(2);
    ASSERT_TRUE(open(QStringLiteral("tasks"), {{QStringLiteral("done"), "Y", "N"}}));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    const auto type = [this](int row, const QString& text) {
        const QModelIndex title = view_->model()->index(row, 1);
        view_->setCurrentIndex(title);
        view_->edit(title);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor == nullptr) {
            ADD_FAILURE() << "no editor opened";
            return static_cast<QLineEdit*>(nullptr);
        }
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    };

    QLineEdit* editor = type(0, QStringLiteral("typed"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(db_.values(QStringLiteral("SELECT title FROM tasks ORDER BY id")),
              (QList<QVariant>{QStringLiteral("typed"), QStringLiteral("task 2")}));

    ASSERT_TRUE(setState(1, kDone, Qt::Checked));
    ASSERT_NE(type(1, QStringLiteral("also typed")), nullptr);
    QString message;
    EXPECT_TRUE(save(&message)) << qPrintable(message);
    EXPECT_EQ(db_.values(QStringLiteral("SELECT title FROM tasks ORDER BY id")),
              (QList<QVariant>{QStringLiteral("typed"), QStringLiteral("also typed")}));
    EXPECT_EQ(doneIds(), QList<QVariant>{2});
}

// A dot in a table's name is part of the name, not a schema's end; a double
// quote in a column's name is part of the name.
TEST_P(SqlWindow, NamesAreQuotedAsTheDatabaseRequires) {
    db_.exec({QStringLiteral("CREATE TABLE \"task.list\" (id INTEGER PRIMARY KEY, "
                             "\"say \"\"when\"\"\" TEXT)"),
              QStringLiteral("INSERT INTO \"task.list\" VALUES (1, 'N')"),
              QStringLiteral("INSERT INTO \"task.list\" VALUES (2, 'Y')")});
    const QString column = QStringLiteral("say \"when\"");
    ASSERT_TRUE(open(QStringLiteral("task.list"), {{column, "Y", "N"}}));
    EXPECT_EQ(view_->model()->headerData(1, Qt::Horizontal).toString(), column);
    EXPECT_EQ(shown(0, 1), Qt::Unchecked);
    EXPECT_EQ(shown(1, 1), Qt::Checked);
    ASSERT_TRUE(setState(0, 1, Qt::Checked));
    QString message;
    EXPECT_TRUE(save(&message)) << qPrintable(message);
    EXPECT_EQ(
        db_.values(QStringLiteral("SELECT \"say \"\"when\"\"\" FROM \"task.list\" ORDER BY id")),
        (QList<QVariant>{QStringLiteral("Y"), QStringLiteral("Y")}));
}

// Each kind of column a check box stands on, toggled and saved: the box
// shows the saved state (never grey), and the database keeps its own type.
TEST_P(SqlWindow, CheckColumnsKeepTheDatabasesOwnTypes) {
    if (sqlite()) {
        db_.exec({QStringLiteral("CREATE TABLE flags (id INTEGER PRIMARY KEY, billed BOOLEAN, "
                                 "urgent INTEGER, mark BLOB, letter TEXT)"),
                  QStringLiteral("INSERT INTO flags VALUES (1, 1, 0, X'4E', 'Y')")});
    } else {
        db_.exec({QStringLiteral("CREATE TABLE flags (id integer PRIMARY KEY, billed boolean, "
                                 "urgent integer, mark bytea, letter char(1))"),
                  QStringLiteral("INSERT INTO flags VALUES (1, true, 0, 'N', 'Y')")});
    }
    ASSERT_TRUE(open(QStringLiteral("flags"), {{QStringLiteral("billed"), "1", "0"},
                                               {QStringLiteral("urgent"), "1", "0"},
                                               {QStringLiteral("mark"), "Y", "N"},
                                               {QStringLiteral("letter"), "Y", "N"}}));
    const QList<Qt::CheckState> before{Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Checked};
    for (int column = 1; column <= 4; ++column) {
        EXPECT_EQ(shown(0, column), before[column - 1]) << "column " << column;
        ASSERT_TRUE(
            setState(0, column, before[column - 1] == Qt::Checked ? Qt::Unchecked : Qt::Checked));
    }
    QString message;
    EXPECT_TRUE(save(&message)) << qPrintable(message);
    for (int column = 1; column <= 4; ++column) {
        EXPECT_EQ(shown(0, column), before[column - 1] == Qt::Checked ? Qt::Unchecked : Qt::Checked)
            << "column " << column;
    }
    const QString stored =
        sqlite() ? QStringLiteral(
                       "SELECT typeof(billed) || ' ' || billed || ', ' || "
                       "typeof(urgent) || ' ' || urgent || ', ' || typeof(mark) || ' ' "
                       "|| CAST(mark AS TEXT) || ', ' || typeof(letter) || ' ' || letter "
                       "FROM flags")
                 : QStringLiteral(
                       "SELECT billed::text || ', ' || urgent || ', ' || "
                       "encode(mark, 'escape') || ', ' || letter FROM flags");
    EXPECT_EQ(db_.values(stored).value(0).toString(),
              sqlite() ? QStringLiteral("integer 0, integer 1, blob Y, text N")
                       : QStringLiteral("false, 1, Y, N"));
}

// Someone else changed rows 2 to 4 after the window read them, and the title
// of row 1: each value the user changed too is shown with both sides, and
// settled as the user chooses; the rest is saved in the same transaction
// without overwriting the other title.
TEST_P(SqlWindow, AConflictShowsBothValuesAndIsSettledAsTheUserChooses) {
    makeTasks(4);
    ASSERT_TRUE(open(QStringLiteral("tasks"), {{QStringLiteral("done"), "Y", "N"}}));
    for (int row = 0; row < 4; ++row) {
        ASSERT_TRUE(setState(row, kDone, Qt::Checked));
    }
    db_.exec({QStringLiteral("UPDATE tasks SET done = 'X' WHERE id > 1"),
              QStringLiteral("UPDATE tasks SET title = 'theirs' WHERE id = 1")});
    {
        MessageAnswers answers({"Keep mine", "Take theirs", "Leave pending"});
        EXPECT_FALSE(window_->save());
        ASSERT_EQ(answers.texts.size(), 3);
        EXPECT_TRUE(answers.texts[0].contains(
            QStringLiteral("row 2 (id = 2), column 'done', after you read it.\n\nYours: Y\n"
                           "Theirs: X")))
            << qPrintable(answers.texts[0]);
    }
    EXPECT_EQ(db_.values(QStringLiteral("SELECT title || ' ' || done FROM tasks ORDER BY id")),
              (QList<QVariant>{QStringLiteral("theirs Y"), QStringLiteral("task 2 Y"),
                               QStringLiteral("task 3 X"), QStringLiteral("task 4 X")}));
    EXPECT_EQ(shown(2, kDone), Qt::PartiallyChecked);  // theirs, in neither list
    EXPECT_EQ(shown(3, kDone), Qt::Checked);           // still pending

    // The change left pending meets the same conflict at the next Save.
    MessageAnswers answers({"Keep mine"});
    EXPECT_TRUE(window_->save());
    EXPECT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(doneIds(), (QList<QVariant>{1, 2, 4}));
}

// Another program commits a new title, a new row and a value under the
// user's pending change: the first two appear within two seconds, the pending
// change stays on screen, and Save still finds the conflict.
TEST_P(SqlWindow, OthersCommittedChangesAppearWhilePendingChangesStay) {
    makeTasks(3);
    ASSERT_TRUE(open(QStringLiteral("tasks"), {{QStringLiteral("done"), "Y", "N"}}));
    EXPECT_EQ(window_->property("liveChanges").toString(), QStringLiteral("polled"));
    ASSERT_TRUE(setState(0, kDone, Qt::Checked));
    db_.exec({QStringLiteral("UPDATE tasks SET title = 'renamed' WHERE id = 2"),
              QStringLiteral("UPDATE tasks SET done = 'X' WHERE id = 1")});
    const auto title = [this](int row) { return view_->model()->index(row, 1).data().toString(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return title(1) == QStringLiteral("renamed"); }, 2000));
    db_.exec({QStringLiteral("INSERT INTO tasks VALUES (0, 'first', 'N')")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return view_->model()->rowCount() == 4; }, 2000));
    EXPECT_EQ(title(0), QStringLiteral("first"));
    EXPECT_EQ(shown(1, kDone), Qt::Checked);  // the pending change, on its row

    MessageAnswers answers({"Leave pending"});
    EXPECT_FALSE(window_->save());
    EXPECT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(shown(1, kDone), Qt::Checked);
}

// Ctrl+End and the scroll bar reach the last row of a table far longer than
// a block of rows, and the rows passed on the way are not all kept.
TEST_P(SqlWindow, TheLastRowOfALongTableIsReachedWithBoundedMemory) {
    constexpr int kRows = 50000;
    makeTasks(kRows);
    ASSERT_TRUE(open(QStringLiteral("tasks"), {{QStringLiteral("done"), "Y", "N"}}));
    // Beneath the view: the sorting and filtering model, the check columns,
    // then the table's own model.
    const QAbstractItemModel* beneath = view_->model();
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(beneath)) {
        beneath = proxy->sourceModel();
    }
    const auto* model = qobject_cast<const SqlTableModel*>(beneath);
    ASSERT_NE(model, nullptr);
    view_->setCurrentIndex(view_->model()->index(0, 1));
    QTest::keyClick(view_, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view_->currentIndex().row(), kRows - 1);
    EXPECT_EQ(view_->model()->index(view_->currentIndex().row(), 1).data().toString(),
              QStringLiteral("task %1").arg(kRows));

    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum() / 2);
    const QModelIndex middle = view_->indexAt(QPoint(1, 1));
    EXPECT_EQ(view_->model()->index(middle.row(), 0).data().toInt(), middle.row() + 1);
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QModelIndex bottom = view_->indexAt(QPoint(1, view_->viewport()->height() - 2));
    EXPECT_EQ(bottom.row(), kRows - 1);

    // Every row read once, in order, as a long scroll does.
    for (int row = 0; row < kRows; row += 97) {
        ASSERT_EQ(view_->model()->index(row, 0).data().toInt(), row + 1);
    }
    EXPECT_LE(model->cachedPages(), RowPages::kCachedPages);
    ASSERT_TRUE(setState(kRows - 1, kDone, Qt::Checked));
    QString message;
    EXPECT_TRUE(save(&message)) << qPrintable(message);
    EXPECT_EQ(doneIds(), QList<QVariant>{kRows});
}

// A long table is first counted by the span of its keys, so that it shows at
// once; where its keys leave gaps, the exact count follows as soon as the
// program is idle, and a change made before it stays on its row.
TEST_P(SqlWindow, ALongTableWithGapsInItsKeysGetsItsExactCountOnceIdle) {
    makeTasks(120000);
    db_.exec({QStringLiteral("DELETE FROM tasks WHERE id % 10 = 0")});
    constexpr int kRows = 108000;  // keys 1 to 119,999
    ASSERT_TRUE(open(QStringLiteral("tasks"), {{QStringLiteral("done"), "Y", "N"}}));
    EXPECT_EQ(view_->model()->index(0, 1).data().toString(), QStringLiteral("task 1"));
    // Long, though only its first rows are shown yet: no header boxes,
    // which would read every row of their columns.
    EXPECT_EQ(qobject_cast<checkgrid::CheckHeaderView*>(view_->horizontalHeader()), nullptr);
    // Row 20 holds key 23: keys 10 and 20 are gone.
    ASSERT_TRUE(setState(20, kDone, Qt::Checked));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view_->model()->rowCount() == kRows; }, 2000));
    EXPECT_EQ(shown(20, kDone), Qt::Checked);

    view_->setCurrentIndex(view_->model()->index(0, 1));
    QTest::keyClick(view_, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view_->currentIndex().row(), kRows - 1);
    EXPECT_EQ(view_->model()->index(view_->currentIndex().row(), 1).data().toString(),
              QStringLiteral("task 119999"));
    QString message;
    EXPECT_TRUE(save(&message)) << qPrintable(message);
    EXPECT_EQ(doneIds(), QList<QVariant>{23});
}

// A row the user changed is deleted by someone else: its change cannot stay,
// and the user is told so, not left to find it missing.
TEST_P(SqlWindow, AChangeToARowSomeoneElseDeletedIsNotDroppedSilently) {
    makeTasks(3);
    ASSERT_TRUE(open(QStringLiteral("tasks"), {{QStringLiteral("done"), "Y", "N"}}));
    ASSERT_TRUE(setState(1, kDone, Qt::Checked));
    ASSERT_TRUE(setState(2, kDone, Qt::Checked));
    MessageCatcher catcher;
    db_.exec({QStringLiteral("DELETE FROM tasks WHERE id = 2")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !catcher.text.isEmpty(); }, 3000));
    EXPECT_TRUE(catcher.text.contains(
        QStringLiteral("Someone else deleted rows you had changed: 1 of your changes")))
        << qPrintable(catcher.text);
    EXPECT_EQ(view_->model()->rowCount(), 2);
    EXPECT_EQ(shown(1, kDone), Qt::Checked);  // the change to the row that is left
}

class PostgresWindow : public SqlWindowTest {
protected:
    PostgresWindow() : SqlWindowTest(Backend::Postgres) {}
};

// Asked to, the window installs a trigger whose notifications bring each
// change at once; a second window finds it there and listens too.
TEST_F(PostgresWindow, TheNotifyTriggerIsInstalledOnlyWhenAsked) {
    db_.exec({QStringLiteral("CREATE TABLE tasks (id integer PRIMARY KEY, title text)"),
              QStringLiteral("INSERT INTO tasks VALUES (1, 'one')")});
    const QString triggers =
        QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgrelid = 'tasks'::regclass");
    ASSERT_TRUE(open(QStringLiteral("tasks"), {}));
    EXPECT_EQ(db_.values(triggers), QList<QVariant>{0});
    window_.reset();

    CommandLine line;
    line.file = db_.connection();
    line.table = QStringLiteral("tasks");
    line.installNotifyTrigger = true;
    window_ = std::make_unique<SqliteTableWindow>(line);
    EXPECT_EQ(window_->property("liveChanges").toString(), QStringLiteral("notified"));
    EXPECT_EQ(db_.values(triggers), QList<QVariant>{1});
    view_ = window_->findChild<QTableView*>(QStringLiteral("table"));
    db_.exec({QStringLiteral("UPDATE tasks SET title = 'renamed'")});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view_->model()->index(0, 1).data() == QStringLiteral("renamed"); }, 2000));

    window_.reset();
    ASSERT_TRUE(open(QStringLiteral("tasks"), {}));
    EXPECT_EQ(window_->property("liveChanges").toString(), QStringLiteral("notified"));
}

// Without the trigger, other people's commits are noticed by the server's
// snapshot moving: a transaction that had begun writing before the window
// opened moves it only as it commits, and its change appears then.
TEST_F(PostgresWindow, AChangeBegunBeforeTheWindowOpenedAppearsWhenCommitted) {
    db_.makeTasks(3);
    db_.exec({QStringLiteral("BEGIN"),
              QStringLiteral("UPDATE tasks SET title = 'renamed' WHERE id = 2")});
    ASSERT_TRUE(open(QStringLiteral("tasks"), {}));
    EXPECT_EQ(window_->property("liveChanges").toString(), QStringLiteral("polled"));
    const auto title = [this] { return view_->model()->index(1, 1).data().toString(); };
    QTest::qWait(1200);  // a look or two while it is not committed
    EXPECT_EQ(title(), QStringLiteral("task 2"));
    db_.exec({QStringLiteral("COMMIT")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return title() == QStringLiteral("renamed"); }, 2000));
    // Known from then on by the table's stamp: a delete alone shows too.
    db_.exec({QStringLiteral("DELETE FROM tasks WHERE id = 3")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return view_->model()->rowCount() == 2; }, 2000));
}

class SqliteWindowFile : public SqlWindowTest {
protected:
    SqliteWindowFile() : SqlWindowTest(Backend::Sqlite) {}
};

// SQLite reports a write to a file deleted under it as read-only.
TEST_F(SqliteWindowFile, ADeletedFileIsNotCalledReadOnly) {
    db_.exec({QStringLiteral("CREATE TABLE tasks (id INTEGER PRIMARY KEY, done TEXT)"),
              QStringLiteral("INSERT INTO tasks VALUES (1, 'N')")});
    ASSERT_TRUE(open(QStringLiteral("tasks"), {{QStringLiteral("done"), "Y", "N"}}));
    ASSERT_TRUE(setState(0, 1, Qt::Checked));
    ASSERT_TRUE(QFile::remove(db_.path()));
    QString message;
    EXPECT_FALSE(save(&message));
    EXPECT_TRUE(message.contains(QStringLiteral("no longer exists: it was deleted or moved")))
        << qPrintable(message);
    EXPECT_FALSE(message.contains(QStringLiteral("read-only"))) << qPrintable(message);
    EXPECT_EQ(shown(0, 1), Qt::Checked);
}

}  // namespace
