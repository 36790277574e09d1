#!/usr/bin/python3
"""The SQLite example as assistive technology reads it: Qt's own table
interface is replaced (the example names its view before it makes the
check-box delegate), the check-box cells read ticked, clear or mixed, one at
a time, and a click and Delete change what is read; the header box of a
column reads as a check box whose toggle ticks the column, undone with Ctrl+Z;
boxes pasted from the keyboard read ticked, and the accessible table follows
a filter from the header's menu, row for row.

The program runs twice. First it is painted before the accessibility bus is
there, as when a screen reader starts after the program; then the bus is up
before the program starts."""

import os
import subprocess
import tempfile
import time

import checkgrid_session as session
from checkgrid_session import check, extents, main, wait_for, wait_for_value

# The sample database's done column: 'Y', 'n', NULL, '?', 'y' against Y;y and N;n.
DONE = 2
SAMPLE_DONE = ["checked", "clear", "mixed", "mixed", "checked"]


def box(cell):
    cell.clear_cache()
    s = cell.getState()
    checked = s.contains(session.pyatspi.STATE_CHECKED)
    mixed = s.contains(session.pyatspi.STATE_INDETERMINATE)
    check(not (checked and mixed), "a cell reads checked and mixed at once")
    return "mixed" if mixed else ("checked" if checked else "clear")


def start(home, name):
    """Starts the example on its sample database, kept under home/name."""
    runtime = os.path.join(home, name, "runtime")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_DATA_HOME=os.path.join(home, name, "data"), XDG_RUNTIME_DIR=runtime)
    return subprocess.Popen([os.environ["CHECKGRID_SQLITE"]], env=env)


def find_table(process):
    pyatspi = session.pyatspi
    desktop = pyatspi.Registry.getDesktop(0)

    def probe():
        check(process.poll() is None, "checkgrid-sql ended while starting")
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == process.pid:
                return next((o for o in session.descendants(app)
                             if o.getRole() == pyatspi.ROLE_TABLE), None)
        return None

    return wait_for("the table on the accessibility bus", probe, timeout=20)


def reader_of_done_column(table_object):
    def done_column():
        table = table_object.queryTable()
        check(table.getColumnDescription(DONE) == "done", "column 2 is not 'done'")
        return [box(table.getAccessibleAt(r, DONE)) for r in range(table.nRows)]
    return done_column


def painted_before_the_bus(home):
    process = start(home, "late")
    try:
        # The window is up and painted while nobody has asked for the
        # accessibility bus yet: asking for the desktop below starts it.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                        str(process.pid)], check=True, timeout=20, stdout=subprocess.DEVNULL)
        time.sleep(1)
        done_column = reader_of_done_column(find_table(process))
        wait_for_value("the done column, bus started after the paint", done_column, SAMPLE_DONE)
    finally:
        process.kill()
        process.wait()


def bus_before_the_program(home):
    session.pyatspi.Registry.getDesktop(0)
    process = start(home, "early")
    try:
        table_object = find_table(process)
        done_column = reader_of_done_column(table_object)
        wait_for_value("the done column", done_column, SAMPLE_DONE)
        cell = table_object.queryTable().getAccessibleAt(2, DONE)
        action = cell.queryAction()
        check(any(action.getName(i) == "toggle" for i in range(action.nActions)),
              "a box cell offers no toggle action")

        x, y, w, h = extents(cell)
        subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"],
                       check=True, timeout=10)
        wait_for("the grey box to read checked after a click",
                 lambda: done_column()[2] == "checked")
        subprocess.run(["xdotool", "key", "Delete"], check=True, timeout=10)
        wait_for("the box to read mixed after Delete", lambda: done_column()[2] == "mixed")
        check(done_column() == SAMPLE_DONE, f"the other boxes changed: {done_column()}")
        header_box(table_object, done_column)
        paste_and_filter(table_object, done_column)
    finally:
        process.kill()
        process.wait()


def header_box(table_object, done_column):
    """The done column's header: a check box that sums up the column, with a
    toggle action; toggled over the bus it ticks every row, and Ctrl+Z takes
    the whole toggle back."""
    pyatspi = session.pyatspi
    header = table_object.queryTable().getColumnHeader(DONE)
    check(header is not None, "the done column has no header on the bus")
    check(header.getRole() == pyatspi.ROLE_TABLE_COLUMN_HEADER and header.name == "done",
          f"the header reads {header.getRoleName()} '{header.name}'")
    # Qt 6.4's bridge does not pass the checkable state on: the box is known
    # by its state and its toggle action, as a check-box cell is.
    wait_for("the header box to read mixed", lambda: box(header) == "mixed")
    action = header.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(names == ["toggle"], f"the header box offers {names}")
    action.doAction(0)
    wait_for("every box ticked by the header box", lambda: done_column() == ["checked"] * 5)
    wait_for("the header box to read checked", lambda: box(header) == "checked")
    subprocess.run(["xdotool", "key", "ctrl+z"], check=True, timeout=10)
    wait_for("the header toggle undone in one step", lambda: done_column() == SAMPLE_DONE)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True, timeout=10)


def paste_and_filter(table_object, done_column):
    """Copy and paste from the keyboard and a filter from the header's menu,
    as the bus reads them: the first row's three ticked boxes pasted over the
    second row's clear ones read checked, and a filter on ticked rows leaves
    the accessible table with those rows only, each cell named as shown."""
    table = table_object.queryTable()

    def row_boxes(row):
        return [box(table.getAccessibleAt(row, column)) for column in (DONE, DONE + 1, DONE + 2)]

    def rows_read():
        table_object.clear_cache()
        return [[table.getAccessibleAt(row, column).name for column in (0, 1)]
                for row in range(table.nRows)]

    check(row_boxes(0) == ["checked"] * 3 and row_boxes(1) == ["clear"] * 3,
          f"the first two rows read {row_boxes(0)} and {row_boxes(1)}")
    # The current cell is the done cell of the third row, where the click was.
    keys("Up", "Up", "shift+Right", "shift+Right", "ctrl+c", "Down", "Left", "Left", "ctrl+v")
    wait_for("the pasted boxes to read checked", lambda: row_boxes(1) == ["checked"] * 3)
    check(done_column() == ["checked", "checked", "mixed", "mixed", "checked"],
          f"the paste reached other rows: {done_column()}")

    all_rows = [["1", "Write the report"], ["2", "Book the train"], ["3", "Call the plumber"],
                ["4", "Order paper"], ["5", "Water the plants"]]
    check(rows_read() == all_rows, f"the table reads {rows_read()} before the filter")
    # The header's menu: show all, ticked, clear or grey rows.
    for picks, shown in ((2, [all_rows[0], all_rows[1], all_rows[4]]), (1, all_rows)):
        x, y, w, h = extents(table.getColumnHeader(DONE))
        subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "3"],
                       check=True, timeout=10)
        time.sleep(0.5)  # the menu's own start
        keys(*["Down"] * picks, "Return")
        wait_for_value(f"the rows read after menu item {picks}", rows_read, shown)
        check(table.nRows == len(shown), f"{table.nRows} rows on the bus, {len(shown)} shown")


def scenario(_start_window):
    with tempfile.TemporaryDirectory() as home:
        painted_before_the_bus(home)
        bus_before_the_program(home)


if __name__ == "__main__":
    main(scenario)
