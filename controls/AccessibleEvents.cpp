#include "controls/AccessibleEvents.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace {

// Sends the state change `state` = `on` of `object` as Qt's bridge would.
// It speaks on its own connection to the accessibility bus, named "a11y",
// and an object's path is made from its unique id; a client takes a change
// only from the connection that owns the object.
void sendStateChange(QAccessibleInterface* object, const QString& state, bool on) {
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected() || !object || !object->isValid()) {
        return;
    }
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(object));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << state << int(on ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(QVariant(0)))
           << QVariantMap();
    bus.send(signal);
}

}  // namespace

void reportCheckState(QAccessible::State& state, TCheckBoxState box) {
    state.checkable = true;
    state.checked = box == TCheckBoxState::cbChecked;
    state.checkStateMixed = box == TCheckBoxState::cbGrayed;
}

QAccessible::State checkStateChanges(std::optional<TCheckBoxState> before,
                                     std::optional<TCheckBoxState> after) {
    const auto is = [](std::optional<TCheckBoxState> state, TCheckBoxState value) {
        return state && *state == value;
    };
    QAccessible::State changed;
    changed.checked = is(before, TCheckBoxState::cbChecked) != is(after, TCheckBoxState::cbChecked);
    changed.checkStateMixed =
        is(before, TCheckBoxState::cbGrayed) != is(after, TCheckBoxState::cbGrayed);
    changed.checkable = before.has_value() != after.has_value();
    return changed;
}

void sendAccessibleEvent(QAccessibleEvent* event) {
    if (QAccessible::isActive() && event->type() == QAccessible::StateChanged) {
        const QAccessible::State changed =
            static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        QAccessibleInterface* object = event->accessibleInterface();
        if (object && (changed.checked || changed.checkStateMixed)) {
            // A transient object's states are not kept by a client: the
            // next read, when the client tells of the change, asks anew.
            sendStateChange(object, QStringLiteral("transient"), true);
            if (!changed.checked && object->state().checkStateMixed) {
                sendStateChange(object, QStringLiteral("indeterminate"), true);
            }
        }
    }
    QAccessible::updateAccessibility(event);
}
