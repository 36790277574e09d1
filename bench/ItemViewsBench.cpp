// The kit for Qt's item views: what the check-column proxy adds to a read of
// a check-box cell, and whether a table view with check-box columns paints a
// million rows as fast as ten.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <algorithm>
#include <memory>
#include <vector>
#include "checkgrid/itemviews/CheckBoxDelegate.h"
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"

#include "bench/PaintCounter.h"

using namespace checkgrid;

namespace {

constexpr int kReadRows = 1000;

// A SQLite table in memory with a 'Y'/'N' text column, read through
// QSqlTableModel as a program would, every row fetched.
struct SqliteTasks {
    SqliteTasks() {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
            db.setDatabaseName(QStringLiteral(":memory:"));
            db.open();
            QSqlQuery query(db);
            query.exec(QStringLiteral("CREATE TABLE tasks (id INTEGER PRIMARY KEY, done TEXT)"));
            db.transaction();
            query.prepare(QStringLiteral("INSERT INTO tasks VALUES (?, ?)"));
            for (int i = 0; i < kReadRows; ++i) {
                query.addBindValue(i);
                query.addBindValue(i % 3 == 0 ? QStringLiteral("Y")
                                              : (i % 3 == 1 ? QStringLiteral("n") : QString()));
                query.exec();
            }
            db.commit();
            model = std::make_unique<QSqlTableModel>(nullptr, db);
            model->setTable(QStringLiteral("tasks"));
            model->select();
            while (model->canFetchMore()) {
                model->fetchMore();
            }
        }
        proxy.setSourceModel(model.get());
        proxy.setCheckColumn(1, QStringLiteral("Y;y"), QStringLiteral("N;n"));
    }
    ~SqliteTasks() {
        proxy.setSourceModel(nullptr);
        model.reset();
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }
    static constexpr const char* kConnection = "bench-itemviews";
    std::unique_ptr<QSqlTableModel> model;
    checkgrid::CheckColumnsProxyModel proxy;
};

// The cells of the check-box column, made before the timing: a view holds
// the index of a cell before it asks for its data.
std::vector<QModelIndex> checkCells(const QAbstractItemModel& model) {
    std::vector<QModelIndex> cells;
    for (int row = 0; row < kReadRows; ++row) {
        cells.push_back(model.index(row, 1));
    }
    return cells;
}

void readCells(benchmark::State& state, const QAbstractItemModel& model, int role) {
    const std::vector<QModelIndex> cells = checkCells(model);
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.data(cells[at], role));
        at = at + 1 == cells.size() ? 0 : at + 1;
    }
}

void SourceCellData(benchmark::State& state) {
    SqliteTasks tasks;
    readCells(state, *tasks.model, Qt::EditRole);
}

void ProxyCheckStateData(benchmark::State& state) {
    SqliteTasks tasks;
    readCells(state, tasks.proxy, Qt::CheckStateRole);
}

// Any number of rows at no cost: values made from the row and column.
class CountedModel : public QAbstractTableModel {
public:
    explicit CountedModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 4;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            return {};
        }
        if (index.column() == 0) {
            return QStringLiteral("task %1").arg(index.row() % 10);  // as long at any size
        }
        return (index.row() + index.column()) % 3;  // 2 matches no list: grey
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

private:
    int rows_;
};

// One full paint of a table view with three check-box columns, ten rows
// high, the current row in the middle of the model.
void CheckColumnsViewPaint(benchmark::State& state) {
    CountedModel model(static_cast<int>(state.range(0)));
    checkgrid::CheckColumnsProxyModel proxy;
    proxy.setSourceModel(&model);
    QTableView view;
    auto* delegate = new checkgrid::CheckBoxDelegate(&view);
    view.setModel(&proxy);
    for (int column = 1; column <= 3; ++column) {
        proxy.setCheckColumn(column, QStringLiteral("1"), QStringLiteral("0"));
        view.setItemDelegateForColumn(column, delegate);
    }
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = view.verticalHeader()->defaultSectionSize();
    view.resize(
        420, view.horizontalHeader()->sizeHint().height() + 10 * rowHeight + 2 * view.frameWidth());
    view.show();
    // The current row at the top, or as near as the rows allow: both sizes
    // then show exactly ten whole rows, one of them current.
    const int current = model.rowCount() / 2;
    view.setCurrentIndex(proxy.index(current, 1));
    view.verticalScrollBar()->setValue(std::min(current, model.rowCount() - 10));
    QApplication::processEvents();
    PaintCounter counter;
    for (auto _ : state) {
        view.viewport()->repaint();
    }
    if (counter.paints(view.viewport()) < state.iterations()) {
        state.SkipWithError("the view did not paint");
    }
}

}  // namespace

BENCHMARK(SourceCellData);
BENCHMARK(ProxyCheckStateData);
BENCHMARK(CheckColumnsViewPaint)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckColumnsViewPaint)->Arg(1000000)->Unit(benchmark::kMicrosecond);
