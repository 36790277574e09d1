#pragma once
// A database the SQL example's tests may fill and change at will: a SQLite
// file in a temporary folder, or a database of its own on the private
// PostgreSQL server that ctest starts (tools/postgres-cluster.sh). The test
// reaches it through a connection of its own, beside the program's.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <ostream>

enum class Backend { Sqlite, Postgres };

inline std::string backendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

class ScratchDatabase {
public:
    explicit ScratchDatabase(Backend backend, const QString& connectionName = "scratch")
        : backend_(backend), name_(connectionName) {
        if (backend == Backend::Sqlite) {
            path_ = dir_.filePath(QStringLiteral("test.sqlite"));
            connection_ = path_;
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
            db.setDatabaseName(path_);
            open(db);
            return;
        }
        // The server's folder is written by the fixture that started it.
        QFile pointer(QString::fromLocal8Bit(qgetenv("CHECKGRID_POSTGRES_POINTER")));
        if (!pointer.open(QIODevice::ReadOnly)) {
            failure_ = "PostgreSQL is not running: no " + pointer.fileName().toStdString() +
                       " (see the output of the test postgres_start)";
            return;
        }
        const QString folder = QString::fromLocal8Bit(pointer.readAll()).trimmed();
        const QString database =
            QStringLiteral("scratch_%1").arg(QCoreApplication::applicationPid());
        connection_ = QStringLiteral("postgresql:///%1?host=%2").arg(database, folder);
        {
            // Each test starts with an empty database.
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "admin");
            admin.setHostName(folder);
            admin.setDatabaseName(QStringLiteral("postgres"));
            open(admin);
            QSqlQuery(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database),
                      admin);
            QSqlQuery create(admin);
            if (!create.exec(QStringLiteral("CREATE DATABASE %1").arg(database))) {
                failure_ = "CREATE DATABASE: " + create.lastError().text().toStdString();
            }
            admin.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("admin"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        db.setHostName(folder);
        db.setDatabaseName(database);
        open(db);
    }
    ~ScratchDatabase() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }

    Backend backend() const { return backend_; }
    // Why the database could not be made; empty when it was.
    const std::string& failure() const { return failure_; }
    // What the program is given as its CONNECTION.
    const QString& connection() const { return connection_; }
    // The SQLite file; empty for PostgreSQL.
    const QString& path() const { return path_; }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

    // Runs each statement, failing the test on the first that is refused.
    void exec(const QStringList& statements) {
        QSqlQuery query(db());
        for (const QString& statement : statements) {
            if (!query.exec(statement)) {
                ADD_FAILURE() << statement.toStdString() << ": "
                              << query.lastError().text().toStdString();
                return;
            }
        }
    }

    // A table tasks (id, title, done) of `rows` tasks, none done ('N'), ids
    // from 1.
    void makeTasks(int rows) {
        exec({QStringLiteral("CREATE TABLE tasks (id INTEGER PRIMARY KEY, title TEXT, done TEXT)"),
              QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < %1) INSERT INTO tasks SELECT i, 'task ' || i, 'N' FROM n")
                  .arg(rows)});
    }

    // The values of the first column `select` answers, in its order.
    QList<QVariant> values(const QString& select) {
        QList<QVariant> values;
        QSqlQuery query(db());
        if (!query.exec(select)) {
            ADD_FAILURE() << select.toStdString() << ": " << query.lastError().text().toStdString();
        }
        while (query.next()) {
            values.append(query.isNull(0) ? QVariant() : query.value(0));
        }
        return values;
    }

private:
    void open(QSqlDatabase& db) {
        if (!db.open()) {
            failure_ =
                db.connectionName().toStdString() + ": " + db.lastError().text().toStdString();
        }
    }

    Backend backend_;
    QString name_;
    QTemporaryDir dir_;
    QString path_;
    QString connection_;
    std::string failure_;
};
