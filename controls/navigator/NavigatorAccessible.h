#pragma once
// Accessibility of the record navigator: the bar reports itself as a tool bar
// named "Record navigator" whose children are ten push buttons named by their
// hint texts, each available or unavailable, with a press action that clicks
// it. While the bar has the keyboard focus, its marked button is the focused
// object, so that a screen reader speaks each button the mark reaches.

class TDBNavigator;

// Registers the navigator's accessible interfaces with Qt (once per process).
void installNavigatorAccessibility();

// Tells assistive technology that the marked button has the focus (after the
// bar itself, when the bar has just got it).
void announceMarkedButton(TDBNavigator& navigator);
