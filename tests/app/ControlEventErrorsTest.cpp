// Errors raised by a control's event handlers: kept while Qt delivers the
// event, then shown by the program's application object in the error box,
// with Qt's own handling of the event completed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <stdexcept>

#include "checkgrid/controls/Control.h"
#include "checkgrid/controls/EventErrors.h"
#include "checkgrid/data/DBErrors.h"
#include "tests/support/ScriptedDialogs.h"

using namespace checkgrid;

namespace {

// A control whose mouse press fails.
class FailingControl : public TControl {
public:
    FailingControl() { resize(60, 20); }
    const char* className() const override { return "TFailingControl"; }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override {
        ++presses;
        throw EDatabaseError("Press refused");
    }
};

TEST(ControlEventErrors, AFailingHandlerReachesTheErrorBoxOncePerEvent) {
    ScriptedDialogs dialogs;
    FailingControl control;
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));

    for (int click = 1; click <= 2; ++click) {
        QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_EQ(control.presses, click);
        ASSERT_EQ(dialogs.shown.size(), static_cast<std::size_t>(click));
        EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Press refused."));
        // Qt finished the press: no mouse capture is left behind.
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
}

TEST(ControlEventErrors, TheFirstOfTwoKeptErrorsIsThrownOnce) {
    keepEventError(std::make_exception_ptr(std::runtime_error("first")));
    keepEventError(std::make_exception_ptr(std::runtime_error("second")));
    try {
        throwKeptEventError();
        FAIL() << "nothing was thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "first");
    }
    EXPECT_NO_THROW(throwKeptEventError());
    EXPECT_EQ(catchEventError([]() -> int { throw std::runtime_error("kept"); }, 7), 7);
    EXPECT_THROW(throwKeptEventError(), std::runtime_error);
}

}  // namespace
