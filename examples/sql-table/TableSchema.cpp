#include "TableSchema.h"

#include <QMap>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "SqlNames.h"
#include "UserError.h"

namespace {

// SQLite's primary result codes for a lock held by another program.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

// Lists SQLite tables in the order of their rows in sqlite_master, and PostgreSQL tables of the
// current schema by name.
QStringList tableNames(const QSqlDatabase& db, const OpenedDatabase& opened) {
    QSqlQuery query(db);
    const QString statement =
        opened.kind == DatabaseKind::Sqlite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")
            : QStringLiteral(
                  "SELECT table_name FROM information_schema.tables "
                  "WHERE table_schema = current_schema() ORDER BY table_name");
    if (!query.exec(statement)) {
        const QSqlError error = query.lastError();
        // SQLite's extended result codes keep the primary code in their low eight bits, so masking
        // maps an extended busy or locked code onto 5 or 6.
        const int code = error.nativeErrorCode().toInt() & 0xff;
        if (opened.kind == DatabaseKind::Sqlite && (code == kSqliteBusy || code == kSqliteLocked)) {
            failForUser(QStringLiteral("%1 is locked by another program: %2")
                            .arg(opened.file, error.databaseText()));
        }
        // failForUser never returns, so this runs only when the error was not a lock. For SQLite,
        // any other failure to read the list is reported as a file that is not a database.
        if (opened.kind == DatabaseKind::Sqlite) {
            failForUser(QStringLiteral("%1 is not a SQLite database: %2")
                            .arg(opened.file, error.databaseText()));
        }
        failForUser(
            QStringLiteral("%1: cannot list the tables: %2").arg(opened.shownName, error.text()));
    }
    QStringList names;
    while (query.next()) {
        names.append(query.value(0).toString());
    }
    return names;
}

// SQLite's own list of the columns, in their order: Qt's driver drops every
// double quote from the names of a query's columns.
QStringList sqliteColumnNames(const QSqlDatabase& db, const QString& table,
                              QStringList* primaryKey) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)))) {
        failForUser(QStringLiteral("cannot read the columns of '%1': %2")
                        .arg(table, query.lastError().text()));
    }
    QStringList names;
    // Column "pk" is the place of the column in the primary key, 0 outside it.
    QMap<int, QString> keyByPlace;
    while (query.next()) {
        const QString name = query.value(QStringLiteral("name")).toString();
        names.append(name);
        const int place = query.value(QStringLiteral("pk")).toInt();
        if (place > 0) {
            keyByPlace.insert(place, name);
        }
    }
    *primaryKey = keyByPlace.values();
    return names;
}

QStringList postgresPrimaryKey(const QSqlDatabase& db, const QString& table) {
    QSqlQuery query(db);
    QStringList key;
    query.prepare(QStringLiteral(
        "SELECT a.attname FROM pg_index i"
        " JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)"
        " WHERE i.indrelid = to_regclass(?) AND i.indisprimary"
        " ORDER BY array_position(i.indkey::int2[], a.attnum)"));
    // The quoted name is bound as text for to_regclass, so a name with capitals or odd characters
    // resolves to the same table the other queries use.
    query.addBindValue(quotedName(table));
    if (!query.exec()) {
        failForUser(QStringLiteral("cannot read the primary key of '%1': %2")
                        .arg(table, query.lastError().text()));
    }
    while (query.next()) {
        key.append(query.value(0).toString());
    }
    return key;
}

}  // namespace

int TableSchema::columnNamed(const QString& name) const {
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].name == name) {
            return c;
        }
    }
    return -1;
}

TableSchema readTableSchema(const QSqlDatabase& db, const OpenedDatabase& opened,
                            const QString& table) {
    const QStringList tables = tableNames(db, opened);
    TableSchema schema;
    // Stores the database's own spelling of the match, so later queries and messages use it. For
    // example, a request for "orders" in SQLite finds "Orders".
    for (const QString& name : tables) {
        // SQLite's names ignore case; a PostgreSQL name is as it was created.
        const bool same = opened.kind == DatabaseKind::Sqlite
                              ? name.compare(table, Qt::CaseInsensitive) == 0
                              : name == table;
        if (same) {
            schema.table = name;
        }
    }
    if (schema.table.isEmpty()) {
        failForUser(QStringLiteral("%1 has no table '%2'. Its tables: %3.")
                        .arg(opened.file.isEmpty() ? opened.shownName : opened.file, table,
                             listOfNames(tables)));
    }
    QSqlQuery query(db);
    // The condition is never true, so the query fetches no rows, but its record still carries
    // every column's name and type.
    if (!query.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(quotedName(schema.table)))) {
        failForUser(QStringLiteral("%1: cannot read table '%2': %3")
                        .arg(opened.shownName, schema.table, query.lastError().text()));
    }
    const QSqlRecord record = query.record();
    QStringList key;
    // PostgreSQL gets an empty list here, so the loop below falls back to record.fieldName for
    // each of its columns.
    const QStringList names = opened.kind == DatabaseKind::Sqlite
                                  ? sqliteColumnNames(db, schema.table, &key)
                                  : QStringList();
    if (opened.kind == DatabaseKind::Postgres) {
        key = postgresPrimaryKey(db, schema.table);
    }
    for (int c = 0; c < record.count(); ++c) {
        schema.columns.append(
            {c < names.size() ? names[c] : record.fieldName(c), record.field(c).metaType()});
    }
    for (const QString& name : key) {
        // Turns each key column's name into its column number in schema.columns.
        schema.keyColumns.append(schema.columnNamed(name));
    }
    return schema;
}
