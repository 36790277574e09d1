#!/usr/bin/python3
"""A blind user's tour of the window, keyboard only, with the real screen
reader Orca listening: every step asserts on what Orca speaks.

A new record cancelled with Esc, the grid's cells left and right with
toggles (and a clear with Delete), the text editor of AStr, Ctrl+Tab out of
the grid into the boxes and Tab through them with toggles, the arrow keys on
into the navigator along its buttons to both ends, Post (the marked button
greys out), Delete with its confirmation declined, back to the grid with Tab
for a toggle and Esc, out of it backwards with Ctrl+Shift+Tab, and Delete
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


CONFIRM = ["alert Confirm", "Delete record?", "OK push button"]
# The grid as it gets the focus on the blank row, at start and when a new
# record is cancelled: the table, then its row, whose check-box cells show no
# box but are told by their column as check boxes with nothing ticked.
BLANK_ROW = ["Records", "table with 1 row 4 columns", "AInt check box not checked",
             "ABoolean check box not checked", "StrShowCheck check box not checked"]
NAVIGATOR = "Record navigator tool bar"

# The tour: what the user does (keys as xdotool names them; "type:" text;
# "answer:" a key for the "Confirm" box), what Orca must say, and why.
TOUR = [
    # The grid's blank row: Space inserts a record (AInt 1) and toggles it
    # clear; one announcement of the outcome, not of the 1 in between. Esc
    # drops the new record: the blank row is told as at start. The second
    # Space starts the record the tour goes on with.
    ("space", ["check box not checked"], "the first toggle on the blank row"),
    ("Escape", BLANK_ROW, "the new record cancelled"),
    ("space", ["check box not checked"], "the blank row toggled again"),
    ("Right", ["AStr column header"], "the empty text cell"),
    ("type:x", ["AStr text"], "the text editor, named by its column"),
    # Enter writes the text; back in the grid, Orca reads the row.
    ("Return", ["AInt check box not checked", "x", f"ABoolean check box {GREY}",
                f"StrShowCheck check box {GREY}"], "the row after the edit"),
    ("Right", [f"ABoolean column header check box {GREY}"], "a grey cell"),
    ("space", ["checked"], "a grey cell toggled"),
    ("space", ["not checked"], "a ticked cell toggled"),
    ("Right", [f"StrShowCheck column header check box {GREY}"], "the last column"),
    ("space", ["checked"], "StrShowCheck toggled"),
    ("Delete", [GREY], "Delete on a ticked cell"),
    ("Left", ["ABoolean column header check box not checked"], "back one column"),
    ("Left", ["AStr column header x"], "the text cell read by its text"),
    # Ctrl+Tab leaves the grid; Tab goes through the boxes in tab order.
    ("ctrl+Tab", [f"StrShowCheck check box {GREY}"], "Ctrl+Tab out of the grid"),
    ("space", ["checked"], "the StrShowCheck box toggled"),
    ("Tab", ["AInt check box not checked"], "Tab to the AInt box"),
    ("space", ["checked"], "the AInt box toggled"),
    ("Tab", ["ABoolean check box not checked"], "Tab to the ABoolean box"),
    ("space", ["checked"], "the ABoolean box toggled"),
    # The arrow keys go on into the navigator; its marked button is spoken,
    # and whether it is available.
    ("Right", [NAVIGATOR, "First record push button grayed"], "Right into the navigator"),
    # At either end the mark stays, and the bar and its button are told again.
    ("Left", [NAVIGATOR, "First record push button grayed"], "Left at the first button"),
    ("Right", ["Prior record push button grayed"], "the mark moved right"),
    ("Right", ["Next record push button grayed"], "the mark moved right"),
    ("Right", ["Last record push button grayed"], "the mark moved right"),
    ("Right", ["Insert record push button"], "an available button"),
    ("Right", ["Delete record push button grayed"], "Delete while inserting"),
    ("Right", ["Edit record push button grayed"], "Edit while inserting"),
    ("Right", ["Post edit push button"], "Post"),
    # The marked button greys out under the mark: told again, with its state.
    ("space", [NAVIGATOR, "Post edit push button grayed"], "Post pressed"),
    ("Right", ["Cancel edit push button grayed"], "Cancel, unavailable after the post"),
    ("Right", ["Refresh data push button"], "the last button"),
    ("Right", [NAVIGATOR, "Refresh data push button"], "Right at the last button"),
    ("Left", ["Cancel edit push button grayed"], "back along the bar"),
    ("Left", ["Post edit push button grayed"], "back along the bar"),
    ("Left", ["Edit record push button"], "Edit, available after the post"),
    ("Left", ["Delete record push button"], "Delete, available after the post"),
    ("space", CONFIRM, "the confirmation read with its text and buttons"),
    ("answer:Escape", ["Form1 frame", NAVIGATOR, "Delete record push button"],
     "the window again, the record kept"),
    # Tab from the navigator reaches the grid, which reads the current row;
    # a toggle and Esc on the stored record are told once each.
    ("Tab", ["Records", "table with 1 row 4 columns", "AInt check box checked", "x",
             "ABoolean check box checked", "StrShowCheck check box checked"],
     "Tab back into the grid"),
    ("Home", ["AInt column header check box checked"], "Home to the first column"),
    ("space", ["not checked"], "a stored record toggled"),
    ("Escape", ["check box checked"], "Esc, the stored value again"),
    ("ctrl+shift+Tab", ["ABoolean check box checked"], "Ctrl+Shift+Tab out of the grid"),
    # Delete confirmed: the set is empty again.
    ("Right", [NAVIGATOR, "Delete record push button"], "the navigator keeps its mark"),
    ("space", CONFIRM, "the confirmation again"),
    ("answer:Return", ["Form1 frame", NAVIGATOR, "Delete record push button grayed"],
     "the window again, the record deleted"),
]


def tour(start_window, reader):
    reader.mark()
    w = start_window()
    # At start: the window, then the grid with its current cell, on the
    # blank row: where the cursor is, before any key. The tour begins once
    # Orca has done.
    start = ["Form1 frame"] + BLANK_ROW
    reader.wait_heard("the window and the grid spoken at start",
                      lambda said: phrases(said)[-len(start):] == start)
    said = phrases(reader.settle())
    if said != start:
        raise Failed(f"at start Orca said {said}, expected {start}")
    for keys, expected, what in TOUR:
        # Orca must say exactly `expected`, each phrase once: wait for all of
        # them (with a limit), then for a quiet moment in which nothing more
        # may come.
        reader.mark()
        if keys.startswith("type:"):
            w.xdo("type", keys[len("type:"):])
        elif keys.startswith("answer:"):
            w.answer("Confirm", keys[len("answer:"):], held=True)
        else:
            w.key(keys)
        reader.wait_heard(f"{what} to be spoken", lambda said: len(phrases(said)) >= len(expected))
        said = phrases(reader.settle())
        if said != expected:
            raise Failed(f"{what} ({keys}): Orca said {said}, expected {expected}")
    code = w.close()
    if code != 0:
        raise Failed(f"exit code {code} after the tour")


if __name__ == "__main__":
    # About 45 s: every step waits for Orca's speech and a quiet moment after it.
    main(scenario, seconds=150)
