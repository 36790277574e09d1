#pragma once

namespace checkgrid {
// Accessibility of the record navigator: the bar reports itself as a tool bar
// named "Record navigator" whose children are ten push buttons named by their
// hint texts, each available or unavailable, with a press action that clicks
// it. While the bar has the keyboard focus, its marked button is the focused
// object, so that a screen reader speaks each button the mark reaches.

class TDBNavigator;

// Registers the navigator's accessible interfaces with Qt (once per process).
void installNavigatorAccessibility();

// What is to be told of the marked button.
enum class MarkNews {
    Moved,       // the mark is on another button, or the bar has just got the focus
    SameButton,  // the mark stays where it was: at an end, or the button's state changed
};

// Tells assistive technology that the marked button has the focus (after the
// bar itself, when the bar has just got it), so that a screen reader speaks
// it with its state, also when it had the focus already.
void announceMarkedButton(TDBNavigator& navigator, MarkNews news);

}  // namespace checkgrid
