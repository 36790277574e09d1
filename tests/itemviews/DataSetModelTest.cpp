// The table model over a record set follows every operation of the record
// set, whoever makes it, and edits through the record set's own rules.
//
// A mirror built only from the model's signals must equal the model after
// every step: a change the model does not announce shows as a difference.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <utility>
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"
#include "checkgrid/itemviews/DataSetModel.h"

#include "checkgrid/data/DataLink.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowRecordSet.h"

using namespace checkgrid;

namespace {

using Row = QList<QVariant>;

// What QAbstractItemModelTester reports while one lives: it only warns, and
// a test must fail on its warnings.
class TesterReports {
public:
    TesterReports() { previous_ = qInstallMessageHandler(&TesterReports::collect); }
    ~TesterReports() { qInstallMessageHandler(previous_); }
    static std::string take() { return std::exchange(reports(), {}).join('\n').toStdString(); }

private:
    static QStringList& reports() {
        static QStringList collected;
        return collected;
    }
    static void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (QLatin1StringView(context.category) == QLatin1StringView("qt.modeltest")) {
            reports().append(message);
        }
    }
    QtMessageHandler previous_;
};

QList<Row> contents(const QAbstractItemModel& model) {
    QList<Row> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        Row row;
        for (int c = 0; c < model.columnCount(); ++c) {
            row.append(model.index(r, c).data(Qt::EditRole));
        }
        rows.append(row);
    }
    return rows;
}

// The model's contents as its signals tell them.
class Mirror : public QObject {
public:
    explicit Mirror(const QAbstractItemModel& model) : model_(model), rows_(contents(model)) {
        connect(&model, &QAbstractItemModel::modelReset, this,
                [this] { rows_ = contents(model_); });
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    for (int r = first; r <= last; ++r) {
                        rows_.insert(r, readRow(r));
                    }
                });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    rows_.remove(first, last - first + 1);
                });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
                        for (int c = topLeft.column(); c <= bottomRight.column(); ++c) {
                            rows_[r][c] = model_.index(r, c).data(Qt::EditRole);
                        }
                    }
                });
    }
    const QList<Row>& rows() const { return rows_; }

private:
    Row readRow(int r) const {
        Row row;
        for (int c = 0; c < model_.columnCount(); ++c) {
            row.append(model_.index(r, c).data(Qt::EditRole));
        }
        return row;
    }
    const QAbstractItemModel& model_;
    QList<Row> rows_;
};

class DataSetModelTest : public testing::Test {
protected:
    DataSetModelTest() {
        for (int i = 1; i <= 4; ++i) {
            set_.dataSet->append();
            set_.aInt->setAsInteger(i % 2);
            set_.aStr->setAsString("r" + std::to_string(i));
            set_.dataSet->post();
        }
        set_.dataSet->first();
        // A control showing the whole set, so that the test can read every
        // record through the record set's own window.
        wholeSet_.setDataSource(set_.source);
        wholeSet_.setBufferCount(16);
        model_ = std::make_unique<checkgrid::DataSetModel>(set_.dataSet);
        tester_ = std::make_unique<QAbstractItemModelTester>(
            model_.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
        mirror_ = std::make_unique<Mirror>(*model_);
    }
    void TearDown() override { EXPECT_EQ(TesterReports::take(), ""); }

    // What the record set holds, in order, with a record being edited or
    // inserted as it stands now; read through the record set itself.
    QList<Row> recordSet() const {
        TDataSet& set = *set_.dataSet;
        QList<Row> rows;
        for (int r = 0; r < set.windowCount(); ++r) {
            TDataSet::RowScope scope(set, r);
            Row row;
            row.append(set_.aInt->isNull() ? QVariant() : QVariant(set_.aInt->asInteger()));
            row.append(set_.aStr->isNull()
                           ? QVariant()
                           : QVariant(QString::fromStdString(set_.aStr->asString())));
            row.append(set_.aBoolean->isNull() ? QVariant() : QVariant(set_.aBoolean->asBoolean()));
            row.append(set_.strShowCheck->isNull()
                           ? QVariant()
                           : QVariant(QString::fromStdString(set_.strShowCheck->asString())));
            rows.append(row);
        }
        return rows;
    }

    void expectInStep(const char* step) {
        const int pending = set_.dataSet->state() == TDataSetState::dsInsert ? 1 : 0;
        EXPECT_EQ(model_->rowCount(), set_.dataSet->recordCount() + pending) << step;
        EXPECT_EQ(contents(*model_), recordSet()) << step;
        EXPECT_EQ(mirror_->rows(), contents(*model_)) << step;
        EXPECT_EQ(model_->currentRow(), model_->rowCount() > 0 ? set_.dataSet->activeRow() : -1)
            << step;
    }

    TesterReports reports_;
    WindowRecordSet set_;
    TDataLink wholeSet_;
    std::unique_ptr<checkgrid::DataSetModel> model_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
    std::unique_ptr<Mirror> mirror_;
};

TEST_F(DataSetModelTest, FollowsEveryRecordSetOperation) {
    TDataSet& set = *set_.dataSet;
    expectInStep("open");
    EXPECT_EQ(model_->columnCount(), 4);
    EXPECT_EQ(model_->headerData(3, Qt::Horizontal).toString(), QStringLiteral("StrShowCheck"));

    const std::pair<const char*, std::function<void()>> steps[] = {
        {"next", [&] { set.next(); }},
        {"edit and write",
         [&] {
             set.edit();
             set_.aStr->setAsString("changed");
         }},
        {"post", [&] { set.post(); }},
        {"edit and cancel",
         [&] {
             set.edit();
             set_.strShowCheck->setAsString("aa");
             set.cancel();
         }},
        {"insert in the middle", [&] { set.insert(); }},
        {"write the new record", [&] { set_.aBoolean->setAsBoolean(true); }},
        {"post the insert", [&] { set.post(); }},
        {"last", [&] { set.last(); }},
        {"append", [&] { set.append(); }},
        {"cancel the append", [&] { set.cancel(); }},
        {"insert and cancel",
         [&] {
             set.first();
             set.insert();
             set.cancel();
         }},
        {"move to a position", [&] { set.setRecNo(3); }},
        {"delete", [&] { set.deleteRecord(); }},
        {"delete the last",
         [&] {
             set.last();
             set.deleteRecord();
         }},
        {"prior", [&] { set.prior(); }},
        {"append and leave by a move",
         [&] {
             set.append();
             set.first();
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        expectInStep(name);
    }
    EXPECT_EQ(model_->rowCount(), 4);
    while (!set.isEmpty()) {
        set.deleteRecord();
    }
    expectInStep("emptied");
    EXPECT_EQ(model_->currentRow(), -1);
    set.edit();  // on an empty set: an insert
    expectInStep("edit on the empty set");

    set.close();
    EXPECT_EQ(model_->rowCount(), 0);
    EXPECT_EQ(model_->columnCount(), 0);
    set.open();
    expectInStep("open again");
}

// Writes through the model go through the record set: a move to the row
// (which posts the record being edited), Edit, and the field's conversion.
TEST_F(DataSetModelTest, EditsGoThroughTheRecordSet) {
    TDataSet& set = *set_.dataSet;
    ASSERT_TRUE(model_->setData(model_->index(1, 1), QStringLiteral("typed")));
    EXPECT_EQ(set.state(), TDataSetState::dsEdit);
    EXPECT_EQ(set.recNo(), 2);
    ASSERT_TRUE(model_->setData(model_->index(2, 0), QStringLiteral("42")));
    EXPECT_EQ(set.recNo(), 3);  // the move posted row 1
    EXPECT_EQ(model_->index(1, 1).data(), QStringLiteral("typed"));
    EXPECT_EQ(model_->index(2, 0).data(Qt::EditRole), QVariant(42));
    expectInStep("edits");

    // The field's conversion refuses, and the error is told, not thrown.
    QSignalSpy errors(model_.get(), &checkgrid::DataSetModel::errorOccurred);
    EXPECT_FALSE(model_->setData(model_->index(2, 0), QStringLiteral("many")));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_FALSE(model_->lastError().isEmpty());
    EXPECT_EQ(model_->index(2, 0).data(Qt::EditRole), QVariant(42));

    // Null clears; submit posts; revert cancels.
    ASSERT_TRUE(model_->setData(model_->index(2, 1), QVariant()));
    EXPECT_TRUE(set_.aStr->isNull());
    EXPECT_TRUE(model_->submit());
    EXPECT_EQ(set.state(), TDataSetState::dsBrowse);
    ASSERT_TRUE(model_->setData(model_->index(0, 1), QStringLiteral("dropped")));
    model_->revert();
    EXPECT_EQ(model_->index(0, 1).data(), QStringLiteral("r1"));

    // Rows: insert before a row, append at the end, remove.
    ASSERT_TRUE(model_->insertRows(1, 1));
    EXPECT_EQ(set.state(), TDataSetState::dsInsert);
    EXPECT_EQ(model_->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
    EXPECT_EQ(model_->index(1, 0).data(Qt::EditRole), QVariant(1));  // the after-insert handler
    // Leaving the modified new record stores it.
    ASSERT_TRUE(model_->setCurrentRow(4));
    EXPECT_EQ(set.recordCount(), 5);
    ASSERT_TRUE(model_->insertRows(model_->rowCount(), 1));
    EXPECT_EQ(model_->currentRow(), 5);
    ASSERT_TRUE(model_->removeRows(5, 1));  // a pending insert is cancelled
    ASSERT_TRUE(model_->removeRows(0, 1));
    EXPECT_EQ(set.recordCount(), 4);
    expectInStep("rows");

    // A read-only set offers no editing and refuses writes.
    set.setReadOnly(true);
    EXPECT_FALSE(model_->flags(model_->index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model_->setData(model_->index(0, 0), 5));
}

// The proxy shows the record set's check-box columns as the grid does.
TEST_F(DataSetModelTest, CheckColumnsOverARecordSet) {
    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(model_.get());
    proxy.setCheckColumn(0, QStringLiteral("1"), QStringLiteral("0"));
    proxy.setCheckColumn(2);
    EXPECT_EQ(proxy.index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(proxy.index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_EQ(proxy.index(0, 2).data(Qt::CheckStateRole).value<Qt::CheckState>(),
              Qt::PartiallyChecked);
    ASSERT_TRUE(proxy.setData(proxy.index(1, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(set_.aBoolean->asBoolean());
    ASSERT_TRUE(proxy.setData(proxy.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(set_.aInt->asInteger(), 1);
    ASSERT_TRUE(proxy.setData(proxy.index(1, 0), Qt::PartiallyChecked, Qt::CheckStateRole));
    EXPECT_TRUE(set_.aInt->isNull());
    EXPECT_EQ(set_.dataSet->state(), TDataSetState::dsEdit);
}

// A QML delegate reads and writes a Boolean field's box by the role's name.
struct BoxWrite {
    QVariant written;
    Qt::CheckState state;
};

std::vector<BoxWrite> boxWrites() {
    return {
        {QVariant(true), Qt::Checked},
        {QVariant(int(Qt::Unchecked)), Qt::Unchecked},
        {QVariant::fromValue(Qt::PartiallyChecked), Qt::PartiallyChecked},
        {QVariant::fromValue(Qt::Checked), Qt::Checked},
        {QVariant(false), Qt::Unchecked},
    };
}

class BooleanFieldBox : public DataSetModelTest, public ::testing::WithParamInterface<BoxWrite> {};

TEST_P(BooleanFieldBox, TakesTheCheckStateByName) {
    const BoxWrite& c = GetParam();
    EXPECT_EQ(model_->roleNames().value(Qt::CheckStateRole), QByteArray("checkState"));
    const QModelIndex flag = model_->index(1, 2);
    ASSERT_TRUE(model_->setData(flag, c.written, Qt::CheckStateRole));
    EXPECT_EQ(flag.data(Qt::CheckStateRole).value<Qt::CheckState>(), c.state);
    EXPECT_EQ(set_.aBoolean->isNull(), c.state == Qt::PartiallyChecked);
    expectInStep("check state");
}

// "r0_bool_true", "r2_Qt_CheckState_PartiallyChecked".
INSTANTIATE_TEST_SUITE_P(DataSetModelTest, BooleanFieldBox, ::testing::ValuesIn(boxWrites()),
                         testrows::NameByPlace{[](const BoxWrite& c) {
                             return std::string(c.written.typeName()) + " " +
                                    c.written.toString().toStdString();
                         }});

TEST_F(DataSetModelTest, OnlyBooleanFieldsHaveACheckState) {
    const QModelIndex flag = model_->index(1, 2);
    EXPECT_FALSE(model_->setData(flag, 7, Qt::CheckStateRole));
    // Other fields have no box.
    EXPECT_FALSE(model_->index(1, 0).data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(model_->setData(model_->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    expectInStep("check states");
}

// The model reads rows on demand: over a thousand records that no control
// shows, the record set's window stays at one row whatever the model reads or
// edits, and every row still shows its own record, before and after an edit,
// an insert and a delete far from the first.
TEST(DataSetModel, ReadsAndEditsAnyRowWithoutAWindowOfTheWholeSet) {
    TesterReports reports;
    WindowRecordSet set;
    TDataSet& data = *set.dataSet;
    constexpr int kRecords = 1000;
    for (int i = 0; i < kRecords; ++i) {
        data.append();
        set.aInt->setAsInteger(i);
        data.post();
    }
    data.first();
    checkgrid::DataSetModel model(&data);
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    auto valueAt = [&](int row) { return model.index(row, 0).data(Qt::EditRole); };
    ASSERT_EQ(model.rowCount(), kRecords);
    for (const int row : {0, 1, 499, 998, 999}) {
        EXPECT_EQ(valueAt(row), QVariant(row)) << row;
    }

    ASSERT_TRUE(model.setData(model.index(900, 0), 9000));
    EXPECT_EQ(data.recNo(), 901);
    EXPECT_EQ(model.currentRow(), 900);
    EXPECT_EQ(valueAt(900), QVariant(9000));  // the record being edited
    EXPECT_EQ(valueAt(899), QVariant(899));
    EXPECT_EQ(valueAt(901), QVariant(901));

    ASSERT_TRUE(model.insertRows(500, 1));  // posts row 900 first
    EXPECT_EQ(model.rowCount(), kRecords + 1);
    EXPECT_EQ(model.currentRow(), 500);
    EXPECT_EQ(valueAt(500), QVariant(1));  // the after-insert handler
    EXPECT_EQ(valueAt(499), QVariant(499));
    EXPECT_EQ(valueAt(501), QVariant(500));
    EXPECT_EQ(valueAt(901), QVariant(9000));
    model.revert();  // the new record goes
    EXPECT_EQ(model.rowCount(), kRecords);
    EXPECT_EQ(valueAt(500), QVariant(500));

    ASSERT_TRUE(model.removeRows(700, 1));
    EXPECT_EQ(model.rowCount(), kRecords - 1);
    EXPECT_EQ(valueAt(700), QVariant(701));
    EXPECT_EQ(valueAt(kRecords - 2), QVariant(kRecords - 1));
    EXPECT_LE(data.windowSize(), 1);
    EXPECT_EQ(TesterReports::take(), "");
}

}  // namespace
