/*
 * Turns the arguments shared by the SQL table programs into a CommandLine: a connection and a
 * table as the two positional arguments, each --check column, the --quit-after delay and the
 * notify-trigger flag. Every malformed argument throws std::invalid_argument with a message for
 * the user, which callers tell apart from database failures so they can show the usage text with
 * it. immediateAnswer() looks through the same arguments only for --help and --version, stepping
 * over option values the way the parser does.
 */
#include "CheckOptions.h"

#include <stdexcept>
#include <utility>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::invalid_argument(message.toStdString());
}

// Splits at the first '=' and at the first ',' after it. So "done=Y;y,N;n" gives the column done,
// the checked list "Y;y" and the unchecked list "N;n", and a bare "urgent" gives urgent with the
// lists "1" and "0". Only the column name is trimmed; the lists are kept as written.
CheckOption parseCheck(const QString& text) {
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) {
        if (text.trimmed().isEmpty()) {
            fail(QStringLiteral("--check needs a column name"));
        }
        return {text.trimmed(), QStringLiteral("1"), QStringLiteral("0")};
    }
    const QString column = text.left(equals).trimmed();
    const QString lists = text.mid(equals + 1);
    const qsizetype comma = lists.indexOf(u',');
    // "=Y,N" (no column) and "done=Y" (no comma) both land here.
    if (column.isEmpty() || comma < 0) {
        fail(QStringLiteral("--check %1: write it as COLUMN=CHECKED,UNCHECKED, "
                            "for example done=Y;y,N;n")
                 .arg(text));
    }
    CheckOption check{column, lists.left(comma), lists.mid(comma + 1)};
    // An empty list matches nothing: the value a toggle would write for its
    // state would show grey.
    for (const auto& [list, state] :
         {std::pair{&check.checkedList, "checked"}, std::pair{&check.uncheckedList, "unchecked"}}) {
        if (list->isEmpty()) {
            fail(QStringLiteral("--check %1: the list of %2 values is empty; give at least one "
                                "value")
                     .arg(text, QLatin1String(state)));
        }
    }
    return check;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--check") || argument == QLatin1String("--quit-after")) {
            if (i + 1 >= arguments.size()) {
                fail(QStringLiteral("%1 needs a value").arg(argument));
            }
            // The value is taken with ++i, so it is never read as an option, even when it begins
            // with "--".
            const QString value = arguments[++i];
            if (argument == QLatin1String("--check")) {
                line.checks.append(parseCheck(value));
            } else {
                bool ok = false;
                line.quitAfterMs = value.toInt(&ok);
                // Zero is allowed, because main starts the quit timer for any value of zero or
                // more.
                if (!ok || line.quitAfterMs < 0) {
                    fail(QStringLiteral("--quit-after needs milliseconds, not '%1'").arg(value));
                }
            }
        } else if (argument == QLatin1String("--install-notify-trigger")) {
            line.installNotifyTrigger = true;
        } else if (argument.startsWith(QLatin1String("--check="))) {
            // Eight characters is the length of "--check=".
            line.checks.append(parseCheck(argument.mid(8)));
        } else if (argument.startsWith(QLatin1String("--"))) {
            fail(QStringLiteral("unknown option %1").arg(argument));
        } else {
            positional.append(argument);
        }
    }
    // No positional arguments means the sample database; one, or three or more, is an error.
    if (positional.size() == 1 || positional.size() > 2) {
        fail(QStringLiteral("give a CONNECTION and a TABLE, or nothing for the sample database"));
    }
    if (positional.size() == 2) {
        line.file = positional[0];
        line.table = positional[1];
    } else if (!line.checks.isEmpty()) {
        fail(QStringLiteral("--check needs a CONNECTION and a TABLE"));
    }
    return line;
}

ImmediateAnswer immediateAnswer(const QStringList& arguments) {
    ImmediateAnswer answer = ImmediateAnswer::None;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--check") || argument == QLatin1String("--quit-after")) {
            // Skipping the value keeps "--check --help" from being taken as a request for help.
            ++i;  // its value, whatever it reads
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Help wins at once, wherever it appears. --version is only remembered, so a later
            // --help still overrides it.
            return ImmediateAnswer::Help;
        } else if (argument == QLatin1String("--version")) {
            answer = ImmediateAnswer::Version;
        }
    }
    return answer;
}

QString usageText() {
    return QStringLiteral(
        "usage: checkgrid-sql [CONNECTION TABLE [--check COLUMN=CHECKED,UNCHECKED]...]\n"
        "\n"
        "Shows TABLE of the database CONNECTION names: a SQLite file path, or a\n"
        "PostgreSQL URL, postgresql://USER@HOST:PORT/DATABASE or\n"
        "postgresql:///DATABASE?host=SOCKET_FOLDER. Each --check column is shown as\n"
        "check boxes. CHECKED and UNCHECKED are value lists: alternatives separated\n"
        "by \";\", matched ignoring case; a value that matches neither, or null,\n"
        "shows grey. A toggle writes the first alternative; Delete writes null.\n"
        "--check COLUMN alone means COLUMN=1,0, and a Boolean column as it is.\n"
        "Changes are written with Save and dropped with Revert. Changes other people\n"
        "commit appear by themselves within two seconds; on PostgreSQL,\n"
        "--install-notify-trigger installs a trigger on TABLE that tells of them at\n"
        "once, instead of looking for them every second.\n"
        "Without arguments a small sample database is created and shown.\n"
        "\n"
        "examples: checkgrid-sql tasks.db tasks --check done=Y;y,N;n --check urgent\n"
        "          checkgrid-sql postgresql://ann@db.example:5432/office tasks --check done\n");
}
