#pragma once
// Notices changes that other people commit to the table, so that the window
// shows them without Refresh. SQLite: its data version, read every second,
// moves with each commit of another connection. PostgreSQL: a notification
// from a trigger on the table, when the trigger is there (installed only when
// asked); otherwise polled every second: the server's transaction snapshot,
// which moves whenever any transaction commits, and only when it moved, a
// stamp of the table's row versions.

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>
#include <QVariant>

#include "DatabaseConnection.h"
#include "TableSchema.h"

class ChangeWatcher : public QObject {
    Q_OBJECT

public:
    // With `installTrigger`, installs the notifying trigger on a PostgreSQL
    // table that has none. Throws std::runtime_error with a message for the
    // user when that is refused.
    ChangeWatcher(const QSqlDatabase& db, DatabaseKind kind, const TableSchema& schema,
                  bool installTrigger, QObject* parent = nullptr);

    // Whether the database tells of each change (no polling).
    bool isNotified() const { return notified_; }

signals:
    // Someone may have changed the table.
    void changed();

private:
    bool hasTrigger() const;
    void installTrigger();
    void poll();
    void choosePostgresStamp();
    void pollBySnapshot();
    QString contentDigest() const;

    QSqlDatabase db_;
    TableSchema schema_;
    QString stampStatement_;
    QVariant stamp_;
    // PostgreSQL without the trigger, on a table whose rows only a commit
    // here changes: the statement that reads the server's snapshot, and the
    // snapshot when last looked at. Empty: the stamp is read every second.
    QString snapshotStatement_;
    QVariant snapshot_;
    QString channelPayload_;
    bool notified_ = false;
    QTimer timer_;
};
