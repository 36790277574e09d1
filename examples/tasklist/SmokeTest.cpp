// The task list against the installed kit, offscreen: the window shows the
// tasks with check-box columns, the bound box follows the current task, and a
// click in the Done column ticks the task.

#include <QTest>

#include "TaskWindow.h"

class TaskWindowSmokeTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheTasksWithCheckBoxColumns() {
        TaskWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.grab().isNull());

        TDBGrid& grid = window.grid();
        QCOMPARE(grid.shownRowCount(), 3);
        QCOMPARE(grid.columnTitle(1), QStringLiteral("Done"));
        QCOMPARE(grid.cellText(0, 0), QStringLiteral("Write the release notes"));
        QCOMPARE(grid.cellCheckState(0, 1), TCheckBoxState::cbUnchecked);
        QCOMPARE(grid.cellCheckState(0, 2), TCheckBoxState::cbChecked);
        QCOMPARE(grid.cellCheckState(1, 1), TCheckBoxState::cbChecked);

        QCOMPARE(window.doneBox().state(), TCheckBoxState::cbUnchecked);
        window.tasks().next();
        QCOMPARE(window.doneBox().state(), TCheckBoxState::cbChecked);
    }

    void aClickInTheDoneColumnTicksTheTask() {
        TaskWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TDBGrid& grid = window.grid();
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(0, 1).center());
        QCOMPARE(window.tasks().fieldByName("Done")->asString(), std::string("Y"));
        QCOMPARE(window.doneBox().state(), TCheckBoxState::cbChecked);
        window.tasks().post();
        QCOMPARE(window.tasks().recordCount(), 3);
        QCOMPARE(window.tasks().changeCount(), 4);
    }
};

QTEST_MAIN(TaskWindowSmokeTest)
#include "SmokeTest.moc"
