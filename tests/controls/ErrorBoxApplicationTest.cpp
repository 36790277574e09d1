// The kit's application object: an error that a control's event handler
// raises while the program runs reaches the user as the error box, owned by
// the main window, and the program goes on.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

#include "checkgrid/controls/DBCheckBox.h"
#include "checkgrid/controls/ErrorBoxApplication.h"
#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
#include "checkgrid/data/DBErrors.h"
#include "tests/support/CaseName.h"
#include "tests/support/ErrorReportingApplication.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowRecordSet.h"

using namespace checkgrid;

namespace {

TErrorBoxApplication& application() {
    return ErrorReportingApplication::instance();
}

// A grid with an AInt check-box column, a box bound to AInt and a navigator,
// on a window that is the application's main window while it lives; one
// stored record with AInt = 1.
struct ControlsWindow {
    ControlsWindow() {
        grid->setParent(&window);
        grid->setGeometry(10, 10, 300, 100);
        TDBGridColumn& aInt = grid->addColumn();
        aInt.setFieldName("AInt");
        aInt.setCheckboxes(true);
        aInt.setKeyList({"1", "0"});
        grid->setDataSource(data.source);

        box->setParent(&window);
        box->setGeometry(10, 120, 100, 20);
        box->setCaption(QStringLiteral("AInt"));
        box->setDataField("AInt");
        box->setValueChecked("1");
        box->setValueUnchecked("0");
        box->setDataSource(data.source);

        navigator->setParent(&window);
        navigator->setGeometry(10, 150, 240, 25);
        navigator->setDataSource(data.source);

        data.dataSet->append();  // AInt = 1 from the after-insert handler
        data.dataSet->post();
        application().setMainWindow(&window);
        window.resize(320, 190);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~ControlsWindow() { application().setMainWindow(nullptr); }

    void clickAIntCell() {
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 0).center());
    }

    ScriptedDialogs dialogs;
    WindowRecordSet data;
    QWidget window;
    TDBGrid* grid = new TDBGrid;
    TDBCheckBox* box = new TDBCheckBox;
    TDBNavigator* navigator = new TDBNavigator;
};

// Gives each input in turn from a running event loop, as a user's input
// reaches a running program, and ends the loop after the last. An error that
// escaped the application object would leave the loop through exec().
void giveWhileTheLoopRuns(const std::vector<std::function<void()>>& inputs) {
    QEventLoop loop;
    std::size_t given = 0;
    std::function<void()> giveNext = [&] {
        if (given == inputs.size()) {
            loop.quit();
            return;
        }
        inputs[given++]();
        QTimer::singleShot(0, &loop, giveNext);
    };
    QTimer::singleShot(0, &loop, giveNext);
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(given, inputs.size());
}

struct FailingInput {
    const char* what;
    std::function<void(TDataSet&)> beforeEdit;  // raises the error, or nothing
    std::function<void(ControlsWindow&)> give;
    const char* shown;  // the error box's text; nullptr: no box
};

const auto refuseEdits = [](TDataSet&) {
    throw EDatabaseError("ClientDataSet1: Edits refused here");
};

const FailingInput kFailingInputs[] = {
    {"a click on the navigator's Refresh", nullptr,
     [](ControlsWindow& w) {
         // Pressed where a user's click lands: on the button under the pointer.
         const QPoint centre = w.navigator->buttonRect(nbRefresh).center();
         QWidget* button = w.navigator->childAt(centre);
         ASSERT_NE(button, nullptr);
         QTest::mouseClick(button, Qt::LeftButton, {}, button->mapFrom(w.navigator, centre));
     },
     "ClientDataSet1: Must apply updates before refreshing data."},
    {"Space on the box, its edit refused", refuseEdits,
     [](ControlsWindow& w) {
         w.box->setFocus();
         QTest::keyClick(w.box, Qt::Key_Space);
         w.grid->setFocus();  // a toggle the box held would be written now
     },
     "ClientDataSet1: Edits refused here."},
    {"a click on a check-box cell, its edit refused", refuseEdits,
     [](ControlsWindow& w) { w.clickAIntCell(); }, "ClientDataSet1: Edits refused here."},
    {"any C++ error", [](TDataSet&) { throw std::out_of_range("No record 12"); },
     [](ControlsWindow& w) { w.clickAIntCell(); }, "No record 12."},
    {"the silent error", [](TDataSet&) { throw EAbort(); },
     [](ControlsWindow& w) { w.clickAIntCell(); }, nullptr},
};

class AControlsError : public ::testing::TestWithParam<FailingInput> {};

TEST_P(AControlsError, ReachesTheErrorBoxAndTheProgramGoesOn) {
    const FailingInput& input = GetParam();
    ControlsWindow w;
    w.data.dataSet->BeforeEdit = input.beforeEdit;
    giveWhileTheLoopRuns({
        [&] { input.give(w); },
        [&] {
            // The failed operation left the record as it was.
            EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsBrowse);
            EXPECT_EQ(w.data.aInt->asInteger(), 1);
            if (!input.shown) {
                EXPECT_TRUE(w.dialogs.shown.empty());
                return;
            }
            ASSERT_EQ(w.dialogs.shown.size(), 1u);
            const DialogRequest& box = w.dialogs.shown[0];
            EXPECT_EQ(box.caption.toStdString(), "checkbox_tests");  // the application name
            EXPECT_EQ(box.icon, DialogIcon::Error);
            EXPECT_EQ(box.text.toStdString(), input.shown);
            EXPECT_EQ(box.buttons, std::vector<DialogButton>{DialogButton::Ok});
            EXPECT_EQ(box.owner, &w.window);
        },
        // The program goes on: with the fault gone the next click toggles.
        [&] { w.data.dataSet->BeforeEdit = nullptr; },
        [&] { w.clickAIntCell(); },
    });
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsEdit);
    EXPECT_EQ(w.data.aInt->asInteger(), 0);
    EXPECT_EQ(w.dialogs.shown.size(), input.shown ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(ErrorBoxApplication, AControlsError, ::testing::ValuesIn(kFailingInputs),
                         testrows::NameByWhat{});

// The title a program gives captions the box; the box of a program without a
// main window stands on its own.
TEST(ErrorBoxApplication, CaptionsTheBoxWithTheTitleItIsGiven) {
    ScriptedDialogs dialogs;
    application().setTitle(QStringLiteral("Tasks"));
    application().showException(EDatabaseError("Tasks: Field 'Done' not found"));
    application().setTitle(QString());
    application().showException(std::runtime_error("Out of memory"));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption.toStdString(), "Tasks");
    EXPECT_EQ(dialogs.shown[0].text.toStdString(), "Tasks: Field 'Done' not found.");
    EXPECT_EQ(dialogs.shown[0].owner, nullptr);
    EXPECT_EQ(dialogs.shown[1].caption.toStdString(), "checkbox_tests");
    EXPECT_EQ(dialogs.shown[1].text.toStdString(), "Out of memory.");
}

}  // namespace
