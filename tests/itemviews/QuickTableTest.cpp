// The Qt Quick example's table, without its window: a Save the database
// refuses keeps every change pending, however far down the table it is, and
// the status says why in the widget window's words.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <memory>
#include <stdexcept>

#include "examples/quick-table/SqlTable.h"
#include "tests/itemviews/ScratchDatabase.h"

namespace {

class QuickTable : public testing::TestWithParam<Backend> {
protected:
    QuickTable() : db_(GetParam()) {}

    void SetUp() override { ASSERT_TRUE(db_.failure().empty()) << db_.failure(); }

    bool sqlite() const { return db_.backend() == Backend::Sqlite; }

    // What the table holds now, read by the test's own connection.
    QList<QVariant> doneIds() {
        return db_.values(QStringLiteral("SELECT id FROM tasks WHERE done = 'Y' ORDER BY id"));
    }

    ScratchDatabase db_;
};

INSTANTIATE_TEST_SUITE_P(Databases, QuickTable, testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

// Rows far past the first block a model fetches, and another program that
// holds the table: SQLite's COMMIT is refused while another connection reads,
// PostgreSQL's UPDATE while another session holds the row.
TEST_P(QuickTable, ARefusedSaveOnABigTableKeepsEveryChangePending) {
    constexpr int kDone = 2;
    db_.makeTasks(300);
    CommandLine line;
    line.file = db_.connection();
    line.table = QStringLiteral("tasks");
    line.checks = {{QStringLiteral("done"), "Y", "N"}};
    std::unique_ptr<SqlTable> table;
    try {
        table = std::make_unique<SqlTable>(line);
    } catch (const std::exception& error) {
        FAIL() << "the table did not open: " << error.what();
    }
    QAbstractItemModel* model = table->model();
    // As scrolling to the end does, in a model that reads the rows in blocks.
    while (model->canFetchMore({})) {
        model->fetchMore({});
    }
    const auto done = [model](int row) { return model->index(row, kDone).data(Qt::EditRole); };
    ASSERT_TRUE(model->setData(model->index(4, kDone), QStringLiteral("Y")));
    ASSERT_TRUE(model->setData(model->index(289, kDone), QStringLiteral("Y")));
    db_.exec({QStringLiteral("BEGIN"),
              sqlite() ? QStringLiteral("SELECT count(*) FROM tasks")
                       : QStringLiteral("SELECT * FROM tasks WHERE id = 290 FOR UPDATE")});

    EXPECT_FALSE(table->save());
    EXPECT_TRUE(table->status().startsWith(
        QStringLiteral("Not saved: The database is locked by another program")))
        << qPrintable(table->status());
    EXPECT_TRUE(table->status().contains(QStringLiteral("Nothing was saved")))
        << qPrintable(table->status());
    EXPECT_TRUE(table->dirty());
    EXPECT_EQ(done(4), QStringLiteral("Y"));
    EXPECT_EQ(done(289), QStringLiteral("Y"));
    db_.exec({QStringLiteral("ROLLBACK")});
    EXPECT_EQ(doneIds(), QList<QVariant>());

    EXPECT_TRUE(table->save()) << qPrintable(table->status());
    EXPECT_EQ(table->status(), QStringLiteral("Saved."));
    EXPECT_FALSE(table->dirty());
    EXPECT_EQ(doneIds(), (QList<QVariant>{5, 290}));
}

}  // namespace
