/*
 * Turns a refused save, or a table that cannot be saved at all, into text for the user.
 * saveFailureText builds conflict and missing-row messages from the failure's own fields. It sorts
 * any other database error into one of four refusals, read from SQLite's numeric code or
 * PostgreSQL's SQLSTATE, so both databases share one wording. Each failure message ends with the
 * same note that nothing was saved.
 */
#include "SaveMessages.h"

#include <QFileInfo>

namespace {

// SQLite's primary result codes, as the driver reports them.
enum SqliteCode { kBusy = 5, kLocked = 6, kReadOnly = 8, kConstraint = 19, kMismatch = 20 };

// The low byte is the primary code of an extended one: 261 & 0xff is 5, busy. A code that is not a
// number reads as 0 and falls to Other.
int sqliteCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

// What went wrong, in the words the message uses, whichever database said it.
enum class Refusal { Locked, ReadOnly, Rejected, Other };

Refusal refusalOf(DatabaseKind kind, const QSqlError& error) {
    if (kind == DatabaseKind::Sqlite) {
        switch (sqliteCode(error)) {
            case kBusy:
            case kLocked:
                return Refusal::Locked;
            case kReadOnly:
                return Refusal::ReadOnly;
            case kConstraint:
            case kMismatch:
                return Refusal::Rejected;
            default:
                return Refusal::Other;
        }
    }
    // PostgreSQL's SQLSTATE: a lock not granted in time or a deadlock; a
    // read-only transaction or a missing privilege; a bad value (class 22)
    // or a broken constraint (class 23).
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01")) {
        return Refusal::Locked;
    }
    if (state == QLatin1String("25006") || state == QLatin1String("42501")) {
        return Refusal::ReadOnly;
    }
    if (state.startsWith(QLatin1String("22")) || state.startsWith(QLatin1String("23"))) {
        return Refusal::Rejected;
    }
    return Refusal::Other;
}

}  // namespace

// An empty answer means changes may be saved. A read-only database is reported ahead of a missing
// primary key.
QString readOnlyReason(const OpenedDatabase& database, const TableSchema& schema) {
    if (database.readOnly) {
        return QStringLiteral("changes cannot be saved");
    }
    if (schema.keyColumns.isEmpty()) {
        return QStringLiteral(
                   "table '%1' has no primary key, so a change cannot name the one row it is for")
            .arg(schema.table);
    }
    return {};
}

QString saveFailureText(const OpenedDatabase& database, const SaveFailure& failure) {
    const QString kept = QStringLiteral(
        "Nothing was saved: the database still holds what it held before. "
        "Your changes are still shown; Revert drops them.");
    if (failure.kind == SaveFailure::Kind::Conflicts) {
        return QStringLiteral(
                   "Someone else changed %1 of the values you changed, after you read "
                   "them.\n\n%2")
            .arg(failure.conflicts.size())
            .arg(kept);
    }
    // Rows are counted from 0 here and shown to the user from 1.
    if (failure.kind == SaveFailure::Kind::RowGone) {
        return QStringLiteral(
                   "Row %1 is no longer in the table: another program deleted it or "
                   "changed its key.\n\n%2")
            .arg(failure.row + 1)
            .arg(kept);
    }
    const QSqlError& error = failure.error;
    // The database's own wording is preferred, with the driver's text as the fallback when it has
    // none.
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    switch (refusalOf(database.kind, error)) {
        case Refusal::Locked:
            return QStringLiteral(
                       "The database is locked by another program (%1).\n\n%2 "
                       "Try Save again when the other program is done.")
                .arg(detail, kept);
        case Refusal::ReadOnly:
            // SQLite says read-only of a file that was deleted under it.
            if (!database.file.isEmpty() && !QFileInfo::exists(database.file)) {
                return QStringLiteral(
                           "%1 no longer exists: it was deleted or moved after it was "
                           "opened (%2).\n\n%3")
                    .arg(database.file, detail, kept);
            }
            return QStringLiteral("%1 cannot be written: it is read-only (%2).\n\n%3")
                .arg(database.shownName, detail, kept);
        case Refusal::Rejected:
            return QStringLiteral("The database rejected a value: %1.\n\n%2").arg(detail, kept);
        case Refusal::Other:
            break;
    }
    // Other, which covers any code that refusalOf does not name, gets the plain detail.
    return QStringLiteral("Saving failed: %1.\n\n%2").arg(detail, kept);
}
