#!/usr/bin/python3
"""The Qt Quick example with the screen reader Orca, keyboard only: the
current cell moves with the arrow keys through the sample table's check-box
columns, Space toggles and Delete greys a box, and Orca speaks each cell's
column and state as the focus comes to it and each change once. A box
cell's toggle action, as assistive technology works it, changes it too; and
the done column's header box takes the focus from assistive technology, is
spoken by name and role, and Space on it ticks the column."""

import os
import subprocess
import tempfile

import checkgrid_session as session
from checkgrid_session import Failed, Skipped, check, main, wait_for
from screen_reader import ScreenReader, Unavailable

# The tour walks the sample's rows 1 and 2: done 'Y', urgent 1, then urgent 0.
STATES = ("not checked", "partially checked", "checked")


def start(home):
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=runtime)
    return subprocess.Popen([os.environ["CHECKGRID_SQL_QUICK"]], env=env)


def find_check_box(process):
    pyatspi = session.pyatspi
    desktop = pyatspi.Registry.getDesktop(0)

    def probe():
        check(process.poll() is None, "checkgrid-sql-quick ended while starting")
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == process.pid:
                return next((o for o in session.descendants(app)
                             if o.getRole() == pyatspi.ROLE_CHECK_BOX), None)
        return None

    return wait_for("a check-box cell on the accessibility bus", probe, timeout=20)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True, timeout=10)


def state_in(phrases):
    """The last check state the phrases name, or None."""
    said = " ".join(phrases).lower()
    found = [(said.rfind(s), s) for s in STATES if s in said]
    # "not checked" contains "checked": the later-ending, longer phrase wins.
    found.sort(key=lambda f: (f[0] + len(f[1]), len(f[1])))
    return found[-1][1] if found else None


def header_box(process, reader):
    """The done column's header box, given the focus as a screen reader's
    focus command gives it, then worked with Space. Orca 43 presents a
    column header by its name and role only (its speech formats for the
    role hold no checked state, and a state change of the focused header is
    presented in the same format), so the box's state is read over the bus,
    and the toggle is heard where the user goes back to: the done cell,
    ticked like every editable row of the column. Answers the transcript."""
    pyatspi = session.pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    app = next(a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
               if a is not None and a.get_process_id() == process.pid)
    header = next((o for o in session.descendants(app)
                   if o.getRole() == pyatspi.ROLE_TABLE_COLUMN_HEADER and o.name == "done"), None)
    check(header is not None, "no column header named done on the bus")
    action = header.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    check("toggle" in names and "setfocus" in names, f"the header box offers {names}")
    # Rows 1 and 2 are clear after the tour, the others grey or ticked.
    check(session.box_state(header) == "mixed", f"the header box reads {session.box_state(header)}")

    def cell_spoken(state):
        return lambda said: (state_in(said) == state
                             and any("done" in p.lower() for p in said))

    def grab_focus():
        check(header.queryComponent().grabFocus(), "the header box refused the focus")

    # What the user does, what Orca must say (None: nothing asked of it), and
    # what the bus reads of the header box afterwards.
    steps = [
        ("Left", lambda: key("Left"), cell_spoken("not checked"), lambda: True),
        ("focus", grab_focus,
         lambda said: any("done" in p.lower() and "column header" in p.lower() for p in said),
         lambda: session.is_focused(header)),
        ("space", lambda: key("space"), None, lambda: session.box_state(header) == "checked"),
        ("Down", lambda: key("Down"), cell_spoken("checked"),
         lambda: not session.is_focused(header)),
    ]
    transcript = []
    for step, do, heard, reads in steps:
        reader.mark()
        do()
        wait_for(f"the header box as the bus reads it after {step}", reads)
        said = reader.settle() if heard is None else reader.wait_heard(step, heard)
        said = reader.settle() or said
        transcript.append(f"{step}: {said}")
        check(heard is None or heard(said), f"after {step} Orca said {said}")
    return transcript


def scenario(_start_window):
    shots = _start_window.shots
    reader = ScreenReader(os.path.join(shots, "orca"), Failed)
    try:
        reader.start()
    except Unavailable as why:
        raise Skipped(str(why))
    home = tempfile.mkdtemp(prefix="quick-orca-")
    process = start(home)
    try:
        cell = find_check_box(process)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                 str(process.pid)], check=True, timeout=20,
                                capture_output=True, text=True).stdout.split()[0]
        # No window manager: the window is given the keyboard as one would.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=10)
        reader.settle()

        tour = [
            ("Right", "title", None),
            ("Right", "done", "checked"),
            ("space", "done", "not checked"),
            ("Right", "urgent", "checked"),
            ("Delete", "urgent", "partially checked"),
            ("space", "urgent", "checked"),
            ("Down", "urgent", "not checked"),
            # Clear to grey: a change Qt Quick itself does not tell.
            ("Delete", "urgent", "partially checked"),
        ]
        transcript = []
        for keyname, column, state in tour:
            reader.mark()
            key(keyname)
            if state is None:
                said = reader.settle()
            else:
                said = reader.wait_heard(
                    f"'{state}' after {keyname} in {column}",
                    lambda phrases: state_in(phrases) == state)
                said = reader.settle() or said
            transcript.append(f"{keyname}: {said}")
            if keyname in ("Right", "Down") and state is not None:
                check(any(column in p.lower() for p in said),
                      f"the column '{column}' was not spoken after {keyname}: {said}")
            check(state is None or state_in(said) == state,
                  f"after {keyname} Orca said {said}, not '{state}'")
        # The toggle action a screen reader offers on a box cell.
        action = cell.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        check("toggle" in names, f"a box cell offers no toggle action: {names}")
        before = session.box_state(cell)
        action.doAction(names.index("toggle"))
        wait_for("the toggle action to change the box",
                 lambda: session.box_state(cell) != before)
        transcript.append(f"toggle action: {before} -> {session.box_state(cell)}")
        transcript += header_box(process, reader)
        with open(os.path.join(shots, "transcript.txt"), "w") as out:
            out.write("\n".join(transcript) + "\n")
        subprocess.run(["import", "-window", window, os.path.join(shots, "after-tour.png")],
                       timeout=20)
    finally:
        process.kill()
        process.wait()
        reader.stop()


if __name__ == "__main__":
    main(scenario)
