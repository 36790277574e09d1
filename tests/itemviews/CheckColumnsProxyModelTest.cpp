// The check-column proxy on a real SQLite file: the grid's state table for
// every kind of stored value, what a write puts into the file, and refusals.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <climits>
#include <functional>
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"

#include "tests/itemviews/ColumnTableModel.h"
#include "tests/itemviews/SqliteFile.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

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

// Each row of the file against its own lists, by its place in kStateCases.
class ProxyStateRow : public ProxyStates, public ::testing::WithParamInterface<int> {};

TEST_P(ProxyStateRow, FollowsTheGridsStateTable) {
    const int row = GetParam();
    const StateCase& c = kStateCases[row];
    proxy_.setCheckColumn(1, QString::fromUtf8(c.checkedList), QString::fromUtf8(c.uncheckedList));
    const QModelIndex cell = proxy_.index(row, 1);
    EXPECT_EQ(cell.data(Qt::CheckStateRole).value<Qt::CheckState>(), c.state);
    // The display role numbers the state, for sorting; nothing is spoken.
    EXPECT_EQ(cell.data(Qt::DisplayRole), QVariant(int(c.state)));
    EXPECT_EQ(cell.data(Qt::AccessibleTextRole), QVariant(QString()));
}

// "r5_aa_against_aa_bb".
INSTANTIATE_TEST_SUITE_P(ProxyStates, ProxyStateRow,
                         ::testing::Range(0, int(std::size(kStateCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const StateCase& c = kStateCases[info.param];
                             return "r" + std::to_string(info.param) + "_" +
                                    testrows::caseName(testrows::spelled(c.stored) + " against " +
                                                       c.checkedList + " " + c.uncheckedList);
                         });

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

// A check-box column follows its source column through every kind of column
// change: a toggle writes into the column it was set on, never into the
// column that took its number.
struct ColumnChange {
    const char* what;
    std::function<void(ColumnTableModel&)> change;
    int doneAfter;  // where "done" stands afterwards; -1: removed
    bool named = true;
};

const ColumnChange kColumnChanges[] = {
    {"insert before",
     [](ColumnTableModel& m) {
         m.insertColumnAt(0, {"new", {"a", "b"}});
     },
     2},
    {"insert after",
     [](ColumnTableModel& m) {
         m.insertColumnAt(3, {"new", {"a", "b"}});
     },
     1},
    {"remove before", [](ColumnTableModel& m) { m.removeColumnAt(0); }, 0},
    {"remove it", [](ColumnTableModel& m) { m.removeColumnAt(1); }, -1},
    {"move it last", [](ColumnTableModel& m) { m.moveColumnTo(1, 3); }, 2},
    {"move title after it", [](ColumnTableModel& m) { m.moveColumnTo(0, 2); }, 0},
    {"move note first", [](ColumnTableModel& m) { m.moveColumnTo(2, 0); }, 2},
    {"layout change, title first",
     [](ColumnTableModel& m) {
         m.moveColumnTo(0, 2);  // done, title, note
         m.reverseByLayoutChange();
     },
     2},
    {"reset by name",
     [](ColumnTableModel& m) {
         m.moveColumnTo(0, 2);
         m.reverseByReset();
     },
     2},
    // Without header names a reset keeps the number.
    {"reset unnamed", [](ColumnTableModel& m) { m.reverseByReset(); }, 1, false},
};

class ProxyColumnChange : public ::testing::TestWithParam<ColumnChange> {};

TEST_P(ProxyColumnChange, FollowsTheSourceColumn) {
    const ColumnChange& c = GetParam();
    ColumnTableModel source(
        {{"title", {"Water", "Feed"}}, {"done", {"Y", "N"}}, {"note", {"x", "y"}}});
    source.setNamed(c.named);
    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setCheckColumn(1, QStringLiteral("Y"), QStringLiteral("N"));
    c.change(source);

    for (int column = 0; column < proxy.columnCount(); ++column) {
        EXPECT_EQ(proxy.isCheckColumn(column), column == c.doneAfter) << column;
    }
    if (c.doneAfter < 0) {
        return;
    }
    const QModelIndex first = proxy.index(0, c.doneAfter);
    EXPECT_EQ(first.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    ASSERT_TRUE(proxy.setData(first, Qt::Unchecked, Qt::CheckStateRole));
    // The value went into the column named "done", and nowhere else.
    for (int column = 0; column < source.columnCount(); ++column) {
        const bool isDone = column == c.doneAfter;
        EXPECT_EQ(source.index(0, column).data() == QVariant(QStringLiteral("N")), isDone)
            << column;
    }
    if (c.named) {
        EXPECT_EQ(source.value(0, QStringLiteral("done")), QVariant(QStringLiteral("N")));
    }
}

INSTANTIATE_TEST_SUITE_P(ProxyColumns, ProxyColumnChange, ::testing::ValuesIn(kColumnChanges),
                         testrows::NameByWhat{});

// Arguments that name no column, and value lists that would make a toggle
// write a value that shows grey, are refused with a message and change nothing.
std::string refusalOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return std::string(error.what());
    }
    return std::string("accepted");
}

struct BadArguments {
    int column;
    const char* checked;
    const char* unchecked;
    const char* expected;
};

const BadArguments kBadArguments[] = {
    {-1, "Y", "N", "Check column -1: the source model has columns 0 to 2"},
    {INT_MAX, "Y", "N", "Check column 2147483647: the source model has columns 0 to 2"},
    {3, "Y", "N", "Check column 3: the source model has columns 0 to 2"},
    {1, "", "N", "Check column 1: the list of checked values is empty; give at least one value"},
    {1, "Y", "",
     "Check column 1: the list of unchecked values is empty; give at least one "
     "value"},
};

class ProxyBadArguments : public ::testing::TestWithParam<BadArguments> {};

TEST_P(ProxyBadArguments, AreRefusedAndChangeNothing) {
    const BadArguments& c = GetParam();
    QStandardItemModel source(2, 3);
    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(&source);
    EXPECT_EQ(refusalOf([&] {
                  proxy.setCheckColumn(c.column, QString::fromUtf8(c.checked),
                                       QString::fromUtf8(c.unchecked));
              }),
              c.expected);
    for (int column = 0; column < 3; ++column) {
        EXPECT_FALSE(proxy.isCheckColumn(column)) << column;
    }
}

// "r3_column_1_checked_empty", "r1_column_2147483647".
INSTANTIATE_TEST_SUITE_P(ProxyColumns, ProxyBadArguments, ::testing::ValuesIn(kBadArguments),
                         testrows::NameByPlace{[](const BadArguments& c) {
                             return "column " + testrows::spelled(std::to_string(c.column)) +
                                    (*c.checked ? "" : " checked empty") +
                                    (*c.unchecked ? "" : " unchecked empty");
                         }});

// Without lists, or without a model with columns, the column is refused too.
TEST(ProxyColumns, BadArgumentsWithoutListsAreRefused) {
    QStandardItemModel source(2, 3);
    checkgrid::CheckColumnsProxyModel proxy;
    EXPECT_EQ(refusalOf([&] { proxy.setCheckColumn(0); }),
              "Check column 0: the proxy has no source model yet");
    proxy.setSourceModel(&source);
    EXPECT_EQ(refusalOf([&] { proxy.setCheckColumn(-1); }),
              "Check column -1: the source model has columns 0 to 2");
    for (int column = 0; column < 3; ++column) {
        EXPECT_FALSE(proxy.isCheckColumn(column)) << column;
    }
    QStandardItemModel empty;
    proxy.setSourceModel(&empty);
    EXPECT_EQ(refusalOf([&] { proxy.setCheckColumn(0); }),
              "Check column 0: the source model has no columns");
}

// The check-state role takes a Boolean, a number and a Qt::CheckState for
// what they say; anything else is refused and writes nothing.
struct RoleValue {
    QVariant value;
    QVariant written;  // invalid with `refused`: nothing written
    bool refused;
};

std::vector<RoleValue> roleValues() {
    return {
        {QVariant(true), QStringLiteral("Y"), false},
        {QVariant(false), QStringLiteral("N"), false},
        {QVariant(2), QStringLiteral("Y"), false},
        {QVariant(0), QStringLiteral("N"), false},
        {QVariant(1), QVariant(), false},
        {QVariant(qint64(2)), QStringLiteral("Y"), false},
        {QVariant::fromValue(Qt::Checked), QStringLiteral("Y"), false},
        {QVariant::fromValue(Qt::Unchecked), QStringLiteral("N"), false},
        {QVariant::fromValue(Qt::PartiallyChecked), QVariant(), false},
        {QVariant(7), {}, true},
        {QVariant(-1), {}, true},
        {QVariant(QStringLiteral("2")), {}, true},
        {QVariant(QStringLiteral("true")), {}, true},
        {QVariant(2.0), {}, true},
        {QVariant(), {}, true},
    };
}

class ProxyRoleValue : public ::testing::TestWithParam<RoleValue> {};

TEST_P(ProxyRoleValue, MeansWhatItSays) {
    const RoleValue& c = GetParam();
    QStandardItemModel source(1, 1);
    source.setData(source.index(0, 0), QStringLiteral("maybe"));
    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setCheckColumn(0, QStringLiteral("Y"), QStringLiteral("N"));
    const bool taken = proxy.setData(proxy.index(0, 0), c.value, Qt::CheckStateRole);
    EXPECT_EQ(taken, !c.refused);
    const QVariant stored = source.index(0, 0).data(Qt::EditRole);
    EXPECT_EQ(stored, c.refused ? QVariant(QStringLiteral("maybe")) : c.written);
}

// "r0_bool_true", "r11_QString_2".
INSTANTIATE_TEST_SUITE_P(ProxyColumns, ProxyRoleValue, ::testing::ValuesIn(roleValues()),
                         testrows::NameByPlace{[](const RoleValue& c) {
                             return std::string(c.value.isValid() ? c.value.typeName()
                                                                  : "invalid") +
                                    " " + testrows::spelled(c.value.toString().toStdString());
                         }});

// A sorting proxy above orders a check-box column by state: clear, grey,
// ticked, with unmatched values grey like null.
TEST(ProxyColumns, ASortingProxyOrdersByState) {
    QStandardItemModel source(5, 2);
    const QVariant values[] = {QStringLiteral("Y"), QVariant(), QStringLiteral("N"),
                               QStringLiteral("maybe"), QStringLiteral("n")};
    for (int row = 0; row < 5; ++row) {
        source.setData(source.index(row, 0), row);
        source.setData(source.index(row, 1), values[row]);
    }
    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setCheckColumn(1, QStringLiteral("Y;y"), QStringLiteral("N;n"));
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&proxy);
    auto states = [&sorted] {
        QList<int> states;
        for (int row = 0; row < sorted.rowCount(); ++row) {
            states.append(sorted.index(row, 1).data(Qt::CheckStateRole).toInt());
        }
        return states;
    };
    sorted.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(states(), (QList<int>{Qt::Unchecked, Qt::Unchecked, Qt::PartiallyChecked,
                                    Qt::PartiallyChecked, Qt::Checked}));
    sorted.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(states(), (QList<int>{Qt::Checked, Qt::PartiallyChecked, Qt::PartiallyChecked,
                                    Qt::Unchecked, Qt::Unchecked}));
    // A toggle below moves the row to its new place.
    sorted.sort(1, Qt::AscendingOrder);
    ASSERT_TRUE(sorted.setData(sorted.index(4, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(states(), (QList<int>{Qt::Unchecked, Qt::Unchecked, Qt::Unchecked,
                                    Qt::PartiallyChecked, Qt::PartiallyChecked}));
}

// What a QML delegate needs: the role by its name, writes of the values QML
// hands over, and a refresh whenever a box's value changes.
class ProxyForQml : public testing::Test {
protected:
    // Columns: a text, two check columns side by side, a text.
    ProxyForQml() : source_(2, 4) {
        for (int row = 0; row < 2; ++row) {
            source_.setData(source_.index(row, 0), QStringLiteral("task"));
            source_.setData(source_.index(row, 1), QStringLiteral("1"));
            source_.setData(source_.index(row, 2), QStringLiteral("0"));
        }
        proxy_.setSourceModel(&source_);
        proxy_.setCheckColumn(1, QStringLiteral("1"), QStringLiteral("0"));
        proxy_.setCheckColumn(2, QStringLiteral("1"), QStringLiteral("0"));
    }

    Qt::CheckState state(int row, int column) const {
        return proxy_.index(row, column).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }

    QStandardItemModel source_;
    checkgrid::CheckColumnsProxyModel proxy_;
};

TEST_F(ProxyForQml, NamesTheCheckStateRoleBesideTheSourcesRoles) {
    const QHash<int, QByteArray> names = proxy_.roleNames();
    EXPECT_EQ(names.value(Qt::CheckStateRole), QByteArray("checkState"));
    EXPECT_EQ(names.value(Qt::DisplayRole), QByteArray("display"));
    EXPECT_EQ(names.value(Qt::EditRole), QByteArray("edit"));
}

// QML hands a Boolean, a number or Qt's enum value to setData.
struct QmlWrite {
    QVariant written;
    const char* stored;
};

std::vector<QmlWrite> qmlWrites() {
    return {
        {QVariant(true), "1"},
        {QVariant(false), "0"},
        {QVariant(int(Qt::Checked)), "1"},
        {QVariant(int(Qt::Unchecked)), "0"},
        {QVariant::fromValue(Qt::Checked), "1"},
        {QVariant::fromValue(Qt::Unchecked), "0"},
    };
}

class ProxyQmlWrite : public ProxyForQml, public ::testing::WithParamInterface<QmlWrite> {};

TEST_P(ProxyQmlWrite, TakesBooleansNumbersAndCheckStates) {
    const QmlWrite& c = GetParam();
    ASSERT_TRUE(proxy_.setData(proxy_.index(0, 2), c.written, Qt::CheckStateRole));
    EXPECT_EQ(source_.index(0, 2).data().toString(), QString::fromLatin1(c.stored));
}

// "r2_int_2", "r4_Qt_CheckState_Checked".
INSTANTIATE_TEST_SUITE_P(ProxyForQml, ProxyQmlWrite, ::testing::ValuesIn(qmlWrites()),
                         testrows::NameByPlace{[](const QmlWrite& c) {
                             return std::string(c.written.typeName()) + " " +
                                    c.written.toString().toStdString();
                         }});

TEST_F(ProxyForQml, WritingPartiallyCheckedClearsTheValue) {
    ASSERT_TRUE(proxy_.setData(proxy_.index(0, 2), QVariant::fromValue(Qt::PartiallyChecked),
                               Qt::CheckStateRole));
    EXPECT_FALSE(source_.index(0, 2).data(Qt::EditRole).isValid());
}

// QStandardItemModel tells a new value by the display and edit roles only.
TEST_F(ProxyForQml, AnnouncesTheCheckStateWhenTheSourceTellsOtherRoles) {
    QSignalSpy changes(&proxy_, &QAbstractItemModel::dataChanged);
    auto announcedCheckState = [&changes](int row, int column) {
        for (const QList<QVariant>& change : changes) {
            const auto topLeft = change[0].value<QModelIndex>();
            const auto bottomRight = change[1].value<QModelIndex>();
            const auto roles = change[2].value<QList<int>>();
            if ((roles.isEmpty() || roles.contains(Qt::CheckStateRole)) && topLeft.row() <= row &&
                row <= bottomRight.row() && topLeft.column() <= column &&
                column <= bottomRight.column()) {
                return true;
            }
        }
        return false;
    };

    source_.setData(source_.index(1, 1), QStringLiteral("0"));
    EXPECT_EQ(state(1, 1), Qt::Unchecked);
    EXPECT_TRUE(announcedCheckState(1, 1));

    // A change over several columns, made by the model's own signal.
    changes.clear();
    emit source_.dataChanged(source_.index(0, 0), source_.index(1, 3), {Qt::DisplayRole});
    for (int column : {1, 2}) {
        EXPECT_TRUE(announcedCheckState(0, column)) << column;
        EXPECT_TRUE(announcedCheckState(1, column)) << column;
    }
    EXPECT_FALSE(announcedCheckState(0, 0));

    // A text column and another role leave the boxes alone.
    changes.clear();
    source_.setData(source_.index(0, 0), QStringLiteral("renamed"));
    source_.setData(source_.index(0, 1), QStringLiteral("tip"), Qt::ToolTipRole);
    EXPECT_FALSE(announcedCheckState(0, 0));
    EXPECT_FALSE(announcedCheckState(0, 1));

    // A new source is followed, the old one no longer.
    QStandardItemModel other(1, 2);
    proxy_.setSourceModel(&other);
    changes.clear();
    source_.setData(source_.index(0, 1), QStringLiteral("0"));
    EXPECT_TRUE(changes.isEmpty());
    other.setData(other.index(0, 1), QStringLiteral("1"));
    EXPECT_TRUE(announcedCheckState(0, 1));
    EXPECT_EQ(state(0, 1), Qt::Checked);
}

}  // namespace
