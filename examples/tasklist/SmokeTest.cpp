// The task list against the installed kit, offscreen: the window shows the
// tasks with check-box columns, the bound box follows the current task, a
// click in the Done column ticks the task, and an error a control raises
// reaches the error box under the kit's application object.

#include <QTest>
#include <vector>

#include "TaskWindow.h"

using namespace checkgrid;

namespace {

// Keeps the boxes the program asks for instead of showing them; each is
// answered with OK.
class KeptBoxes : public Dialogs {
public:
    KeptBoxes() { installDialogs(this); }
    ~KeptBoxes() override { installDialogs(nullptr); }
    DialogButton show(const DialogRequest& request) override {
        boxes.push_back(request);
        return DialogButton::Ok;
    }
    std::vector<DialogRequest> boxes;
};

}  // namespace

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

    void refreshShowsWhyItCannotFetchAndTheWindowGoesOn() {
        KeptBoxes dialogs;
        TaskWindow window;
        auto* application = qobject_cast<TErrorBoxApplication*>(QCoreApplication::instance());
        QVERIFY(application);
        application->setMainWindow(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The click lands on the button under the pointer, as a user's does.
        TDBNavigator& navigator = window.navigator();
        const QPoint centre = navigator.buttonRect(nbRefresh).center();
        QWidget* refresh = navigator.childAt(centre);
        QVERIFY(refresh);
        QTest::mouseClick(refresh, Qt::LeftButton, {}, refresh->mapFrom(&navigator, centre));
        QCOMPARE(dialogs.boxes.size(), std::size_t{1});
        QCOMPARE(dialogs.boxes[0].caption, QStringLiteral("tasklist_smoke_test"));
        QCOMPARE(dialogs.boxes[0].icon, DialogIcon::Error);
        QCOMPARE(dialogs.boxes[0].text,
                 QStringLiteral("Tasks: Must apply updates before refreshing data."));
        QCOMPARE(dialogs.boxes[0].owner, static_cast<QWidget*>(&window));

        TDBGrid& grid = window.grid();
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(0, 1).center());
        QCOMPARE(window.tasks().fieldByName("Done")->asString(), std::string("Y"));
    }
};

// The kit's application object, as the task list's own entry makes it.
int main(int argc, char** argv) {
    TErrorBoxApplication application(argc, argv);
    TaskWindowSmokeTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "SmokeTest.moc"
