#pragma once
// The check-box columns asked for on the command line:
// --check COLUMN=CHECKED,UNCHECKED, where each side is a value list
// (alternatives separated by ";"), or --check COLUMN for a Boolean column
// (PostgreSQL's boolean, or SQLite's, which it keeps as 1 and 0) or one of
// integers 1 and 0.

#include <QList>
#include <QString>
#include <QStringList>

struct CheckOption {
    QString column;
    QString checkedList;
    QString uncheckedList;
};

struct CommandLine {
    QString file;  // the CONNECTION: a SQLite file path or a PostgreSQL URL
    QString table;
    QList<CheckOption> checks;
    // PostgreSQL: install a trigger that tells of each change, instead of polling.
    bool installNotifyTrigger = false;
    int quitAfterMs = -1;  // -1: run until the window is closed
};

// Reads the arguments after the program name. Throws std::invalid_argument
// with a message for the user when they do not fit.
CommandLine parseCommandLine(const QStringList& arguments);

// The usage text.
QString usageText();
