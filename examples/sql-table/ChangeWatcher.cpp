#include "ChangeWatcher.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "DatabaseConnection.h"
#include "SqlNames.h"
#include "UserError.h"

namespace {

// One channel for every table; the payload names the table.
const QString kChannel = QStringLiteral("checkgrid_changes");
const QString kTrigger = QStringLiteral("checkgrid_notify_change");

QVariant firstValue(const QSqlDatabase& db, const QString& statement) {
    QSqlQuery query(db);
    if (query.exec(statement) && query.next()) {
        return query.value(0);
    }
    return {};
}

}  // namespace

ChangeWatcher::ChangeWatcher(const QSqlDatabase& db, DatabaseKind kind, const TableSchema& schema,
                             bool installTrigger, QObject* parent)
    : QObject(parent), db_(db), schema_(schema) {
    if (kind == DatabaseKind::Sqlite) {
        stampStatement_ = QStringLiteral("PRAGMA data_version");
    } else {
        choosePostgresStamp();
        if (installTrigger && !hasTrigger()) {
            this->installTrigger();
        }
        if (hasTrigger()) {
            channelPayload_ =
                firstValue(db_, QStringLiteral("SELECT current_schema()")).toString() +
                QLatin1Char('.') + schema.table;
            QSqlDriver* driver = db_.driver();
            connect(driver, &QSqlDriver::notification, this,
                    [this](const QString& name, QSqlDriver::NotificationSource,
                           const QVariant& payload) {
                        if (name == kChannel && payload.toString() == channelPayload_) {
                            emit changed();
                        }
                    });
            notified_ = driver->subscribeToNotification(kChannel);
        }
    }
    if (!notified_) {
        if (snapshotStatement_.isEmpty()) {
            stamp_ = firstValue(db_, stampStatement_);
        } else {
            // Read before the model reads its rows: whatever commits after
            // this moves the snapshot. The table itself is not read here,
            // where it would delay the first paint by a pass over its rows.
            snapshot_ = firstValue(db_, snapshotStatement_);
        }
        connect(&timer_, &QTimer::timeout, this, &ChangeWatcher::poll);
        timer_.start(1000);
    }
}

// Any committed change to a table's rows moves the server's snapshot (the
// transactions running, and the next to begin) and leaves row versions of
// its own: a new version of each row inserted or updated, at a place no row
// shown held, with its transaction's id, and none of each row deleted. So a
// digest of the rows' places and transaction ids tells of every commit, read
// only when the snapshot moved; an idle database costs one tiny query a
// second. A view, a foreign table and the like may change with no commit
// here, or have no row versions: their rows' contents are digested instead.
void ChangeWatcher::choosePostgresStamp() {
    QSqlQuery query(db_);
    query.prepare(
        QStringLiteral("SELECT c.relkind, current_setting('server_version_num')::int "
                       "FROM pg_class AS c WHERE c.oid = to_regclass(?)"));
    query.addBindValue(quotedName(schema_.table));
    const QString kind = query.exec() && query.next() ? query.value(0).toString() : QString();
    if (kind != QLatin1String("r") && kind != QLatin1String("p") && kind != QLatin1String("m")) {
        stampStatement_ = contentDigest();
        return;
    }
    // The functions of servers older than 14 are slower, but there too.
    const bool recent = query.value(1).toInt() >= 140000;
    snapshotStatement_ = recent ? QStringLiteral("SELECT pg_current_snapshot()::text")
                                : QStringLiteral("SELECT txid_current_snapshot()::text");
    const QString rowHash =
        recent ? QStringLiteral("hashtidextended(x.ctid, x.xmin::text::bigint)")
               : QStringLiteral("hashtext(x.ctid::text || ' ' || x.xmin::text)::bigint");
    stampStatement_ = QStringLiteral("SELECT count(*) || ' ' || coalesce(sum(%1), 0) FROM %2 AS x")
                          .arg(rowHash, quotedName(schema_.table));
}

// Every value of every row, in key order: a pass over the whole table that
// sorts it, for tables without row versions of their own.
QString ChangeWatcher::contentDigest() const {
    QStringList order;
    for (int column : schema_.keyColumns) {
        order.append(QStringLiteral("x.") + quotedName(schema_.columns[column].name));
    }
    return QStringLiteral("SELECT md5(string_agg(x::text, '|' ORDER BY %1)) FROM %2 AS x")
        .arg(order.isEmpty() ? QStringLiteral("x::text") : order.join(QStringLiteral(", ")),
             quotedName(schema_.table));
}

bool ChangeWatcher::hasTrigger() const {
    QSqlQuery query(db_);
    query.prepare(
        QStringLiteral("SELECT 1 FROM pg_trigger WHERE tgrelid = to_regclass(?) AND tgname = ?"));
    query.addBindValue(quotedName(schema_.table));
    query.addBindValue(kTrigger);
    return query.exec() && query.next();
}

void ChangeWatcher::installTrigger() {
    const QStringList statements{
        QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "BEGIN PERFORM pg_notify('%2', TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME); "
                       "RETURN NULL; END $$")
            .arg(kTrigger, kChannel),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %2 "
                       "FOR EACH STATEMENT EXECUTE FUNCTION %1()")
            .arg(kTrigger, quotedName(schema_.table)),
    };
    QSqlQuery query(db_);
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            failForUser(
                QStringLiteral("cannot install the trigger that tells of changes to '%1': %2")
                    .arg(schema_.table, query.lastError().text()));
        }
    }
}

void ChangeWatcher::poll() {
    if (!snapshotStatement_.isEmpty()) {
        pollBySnapshot();
        return;
    }
    // Another program holding a lock on a SQLite file would make each look
    // wait for it; the look is skipped instead, and made again next time.
    const bool sqlite = db_.driverName() == QLatin1String("QSQLITE");
    if (sqlite) {
        QSqlQuery(QStringLiteral("PRAGMA busy_timeout = 0"), db_);
    }
    const QVariant stamp = firstValue(db_, stampStatement_);
    if (sqlite) {
        QSqlQuery(QStringLiteral("PRAGMA busy_timeout = %1").arg(kSqliteBusyTimeoutMs), db_);
    }
    if (stamp.isValid() && stamp != stamp_) {
        stamp_ = stamp;
        emit changed();
    }
}

void ChangeWatcher::pollBySnapshot() {
    const QVariant snapshot = firstValue(db_, snapshotStatement_);
    if (!snapshot.isValid() || snapshot == snapshot_) {
        return;  // nothing committed anywhere since
    }
    // The stamp is read after the snapshot: a commit between the two is in
    // the stamp already, and only makes the next look read it again.
    const QVariant stamp = firstValue(db_, stampStatement_);
    if (!stamp.isValid()) {
        // Row versions refused (a foreign part of a partitioned table, say):
        // the contents are digested from now on, and what is shown may be
        // older than this digest.
        snapshotStatement_.clear();
        stampStatement_ = contentDigest();
        stamp_ = firstValue(db_, stampStatement_);
        emit changed();
        return;
    }
    snapshot_ = snapshot;
    // No stamp yet: the rows shown were read before the snapshot moved.
    if (stamp != stamp_) {
        stamp_ = stamp;
        emit changed();
    }
}
