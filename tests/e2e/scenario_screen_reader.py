#!/usr/bin/python3
"""A blind user's tour of the window, keyboard only, with the real screen
reader Orca listening: every step asserts on what Orca speaks.

The grid's cells left and right with toggles (and a clear with Delete), the
text editor of AStr, Ctrl+Tab out of the grid into the boxes and Tab through
them with toggles, the arrow keys on into the navigator along its buttons,
Post, Delete with its confirmation declined, back to the grid with Tab for a
toggle and Esc, out of it backwards with Ctrl+Shift+Tab, and Delete
confirmed.

Skipped (exit 77) where Xvfb, Orca or its speech server cannot run."""

import os

from checkgrid_session import Failed, Skipped, main
from screen_reader import ScreenReader, Unavailable

GREY = "partially checked"


def phrases(spoken):
    """What Orca said, without its echo of the keys pressed ("tab ", "left
    control "; a key's name is always followed by a blank) and without
    closing full stops."""
    return [p.rstrip(".") for p in spoken if p and not p.endswith(" ")]


def scenario(start_window):
    reader = ScreenReader(os.path.join(start_window.shots, "orca"), Failed)
    try:
        try:
            reader.start()
        except Unavailable as why:
            raise Skipped(f"Orca cannot run here: {why}")
        tour(start_window, reader)
    finally:
        reader.stop()


def tour(start_window, reader):
    reader.mark()
    w = start_window()
    reader.wait_heard("the window and the grid spoken at start",
                      lambda said: {"Form1 frame", "Records"} <= set(phrases(said)))

    def step(keys, expected, what):
        """Presses `keys` (or runs them, an action of the user's) and checks
        that Orca says exactly `expected`, each phrase once: it waits for all
        of them (with a limit), then for a quiet moment in which nothing more
        may come."""
        reader.mark()
        if callable(keys):
            keys()
        elif keys.startswith("type:"):
            w.xdo("type", keys[len("type:"):])
        else:
            w.key(keys)
        reader.wait_heard(f"{what} to be spoken",
                          lambda said: len(phrases(said)) >= len(expected))
        said = phrases(reader.settle())
        if said != expected:
            raise Failed(f"{what}: Orca said {said}, expected {expected}")

    # The grid's blank row: Space inserts a record (AInt 1) and toggles it
    # clear; one announcement of the outcome, not of the 1 in between.
    step("space", ["check box not checked"], "the first toggle on the blank row")
    step("Right", ["AStr column header"], "the empty text cell")
    step("type:x", ["AStr text"], "the text editor, named by its column")
    # Enter writes the text; back in the grid, Orca reads the row.
    step("Return", ["AInt check box not checked", "x", f"ABoolean check box {GREY}",
                    f"StrShowCheck check box {GREY}"], "the row after the edit")
    step("Right", [f"ABoolean column header check box {GREY}"], "a grey cell")
    step("space", ["checked"], "a grey cell toggled")
    step("space", ["not checked"], "a ticked cell toggled")
    step("Right", [f"StrShowCheck column header check box {GREY}"], "the last column")
    step("space", ["checked"], "StrShowCheck toggled")
    step("Delete", [GREY], "Delete on a ticked cell")
    step("Left", ["ABoolean column header check box not checked"], "back one column")
    step("Left", ["AStr column header x"], "the text cell read by its text")

    # Ctrl+Tab leaves the grid; Tab goes through the boxes in tab order.
    step("ctrl+Tab", [f"StrShowCheck check box {GREY}"], "Ctrl+Tab out of the grid")
    step("space", ["checked"], "the StrShowCheck box toggled")
    step("Tab", ["AInt check box not checked"], "Tab to the AInt box")
    step("space", ["checked"], "the AInt box toggled")
    step("Tab", ["ABoolean check box not checked"], "Tab to the ABoolean box")
    step("space", ["checked"], "the ABoolean box toggled")

    # The arrow keys go on into the navigator; its marked button is spoken,
    # and whether it is available.
    step("Right", ["Record navigator tool bar", "First record push button grayed"],
         "Right into the navigator")
    for button in ("Prior record", "Next record", "Last record"):
        step("Right", [f"{button} push button grayed"], "the mark moved right")
    step("Right", ["Insert record push button"], "an available button")
    step("Right", ["Delete record push button grayed"], "Delete while inserting")
    step("Right", ["Edit record push button grayed"], "Edit while inserting")
    step("Right", ["Post edit push button"], "Post")
    step("space", [], "Post pressed")
    step("Left", ["Edit record push button"], "Edit, available after the post")
    step("Left", ["Delete record push button"], "Delete, available after the post")
    confirm = ["alert Confirm", "Delete record?", "OK push button"]
    step("space", confirm, "the confirmation read with its text and buttons")
    step(lambda: w.answer("Confirm", "Escape"),
         ["Form1 frame", "Record navigator tool bar", "Delete record push button"],
         "the window again, the record kept")

    # Tab from the navigator reaches the grid, which reads the current row;
    # a toggle and Esc on the stored record are told once each.
    step("Tab", ["Records", "table with 1 row 4 columns", "AInt check box checked", "x",
                 "ABoolean check box checked", "StrShowCheck check box checked"],
         "Tab back into the grid")
    step("Home", ["AInt column header check box checked"], "Home to the first column")
    step("space", ["not checked"], "a stored record toggled")
    step("Escape", ["check box checked"], "Esc, the stored value again")
    step("ctrl+shift+Tab", ["ABoolean check box checked"], "Ctrl+Shift+Tab out of the grid")

    # Delete confirmed: the set is empty again.
    step("Right", ["Record navigator tool bar", "Delete record push button"],
         "the navigator keeps its mark")
    step("space", confirm, "the confirmation again")
    step(lambda: w.answer("Confirm", "Return"),
         ["Form1 frame", "Record navigator tool bar", "Delete record push button grayed"],
         "the window again, the record deleted")
    code = w.close()
    if code != 0:
        raise Failed(f"exit code {code} after the tour")


if __name__ == "__main__":
    # About 45 s: every step waits for Orca's speech and a quiet moment after it.
    main(scenario, seconds=150)
