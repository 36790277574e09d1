/*
 * Opens either kind of database under a caller-chosen Qt connection name: openDatabase picks
 * PostgreSQL by the URL's scheme and SQLite for anything else. Each opener checks its input before
 * going to the driver and reports every refusal through failForUser, with a message that names the
 * file or the URL without its password. Each fills an OpenedDatabase that the title and the
 * messages use afterwards. On success the connection is open under that name for later queries.
 */
#include "DatabaseConnection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include "UserError.h"

namespace {

// Appended to each complaint about a URL, so the user sees an accepted form next to what was
// wrong.
const QString kUrlForm = QStringLiteral(
    "write it as postgresql://USER@HOST:PORT/DATABASE or "
    "postgresql:///DATABASE?host=SOCKET_FOLDER");

OpenedDatabase openSqlite(const QString& file, const QString& connectionName) {
    const QFileInfo info(file);
    // Qt's SQLite driver would make a new empty database of a missing file.
    if (!info.exists()) {
        failForUser(QStringLiteral("%1: no such file").arg(file));
    }
    // A folder passes the exists() check too, so it needs its own check before the driver tries
    // it.
    if (info.isDir()) {
        failForUser(QStringLiteral("%1 is a folder, not a database file").arg(file));
    }
    OpenedDatabase opened;
    opened.kind = DatabaseKind::Sqlite;
    opened.file = file;
    opened.shownName = info.fileName();
    opened.location = info.absoluteFilePath();
    // A file the user cannot write is opened read-only, and readOnlyReason later turns this flag
    // into the reason changes are refused.
    opened.readOnly = !info.isWritable();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(file);
    // Waits a little for another program's lock before giving up.
    const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyTimeoutMs);
    // Options are joined with ';'. An unwritable file, for example, gets
    // QSQLITE_BUSY_TIMEOUT=1000;QSQLITE_OPEN_READONLY.
    db.setConnectOptions(opened.readOnly ? busy + QStringLiteral(";QSQLITE_OPEN_READONLY") : busy);
    if (!db.open()) {
        failForUser(QStringLiteral("%1: cannot open: %2").arg(file, db.lastError().text()));
    }
    return opened;
}

OpenedDatabase openPostgres(const QString& given, const QString& connectionName) {
    const QUrl url(given, QUrl::StrictMode);
    // What messages and the window show: never the password.
    const QString connection = url.isValid() ? url.toString(QUrl::RemovePassword) : given;
    if (!url.isValid()) {
        failForUser(
            QStringLiteral("%1 is not a valid PostgreSQL URL: %2").arg(connection, kUrlForm));
    }
    // The path keeps its leading slash: /inventory gives inventory. A bare / gives an empty name,
    // and /a/b gives a name with a slash; both are refused below.
    const QString database = url.path().mid(1);
    if (database.isEmpty() || database.contains(QLatin1Char('/'))) {
        failForUser(QStringLiteral("%1 names no database: %2").arg(connection, kUrlForm));
    }
    QString host = url.host();
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key != QLatin1String("host")) {
            failForUser(
                QStringLiteral("%1: unknown setting '%2': %3").arg(connection, key, kUrlForm));
        }
        host = value;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // addDatabase hands back an invalid connection when the QPSQL driver cannot be loaded, so this
    // is checked before any setting is made.
    if (!db.isValid()) {
        failForUser(QStringLiteral("Qt's PostgreSQL driver is not installed (libqt6sql6-psql)"));
    }
    db.setDatabaseName(database);
    if (!host.isEmpty()) {
        db.setHostName(host);
    }
    // QUrl gives -1 for a URL without a port, so no port is set. An empty user name or password is
    // likewise left unset.
    if (url.port() >= 0) {
        db.setPort(url.port());
    }
    if (!url.userName().isEmpty()) {
        db.setUserName(url.userName());
    }
    if (!url.password().isEmpty()) {
        db.setPassword(url.password());
    }
    if (!db.open()) {
        failForUser(
            QStringLiteral("%1: cannot connect: %2").arg(connection, db.lastError().text()));
    }
    // A row another session is writing makes Save wait a second at most, as
    // a locked SQLite file does, and then fail saying so, instead of hanging.
    QSqlQuery(QStringLiteral("SET lock_timeout = '1s'"), db);
    OpenedDatabase opened;
    opened.kind = DatabaseKind::Postgres;
    opened.shownName = database;
    opened.location = connection;
    return opened;
}

}  // namespace

// Both scheme spellings count. Anything else, a relative or an absolute path alike, goes to the
// SQLite opener.
bool isPostgresUrl(const QString& connection) {
    return connection.startsWith(QLatin1String("postgresql://")) ||
           connection.startsWith(QLatin1String("postgres://"));
}

OpenedDatabase openDatabase(const QString& connection, const QString& connectionName) {
    return isPostgresUrl(connection) ? openPostgres(connection, connectionName)
                                     : openSqlite(connection, connectionName);
}
