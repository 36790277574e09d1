#pragma once
// A real SQLite file in a temporary folder, with one table, and the ways a
// test opens it: through QSqlTableModel as a program would, and again after
// closing, to read back what was written.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <ostream>

// Shows a value as a test failure names it.
inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << (value.isNull() ? std::string("null") : value.toString().toStdString());
}

class SqliteFile {
public:
    // `schema`: the CREATE TABLE statement; `rows`: INSERT statements.
    SqliteFile(const QString& schema, const QStringList& rows) {
        path_ = dir_.filePath(QStringLiteral("test.sqlite"));
        QSqlDatabase db = open();
        QSqlQuery query(db);
        if (!query.exec(schema)) {
            qFatal("schema: %s", qPrintable(query.lastError().text()));
        }
        for (const QString& row : rows) {
            if (!query.exec(row)) {
                qFatal("row: %s", qPrintable(query.lastError().text()));
            }
        }
    }
    ~SqliteFile() { close(); }

    const QString& path() const { return path_; }

    QSqlDatabase open() {
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        if (!db.isValid()) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        }
        db.setDatabaseName(path_);
        if (!db.isOpen() && !db.open()) {
            qFatal("open: %s", qPrintable(db.lastError().text()));
        }
        return db;
    }

    // A table model over `table` that keeps changes until submitAll().
    std::unique_ptr<QSqlTableModel> model(
        const QString& table,
        QSqlTableModel::EditStrategy strategy = QSqlTableModel::OnManualSubmit) {
        auto model = std::make_unique<QSqlTableModel>(nullptr, open());
        model->setTable(table);
        model->setEditStrategy(strategy);
        model->setSort(0, Qt::AscendingOrder);
        if (!model->select()) {
            qFatal("select: %s", qPrintable(model->lastError().text()));
        }
        return model;
    }

    // Closes the file, opens it again and reads one column in the order the
    // rows were stored; null stays a null QVariant.
    QList<QVariant> readBack(const QString& table, const QString& column) {
        close();
        QList<QVariant> values;
        QSqlQuery query(open());
        if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(column, table))) {
            qFatal("read back: %s", qPrintable(query.lastError().text()));
        }
        while (query.next()) {
            values.append(query.isNull(0) ? QVariant() : query.value(0));
        }
        return values;
    }

    void close() {
        {
            QSqlDatabase db = QSqlDatabase::database(kConnection, false);
            if (!db.isValid()) {
                return;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
    }

private:
    static constexpr const char* kConnection = "itemviews-test";
    QTemporaryDir dir_;
    QString path_;
};
