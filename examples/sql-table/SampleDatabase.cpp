/*
 * Builds the sample SQLite database and answers the command line that opens it with three
 * check-box columns. The file lives in the application's writable local data folder and is reused
 * when present. It is therefore created only when it is missing, as on a first run.
 */
#include "SampleDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <stdexcept>

namespace {

// Text Y/N, a 1/0 integer, and SQLite's Boolean, with values of each kind
// that show grey: null, a letter of neither list, an integer of neither.
constexpr const char* kSchema =
    "CREATE TABLE tasks ("
    " id INTEGER PRIMARY KEY,"
    " title TEXT NOT NULL,"
    " done TEXT CHECK (done IS NULL OR length(done) = 1),"
    " urgent INTEGER,"
    " billed BOOLEAN)";

constexpr const char* kRows[] = {
    "INSERT INTO tasks VALUES (1, 'Write the report', 'Y', 1, 1)",
    "INSERT INTO tasks VALUES (2, 'Book the train', 'n', 0, 0)",
    "INSERT INTO tasks VALUES (3, 'Call the plumber', NULL, 1, NULL)",
    "INSERT INTO tasks VALUES (4, 'Order paper', '?', 2, 0)",
    "INSERT INTO tasks VALUES (5, 'Water the plants', 'y', 0, 1)",
};

// The inner block ends the database handle before removeDatabase, which expects no handle on the
// connection to remain. The schema and the rows are made in one transaction.
void create(const QString& file) {
    const QString connection = QStringLiteral("checkgrid-sample");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (!db.open()) {
            throw std::runtime_error(db.lastError().text().toStdString());
        }
        QSqlQuery query(db);
        db.transaction();
        if (!query.exec(QString::fromLatin1(kSchema))) {
            throw std::runtime_error(query.lastError().text().toStdString());
        }
        for (const char* statement : kRows) {
            if (!query.exec(QString::fromLatin1(statement))) {
                throw std::runtime_error(query.lastError().text().toStdString());
            }
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(connection);
}

}  // namespace

CommandLine sampleCommandLine() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("sample.sqlite"));
    if (!QFileInfo::exists(file)) {
        try {
            create(file);
        } catch (...) {
            // No half-made sample is left to be found next time.
            QFile::remove(file);
            throw;
        }
    }
    CommandLine line;
    line.file = file;
    line.table = QStringLiteral("tasks");
    // The text lists pair each letter's two cases, so 'n' shows clear and '?' grey. urgent and
    // billed use 1 and 0, so urgent's 2 and billed's null show grey.
    line.checks = {{QStringLiteral("done"), QStringLiteral("Y;y"), QStringLiteral("N;n")},
                   {QStringLiteral("urgent"), QStringLiteral("1"), QStringLiteral("0")},
                   {QStringLiteral("billed"), QStringLiteral("1"), QStringLiteral("0")}};
    return line;
}
