#pragma once
// Opens the database a command line names: a SQLite file path, or a
// PostgreSQL URL (postgresql://USER@HOST:PORT/DATABASE, or
// postgresql:///DATABASE?host=SOCKET_FOLDER), through Qt's own drivers.

#include <QSqlDatabase>
#include <QString>

enum class DatabaseKind { Sqlite, Postgres };

// How long a write waits for another program's lock on a SQLite file.
constexpr int kSqliteBusyTimeoutMs = 1000;

struct OpenedDatabase {
    DatabaseKind kind = DatabaseKind::Sqlite;
    QString file;       // the SQLite file; empty for a server
    QString shownName;  // what the title and the messages call the database
    QString location;   // the file's full path, or the URL without its password
    bool readOnly = false;
};

// Whether `connection` is a PostgreSQL URL rather than a file path.
bool isPostgresUrl(const QString& connection);

// Opens `connection` as the Qt connection named `connectionName`. Throws
// std::runtime_error with a message for the user when it cannot be opened.
OpenedDatabase openDatabase(const QString& connection, const QString& connectionName);
