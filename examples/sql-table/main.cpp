// checkgrid-sql CONNECTION TABLE --check COLUMN=CHECKED,UNCHECKED ...
// CONNECTION: a SQLite file path or a PostgreSQL URL.
// Without arguments: a small sample database.

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "CheckOptions.h"
#include "SampleDatabase.h"
#include "SqliteTableWindow.h"

int main(int argc, char** argv) {
    // Answered before the application object, which ends the program when
    // there is no display to connect to.
    QStringList given;
    for (int i = 1; i < argc; ++i) {
        given.append(QString::fromLocal8Bit(argv[i]));
    }
    switch (immediateAnswer(given)) {
        case ImmediateAnswer::Help:
            std::fputs(qPrintable(usageText()), stdout);
            return 0;
        case ImmediateAnswer::Version:
            std::printf("checkgrid-sql %s\n", CHECKGRID_VERSION);
            return 0;
        case ImmediateAnswer::None:
            break;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("checkgrid-sql"));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    try {
        CommandLine line = parseCommandLine(arguments);
        if (line.file.isEmpty()) {
            const int quitAfter = line.quitAfterMs;
            line = sampleCommandLine();
            line.quitAfterMs = quitAfter;
        }
        SqliteTableWindow window(line);
        window.show();
        if (line.quitAfterMs >= 0) {
            QTimer::singleShot(line.quitAfterMs, &window, &QWidget::close);
        }
        return QApplication::exec();
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "checkgrid-sql: %s\n\n%s", error.what(), qPrintable(usageText()));
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "checkgrid-sql: %s\n", error.what());
        return 1;
    }
}
