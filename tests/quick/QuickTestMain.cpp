// Runs the QML tests of the Checkgrid module, with the models of
// QuickFixtures reachable as `fixtures`.

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "tests/quick/QuickFixtures.h"

class QuickTestSetup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->rootContext()->setContextProperty(QStringLiteral("fixtures"), &fixtures_);
    }

private:
    QuickFixtures fixtures_;
};

QUICK_TEST_MAIN_WITH_SETUP(checkgrid_quick, QuickTestSetup)

#include "QuickTestMain.moc"
