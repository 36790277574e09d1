// The navigator as assistive technology sees it: a tool bar of ten push
// buttons named by their hint texts, each available or not, pressable.

#include <QAccessible>

#include "tests/controls/navigator/NavigatorFixture.h"

using namespace checkgrid;

namespace {

// Walks the bar's children in order and returns the first whose accessible name matches, or
// nullptr when none does; callers check for null before use.
QAccessibleInterface* childNamed(QAccessibleInterface* bar, const QString& name) {
    for (int i = 0; i < bar->childCount(); ++i) {
        if (bar->child(i)->text(QAccessible::Name) == name) {
            return bar->child(i);
        }
    }
    return nullptr;
}

// A failed assertion here ends only this helper, not the calling test, so the checks after the
// call still run.
void pressAction(QAccessibleInterface* button) {
    QAccessibleActionInterface* actions = button->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The button must offer the standard press action by name before it is triggered through that
    // same name.
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The press runs from the event loop.
    QCoreApplication::processEvents();
}

}  // namespace

TEST(NavigatorAccessibility, IsAToolBarOfTenNamedPushButtons) {
    NavigatorWindow w;
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.navigator);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ToolBar);
    EXPECT_EQ(bar->text(QAccessible::Name), "Record navigator");
    const char* names[] = {"First record",  "Prior record",  "Next record", "Last record",
                           "Insert record", "Delete record", "Edit record", "Post edit",
                           "Cancel edit",   "Refresh data"};
    // Exactly ten children in bar order, because index i is used both to look up the expected name
    // and, cast to TNavigateBtn, to ask the navigator whether that kind is enabled.
    ASSERT_EQ(bar->childCount(), 10);
    for (int i = 0; i < 10; ++i) {
        QAccessibleInterface* button = bar->child(i);
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(button->role(), QAccessible::PushButton);
        EXPECT_EQ(button->text(QAccessible::Name), names[i]);
        EXPECT_EQ(button->parent(), bar);
        // Focusable yet not focused: the window starts with the focus on the line edit before the
        // bar.
        EXPECT_TRUE(button->state().focusable);
        EXPECT_FALSE(button->state().focused);
        // The accessible disabled flag must mirror the navigator's own enabled state for the same
        // kind.
        EXPECT_EQ(button->state().disabled,
                  !w.navigator->isButtonEnabled(static_cast<TNavigateBtn>(i)));
        // The fixture gives the bar 240 by 25 pixels, so ten buttons get 240 / 10 = 24 wide and
        // the full 25 high.
        EXPECT_EQ(button->rect().size(), QSize(24, 25));
    }
}

TEST(NavigatorAccessibility, StatesFollowTheRecordSetAndPressClicks) {
    NavigatorWindow w;
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.navigator);
    QAccessibleInterface* insert = childNamed(bar, "Insert record");
    QAccessibleInterface* post = childNamed(bar, "Post edit");
    ASSERT_TRUE(insert && post);
    // On the empty fresh set Insert is available and Post is not.
    EXPECT_FALSE(insert->state().disabled);
    EXPECT_TRUE(post->state().disabled);

    // Pressing a disabled button does nothing.
    pressAction(post);
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsBrowse);

    pressAction(insert);
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsInsert);
    EXPECT_FALSE(post->state().disabled);
    // While inserting, Post becomes available and Edit does not.
    EXPECT_TRUE(childNamed(bar, "Edit record")->state().disabled);

    pressAction(post);
    EXPECT_EQ(w.data.dataSet->state(), TDataSetState::dsBrowse);
    // The post stores the new record, so the empty set now holds one.
    EXPECT_EQ(w.data.dataSet->recordCount(), 1);
    EXPECT_TRUE(post->state().disabled);
    // The press action leaves the focus where it is.
    EXPECT_TRUE(w.before->hasFocus());
}

// While the bar has the focus, the button the keyboard works is the focused
// one: the marked button, whether available or not.
TEST(NavigatorAccessibility, TheMarkedButtonIsFocusedWhileTheBarHasTheFocus) {
    NavigatorWindow w;
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.navigator);
    // Collects the names of the children that report focus; it is called again after each focus
    // change.
    const auto focusedButtons = [&] {
        QStringList focused;
        for (int i = 0; i < bar->childCount(); ++i) {
            if (bar->child(i)->state().focused) {
                focused << bar->child(i)->text(QAccessible::Name);
            }
        }
        return focused;
    };
    EXPECT_EQ(focusedButtons(), QStringList{});
    w.navigator->setFocus();
    EXPECT_EQ(focusedButtons(), QStringList{"First record"});
    EXPECT_EQ(bar->focusChild()->text(QAccessible::Name), "First record");
    // Two steps right take the mark from First over Prior to Next.
    QTest::keyClick(w.navigator, Qt::Key_Right);
    QTest::keyClick(w.navigator, Qt::Key_Right);
    EXPECT_EQ(focusedButtons(), QStringList{"Next record"});
    w.before->setFocus();
    EXPECT_EQ(focusedButtons(), QStringList{});
}

TEST(NavigatorAccessibility, AnErrorOfAPressReachesTheErrorBox) {
    NavigatorWindow w;
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.navigator);
    QAccessibleInterface* refresh = childNamed(bar, "Refresh data");
    ASSERT_NE(refresh, nullptr);
    // The action is triggered without running the event loop, so the refresh has not happened yet.
    refresh->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(w.reported().empty());
    // Running the queued press performs the refresh, whose error goes to the error box instead of
    // the caller.
    QCoreApplication::processEvents();
    ASSERT_EQ(w.reported().size(), 1u);
    EXPECT_EQ(w.reported()[0].message, "ClientDataSet1: Missing data provider or data packet");
}
