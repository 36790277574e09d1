// How a field-bound check box looks and what it tells assistive technology.

#include <QAccessible>
#include <QImage>
#include <QStyle>
#include <optional>

#include "cells/AccessibleEvents_p.h"
#include "tests/controls/CheckBoxFixture.h"
#include "tests/support/CaseName.h"

using namespace checkgrid;

namespace {

using S = TCheckBoxState;

// Rendering the widget into an image lets two looks be compared pixel for pixel through QImage
// equality.
QImage picture(QWidget* widget) {
    return widget->grab().toImage();
}

// Each test gets a fresh window whose set is open and empty, with the focus on the line edit
// rather than on any box.
class CheckBoxLook : public testing::Test {
protected:
    CheckBoxWindow w;

    // Cancelling first drops any record already being inserted, so each call starts one new
    // record. Box1 is bound to StrShowCheck, so "aa" (its ValueChecked) shows ticked, "bb" shows
    // clear and nullptr leaves the field null, which shows grey.
    void showValue(const char* strShowCheck) {
        w.data.dataSet->cancel();
        w.data.dataSet->insert();
        if (strShowCheck) {
            w.data.strShowCheck->setAsString(strShowCheck);
        }
    }
};

TEST_F(CheckBoxLook, TheThreeStatesLookDifferentAndTheFocusShows) {
    showValue("aa");
    const QImage ticked = picture(w.box1);
    showValue("bb");
    const QImage clear = picture(w.box1);
    showValue(nullptr);
    const QImage grey = picture(w.box1);
    EXPECT_NE(ticked, clear);
    EXPECT_NE(ticked, grey);
    EXPECT_NE(clear, grey);

    // The box is still grey here, so a changed picture can only come from the focus being drawn.
    w.box1->setFocus();
    EXPECT_NE(picture(w.box1), grey);
}

TEST_F(CheckBoxLook, TheCaptionStandsRightOfTheBox) {
    // Without a caption only the box is drawn; the caption adds pixels to its right.
    const QImage withCaption = picture(w.box1);
    // The widget keeps its size, so both images have the same dimensions and the loop below can
    // index either one.
    w.box1->setCaption(QString());
    const QImage boxOnly = picture(w.box1);
    // The check is taken to start at x 0, so a differing column below this width would lie inside
    // the check itself.
    const int boxWidth = w.box1->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    bool differsRightOfBox = false;
    for (int x = 0; x < withCaption.width(); ++x) {
        for (int y = 0; y < withCaption.height(); ++y) {
            if (withCaption.pixel(x, y) != boxOnly.pixel(x, y)) {
                EXPECT_GE(x, boxWidth) << "caption pixel inside the box at " << x << "," << y;
                differsRightOfBox = true;
            }
        }
    }
    // Requiring at least one difference keeps the test from passing when the caption draws nothing
    // at all.
    EXPECT_TRUE(differsRightOfBox);
}

TEST_F(CheckBoxLook, AccessibleAsACheckBoxNamedByItsCaption) {
    // Box2 is bound to AInt, with "1" as its ticked value and "0" as its clear value.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w.box2);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::CheckBox);
    EXPECT_EQ(access->text(QAccessible::Name), "AInt");

    struct Expected {
        const char* aInt;
        bool checked;
        bool mixed;
    };
    const Expected states[] = {{"1", true, false}, {"0", false, false}, {nullptr, false, true}};
    for (const Expected& e : states) {
        SCOPED_TRACE(e.aInt ? e.aInt : "null");
        // This starts a fresh inserted record on each pass, so the state read below depends only
        // on the AInt value set next.
        showValue(nullptr);
        if (e.aInt) {
            w.data.aInt->setAsString(e.aInt);
        } else {
            w.data.aInt->clear();
        }
        const QAccessible::State state = access->state();
        EXPECT_TRUE(state.checkable);
        EXPECT_EQ(bool(state.checked), e.checked);
        EXPECT_EQ(bool(state.checkStateMixed), e.mixed);
        // The box is focusable in every state but not focused, because the fixture left the focus
        // on the line edit.
        EXPECT_TRUE(state.focusable);
    }
    EXPECT_FALSE(access->state().focused);
    w.box2->setFocus();
    EXPECT_TRUE(access->state().focused);
}

// A change of what a box (or a grid's check-box cell) shows is told by the
// states that changed, so that a client that keeps the states it has seen
// never holds a stale one; nullopt stands for no box.
struct StateChange {
    // No value here stands for there being no box before the change.
    std::optional<S> before;
    std::optional<S> after;
    bool checked;
    bool mixed;
    bool checkable;
};

// A flag is expected only where its value differs; no box counts as every flag false. For example,
// checked to grey turns checked off and mixed on, so both are named. No box to unchecked adds only
// checkable, because checked stays false. Grey to grey names nothing.
const StateChange kStateChanges[] = {
    {S::cbUnchecked, S::cbChecked, true, false, false},
    {S::cbChecked, S::cbUnchecked, true, false, false},
    {S::cbChecked, S::cbGrayed, true, true, false},
    {S::cbGrayed, S::cbChecked, true, true, false},
    {S::cbUnchecked, S::cbGrayed, false, true, false},
    {S::cbGrayed, S::cbUnchecked, false, true, false},
    {S::cbGrayed, S::cbGrayed, false, false, false},
    {std::nullopt, S::cbUnchecked, false, false, true},
    {std::nullopt, S::cbGrayed, false, true, true},
    {S::cbChecked, std::nullopt, true, false, true},
};

class CheckStateChanges : public ::testing::TestWithParam<StateChange> {};

TEST_P(CheckStateChanges, NameTheStatesThatChanged) {
    const StateChange& c = GetParam();
    // The returned state has a flag set for each state that differs between the two sides.
    const QAccessible::State changed = checkStateChanges(c.before, c.after);
    EXPECT_EQ(bool(changed.checked), c.checked);
    EXPECT_EQ(bool(changed.checkStateMixed), c.mixed);
    EXPECT_EQ(bool(changed.checkable), c.checkable);
}

// "unchecked_to_checked", "no_box_to_grey".
INSTANTIATE_TEST_SUITE_P(CheckBox, CheckStateChanges, ::testing::ValuesIn(kStateChanges),
                         [](const ::testing::TestParamInfo<StateChange>& info) {
                             // caseName turns the phrase built here into a test name that gtest
                             // accepts.
                             const auto name = [](std::optional<S> shown) {
                                 return !shown                     ? "no box"
                                        : *shown == S::cbChecked   ? "checked"
                                        : *shown == S::cbUnchecked ? "unchecked"
                                                                   : "grey";
                             };
                             return testrows::caseName(std::string(name(info.param.before)) +
                                                       " to " + name(info.param.after));
                         });

TEST_F(CheckBoxLook, TheToggleActionWorksTheBoxAsAClickDoes) {
    // Posting "bb" leaves the record in Browse with the box clear, so the toggle must also make
    // the edit request.
    showValue("bb");
    w.data.dataSet->post();
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w.box1);
    QAccessibleActionInterface* actions = access->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(w.box1->state(), S::cbUnchecked);  // the toggle runs from the event loop
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.box1->hasFocus());
    // After the event loop runs, the box has the focus, shows ticked and has put the record into
    // Edit. The value stays pending rather than written.
    EXPECT_EQ(w.box1->state(), S::cbChecked);
    EXPECT_TRUE(access->state().checked);
    EXPECT_EQ(w.state(), TDataSetState::dsEdit);
    EXPECT_TRUE(w.box1->togglePending());
}

}  // namespace
