/*
 * Builds a fresh model of the same three tasks each time a QML test asks, and keeps it alive here:
 * models in models_, the record sets that DataSetModel reads in recordSets_, and SQLite connection
 * names in connections_. Each returned model is marked as owned by C++. valueAt and write read and
 * change source cells through the edit role, beside whatever the QML view does.
 */
#include "tests/quick/QuickFixtures.h"

#include <QJSEngine>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>

#include "checkgrid/data/ClientDataSet.h"
#include "checkgrid/itemviews/DataSetModel.h"

using namespace checkgrid;

namespace {

struct Task {
    const char* title;
    const char* done;  // nullptr: null
    QVariant urgent;
    QVariant flag;
};

const Task kTasks[] = {
    {"Water the plants", "Y", 1, true},
    {"Read the post", "N", 0, false},
    {"Unsure", "?", QVariant(), QVariant()},
};

// The test's scripts must never collect a model this object owns.
QAbstractItemModel* keptByCpp(QAbstractItemModel* model) {
    // An object with no parent that a Q_INVOKABLE method returns to QML would otherwise pass to
    // JavaScript ownership, and the garbage collector could delete it.
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

}  // namespace

QuickFixtures::QuickFixtures() = default;

QuickFixtures::~QuickFixtures() {
    // Models before their connections and record sets.
    models_.clear();
    recordSets_.clear();
    // Each name was registered by sqlModel and is removed only after the QSqlTableModel using it
    // is gone.
    for (const QString& name : connections_) {
        QSqlDatabase::removeDatabase(name);
    }
}

QAbstractItemModel* QuickFixtures::standardModel() {
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    model->setHorizontalHeaderLabels({"Title", "Done", "Urgent", "Flag"});
    auto addRow = [&](const Task& task, bool editable) {
        QList<QStandardItem*> items;
        for (const QVariant& value :
             {QVariant(QString::fromUtf8(task.title)), QVariant(QString::fromUtf8(task.done)),
              task.urgent, task.flag}) {
            auto* item = new QStandardItem;
            // Values keep their type (string, int, bool, or invalid for null); for a QStandardItem
            // the edit and display roles share one value.
            item->setData(value, Qt::EditRole);
            item->setEditable(editable);
            items.append(item);
        }
        model->appendRow(items);
    };
    for (const Task& task : kTasks) {
        addRow(task, true);
    }
    addRow(kTasks[0], false);
    models_.push_back(std::move(model));
    return keptByCpp(models_.back().get());
}

QAbstractItemModel* QuickFixtures::sqlModel() {
    // Numbered by how many connections came before, so calls get "quick-fixture-0", then
    // "quick-fixture-1" and so on; each ":memory:" connection is a database of its own, so models
    // never share rows.
    const QString name = QStringLiteral("quick-fixture-%1").arg(connections_.size());
    connections_.append(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open()) {
        qFatal("SQLite: %s", qPrintable(db.lastError().text()));
    }
    QSqlQuery query(db);
    query.exec(
        QStringLiteral("CREATE TABLE tasks (Title TEXT PRIMARY KEY, Done TEXT, "
                       "Urgent INTEGER, Flag INTEGER)"));
    for (const Task& task : kTasks) {
        query.prepare(QStringLiteral("INSERT INTO tasks VALUES (?, ?, ?, ?)"));
        query.addBindValue(QString::fromUtf8(task.title));
        query.addBindValue(QString::fromUtf8(task.done));
        query.addBindValue(task.urgent);
        // SQLite has no Boolean column: true is stored as 1, false as 0, and an invalid flag as
        // null.
        query.addBindValue(task.flag.isValid() ? QVariant(task.flag.toInt()) : QVariant());
        if (!query.exec()) {
            qFatal("SQLite: %s", qPrintable(query.lastError().text()));
        }
    }
    auto model = std::make_unique<QSqlTableModel>(nullptr, db);
    model->setTable(QStringLiteral("tasks"));
    model->setEditStrategy(QSqlTableModel::OnFieldChange);
    model->select();
    models_.push_back(std::move(model));
    return keptByCpp(models_.back().get());
}

QAbstractItemModel* QuickFixtures::recordSetModel() {
    auto tasks = std::make_unique<TClientDataSet>();
    tasks->setName("Tasks");
    tasks->addFieldDef("Title", TFieldType::ftString, 40);
    tasks->addFieldDef("Done", TFieldType::ftString, 1);
    tasks->addFieldDef("Urgent", TFieldType::ftInteger);
    tasks->addFieldDef("Flag", TFieldType::ftBoolean);
    tasks->createDataSet();
    for (const Task& task : kTasks) {
        tasks->append();
        tasks->fieldByName("Title")->setAsString(task.title);
        tasks->fieldByName("Done")->setAsString(task.done);
        // Urgent and Flag are set only when valid, so the third record leaves them unset.
        if (task.urgent.isValid()) {
            tasks->fieldByName("Urgent")->setAsInteger(task.urgent.toInt());
        }
        if (task.flag.isValid()) {
            tasks->fieldByName("Flag")->setAsBoolean(task.flag.toBool());
        }
        tasks->post();
    }
    tasks->first();
    // The model gets a raw pointer; the record set lives on in recordSets_, which the destructor
    // clears only after models_.
    auto model = std::make_unique<checkgrid::DataSetModel>(tasks.get());
    recordSets_.push_back(std::move(tasks));
    models_.push_back(std::move(model));
    return keptByCpp(models_.back().get());
}

QVariant QuickFixtures::valueAt(QAbstractItemModel* model, int row, int column) const {
    return model->index(row, column).data(Qt::EditRole);
}

bool QuickFixtures::write(QAbstractItemModel* model, int row, int column, const QVariant& value) {
    // Returns whatever the source model's setData reports, so a refused value gives false.
    return model->setData(model->index(row, column), value, Qt::EditRole);
}
