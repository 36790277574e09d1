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
        QStringList order;
        for (int column : schema.keyColumns) {
            order.append(QStringLiteral("x.") + quotedName(schema.columns[column].name));
        }
        stampStatement_ =
            QStringLiteral(
                "SELECT md5(string_agg(x::text, '|' ORDER BY %1)) "
                "FROM %2 AS x")
                .arg(order.isEmpty() ? QStringLiteral("x::text") : order.join(QStringLiteral(", ")),
                     quotedName(schema.table));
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
        stamp_ = firstValue(db_, stampStatement_);
        connect(&timer_, &QTimer::timeout, this, &ChangeWatcher::poll);
        timer_.start(1000);
    }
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
