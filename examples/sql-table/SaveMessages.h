#pragma once
// What the user reads when changes cannot be saved, in the same words in
// every window that shows a table: why a table opened read-only, and why a
// Save wrote nothing.

#include <QString>

#include "DatabaseConnection.h"
#include "SqlTableModel.h"

// Why changes to the table cannot be saved at all; empty when they can.
QString readOnlyReason(const OpenedDatabase& database, const TableSchema& schema);

// Why a Save that failed with `failure` wrote nothing, and that every change
// is still pending.
QString saveFailureText(const OpenedDatabase& database, const SaveFailure& failure);
