// The check-column proxy on a real SQLite file: the grid's state table for
// every kind of stored value, what a write puts into the file, and refusals.

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include "itemviews/CheckColumnsProxyModel.h"

#include "tests/itemviews/SqliteFile.h"

namespace {

struct StateCase {
    const char* stored;  // an SQL literal
    const char* checkedList;
    const char* uncheckedList;
    Qt::CheckState state;
};

// The value is stored without a declared type, so SQLite keeps each literal's
// own kind (integer or text) and the driver hands it over as such.
const StateCase kStateCases[] = {
    {"1", "1", "0", Qt::Checked},
    {"0", "1", "0", Qt::Unchecked},
    {"2", "1", "0", Qt::PartiallyChecked},
    {"-1", "1", "0", Qt::PartiallyChecked},
    {"NULL", "1", "0", Qt::PartiallyChecked},
    {"'aa'", "aa", "bb", Qt::Checked},
    {"'Aa'", "aa", "bb", Qt::Checked},
    {"'BB'", "aa", "bb", Qt::Unchecked},
    {"'ab'", "aa", "bb", Qt::PartiallyChecked},
    {"' a'", "aa", "bb", Qt::PartiallyChecked},
    {"''", "aa", "bb", Qt::PartiallyChecked},
    {"NULL", "aa", "bb", Qt::PartiallyChecked},
    // Alternatives, trimmed of blanks; the stored text itself is not trimmed.
    {"'yes'", "Y; yes ;1", "N;no", Qt::Checked},
    {"'n'", "Y;yes", " N ;no", Qt::Unchecked},
    {"' Y'", "Y", "N", Qt::PartiallyChecked},
    // Case by the rules of letters beyond ASCII too.
    {"'ÉTÉ'", "été", "hiver", Qt::Checked},
    // A text that matches both lists is ticked; only an empty alternative
    // matches an empty text; a missing list matches nothing.
    {"'x'", "x", "x", Qt::Checked},
    {"''", ";Y", "N", Qt::Checked},
    {"'N'", "Y", "", Qt::PartiallyChecked},
};

class ProxyStates : public testing::Test {
protected:
    ProxyStates() : file_(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v)"), rows()) {
        model_ = file_.model(QStringLiteral("t"));
        proxy_.setSourceModel(model_.get());
    }
    ~ProxyStates() override {
        proxy_.setSourceModel(nullptr);
        model_.reset();
    }

    static QStringList rows() {
        QStringList rows;
        int id = 0;
        for (const StateCase& c : kStateCases) {
            rows.append(QStringLiteral("INSERT INTO t VALUES (%1, %2)").arg(++id).arg(c.stored));
        }
        return rows;
    }

    SqliteFile file_;
    std::unique_ptr<QSqlTableModel> model_;
    checkgrid::CheckColumnsProxyModel proxy_;
};

TEST_F(ProxyStates, FollowTheGridsStateTable) {
    int row = 0;
    for (const StateCase& c : kStateCases) {
        proxy_.setCheckColumn(1, QString::fromUtf8(c.checkedList),
                              QString::fromUtf8(c.uncheckedList));
        const QModelIndex cell = proxy_.index(row++, 1);
        EXPECT_EQ(cell.data(Qt::CheckStateRole).value<Qt::CheckState>(), c.state)
            << c.stored << " against " << c.checkedList << " / " << c.uncheckedList;
        EXPECT_FALSE(cell.data(Qt::DisplayRole).isValid()) << c.stored;
    }
}

TEST_F(ProxyStates, OnlyCheckColumnsChange) {
    proxy_.setCheckColumn(1, QStringLiteral("1"), QStringLiteral("0"));
    const QModelIndex key = proxy_.index(0, 0);
    EXPECT_FALSE(key.data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(key.data(Qt::DisplayRole), model_->index(0, 0).data(Qt::DisplayRole));
    EXPECT_TRUE(key.flags().testFlag(Qt::ItemIsEditable));

    const QModelIndex box = proxy_.index(0, 1);
    EXPECT_TRUE(box.flags().testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(box.flags().testFlag(Qt::ItemIsEditable));

    proxy_.removeCheckColumn(1);
    EXPECT_FALSE(proxy_.index(0, 1).data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(proxy_.index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("1"));
}

TEST(ProxyBooleans, BooleanColumnsNeedNoLists) {
    QStandardItemModel source(4, 1);
    source.setData(source.index(0, 0), true);
    source.setData(source.index(1, 0), false);
    source.setData(source.index(2, 0), QStringLiteral("True"));  // not a Boolean: grey
    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setCheckColumn(0);
    const Qt::CheckState expected[] = {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked,
                                       Qt::PartiallyChecked};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(proxy.index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(),
                  expected[row])
            << row;
    }
    // Writes are Booleans; grey writes null.
    ASSERT_TRUE(proxy.setData(proxy.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(source.index(2, 0).data(Qt::EditRole), QVariant(true));
    ASSERT_TRUE(proxy.setData(proxy.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(source.index(0, 0).data(Qt::EditRole), QVariant(false));
    ASSERT_TRUE(proxy.setData(proxy.index(1, 0), Qt::PartiallyChecked, Qt::CheckStateRole));
    EXPECT_FALSE(source.index(1, 0).data(Qt::EditRole).isValid());
}

// Writes through the proxy reach the file: the first alternative for ticked
// and clear, null for grey.
TEST(ProxyWrites, FirstAlternativesAndNullReachTheFile) {
    SqliteFile file(QStringLiteral("CREATE TABLE tasks (id INTEGER PRIMARY KEY, done TEXT, "
                                   "urgent INTEGER)"),
                    {QStringLiteral("INSERT INTO tasks VALUES (1, 'y', 0)"),
                     QStringLiteral("INSERT INTO tasks VALUES (2, '?', 7)"),
                     QStringLiteral("INSERT INTO tasks VALUES (3, 'n', NULL)")});
    {
        auto model = file.model(QStringLiteral("tasks"));
        checkgrid::CheckColumnsProxyModel proxy;
        proxy.setSourceModel(model.get());
        proxy.setCheckColumn(1, QStringLiteral(" Y ;y;yes"), QStringLiteral("N;n"));
        proxy.setCheckColumn(2, QStringLiteral("1;-1"), QStringLiteral("0"));
        auto write = [&proxy](int row, int column, Qt::CheckState state) {
            ASSERT_TRUE(proxy.setData(proxy.index(row, column), state, Qt::CheckStateRole));
            EXPECT_EQ(proxy.index(row, column).data(Qt::CheckStateRole).value<Qt::CheckState>(),
                      state);
        };
        write(0, 1, Qt::Unchecked);
        write(1, 1, Qt::Checked);
        write(2, 1, Qt::PartiallyChecked);
        write(0, 2, Qt::Checked);
        write(1, 2, Qt::Unchecked);
        write(2, 2, Qt::Checked);
        // Not a check state: refused.
        EXPECT_FALSE(proxy.setData(proxy.index(0, 1), 7, Qt::CheckStateRole));
        ASSERT_TRUE(model->submitAll()) << qPrintable(model->lastError().text());
    }
    EXPECT_EQ(file.readBack(QStringLiteral("tasks"), QStringLiteral("done")),
              (QList<QVariant>{QStringLiteral("N"), QStringLiteral("Y"), QVariant()}));
    const QList<QVariant> urgent = file.readBack(QStringLiteral("tasks"), QStringLiteral("urgent"));
    ASSERT_EQ(urgent.size(), 3);
    EXPECT_EQ(urgent[0].toLongLong(), 1);
    EXPECT_EQ(urgent[1].toLongLong(), 0);
    EXPECT_EQ(urgent[2].toLongLong(), 1);
}

// A value the database refuses fails the write and changes nothing, in the
// model or in the file.
TEST(ProxyWrites, ARefusedValueChangesNothing) {
    SqliteFile file(QStringLiteral("CREATE TABLE tasks (id INTEGER PRIMARY KEY, "
                                   "done TEXT NOT NULL CHECK (done IN ('Y', 'N')))"),
                    {QStringLiteral("INSERT INTO tasks VALUES (1, 'Y')")});
    {
        auto model = file.model(QStringLiteral("tasks"), QSqlTableModel::OnFieldChange);
        checkgrid::CheckColumnsProxyModel proxy;
        proxy.setSourceModel(model.get());
        proxy.setCheckColumn(1, QStringLiteral("Y"), QStringLiteral("maybe;N"));
        const QModelIndex cell = proxy.index(0, 1);
        EXPECT_FALSE(proxy.setData(cell, Qt::Unchecked, Qt::CheckStateRole));
        EXPECT_EQ(cell.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        EXPECT_FALSE(proxy.setData(cell, Qt::PartiallyChecked, Qt::CheckStateRole));
        EXPECT_EQ(cell.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    }
    EXPECT_EQ(file.readBack(QStringLiteral("tasks"), QStringLiteral("done")),
              QList<QVariant>{QStringLiteral("Y")});
}

}  // namespace
