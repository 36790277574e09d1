// The SQL example's window on long tables, on SQLite and on PostgreSQL (the
// private server tools/run-bench.sh starts): opening to the first paint, Ctrl+End,
// the memory that takes, and Save, each against a baseline in the same run.
// Argument 0 is SQLite, 1 PostgreSQL.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "examples/sql-table/SqlTableModel.h"
#include "examples/sql-table/SqliteTableWindow.h"

namespace {

constexpr int kSqlite = 0;

// The tables every figure reads, made once for each database: tasks_1m and
// tasks_1k to open and scroll, tasks_10k to save.
class BenchDatabases {
public:
    static BenchDatabases& instance() {
        static BenchDatabases databases;
        return databases;
    }

    // The CONNECTION of a database; empty, with `why`, when there is none.
    QString connection(int backend, std::string* why) {
        if (backend == kSqlite) {
            return sqlite_;
        }
        *why = postgresFailure_;
        return postgres_;
    }
    // A Qt connection of the benchmark's own to the same database.
    QSqlDatabase plain(int backend) {
        return QSqlDatabase::database(backend == kSqlite ? "bench-sqlite" : "bench-postgres");
    }

private:
    BenchDatabases() {
        sqlite_ = dir_.filePath(QStringLiteral("bench.sqlite"));
        QSqlDatabase lite = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench-sqlite");
        lite.setDatabaseName(sqlite_);
        lite.open();
        fill(lite,
             QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < %2) INSERT INTO %1 SELECT i, 'task ' || i, 'N', i %% 2 "
                            "FROM n"));

        QFile pointer(QString::fromLocal8Bit(qgetenv("CHECKGRID_POSTGRES_POINTER")));
        if (!pointer.open(QIODevice::ReadOnly)) {
            postgresFailure_ = "PostgreSQL is not running (tools/run-bench.sh starts it)";
            return;
        }
        const QString folder = QString::fromLocal8Bit(pointer.readAll()).trimmed();
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "bench-admin");
            admin.setHostName(folder);
            admin.setDatabaseName(QStringLiteral("postgres"));
            admin.open();
            QSqlQuery(QStringLiteral("DROP DATABASE IF EXISTS bench"), admin);
            QSqlQuery(QStringLiteral("CREATE DATABASE bench"), admin);
            admin.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
        QSqlDatabase pg = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "bench-postgres");
        pg.setHostName(folder);
        pg.setDatabaseName(QStringLiteral("bench"));
        if (!pg.open()) {
            postgresFailure_ = pg.lastError().text().toStdString();
            return;
        }
        fill(pg, QStringLiteral("INSERT INTO %1 SELECT i, 'task ' || i, 'N', i % 2 "
                                "FROM generate_series(1, %2) AS i"));
        QSqlQuery(QStringLiteral("VACUUM ANALYZE"), pg);
        postgres_ = QStringLiteral("postgresql:///bench?host=%1").arg(folder);
    }

    static void fill(QSqlDatabase& db, QString insert) {
        insert.replace(QStringLiteral("%%"), QStringLiteral("%"));
        for (const auto& [table, rows] :
             {std::pair{"tasks_1k", 1000}, std::pair{"tasks_10k", 10000},
              std::pair{"tasks_1m", 1000000}}) {
            QSqlQuery query(db);
            const QString name = QLatin1String(table);
            if (!query.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, title TEXT, "
                                           "done TEXT, urgent INTEGER)")
                                .arg(name)) ||
                !query.exec(insert.arg(name).arg(rows))) {
                throw std::runtime_error(query.lastError().text().toStdString());
            }
        }
    }

    QTemporaryDir dir_;
    QString sqlite_;
    QString postgres_;
    std::string postgresFailure_;
};

std::unique_ptr<SqliteTableWindow> openWindow(benchmark::State& state, const char* table) {
    std::string why;
    const QString connection = BenchDatabases::instance().connection(int(state.range(0)), &why);
    if (connection.isEmpty()) {
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    CommandLine line;
    line.file = connection;
    line.table = QLatin1String(table);
    line.checks = {{QStringLiteral("done"), QStringLiteral("Y"), QStringLiteral("N")},
                   {QStringLiteral("urgent"), QStringLiteral("1"), QStringLiteral("0")}};
    auto window = std::make_unique<SqliteTableWindow>(line);
    window->resize(640, 360);
    return window;
}

QTableView* viewOf(SqliteTableWindow& window) {
    return window.findChild<QTableView*>(QStringLiteral("table"));
}

// The table's own model, beneath every proxy the window puts over it.
SqlTableModel* tableModelOf(QTableView* view) {
    QAbstractItemModel* model = view->model();
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(model)) {
        model = proxy->sourceModel();
    }
    return qobject_cast<SqlTableModel*>(model);
}

void SqlWindowFirstPaint(benchmark::State& state) {
    BenchDatabases::instance();
    for (auto _ : state) {
        auto window = openWindow(state, "tasks_1m");
        if (!window) {
            return;
        }
        benchmark::DoNotOptimize(window->grab());
    }
}

// The baseline: Qt's own table view over Qt's own SQL table model, on a
// connection opened for it as the window opens its own.
void TableModelViewFirstPaint(benchmark::State& state) {
    std::string why;
    const QString connection = BenchDatabases::instance().connection(int(state.range(0)), &why);
    if (connection.isEmpty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const QSqlDatabase shared = BenchDatabases::instance().plain(int(state.range(0)));
    for (auto _ : state) {
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(shared, QStringLiteral("bench-baseline"));
            db.open();
            QSqlTableModel model(nullptr, db);
            model.setTable(QStringLiteral("tasks_1m"));
            model.setEditStrategy(QSqlTableModel::OnManualSubmit);
            model.select();
            QTableView view;
            view.setModel(&model);
            view.resize(640, 360);
            benchmark::DoNotOptimize(view.grab());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-baseline"));
    }
}

// From the first row to the last, painted, on the window as a user has it
// when they press Ctrl+End: opened, its first page shown, and idle since, so
// that its count is settled. Each time the rows are read again as opening
// reads them, so that the last page is read from the database as on a first
// visit; what the database and the machine hold in their caches is left as
// opening leaves it.
void SqlWindowCtrlEnd(benchmark::State& state) {
    auto window = openWindow(state, state.range(1) == 1000 ? "tasks_1k" : "tasks_1m");
    if (!window) {
        return;
    }
    QTableView* view = viewOf(*window);
    SqlTableModel* tableModel = tableModelOf(view);
    if (tableModel == nullptr) {
        state.SkipWithError("the window's table model is not beneath its view");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!tableModel->select()) {
            state.SkipWithError("the table could not be read");
            return;
        }
        view->setCurrentIndex(view->model()->index(0, 0));
        window->grab();
        // The work the window leaves for when it is idle (the rest of the
        // rows, the exact count), and the paint that follows it.
        QApplication::processEvents();
        window->grab();
        state.ResumeTiming();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        benchmark::DoNotOptimize(window->grab());
    }
    if (view->currentIndex().row() != view->model()->rowCount() - 1) {
        state.SkipWithError("Ctrl+End did not reach the last row");
    }
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// The heap the window holds after its first paint and the work it leaves
// for when it is idle, and after Ctrl+End.
void SqlWindowMemory(benchmark::State& state) {
    for (auto _ : state) {
        BenchDatabases::instance();
        const std::size_t before = heapInUse();
        auto window = openWindow(state, "tasks_1m");
        if (!window) {
            return;
        }
        window->grab();
        QApplication::processEvents();
        const std::size_t painted = heapInUse();
        if (state.range(1) == 1) {
            QTest::keyClick(viewOf(*window), Qt::Key_End, Qt::ControlModifier);
            window->grab();
        }
        const std::size_t after = state.range(1) == 1 ? heapInUse() : painted;
        state.counters["bytes_per_record"] = double(after - before);
    }
}

// Save of 10,000 toggled rows.
void SqlWindowSave(benchmark::State& state) {
    auto window = openWindow(state, "tasks_10k");
    if (!window) {
        return;
    }
    QAbstractItemModel* model = viewOf(*window)->model();
    Qt::CheckState next = Qt::Checked;
    for (auto _ : state) {
        state.PauseTiming();
        for (int row = 0; row < 10000; ++row) {
            model->setData(model->index(row, 2), next, Qt::CheckStateRole);
        }
        next = next == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        state.ResumeTiming();
        if (!window->save()) {
            state.SkipWithError("Save failed");
            return;
        }
    }
}

// The baseline: the same UPDATEs as one prepared statement in one transaction.
void PreparedUpdates(benchmark::State& state) {
    std::string why;
    if (BenchDatabases::instance().connection(int(state.range(0)), &why).isEmpty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    QSqlDatabase db = BenchDatabases::instance().plain(int(state.range(0)));
    QString value = QStringLiteral("Y");
    for (auto _ : state) {
        QSqlQuery(QStringLiteral("BEGIN"), db);
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE tasks_10k SET done = ? WHERE id = ?"));
        for (int id = 1; id <= 10000; ++id) {
            update.bindValue(0, value);
            update.bindValue(1, id);
            if (!update.exec() || update.numRowsAffected() != 1) {
                state.SkipWithError("UPDATE failed");
                return;
            }
        }
        update = QSqlQuery();
        QSqlQuery(QStringLiteral("COMMIT"), db);
        value = value == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y");
    }
}

}  // namespace

BENCHMARK(SqlWindowFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TableModelViewFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SqlWindowCtrlEnd)
    ->Args({0, 1000})
    ->Args({0, 1000000})
    ->Args({1, 1000})
    ->Args({1, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SqlWindowMemory)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Iterations(1);
BENCHMARK(SqlWindowSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PreparedUpdates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
