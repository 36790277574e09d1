#pragma once
// Accessibility events as the controls send them to assistive technology.
//
// A check box or a check-box cell is ticked, clear or grey (mixed), and a
// client reads exactly one of the three, once per change. Qt's bridge to the
// Linux accessibility bus (Qt 6.4) passes a change of the checked state on
// but drops one of the mixed state, and clients keep the states they have
// seen: one would go on reading a box that was grey as "partially checked"
// after it was ticked or cleared, and would not hear it turn grey from clear.
// sendAccessibleEvent() makes up for it: a client reads the object's states
// afresh, and a box that turns grey while its checked state stays as it was
// is told as turning grey. Screen readers speak each of these events, so a
// change is one event: the checked state's when it changed, else the mixed
// state's.

#include <QAccessible>
#include <functional>
#include <optional>

#include "checkgrid/data/CheckState.h"

namespace checkgrid {

// Sets the states of a box shown as `box`: checkable, and exactly one of
// checked, clear (neither) and mixed.
void reportCheckState(QAccessible::State& state, TCheckBoxState box);

// Which of the states that a client reads (checked, mixed) differ between
// two shown check states; nullopt stands for no box at all.
QAccessible::State checkStateChanges(std::optional<TCheckBoxState> before,
                                     std::optional<TCheckBoxState> after);

// Whether anyone takes accessibility events: assistive technology, or the
// event sink. Controls make their events only then.
bool accessibleEventsWanted();

// While a sink is set, every event that sendAccessibleEvent() is given goes
// to it instead of assistive technology (nullptr: none), so that a test can
// record what the controls tell.
using AccessibleEventSink = std::function<void(QAccessibleEvent* event)>;
void setAccessibleEventSink(AccessibleEventSink sink);

// Delivers `event` to assistive technology, with a change of the mixed state
// that the platform bridge would drop. The bridge drops a change of the active
// descendant too: that event (of an object, naming the descendant by its
// index there, as Qt's events name a child) is sent here.
void sendAccessibleEvent(QAccessibleEvent* event);
// Tells clients not to keep the states of `object` but to read them afresh at
// every event, as sendAccessibleEvent() does for a box it tells changed. For
// objects whose changes Qt itself tells (a Qt Quick item's), marked once.
void markStatesTransient(QAccessibleInterface* object);

// A screen reader presents an object as the focus comes to it from another
// one, and takes no note of it again while it keeps the focus. So that an
// object is presented anew while it keeps the focus (its state changed, or a
// key found nowhere further to go), the focus is first told at `container`,
// the object's focused container, by the container's parent naming it as its
// active descendant; the caller then tells the object as focused.
void tellFocusAtContainer(QAccessibleInterface* container);

}  // namespace checkgrid
