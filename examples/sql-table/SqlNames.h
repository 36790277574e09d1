#pragma once
// Names of tables and columns written into SQL text.

#include <QString>

// `name` as one quoted identifier, whatever it holds: SQLite and PostgreSQL
// both take the standard double quotes, with a quote inside doubled. The
// drivers' own escaping reads a dot as the end of a schema name, so a table
// named "a.b" would become table b of schema a.
inline QString quotedName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
