// The focus order of the real window: where the focus starts, what Tab and
// Shift+Tab visit, where the arrow keys lead, and the check boxes' pending
// toggles written as the focus moves on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "checkgrid/controls/DBCheckBox.h"
#include "checkgrid/controls/DBText.h"
#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/Field.h"
#include "form/Form1.h"
#include "tests/support/ScriptedDialogs.h"

using namespace checkgrid;

namespace {

// Each test gets a fresh form, shown and made the active window before it starts, so that key and
// mouse clicks reach it. If activation times out, the EXPECT fails but the test still runs, and
// its focus checks will most likely fail too.
class WindowFocus : public testing::Test {
protected:
    WindowFocus() : form(createForm1()) {
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The control of the window that holds the focus, or holds the widget that does.
    TControl* focusedControl() const {
        // Walks up the parents from the focused widget until it reaches the direct child of the
        // client area. A widget inside a control therefore counts as that control. The result is
        // null when nothing has focus, when the chain never reaches the client area, or when the
        // widget found is not a TControl.
        QWidget* widget = QApplication::focusWidget();
        while (widget && widget->parentWidget() != form->clientArea()) {
            widget = widget->parentWidget();
        }
        return qobject_cast<TControl*>(widget);
    }

    // The key goes to whichever widget holds the focus, not to a control, so an inner widget
    // handles it just as it would for a real keystroke.
    TControl* afterKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return focusedControl();
    }

    // Members are built in the order they are declared, so the dialogs exist before the form does
    // and are destroyed only after the form is gone.
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

TEST_F(WindowFocus, StartsInTheGrid) {
    EXPECT_EQ(focusedControl(), form->DBGrid1);
}

// Tab from the last box goes straight to the grid, and Shift+Tab from the first box also goes to
// the grid. The navigator is not visited on either pass.
TEST_F(WindowFocus, TabAndShiftTabVisitTheTabStopsInTabOrder) {
    form->DBCheckBox1->setFocus();
    EXPECT_EQ(afterKey(Qt::Key_Tab), form->DBCheckBox2);
    EXPECT_EQ(afterKey(Qt::Key_Tab), form->DBCheckBox3);
    EXPECT_EQ(afterKey(Qt::Key_Tab), form->DBGrid1);

    form->DBCheckBox3->setFocus();
    EXPECT_EQ(afterKey(Qt::Key_Backtab, Qt::ShiftModifier), form->DBCheckBox2);
    EXPECT_EQ(afterKey(Qt::Key_Backtab, Qt::ShiftModifier), form->DBCheckBox1);
    EXPECT_EQ(afterKey(Qt::Key_Backtab, Qt::ShiftModifier), form->DBGrid1);
}

TEST_F(WindowFocus, ArrowKeysVisitEveryWindowedControlTheNavigatorIncluded) {
    form->DBCheckBox3->setFocus();
    EXPECT_EQ(afterKey(Qt::Key_Right), form->DBNavigator1);
    // The navigator keeps the arrow keys for its own buttons.
    EXPECT_EQ(afterKey(Qt::Key_Left), form->DBNavigator1);
    EXPECT_EQ(afterKey(Qt::Key_Down), form->DBNavigator1);

    // Down and Up move between neighbouring boxes, and Left from the first box reaches the grid.
    form->DBCheckBox1->setFocus();
    EXPECT_EQ(afterKey(Qt::Key_Down), form->DBCheckBox2);
    EXPECT_EQ(afterKey(Qt::Key_Up), form->DBCheckBox1);
    EXPECT_EQ(afterKey(Qt::Key_Left), form->DBGrid1);
    // The grid keeps them too.
    EXPECT_EQ(afterKey(Qt::Key_Up), form->DBGrid1);
    EXPECT_EQ(afterKey(Qt::Key_Left), form->DBGrid1);
}

// Tab skips the navigator, but focus that starts there still moves on as if the navigator stood
// between the last box and the grid.
TEST_F(WindowFocus, FromTheNavigatorTabGoesOnToTheGridAndShiftTabBackToTheLastBox) {
    form->DBNavigator1->setFocus();
    EXPECT_EQ(afterKey(Qt::Key_Tab), form->DBGrid1);
    form->DBNavigator1->setFocus();
    EXPECT_EQ(afterKey(Qt::Key_Backtab, Qt::ShiftModifier), form->DBCheckBox3);
}

// Clicking box 2 on an empty data set puts it in insert mode and shows the toggle, but does not
// write the field. The text keeps "1" until moving the focus writes "0" into AInt. Box 3 works the
// same way: ABoolean stays null after Space and becomes true only when Tab leaves the box. No
// dialog is raised at any point.
TEST_F(WindowFocus, AToggleOnTheEmptyWindowShowsInTheTextOnlyOnceTheFocusMovesOn) {
    QTest::mouseClick(form->DBCheckBox2, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(focusedControl(), form->DBCheckBox2);
    EXPECT_EQ(form->ClientDataSet1->state(), TDataSetState::dsInsert);
    EXPECT_EQ(form->DBCheckBox2->state(), TCheckBoxState::cbUnchecked);
    EXPECT_EQ(form->DBText1->shownText(), "1");

    EXPECT_EQ(afterKey(Qt::Key_Right), form->DBCheckBox3);
    EXPECT_EQ(form->DBText1->shownText(), "0");
    EXPECT_EQ(form->ClientDataSet1AInt->asString(), "0");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(form->DBCheckBox3->state(), TCheckBoxState::cbChecked);
    EXPECT_TRUE(form->ClientDataSet1ABoolean->isNull());
    EXPECT_EQ(afterKey(Qt::Key_Tab), form->DBGrid1);
    EXPECT_TRUE(form->ClientDataSet1ABoolean->asBoolean());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WindowFocus, AFailingWriteKeepsTheFocusAndReachesTheErrorBox) {
    // A box whose ticked value AInt cannot take, added to the window.
    auto* failing = new TDBCheckBox(form.get());
    failing->setName("DBCheckBox4");
    failing->setDataField("AInt");
    failing->setValueChecked("abc");
    failing->setValueUnchecked("0");
    failing->setTabOrder(5);
    failing->setParentComponent(form.get());
    failing->move(72, 130);
    failing->setDataSource(form->DataSource1);

    QTest::mouseClick(failing, Qt::LeftButton, {}, QPoint(6, 8));
    // The rest of the test depends on the click leaving a write pending, so it stops here if it
    // did not.
    ASSERT_TRUE(failing->togglePending());
    // Each of these keys tries to write "abc" into AInt. The write fails, so the focus stays on
    // the failing box.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Tab}) {
        EXPECT_EQ(afterKey(key), failing) << "key " << key;
    }
    // A click on another box is refused in the same way, and that box keeps its grayed state.
    QTest::mouseClick(form->DBCheckBox1, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(focusedControl(), failing);
    EXPECT_EQ(form->DBCheckBox1->state(), TCheckBoxState::cbGrayed);
    // Lets any queued work run before the dialogs are counted.
    QCoreApplication::processEvents();

    // One error box for each refused move: three keys plus one click make 4.
    ASSERT_EQ(dialogs.shown.size(), 4u);
    // Ending in a quote, the message gets no full stop from the error box.
    EXPECT_EQ(dialogs.shown.front().text.toStdString(),
              "'abc' is not a valid integer value for field 'AInt'");
    EXPECT_EQ(dialogs.shown.front().icon, DialogIcon::Error);
    EXPECT_TRUE(failing->togglePending());
    EXPECT_EQ(form->DBText1->shownText(), "1");
}

}  // namespace
