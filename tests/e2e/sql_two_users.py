#!/usr/bin/python3
"""Two people on one table: two checkgrid-sql windows on one SQLite file, then
on one PostgreSQL table (the private server ctest starts), driven through the
screen with xdotool and read through the accessibility bus.

A ticks the first box; B empties the same box (Delete) and ticks the third,
and saves. Within two seconds A shows B's tick while A's own pending tick
stays. A saves: the box both changed is shown to A with both values, A keeps
its own, and B shows it within two seconds."""

import os
import sqlite3
import subprocess
import tempfile
import time

import checkgrid_session as session
from checkgrid_session import check, descendants, extents, main, wait_for, wait_for_value

DONE = 2
LIVE_SECONDS = 2.0
PSQL = "/usr/lib/postgresql/15/bin/psql"


def make_sqlite(home):
    path = os.path.join(home, "shared.sqlite")
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE tasks (id INTEGER PRIMARY KEY, title TEXT, done TEXT)")
        db.executemany("INSERT INTO tasks VALUES (?, ?, 'N')",
                       [(1, "Write the report"), (2, "Book the train"), (3, "Call the plumber")])
    return path


def make_postgres():
    pointer = os.environ.get("CHECKGRID_POSTGRES_POINTER", "")
    check(os.path.exists(pointer),
          f"PostgreSQL is not running: no {pointer!r} (see the test postgres_start)")
    with open(pointer) as f:
        folder = f.read().strip()

    def psql(database, sql):
        subprocess.run([PSQL, "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", folder, "-d", database,
                        "-c", sql], check=True, timeout=30, stdout=subprocess.DEVNULL)

    psql("postgres", "DROP DATABASE IF EXISTS e2e_two_users WITH (FORCE)")
    psql("postgres", "CREATE DATABASE e2e_two_users")
    psql("e2e_two_users", "CREATE TABLE tasks (id integer PRIMARY KEY, title text, done text); "
         "INSERT INTO tasks VALUES (1, 'Write the report', 'N'), (2, 'Book the train', 'N'), "
         "(3, 'Call the plumber', 'N')")
    return f"postgresql:///e2e_two_users?host={folder}"


class SqlWindow:
    """One checkgrid-sql process, its X window and its table on the bus."""

    def __init__(self, program, home, name, connection, y):
        runtime = os.path.join(home, name)
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_RUNTIME_DIR=runtime)
        self.name = name
        self.process = subprocess.Popen(
            [program, connection, "tasks", "--check", "done=Y,N"], env=env)
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                              str(self.process.pid)], check=True, timeout=20,
                             capture_output=True, text=True).stdout.split()
        self.xid = out[0]
        # No window manager places them: one above the other, apart.
        self.xdo("windowmove", "--sync", self.xid, "0", str(y))
        self.app = wait_for(f"window {name} on the accessibility bus", self._app, timeout=20)
        self.table = wait_for(f"the table of {name}", lambda: next(
            (o for o in descendants(self.app) if o.getRole() == session.pyatspi.ROLE_TABLE), None))

    def _app(self):
        check(self.process.poll() is None, f"window {self.name} ended")
        desktop = session.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def xdo(self, *args):
        return subprocess.run(["xdotool", *args], check=True, timeout=10,
                              capture_output=True, text=True).stdout.strip()

    def done(self):
        table = self.table.queryTable()
        return [session.box_state(table.getAccessibleAt(r, DONE)) for r in range(table.nRows)]

    def click_done(self, row):
        x, y, w, h = extents(self.table.queryTable().getAccessibleAt(row, DONE))
        self.xdo("mousemove", str(x + w // 2), str(y + h // 2), "click", "1")

    def keys(self, *keys):
        self.xdo("windowfocus", "--sync", self.xid)
        self.xdo("key", "--clearmodifiers", *keys)

    def box(self, caption):
        """The program's message box with this caption, its texts and buttons."""
        def find():
            for child in descendants(self.app):
                if child.name == caption and child.getRole() in (
                        session.pyatspi.ROLE_DIALOG, session.pyatspi.ROLE_ALERT,
                        session.pyatspi.ROLE_FRAME, session.pyatspi.ROLE_WINDOW):
                    return child
            return None
        box = wait_for(f"the box {caption!r} in window {self.name}", find)
        texts = [c.name for c in descendants(box)
                 if c.getRole() in (session.pyatspi.ROLE_LABEL, session.pyatspi.ROLE_STATIC)
                 and c.name]
        buttons = {c.name: c for c in descendants(box)
                   if c.getRole() == session.pyatspi.ROLE_PUSH_BUTTON}
        return texts, buttons

    def stop(self):
        self.process.kill()
        self.process.wait()


def two_users(program, home, label, connection, shots):
    a = SqlWindow(program, home, f"{label}-a", connection, 0)
    b = SqlWindow(program, home, f"{label}-b", connection, 400)
    try:
        wait_for_value(f"{label}: A's boxes", a.done, ["clear"] * 3)
        a.click_done(0)
        wait_for_value(f"{label}: A's pending tick", a.done, ["checked", "clear", "clear"])
        b.click_done(0)
        b.click_done(0)  # ticked, then cleared again: written as N ...
        b.keys("Delete")  # ... and Delete makes it null, a change of B's
        b.click_done(2)
        wait_for_value(f"{label}: B's pending changes", b.done, ["mixed", "clear", "checked"])
        b.keys("ctrl+s")

        # B's save reaches A by itself; A's own pending tick stays on screen.
        began = time.monotonic()
        wait_for_value(f"{label}: B's tick in A", a.done, ["checked", "clear", "checked"],
                       timeout=LIVE_SECONDS + 1)
        seen = time.monotonic() - began
        check(seen <= LIVE_SECONDS, f"{label}: B's change took {seen:.1f} s to reach A")

        a.keys("ctrl+s")
        texts, buttons = a.box("Changed by someone else")
        said = " ".join(texts)
        for part in ("row 1 (id = 1), column 'done'", "Yours: Y", "Theirs: (empty)"):
            check(part in said, f"{label}: the conflict box does not say {part!r}: {said!r}")
        check(set(buttons) >= {"Keep mine", "Take theirs", "Leave pending"},
              f"{label}: the conflict box offers {sorted(buttons)}")
        subprocess.run(["import", "-window", "root", os.path.join(shots, f"{label}-conflict.png")],
                       check=True, timeout=20)
        buttons["Keep mine"].queryAction().doAction(0)

        # A's value, kept, reaches B.
        wait_for_value(f"{label}: A's kept tick in B", b.done, ["checked", "clear", "checked"],
                       timeout=LIVE_SECONDS + 1)
        subprocess.run(["import", "-window", "root", os.path.join(shots, f"{label}-settled.png")],
                       check=True, timeout=20)
    finally:
        a.stop()
        b.stop()


def scenario(start_window):
    program = os.environ["CHECKGRID_SQL"]
    with tempfile.TemporaryDirectory() as home:
        two_users(program, home, "sqlite", make_sqlite(home), start_window.shots)
        two_users(program, home, "postgresql", make_postgres(), start_window.shots)


if __name__ == "__main__":
    main(scenario, seconds=150)
