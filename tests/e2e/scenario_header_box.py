#!/usr/bin/python3
"""The header box of the SQLite example's done column, worked from the
keyboard with the real screen reader Orca listening.

The user walks into the done column, then down to a clear cell, and works
the column's header box with Ctrl+Shift+Space twice: every row ticked, then
every row cleared. Each step asserts on what Orca speaks, and on the header
box as assistive technology reads it (mixed, then checked, then clear).

Orca presents a column header by its name and role: it speaks the column's
header as the focus comes into the column, but not the state of the box on
it, which is read here over the accessibility bus. What it speaks after a
toggle is the new state of the cell the user is on.

Skipped (exit 77) where Xvfb, Orca or its speech server cannot run."""

import os
import shutil
import subprocess

from checkgrid_session import Failed, Skipped, main, wait_for
from scenario_screen_reader import phrases
from screen_reader import ScreenReader, Unavailable
from sqlite_example_a11y import DONE, box, find_table

ROW_2 = ["2", "Book the train", "done check box not checked", "urgent check box not checked",
         "billed check box not checked"]

# What the user presses, what Orca must say (without its echo of the keys),
# the header box and the done column afterwards, and why. The sample's done
# column holds 'Y', 'n', NULL, '?', 'y' against Y;y and N;n.
STEPS = [
    ("Right", ["1", "Write the report", "done check box checked", "urgent check box checked",
               "billed check box checked"], "mixed", None, "the first row read"),
    ("Right", ["done column header check box checked"], "mixed", None, "into the done column"),
    ("Down", ROW_2, "mixed", None, "down to a clear cell"),
    ("ctrl+shift+space", ["checked"], "checked", ["checked"] * 5, "every row ticked"),
    ("ctrl+shift+space", ["not checked"], "clear", ["clear"] * 5, "every row cleared"),
]


def scenario(start_window):
    reader = ScreenReader(os.path.join(start_window.shots, "orca"), Failed)
    try:
        try:
            reader.start()
        except Unavailable as why:
            raise Skipped(f"Orca cannot run here: {why}")
        walk(start_window.shots, reader)
    finally:
        reader.stop()


def start_example(shots):
    home = os.path.join(shots, "home")
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    # A fresh copy of the sample database at every run.
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_RUNTIME_DIR=runtime)
    shutil.rmtree(os.path.join(home, "data"), ignore_errors=True)
    return subprocess.Popen([os.environ["CHECKGRID_SQLITE"]], env=env)


def walk(shots, reader):
    reader.mark()
    process = start_example(shots)
    try:
        xid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                              str(process.pid)], check=True, timeout=20, capture_output=True,
                             text=True).stdout.split()[0]
        # Xvfb runs no window manager: the window is given the keyboard.
        subprocess.run(["xdotool", "windowfocus", "--sync", xid], check=True, timeout=10)
        table_object = find_table(process)
        table = table_object.queryTable()
        header = table.getColumnHeader(DONE)
        if header is None or header.name != "done":
            raise Failed("the done column has no header named done on the bus")

        def done_column():
            return [box(table.getAccessibleAt(row, DONE)) for row in range(table.nRows)]

        reader.wait_heard("the table spoken at start",
                          lambda said: "table with 5 rows 5 columns" in phrases(said))
        reader.settle()
        for key, expected, header_state, column, what in STEPS:
            reader.mark()
            subprocess.run(["xdotool", "key", key], check=True, timeout=10)
            reader.wait_heard(f"{what} to be spoken",
                              lambda said: len(phrases(said)) >= len(expected))
            said = phrases(reader.settle())
            if said != expected:
                raise Failed(f"{what} ({key}): Orca said {said}, expected {expected}")
            wait_for(f"the header box to read {header_state} after {what}",
                     lambda: box(header) == header_state)
            if column is not None:
                wait_for(f"the done column after {what}", lambda: done_column() == column)
        subprocess.run(["import", "-window", "root", os.path.join(shots, "header-box.png")],
                       check=True, timeout=20)
    finally:
        process.kill()
        process.wait()


if __name__ == "__main__":
    # About 15 s: Orca's start, then each step waits for its speech.
    main(scenario, seconds=60)
