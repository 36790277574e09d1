#pragma once
// What the program knows of the table it shows: its columns with the types
// the database keeps, and the columns of its primary key.

#include <QList>
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>

#include "DatabaseConnection.h"

// Whether a column's type is one of Qt's integer types.
inline bool isIntegerType(QMetaType type) {
    switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

struct TableColumn {
    QString name;
    QMetaType type;
};

struct TableSchema {
    QString table;  // as the database spells it
    QList<TableColumn> columns;
    // The primary key's columns, by column number; empty when the table has
    // none, and so no way to name one of two equal rows.
    QList<int> keyColumns;

    int columnNamed(const QString& name) const;
};

// Reads `table` of the open database. Throws std::runtime_error with a
// message for the user when the database or the table cannot be read.
TableSchema readTableSchema(const QSqlDatabase& db, const OpenedDatabase& opened,
                            const QString& table);
