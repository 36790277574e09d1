/*
 * Turns each call of act() into one random user event on the window. Half the time it is a mouse
 * event at a point picked over the grid, the three boxes or the navigator; otherwise it is a
 * weighted key press or a short typed text. Mouse input goes in through the window handle with a
 * running timestamp of its own, so the event time alone decides whether two clicks form a
 * double-click. Each step calls the step callback once its input has been delivered and processed,
 * so the caller can check the window between the press and release of a drag or between typed
 * characters. Every choice draws from the one shared generator, so a seed replays the same events.
 */
#include "tests/random/RandomUser.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>

#include "checkgrid/controls/DBCheckBox.h"
#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
#include "form/Form1.h"

using namespace checkgrid;

namespace {

// Formats a point in window coordinates as "(x,y)" for the step log.
std::string where(QPoint point) {
    return "(" + std::to_string(point.x()) + "," + std::to_string(point.y()) + ")";
}

// A widget's rectangle in the window's coordinates.
QRect inWindow(const QWidget* widget, const QWidget* window) {
    // The widget's top-left corner mapped into the window, with the widget's own size; points
    // picked inside it are handed to the window in these coordinates.
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

// One entry of the key table: the name printed in the step log, the key and modifiers sent, and a
// relative weight. key() picks an entry with the probability of its weight over the sum of all
// weights.
struct KeyChoice {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int weight;
};

// The keys a user of this window presses, and how often. Typed text is
// chosen separately.
const std::array<KeyChoice, 22> keys{{
    {"Space", Qt::Key_Space, Qt::NoModifier, 14},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, 4},
    {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, 1},
    {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, 4},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, 6},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, 4},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, 6},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 5},
    {"Up", Qt::Key_Up, Qt::NoModifier, 5},
    {"Down", Qt::Key_Down, Qt::NoModifier, 6},
    {"Left", Qt::Key_Left, Qt::NoModifier, 4},
    {"Right", Qt::Key_Right, Qt::NoModifier, 4},
    {"Home", Qt::Key_Home, Qt::NoModifier, 1},
    {"End", Qt::Key_End, Qt::NoModifier, 1},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, 1},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, 1},
    {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1},
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 1},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 4},
    {"F2", Qt::Key_F2, Qt::NoModifier, 3},
    {"Enter", Qt::Key_Return, Qt::NoModifier, 3},
    {"Text", Qt::Key_unknown, Qt::NoModifier, 10},
}};

}  // namespace

// An even split between mouse and keyboard events. Each draw consumes the generator, so changing
// this split changes every later event of a seed.
void RandomUser::act() {
    if (chance(0.5)) {
        mouse();
    } else {
        key();
    }
}

// A uniform point inside the widget's rectangle, in window coordinates. below(width) yields
// 0..width-1, so the point stays inside the rectangle.
QPoint RandomUser::pointOn(QWidget* widget) {
    const QRect rect = inWindow(widget, &form_);
    return {rect.left() + below(rect.width()), rect.top() + below(rect.height())};
}

QPoint RandomUser::pointOnGrid() {
    TDBGrid& grid = *form_.DBGrid1;
    // A quarter of grid points, and every point when the grid has no columns, land anywhere on the
    // widget. This way titles, the indicator, grid lines and scroll bars get clicked too.
    if (chance(0.25) || grid.columnCount() == 0) {
        return pointOn(&grid);  // titles, indicator, lines, empty space, scroll bars
    }
    // Mostly a data cell: a shown row or the one after it.
    const int row = below(grid.shownRowCount() + 1);
    const int column = below(grid.columnCount());
    // Clipping to the grid's own rectangle cuts off cells that are partly out of view. A cell
    // wholly outside leaves an empty rectangle, and the point then falls anywhere on the grid.
    const QRect cell = grid.cellRect(row, column).intersected(grid.rect());
    if (cell.isEmpty()) {
        return pointOn(&grid);
    }
    const QPoint local(cell.left() + below(cell.width()), cell.top() + below(cell.height()));
    return grid.mapTo(&form_, local);
}

QPoint RandomUser::anywhere() {
    // Targets by tenths: 0..4 pick the grid (half of all mouse events), 5..7 one of the three
    // boxes, and 8..9 a navigator button.
    const int target = below(10);
    if (target < 5) {
        return pointOnGrid();
    }
    if (target < 8) {
        QWidget* boxes[] = {form_.DBCheckBox1, form_.DBCheckBox2, form_.DBCheckBox3};
        return pointOn(boxes[below(3)]);
    }
    TDBNavigator& navigator = *form_.DBNavigator1;
    // Each navigator button has an equal chance, indexed through allNavigateBtns. The point is
    // picked inside that button's rectangle and mapped from the navigator into the window.
    const QRect button =
        navigator.buttonRect(allNavigateBtns[static_cast<std::size_t>(below(navigateBtnCount))]);
    return navigator.mapTo(&form_, QPoint(button.left() + below(button.width()),
                                          button.top() + below(button.height())));
}

// Injects one mouse event into the window handle, carrying the running mouseTime_, then processes
// pending events so the widgets have reacted before the step is reported. buttonsHeld is the
// button state after the event: the pressed button on a press or move, and no button on a release.
void RandomUser::sendMouse(int type, QPoint point, int button, int buttonsHeld) {
    QWindow* window = form_.windowHandle();
    qt_handleMouseEvent(window, point, window->mapToGlobal(point), Qt::MouseButtons(buttonsHeld),
                        Qt::MouseButton(button), QEvent::Type(type), Qt::NoModifier, mouseTime_);
    QCoreApplication::processEvents();
}

// A press and a release at the same point, reported together as one step.
void RandomUser::click(QPoint point, int button, const std::string& what) {
    sendMouse(QEvent::MouseButtonPress, point, button, button);
    sendMouse(QEvent::MouseButtonRelease, point, button, Qt::NoButton);
    stepDone_(what + " " + where(point));
}

void RandomUser::mouse() {
    const QPoint point = anywhere();
    const int kind = below(100);
    // Every mouse event first advances the clock by a second, so its first click never pairs with
    // a click of an earlier event. Only the 1 ms gap in the double-click branch brings two clicks
    // close together.
    mouseTime_ += 1000;  // long after the last click: no double-click
    // kind is drawn from 0..99: 80 % single clicks, 7 % double-clicks, 8 % drags and 5 % right
    // clicks.
    if (kind < 80) {
        click(point, Qt::LeftButton, "click");
    } else if (kind < 87) {
        // Each click of a double-click is its own step, so the window is checked between the two
        // clicks.
        click(point, Qt::LeftButton, "double-click, first click");
        mouseTime_ += 1;
        click(point, Qt::LeftButton, "double-click, second click");
    } else if (kind < 95) {
        const QPoint to = anywhere();
        sendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
        stepDone_("drag: press " + where(point));
        // The drag passes through the midpoint with the left button held before it reaches the
        // target, so the widgets see moves with the button down before the release.
        sendMouse(QEvent::MouseMove, (point + to) / 2, Qt::NoButton, Qt::LeftButton);
        sendMouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        stepDone_("drag: release " + where(to));
    } else {
        // A scroll bar or the cell editor answers with its context menu,
        // which runs a loop of its own until the user closes it (with Esc,
        // here, as soon as it shows).
        QTimer closer;
        bool menuShown = false;
        // The zero-interval timer fires from inside the menu's own event loop. It closes the
        // active popup with Esc and notes that a menu appeared; without it the right click would
        // not return while the menu stays open.
        QObject::connect(&closer, &QTimer::timeout, [&menuShown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuShown = true;
                QTest::keyClick(popup, Qt::Key_Escape);
            }
        });
        closer.start(0);
        click(point, Qt::RightButton, "right click");
        // A right click that opened no menu needs no extra step. After a menu, the window is
        // activated again when it lost activation, so later events find it active.
        if (menuShown) {
            // The offscreen platform leaves no window active once the menu
            // is gone; a desktop gives the activation back to the window.
            bool reactivated = false;
            if (QApplication::activeWindow() != &form_) {
                form_.activateWindow();
                reactivated = QTest::qWaitForWindowActive(&form_);
            }
            // The step text records whether activation had to be restored, for the failure log.
            stepDone_(reactivated ? "context menu closed with Esc, window active again"
                                  : "context menu closed with Esc");
        }
    }
}

void RandomUser::key() {
    QWindow* window = form_.windowHandle();
    // Weighted pick: total is the sum of all weights, and pick is a uniform number below it. The
    // walk subtracts each weight until pick falls inside one entry. Example: with the first
    // weights 14, 4 and 1, pick 17 passes Space (17 ≥ 14, leaving 3) and stops at Delete (3 < 4).
    int total = 0;
    for (const KeyChoice& choice : keys) {
        total += choice.weight;
    }
    int pick = below(total);
    // The front entry is only a starting value; the walk always stops on some entry because pick
    // is below the total.
    const KeyChoice* chosen = &keys.front();
    for (const KeyChoice& choice : keys) {
        if (pick < choice.weight) {
            chosen = &choice;
            break;
        }
        pick -= choice.weight;
    }
    // Every entry except Text is a single key click; the entry marked Key_unknown means a typed
    // text instead.
    if (chosen->key != Qt::Key_unknown) {
        QTest::keyClick(window, chosen->key, chosen->modifiers);
        stepDone_(std::string("key ") + chosen->name);
        return;
    }
    // Typed text: letters, digits, a blank, "&", and a letter outside ASCII.
    static const QString characters = QStringLiteral("abAB01 &z9\u00e9");
    // One to four characters, each sent as its own key event and reported as its own step.
    const int length = 1 + below(4);
    for (int i = 0; i < length; ++i) {
        const QChar character = characters[below(static_cast<int>(characters.size()))];
        // Letters go with the key code of their upper-case form (é with the code of É), while
        // digits, the blank and "&" go with their own code. A character in none of these classes
        // would go with Key_unknown, but the event always carries the character as its text.
        const Qt::Key code = character.isLetter() ? Qt::Key(character.toUpper().unicode())
                             : character.isDigit() || character == u' ' || character == u'&'
                                 ? Qt::Key(character.unicode())
                                 : Qt::Key_unknown;
        // Sent as one press and release carrying the character as its text.
        QTest::sendKeyEvent(QTest::Click, window, code, QString(character), Qt::NoModifier);
        stepDone_("type \"" + QString(character).toStdString() + "\"");
    }
}
