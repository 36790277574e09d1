// The main sequence: a window that cannot be built ends the program with the
// "Application Error" box and exit code 1, showing no window; a window that is
// closed ends it with exit code 0, whatever was being edited.

#include <gtest/gtest.h>

#include "tests/app/QStringPrinter.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "app/Startup.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
#include "checkgrid/data/DataSet.h"
#include "component/DescriptionParser_p.h"
#include "controls/navigator/NavigatorButton_p.h"
#include "form/ComponentClasses.h"
#include "form/Form1.h"
#include "form/StoredDescription.h"
#include "tests/app/RunningApplication.h"
#include "tests/support/ScriptedDialogs.h"

using namespace checkgrid;

namespace {

// Only visible top-level widgets count; hidden ones are left out.
int visibleWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->isVisible() ? 1 : 0;
    }
    return count;
}

// The real window's factory, which also notes the window it made.
MainWindowFactory form1Noted(TForm1*& window) {
    // The caller's pointer is captured by reference and set on every call, so a second run notes
    // its new window too.
    return [&window] {
        std::unique_ptr<TForm1> form = createForm1();
        window = form.get();
        return std::unique_ptr<QWidget>(std::move(form));
    };
}

// Notes how many windows were visible while each box was up.
struct WatchingDialogs : ScriptedDialogs {
    std::vector<int> windowsDuringBox;
    DialogButton show(const DialogRequest& request) override {
        // The count is taken before the base answers, while the box is up.
        windowsDuringBox.push_back(visibleWindows());
        return ScriptedDialogs::show(request);
    }
};

// The stored description with one piece of text replaced.
std::string storedWith(const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced; text that is absent throws, so a changed description
    // fails the test instead of quietly testing the unchanged window.
    std::string text = storedDescription("TForm1");
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        throw std::runtime_error("not in the description: " + from);
    }
    return text.replace(at, from.size(), to);
}

const std::string packetHex =
    "    Data = hex\n"
    "      72 00 00 00 96 19 E0 BD 01 00 00 00 18 00 00 00\n";

// One start-up failure: its name, how the stored description is altered, and the error class and
// message pattern the box must show.
struct Failure {
    const char* what;
    std::function<std::string()> description;  // empty: the stored resource is missing
    const char* className;
    const char* message;  // a pattern for the second line
};

class StartupFailure : public testing::TestWithParam<Failure> {};

TEST_P(StartupFailure, ShowsTheApplicationErrorBoxAndEndsWithExitCodeOne) {
    const Failure& failure = GetParam();
    WatchingDialogs dialogs;
    const int topLevelsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    // Should a window open after all, it is closed again at once.
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [] { QApplication::closeAllWindows(); });
    closer.start(0);
    const int exitCode = runMainWindow(application(), [&]() -> std::unique_ptr<QWidget> {
        // Without a description the window loads one stored under a name that is not there, the
        // EResNotFound case.
        if (!failure.description) {
            auto form = std::make_unique<TForm1>();
            form->load(storedDescription("TMissingForm"), windowComponentClasses());
            return form;
        }
        return createForm1(failure.description(), windowComponentClasses());
    });
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const DialogRequest& box = dialogs.shown[0];
    EXPECT_EQ(box.caption, "Application Error");
    // Start-up fails before any window exists, so the box has no owner.
    EXPECT_EQ(box.owner, nullptr);  // no window exists to own it
    EXPECT_EQ(box.icon, DialogIcon::Error);
    EXPECT_EQ(box.buttons, std::vector<DialogButton>{DialogButton::Ok});
    // The box text has exactly two lines: class, module and address first, the message second.
    const QStringList lines = box.text.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << box.text.toStdString();
    // The module is the test program's name and the address eight hexadecimal digits.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Exception %1 in module app_tests at [0-9A-F]{8}\\.$")
                               .arg(QString::fromLatin1(failure.className)))
            .match(lines[0])
            .hasMatch())
        << lines[0].toStdString();
    // Anchored at both ends, so the message pattern must match the whole line; the table escapes
    // its full stops.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1$").arg(QString::fromUtf8(failure.message)))
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    // No window was shown, and the partly built one is gone.
    EXPECT_EQ(dialogs.windowsDuringBox, std::vector<int>{0});
    // Back to the count before the run: the partly built window was destroyed.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevelsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartupFailure,
    testing::Values(
        Failure{"packet_missing",
                [] {
                    // Deletes everything from the Data line up to the next field component,
                    // leaving the set with no packet.
                    std::string text = storedDescription("TForm1");
                    const std::size_t from = text.find("    Data = hex\n");
                    const std::size_t to = text.find("    component ClientDataSet1AInt");
                    return text.erase(from, to - from);
                },
                "EDatabaseError", "ClientDataSet1: Missing data provider or data packet\\."},
        Failure{"packet_empty",
                [] {
                    std::string text = storedDescription("TForm1");
                    const std::size_t from = text.find("    Data = hex\n");
                    const std::size_t to = text.find("    component ClientDataSet1AInt");
                    // Keeps a Data entry but with a short replacement packet; the expected error
                    // is the same as for a missing one.
                    return text.replace(from, to - from, "    Data = hex\n      00 00 00 00\n\n");
                },
                "EDatabaseError", "ClientDataSet1: Missing data provider or data packet\\."},
        Failure{"packet_rejected",
                [] { return storedWith("72 00 00 00 96 19 E0 BD", "72 00 00 00 00 00 00 00"); },
                "EDBClient", ".+\\."},
        Failure{"field_not_found",
                [] {
                    // Renaming the field's column to one the packet lacks gives the
                    // field-not-found error.
                    return storedWith(
                        "ClientDataSet1AInt TIntegerField\n      FieldName = \"AInt\"",
                        "ClientDataSet1AInt TIntegerField\n      FieldName = \"AInteger\"");
                },
                "EDatabaseError", "ClientDataSet1: Field 'AInteger' not found\\."},
        Failure{"field_of_another_type",
                [] {
                    // The field is pointed at a column that exists with another type; the pattern
                    // leaves both type names open.
                    return storedWith(
                        "ClientDataSet1AInt TIntegerField\n      FieldName = \"AInt\"",
                        "ClientDataSet1AInt TIntegerField\n      FieldName = \"ABoolean\"");
                },
                "EDatabaseError",
                "ClientDataSet1: Type mismatch for field 'ABoolean', expecting: \\w+ actual: "
                "\\w+\\."},
        Failure{"component_of_another_class",
                [] {
                    // The component's class no longer fits the window member that must hold it,
                    // which is a read error naming its line.
                    return storedWith("ClientDataSet1ABoolean TBooleanField",
                                      "ClientDataSet1ABoolean TIntegerField");
                },
                "EReadError",
                "Line \\d+: the window's field ClientDataSet1ABoolean cannot hold a "
                "TIntegerField\\."},
        Failure{"field_longer_than_its_column", [] { return storedWith("Size = 12", "Size = 13"); },
                "EDatabaseError",
                "ClientDataSet1: Size mismatch for field 'AStr', expecting: 13 actual: 12\\."},
        Failure{"control_bound_to_a_missing_field",
                [] { return storedWith("DataField = \"AStr\"", "DataField = \"AString\""); },
                "EDatabaseError", "DBText2: Field 'AString' not found\\."},
        Failure{"description_missing", nullptr, "EResNotFound",
                "Resource TMissingForm not found\\."},
        Failure{"description_malformed",
                [] { return storedWith("Caption = \"Form1\"", "Caption = \"Form1"); }, "EReadError",
                "Line 10: string not closed: a \" is missing at its end\\."}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.what); });

// The window is checked at its stored place, one record is posted and a second insert left pending
// when closing; no box asks anything, and the next start finds zero records, so the posted record
// is not kept.
TEST(MainSequence, ClosingWithANewRecordPendingAsksNothingAndEndsWithExitCodeZero) {
    WatchingDialogs dialogs;
    TForm1* window = nullptr;
    bool shownAtItsPlace = false;
    TDataSetState stateAtClose = TDataSetState::dsInactive;
    // Runs once the loop of runMainWindow starts, after the factory has set window.
    QTimer::singleShot(0, [&] {
        shownAtItsPlace =
            window->isVisible() && window->frameGeometry() == QRect(201, 206, 574, 438);
        window->ClientDataSet1->insert();
        window->ClientDataSet1->post();
        window->ClientDataSet1->insert();
        stateAtClose = window->ClientDataSet1->state();
        window->close();
    });
    const int exitCode = runMainWindow(application(), form1Noted(window));
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(shownAtItsPlace);
    EXPECT_EQ(stateAtClose, TDataSetState::dsInsert);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(visibleWindows(), 0);

    // The next start shows the empty record set again.
    int recordsAtNextStart = -1;
    // window now points at the window of the second run, set anew by form1Noted.
    QTimer::singleShot(0, [&] {
        recordsAtNextStart = window->ClientDataSet1->recordCount();
        window->close();
    });
    EXPECT_EQ(runMainWindow(application(), form1Noted(window)), 0);
    EXPECT_EQ(recordsAtNextStart, 0);
}

// A termination request (as a session that ends sends it) closes the window
// as its close button does: nothing asked, the pending record dropped, exit
// code 0; afterwards the signal is handled as before again.
TEST(MainSequence, ATerminationRequestClosesTheWindow) {
    struct sigaction before {};
    // The SIGTERM handler is saved first so the end of the test can show it restored.
    sigaction(SIGTERM, nullptr, &before);
    ScriptedDialogs dialogs;
    TForm1* window = nullptr;
    QTimer::singleShot(0, [&] {
        window->ClientDataSet1->insert();
        // The signal is raised while a record insert is pending; the run must still end with exit
        // code 0 and no box.
        std::raise(SIGTERM);
    });
    const int exitCode = runMainWindow(application(), form1Noted(window));
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(visibleWindows(), 0);
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// The boxes belong to the main window even while another window is active,
// as when a screen reader presses a button through its accessible action.
TEST(MainSequence, EveryBoxBelongsToTheMainWindowWhicheverWindowIsActive) {
    ScriptedDialogs dialogs;
    // The first box, an error, is answered OK; the second, a confirmation, Cancel.
    dialogs.answers = {DialogButton::Ok, DialogButton::Cancel};
    TForm1* window = nullptr;
    QTimer::singleShot(0, [&] {
        // Another window is made active before the clicks, so the boxes cannot take their owner
        // from the active window.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        window->ClientDataSet1->insert();
        window->ClientDataSet1->post();
        for (TNavigateBtn button : {nbRefresh, nbDelete}) {
            QTest::mouseClick(window->DBNavigator1->button(button), Qt::LeftButton);
        }
        window->close();
    });
    EXPECT_EQ(runMainWindow(application(), form1Noted(window)), 0);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    const DialogRequest& error = dialogs.shown[0];
    EXPECT_EQ(error.caption, "app_tests");
    EXPECT_EQ(error.owner, window);
    // The error box is placed by its owner, while the confirmation is centred on the screen.
    EXPECT_FALSE(error.centredOnScreen);
    const DialogRequest& confirm = dialogs.shown[1];
    EXPECT_EQ(confirm.caption, "Confirm");
    EXPECT_EQ(confirm.owner, window);
    EXPECT_TRUE(confirm.centredOnScreen);
}

}  // namespace
