// The navigator's width snaps to whole buttons; the buttons share it without
// gaps, each the full height.

#include "tests/controls/navigator/NavigatorFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/SettingValues.h"

using namespace checkgrid;

namespace {

// Each kind in the list sets one bit, so a repeated kind adds nothing and an empty list gives the
// empty set.
TNavButtonSet buttons(std::initializer_list<TNavigateBtn> kinds) {
    TNavButtonSet set;
    for (TNavigateBtn kind : kinds) {
        set.set(kind);
    }
    return set;
}

// Every shown button has its share of the width, left to right from 0, and
// the full height; hidden ones are hidden.
void expectButtonsShareTheBar(const TDBNavigator& navigator) {
    // A bar with no shown buttons still counts as one button, which also keeps the division below
    // off zero; ten shown buttons on a 240-wide bar give 24 each.
    const int shown = std::max<int>(1, navigator.visibleButtons().count());
    const int buttonWidth = navigator.width() / shown;
    int x = 0;
    // Shown buttons are expected in the order of allNavigateBtns, each starting where the previous
    // one ended, so x steps 0, 24, 48 and so on.
    for (TNavigateBtn kind : allNavigateBtns) {
        SCOPED_TRACE(navigateBtnName(kind));
        NavigatorButton* button = buttonOf(navigator, kind);
        if (navigator.visibleButtons().test(kind)) {
            EXPECT_TRUE(button->isVisible());
            EXPECT_EQ(button->geometry(), QRect(x, 0, buttonWidth, navigator.height()));
            x += buttonWidth;
        } else {
            EXPECT_FALSE(button->isVisible());
        }
    }
    // With nothing shown x stays 0 while the bar keeps its one-button width, so the check that the
    // shares fill the bar is skipped.
    if (navigator.visibleButtons().any()) {
        EXPECT_EQ(x, navigator.width());
    }
}

}  // namespace

namespace {

// The size passed to resize, and the size the navigator must end up with.
struct SnapCase {
    TNavButtonSet visible;
    QSize asked;
    QSize snapped;
};

// The width drops to a whole number of equal buttons, each at least 20 wide, and the height is at
// least 18: 239 over ten buttons gives 23 each, so 230; 50 over four is below 20 each, so 80; 100
// over three gives 99.
std::vector<SnapCase> snapCases() {
    const TNavButtonSet moves = buttons({nbFirst, nbPrior, nbNext, nbLast});
    return {
        {allNavButtons(), {240, 25}, {240, 25}},
        {allNavButtons(), {241, 25}, {240, 25}},
        {allNavButtons(), {239, 25}, {230, 25}},
        {allNavButtons(), {249, 30}, {240, 30}},
        {allNavButtons(), {150, 10}, {200, 18}},
        {allNavButtons(), {0, 0}, {200, 18}},
        {moves, {241, 25}, {240, 25}},
        {moves, {50, 25}, {80, 25}},
        {buttons({nbPost, nbCancel, nbRefresh}), {100, 25}, {99, 25}},
        // With nothing shown the bar still counts one button.
        {TNavButtonSet(), {5, 5}, {20, 18}},
    };
}

class NavigatorSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(NavigatorSnap, ToWholeButtonsKeepingTheMinimumSize) {
    const SnapCase& c = GetParam();
    NavigatorWindow w;
    w.navigator->setVisibleButtons(c.visible);
    // Snapping happens inside resize, so size() read right after it already shows the snapped
    // value.
    w.navigator->resize(c.asked);
    EXPECT_EQ(w.navigator->size(), c.snapped);
    expectButtonsShareTheBar(*w.navigator);
}

// "r1_241x25_10_buttons".
INSTANTIATE_TEST_SUITE_P(NavigatorLayout, NavigatorSnap, ::testing::ValuesIn(snapCases()),
                         testrows::NameByPlace{[](const SnapCase& c) {
                             return std::to_string(c.asked.width()) + "x" +
                                    std::to_string(c.asked.height()) + " " +
                                    std::to_string(c.visible.count()) + " buttons";
                         }});

}  // namespace

// Read from a window description, the size snaps only once loading is done.
TEST(NavigatorLayout, SnapsOnceLoaded) {
    NavigatorWindow w;
    PropertyValue width;
    width.integer = 241;
    // While loading, a width read from the description is kept as given; loaded() snaps it, here
    // 241 to 240.
    w.navigator->beginLoading();
    w.navigator->readSetting("Width", width);
    EXPECT_EQ(w.navigator->width(), 241);
    w.navigator->loaded();
    EXPECT_EQ(w.navigator->width(), 240);
    expectButtonsShareTheBar(*w.navigator);
}

TEST(NavigatorLayout, ReadsTheVisibleButtonsByName) {
    NavigatorWindow w;
    // Three buttons on the 240-wide bar leave 80 each, so the width needs no change; an unknown
    // button name makes the read throw EReadError.
    w.navigator->readSetting("VisibleButtons",
                             setting::flags({"nbInsert", "nbDelete", "nbRefresh"}));
    EXPECT_EQ(w.navigator->visibleButtons(), buttons({nbInsert, nbDelete, nbRefresh}));
    EXPECT_EQ(w.navigator->width(), 240);
    expectButtonsShareTheBar(*w.navigator);
    EXPECT_THROW(
        w.navigator->readSetting("VisibleButtons", setting::flags({"nbFirst", "nbAcross"})),
        EReadError);
}
