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

// What the program answers before it opens anything.
enum class ImmediateAnswer { None, Help, Version };

// --help (-h) or --version among the arguments after the program name, read
// before the application object exists: that needs a display, which the
// answer does not. Qt's own options may be among them; the value of an option
// of ours is never taken for one. Help wins over version when both are given.
ImmediateAnswer immediateAnswer(const QStringList& arguments);

// The usage text.
QString usageText();
