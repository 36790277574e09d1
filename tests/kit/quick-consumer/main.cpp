// Three task tables in Qt Quick, each over another kind of model, with the
// Done column ("Y"/"N") as check boxes. Main.qml reads and writes the boxes
// by the role name; this side then reads what reached each model.

#include <checkgrid/itemviews.h>
#include <checkgrid/quick.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <cstdio>
#include <memory>

using namespace checkgrid;

namespace {

// Ticked, clear, and a value that matches neither list (grey).
const char* const kDone[] = {"Y", "N", "?"};
// Paired with kDone by index, so row 2, titled "Unsure", holds "?" and stays grey.
const char* const kTitles[] = {"Water the plants", "Read the post", "Unsure"};

// Done sits in column 1, where holdsWhatQmlWrote reads it; the model owns each new QStandardItem.
std::unique_ptr<QStandardItemModel> standardModel() {
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    model->setHorizontalHeaderLabels({"Title", "Done"});
    for (int row = 0; row < 3; ++row) {
        model->appendRow({new QStandardItem(kTitles[row]), new QStandardItem(kDone[row])});
    }
    return model;
}

// Uses the default connection on an in-memory database and returns nullptr if it cannot open,
// which makes main exit with 1. Title is the primary key, so an update can find its row.
std::unique_ptr<QSqlTableModel> sqlModel() {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open()) {
        return nullptr;
    }
    QSqlQuery query(db);
    query.exec(QStringLiteral("CREATE TABLE tasks (Title TEXT PRIMARY KEY, Done TEXT)"));
    for (int row = 0; row < 3; ++row) {
        query.prepare(QStringLiteral("INSERT INTO tasks VALUES (?, ?)"));
        query.addBindValue(QString::fromUtf8(kTitles[row]));
        query.addBindValue(QString::fromUtf8(kDone[row]));
        query.exec();
    }
    auto model = std::make_unique<QSqlTableModel>(nullptr, db);
    model->setTable(QStringLiteral("tasks"));
    // OnFieldChange writes each setData straight to the database, so what QML wrote is already in
    // the table when main reads it back, with no submitAll.
    model->setEditStrategy(QSqlTableModel::OnFieldChange);
    model->select();
    return model;
}

std::unique_ptr<TClientDataSet> recordSet() {
    auto tasks = std::make_unique<TClientDataSet>();
    tasks->setName("Tasks");
    tasks->addFieldDef("Title", TFieldType::ftString, 40);
    tasks->addFieldDef("Done", TFieldType::ftString, 1);
    tasks->createDataSet();
    for (int row = 0; row < 3; ++row) {
        tasks->append();
        tasks->fieldByName("Title")->setAsString(kTitles[row]);
        tasks->fieldByName("Done")->setAsString(kDone[row]);
        tasks->post();
    }
    tasks->first();
    return tasks;
}

// Main.qml ticks the clear row by the role and toggles the ticked one.
bool holdsWhatQmlWrote(const char* name, const QAbstractItemModel& model) {
    // Expected after Main.qml: row 0 toggled from Y to N, row 1 ticked from N to Y, and row 2 left
    // at "?".
    const QString expected[] = {"N", "Y", "?"};
    bool holds = true;
    for (int row = 0; row < 3; ++row) {
        const QString value = model.index(row, 1).data(Qt::EditRole).toString();
        if (value != expected[row]) {
            std::fprintf(stderr, "%s: row %d holds \"%s\", not \"%s\"\n", name, row,
                         qPrintable(value), qPrintable(expected[row]));
            // Keeps going so that every mismatched row of every model is reported, not only the
            // first.
            holds = false;
        }
    }
    return holds;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const auto standard = standardModel();
    const auto sql = sqlModel();
    const auto tasks = recordSet();
    // Declared after tasks, so it is destroyed first and never outlives the record set it reads.
    const auto records = std::make_unique<checkgrid::DataSetModel>(tasks.get());
    if (!sql) {
        std::fputs("SQLite cannot open a database in memory\n", stderr);
        return 1;
    }
    int result = 1;
    {
        // The engine lives in this block, so QML is torn down before the models are checked.
        QQmlApplicationEngine engine;
        // Set before load so that the root object has the three models when it is created.
        engine.setInitialProperties({
            {QStringLiteral("standardModel"), QVariant::fromValue(standard.get())},
            {QStringLiteral("sqlModel"), QVariant::fromValue(sql.get())},
            {QStringLiteral("recordSetModel"), QVariant::fromValue(records.get())},
        });
        engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
        if (engine.rootObjects().isEmpty()) {
            return 1;
        }
        result = QGuiApplication::exec();
    }
    // Bitwise & rather than && so that all three models are checked and print their mismatches
    // even after one has failed.
    const bool held = holdsWhatQmlWrote("QStandardItemModel", *standard) &
                      holdsWhatQmlWrote("QSqlTableModel", *sql) &
                      holdsWhatQmlWrote("DataSetModel", *records);
    // Succeeds only if the event loop returned 0 and every model holds the expected values.
    return result == 0 && held ? 0 : 1;
}
