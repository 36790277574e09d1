// Errors raised while the event loop runs reach the error box, and the
// program works on afterwards.

#include <gtest/gtest.h>

#include "tests/app/QStringPrinter.h"

#include <QIcon>
#include <QWidget>
#include <functional>

#include "app/Application.h"
#include "checkgrid/component/Exceptions.h"
#include "checkgrid/data/DBErrors.h"
#include "tests/app/RunningApplication.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScriptedDialogs.h"

using namespace checkgrid;

namespace {

// Raises whatever it is told to when it receives a user event.
class RaisingWidget : public QWidget {
public:
    // Run inside event() each time a User event arrives; left empty, the event is merely counted.
    std::function<void()> raise;
    int handled = 0;

protected:
    // The event is counted before raise runs, so handled counts events that threw as well; true is
    // returned only when raise returns normally.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            ++handled;
            if (raise) {
                raise();
            }
            return true;
        }
        return QWidget::event(event);
    }
};

bool sendUserEvent(QWidget& widget) {
    QEvent event(QEvent::User);
    // Sent synchronously, so any box has been shown and answered before this returns.
    return QApplication::sendEvent(&widget, &event);
}

struct RaisedError {
    const char* what;
    std::function<void()> raise;
    const char* text;  // nullptr: no box
};

// Each row pairs a thrown error with the box text expected, showing the error box's full-stop
// rule: "Record not found" gains one, "Already said." keeps its own, and an empty message stays
// empty.
const RaisedError kRaisedErrors[] = {
    {"record-set error",
     [] { throw EDatabaseError("ClientDataSet1: Missing data provider or data packet"); },
     "ClientDataSet1: Missing data provider or data packet."},
    {"message ending in a full stop", [] { throw Exception("Already said."); }, "Already said."},
    {"field-value error",
     [] { throw EDatabaseError("'abc' is not a valid integer value for field 'AInt'"); },
     "'abc' is not a valid integer value for field 'AInt'"},  // "'" sorts before "."
    {"engine error", [] { throw EDBClient("Record not found", 3); }, "Record not found."},
    {"any C++ error", [] { throw std::runtime_error("out of range 12"); }, "out of range 12."},
    {"empty message", [] { throw Exception(""); }, ""},
    {"silent abort", [] { throw EAbort(); }, nullptr},
};

class ErrorBoxFor : public ::testing::TestWithParam<RaisedError> {};

TEST_P(ErrorBoxFor, ShowsTheErrorCaptionedWithTheApplicationTitle) {
    const RaisedError& error = GetParam();
    // The title comes from the test program's file name.
    EXPECT_EQ(application().title(), "app_tests");
    ScriptedDialogs dialogs;
    RaisingWidget widget;
    widget.raise = error.raise;
    // The test expects sendEvent to report false when the handler threw.
    EXPECT_FALSE(sendUserEvent(widget));
    if (!error.text) {
        EXPECT_TRUE(dialogs.shown.empty());
        return;
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const DialogRequest& box = dialogs.shown[0];
    EXPECT_EQ(box.caption, "app_tests");
    EXPECT_EQ(box.icon, DialogIcon::Error);
    EXPECT_EQ(box.text, QString::fromUtf8(error.text));
    EXPECT_EQ(box.buttons, std::vector<DialogButton>{DialogButton::Ok});

    // After OK the program goes on: the next event is handled as usual.
    widget.raise = nullptr;
    // With raise cleared the same widget answers normally: handled reaches two and no second box
    // appears.
    EXPECT_TRUE(sendUserEvent(widget));
    EXPECT_EQ(widget.handled, 2);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ErrorBox, ErrorBoxFor, ::testing::ValuesIn(kRaisedErrors),
                         testrows::NameByWhat{});

TEST(ErrorBox, CancelsAMouseCaptureBeforeShowing) {
    RaisingWidget widget;
    widget.show();
    widget.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &widget);
    // Starts at the widget, so the expectation below fails if the box is never shown.
    QWidget* grabberDuringBox = &widget;
    widget.raise = [&] { throw Exception("Failed"); };
    struct SeeingDialogs : ScriptedDialogs {
        QWidget** seen;
        // Records the mouse grabber at the moment the box is shown, then answers as the base does.
        DialogButton show(const DialogRequest& request) override {
            *seen = QWidget::mouseGrabber();
            return ScriptedDialogs::show(request);
        }
    } seeing;
    seeing.seen = &grabberDuringBox;
    sendUserEvent(widget);
    EXPECT_EQ(grabberDuringBox, nullptr);
    EXPECT_EQ(seeing.shown.size(), 1u);
}

}  // namespace

namespace {

TEST(Application, CarriesTheProgramIconForItsWindows) {
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // Asking for a 32 by 32 pixmap must give exactly that size.
    EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
}

}  // namespace
