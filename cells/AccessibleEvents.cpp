#include "cells/AccessibleEvents_p.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>
#include <mutex>

namespace checkgrid {

namespace {

// An accessible object as the accessibility bus names it: the connection
// that owns it and its path there.
struct BusObject {
    QString connection;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const BusObject& object) {
    argument.beginStructure();
    argument << object.connection << object.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BusObject& object) {
    argument.beginStructure();
    argument >> object.connection >> object.path;
    argument.endStructure();
    return argument;
}

}  // namespace

namespace {

// Qt's bridge speaks on its own connection to the accessibility bus, named
// "a11y", and makes an object's path from its unique id; a client takes an
// event only from the connection that owns the object.
QDBusConnection accessibilityBus() {
    return QDBusConnection(QStringLiteral("a11y"));
}

QString busPath(QAccessibleInterface* object) {
    return QStringLiteral("/org/a11y/atspi/accessible/") +
           QString::number(QAccessible::uniqueId(object));
}

// Sends the event `kind` of `object` as Qt's bridge would, with its detail
// and its data.
void sendObjectEvent(QAccessibleInterface* object, const QString& kind, const QString& detail,
                     int detail1, const QVariant& data) {
    QDBusConnection bus = accessibilityBus();
    if (!bus.isConnected() || !object || !object->isValid()) {
        return;
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        busPath(object), QStringLiteral("org.a11y.atspi.Event.Object"), kind);
    signal << detail << detail1 << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariantMap();
    bus.send(signal);
}

// Sends the state change `state` = `on` of `object`.
void sendStateChange(QAccessibleInterface* object, const QString& state, bool on) {
    sendObjectEvent(object, QStringLiteral("StateChanged"), state, on ? 1 : 0, QVariant(0));
}

// Sends that `descendant` is the active one of `object` (Qt 6.4's bridge
// passes no such event on).
void sendActiveDescendant(QAccessibleInterface* object, QAccessibleInterface* descendant) {
    if (!descendant || !descendant->isValid()) {
        return;
    }
    // A client reads whether the descendant has the focus; it must not take
    // the states it has kept of it.
    sendStateChange(descendant, QStringLiteral("transient"), true);
    static std::once_flag registered;
    std::call_once(registered, [] { qDBusRegisterMetaType<BusObject>(); });
    const BusObject named{accessibilityBus().baseService(), QDBusObjectPath(busPath(descendant))};
    sendObjectEvent(object, QStringLiteral("ActiveDescendantChanged"), QString(), 0,
                    QVariant::fromValue(named));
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

namespace {

AccessibleEventSink& eventSink() {
    static AccessibleEventSink sink;
    return sink;
}

}  // namespace

bool accessibleEventsWanted() {
    return eventSink() || QAccessible::isActive();
}

void setAccessibleEventSink(AccessibleEventSink sink) {
    eventSink() = std::move(sink);
}

void sendAccessibleEvent(QAccessibleEvent* event) {
    if (eventSink()) {
        eventSink()(event);
        return;
    }
    if (QAccessible::isActive() && event->type() == QAccessible::ActiveDescendantChanged) {
        // The event names the container by its object and the descendant by
        // its index there.
        sendActiveDescendant(QAccessible::queryAccessibleInterface(event->object()),
                             event->accessibleInterface());
    }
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

void markStatesTransient(QAccessibleInterface* object) {
    if (QAccessible::isActive()) {
        sendStateChange(object, QStringLiteral("transient"), true);
    }
}

void tellFocusAtContainer(QAccessibleInterface* container) {
    QAccessibleInterface* holder = container ? container->parent() : nullptr;
    if (!holder) {
        return;
    }
    QAccessibleEvent event(holder, QAccessible::ActiveDescendantChanged);
    event.setChild(holder->indexOfChild(container));
    sendAccessibleEvent(&event);
}

}  // namespace checkgrid

Q_DECLARE_METATYPE(checkgrid::BusObject)
