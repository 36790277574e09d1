// checkgrid-sql-quick CONNECTION TABLE --check COLUMN=CHECKED,UNCHECKED ...
// CONNECTION: a SQLite file path or a PostgreSQL URL.
// The table in Qt Quick; the same command line as checkgrid-sql. Without
// arguments: the same small sample database.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "../sql-table/CheckOptions.h"
#include "../sql-table/SampleDatabase.h"
#include "SqlTable.h"

namespace {

// The shared usage text names the widget program.
QString usage() {
    return usageText().replace(QStringLiteral("checkgrid-sql"),
                               QStringLiteral("checkgrid-sql-quick"));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    // The sample database is the widget program's, in its data folder.
    QGuiApplication::setApplicationName(QStringLiteral("checkgrid-sql"));
    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::fputs(qPrintable(usage()), stdout);
        return 0;
    }
    std::unique_ptr<SqlTable> table;
    CommandLine line;
    try {
        line = parseCommandLine(arguments);
        if (line.file.isEmpty()) {
            const int quitAfter = line.quitAfterMs;
            line = sampleCommandLine();
            line.quitAfterMs = quitAfter;
        }
        table = std::make_unique<SqlTable>(line);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "checkgrid-sql-quick: %s\n\n%s", error.what(), qPrintable(usage()));
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "checkgrid-sql-quick: %s\n", error.what());
        return 1;
    }
    QGuiApplication::setApplicationName(QStringLiteral("checkgrid-sql-quick"));

    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("table"), QVariant::fromValue(table.get())}});
    engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    if (line.quitAfterMs >= 0) {
        QTimer::singleShot(line.quitAfterMs, &application, &QGuiApplication::quit);
    }
    return QGuiApplication::exec();
}
