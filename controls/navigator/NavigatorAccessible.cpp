#include "controls/navigator/NavigatorAccessible_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <mutex>

#include "cells/AccessibleEvents_p.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
#include "controls/navigator/NavigatorButton_p.h"

namespace checkgrid {

namespace {

class NavigatorButtonAccessible : public QAccessibleWidget {
public:
    explicit NavigatorButtonAccessible(NavigatorButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton) {}

    NavigatorButton* button() const { return static_cast<NavigatorButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Description) {
            return navigatorHintText(button()->kind());
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.disabled = s.disabled || !button()->available();
        s.pressed = button()->isDown();
        // The keyboard works the bar's marked button: while the bar has the
        // focus, that button is the focused object.
        s.focusable = true;
        s.focused = button()->focusMarkShown();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    // The press runs from the event loop, not inside the caller's request:
    // the caller (over the accessibility bus) gets its answer at once, and an
    // error of the operation reaches the error box like any other.
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            QPointer<NavigatorButton> target = button();
            QMetaObject::invokeMethod(
                target,
                [target] {
                    if (target) {
                        target->press();
                    }
                },
                Qt::QueuedConnection);
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

class NavigatorBarAccessible : public QAccessibleWidget {
public:
    explicit NavigatorBarAccessible(TDBNavigator* navigator)
        : QAccessibleWidget(navigator, QAccessible::ToolBar) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return QStringLiteral("Record navigator");
        }
        return QAccessibleWidget::text(t);
    }

    // The bar takes no focus from a click or Tab, but holds it while the
    // window's arrow keys have brought it there.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = widget()->hasFocus();
        return s;
    }

    // While the bar has the focus, its marked button has it.
    QAccessibleInterface* focusChild() const override {
        auto* navigator = static_cast<TDBNavigator*>(widget());
        if (navigator->hasFocus()) {
            return QAccessible::queryAccessibleInterface(
                navigator->button(navigator->markedButton()));
        }
        return QAccessibleWidget::focusChild();
    }
};

QAccessibleInterface* navigatorFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("checkgrid::NavigatorButton")) {
        if (auto* button = qobject_cast<NavigatorButton*>(object)) {
            return new NavigatorButtonAccessible(button);
        }
    } else if (className == QLatin1String("checkgrid::TDBNavigator")) {
        if (auto* navigator = qobject_cast<TDBNavigator*>(object)) {
            return new NavigatorBarAccessible(navigator);
        }
    }
    return nullptr;
}

}  // namespace

void announceMarkedButton(TDBNavigator& navigator, MarkNews news) {
    if (!accessibleEventsWanted()) {
        return;
    }
    // From the event loop: when the bar has just got the focus, Qt tells of
    // the bar after its focus-in handler; the button follows it.
    QMetaObject::invokeMethod(
        &navigator,
        [bar = QPointer<TDBNavigator>(&navigator), news] {
            if (!bar || !bar->hasFocus()) {
                return;
            }
            QAccessibleInterface* button =
                QAccessible::queryAccessibleInterface(bar->button(bar->markedButton()));
            if (news == MarkNews::SameButton) {
                // The button keeps the focus: it is told again by way of the bar.
                tellFocusAtContainer(button->parent());
            }
            QAccessibleEvent focus(button, QAccessible::Focus);
            sendAccessibleEvent(&focus);
        },
        Qt::QueuedConnection);
}

void installNavigatorAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(navigatorFactory); });
}

}  // namespace checkgrid
