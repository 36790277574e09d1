#!/usr/bin/python3
"""The real program as a Wayland client: under weston's headless backend (no X
server anywhere), the window appears, paints the grid, shows its controls to
assistive technology, and closes with exit code 0.

The headless compositor has no keyboard and no mouse, so the window is closed
the way a session that ends closes it, with a termination request (SIGTERM),
which the program treats as its window's close button. The picture comes from
weston-screenshooter, which the compositor allows when started with --debug.

Layers of processes, as in checkgrid_session: the outer one makes a private
runtime folder and runs the inner one under dbus-run-session (a private
session bus for the accessibility bus); the inner one starts weston, then
checkgrid, and ends both. Skipped (exit 77) where weston is not installed.

  /usr/bin/python3 tests/e2e/wayland_smoke.py --program build/bin/checkgrid \\
      --shots /tmp/shots
"""

import argparse
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import traceback

from checkgrid_session import (SKIP, Failed, _import_accessibility, _stop, check, descendants,
                               run_inner_on_private_bus, wait_for)
import checkgrid_session as session

INNER_MARK = "CHECKGRID_WAYLAND_INNER"
SOCKET = "checkgrid-test"
ALARM_SECONDS = 60
OUTER_SECONDS = 75
COLUMNS = ["AInt", "AStr", "ABoolean", "StrShowCheck"]
BOXES = {"StrShowCheck", "AInt", "ABoolean"}
# The grid's data area without records is white (the window colour), about
# 420 x 160 pixels; nothing else on weston's desktop is.
GRID_WHITE_PIXELS = 300 * 120


def _parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--shots", required=True, help="folder for the screenshot")
    return parser.parse_args()


def main():
    args = _parse_args()
    if os.environ.get(INNER_MARK) == "1":
        sys.exit(_run_inner(args))
    for tool in ("weston", "weston-screenshooter"):
        if not shutil.which(tool):
            print(f"SKIPPED: {tool} is not installed (make deps installs weston)")
            sys.exit(SKIP)
    for tool in ("dbus-run-session", "convert"):
        if not shutil.which(tool):
            print(f"FAILED: {tool} is not installed (make deps installs it)")
            sys.exit(1)
    runtime = tempfile.mkdtemp(prefix="checkgrid-wayland-")  # mode 0700
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, **{INNER_MARK: "1"})
    # No X server: the program must reach the compositor alone.
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    try:
        code = run_inner_on_private_bus(env, OUTER_SECONDS)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(code)


def _run_inner(args):
    def on_alarm(_number, _frame):
        raise Failed(f"the test took longer than {ALARM_SECONDS} s")

    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(ALARM_SECONDS)
    os.makedirs(args.shots, exist_ok=True)
    _import_accessibility()
    started = []
    try:
        weston = _start_weston(args.shots)
        started.append(weston)
        program = subprocess.Popen(
            [args.program],
            env=dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET,
                     QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1"))
        started.append(program)
        _check_window(program, args.shots)
        program.send_signal(signal.SIGTERM)
        try:
            code = program.wait(timeout=15)
        except subprocess.TimeoutExpired:
            raise Failed("the program did not end after the termination request")
        check(code == 0, f"the program ended with exit code {code}, not 0")
    except Failed as failure:
        print(f"FAILED: {failure}")
        traceback.print_exc()
        return 1
    finally:
        for process in reversed(started):
            _stop(process)
        signal.alarm(0)
    print(f"passed; the screenshot is in {args.shots}")
    return 0


def _start_weston(shots):
    log = open(os.path.join(shots, "weston.log"), "w")
    weston = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
         f"--socket={SOCKET}", "--width=1024", "--height=768", "--idle-time=0"],
        stdout=log, stderr=subprocess.STDOUT)
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], SOCKET)

    def ready():
        check(weston.poll() is None, f"weston ended at start (see {log.name})")
        return os.path.exists(socket)

    wait_for("weston's socket", ready, timeout=15)
    return weston


def _check_window(program, shots):
    desktop = session.pyatspi.Registry.getDesktop(0)
    pyatspi = session.pyatspi

    def find_app():
        check(program.poll() is None, f"checkgrid ended at start with exit code {program.poll()}")
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == program.pid:
                return app
        return None

    app = wait_for("checkgrid on the accessibility bus", find_app, timeout=20)

    def frame():
        app.clear_cache()
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.name == "Form1":
                return child
        return None

    window = wait_for("the window Form1", frame)
    # The accessibility tree: the grid with its columns and the blank row,
    # the three boxes, the navigator's ten buttons.
    grid = wait_for("the grid", lambda: next(
        (c for c in descendants(window) if c.getRole() == pyatspi.ROLE_TABLE), None))
    table = grid.queryTable()
    titles = [table.getColumnDescription(c) for c in range(table.nColumns)]
    check(titles == COLUMNS, f"the grid's columns read {titles}")
    check(table.nRows == 1, f"the empty grid shows {table.nRows} rows, not the blank row")
    boxes = {c.name for c in descendants(window) if c.getRole() == pyatspi.ROLE_CHECK_BOX}
    check(boxes == BOXES, f"the check boxes read {sorted(boxes)}")
    buttons = [c for c in descendants(window) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check(len(buttons) == 10, f"the navigator shows {len(buttons)} buttons, not 10")

    # What is on the screen: the grid's white data area among the rest.
    def picture():
        for old in glob.glob(os.path.join(shots, "wayland-screenshot-*.png")):
            os.remove(old)
        subprocess.run(["weston-screenshooter"], cwd=shots, env=dict(os.environ,
                       WAYLAND_DISPLAY=SOCKET), capture_output=True, timeout=10)
        taken = glob.glob(os.path.join(shots, "wayland-screenshot-*.png"))
        if not taken:
            return None
        path = os.path.join(shots, "window.png")
        os.replace(taken[0], path)
        white = subprocess.run(
            ["convert", path, "-fill", "black", "+opaque", "white", "-format", "%[fx:mean*w*h]",
             "info:"], capture_output=True, text=True, check=True, timeout=20).stdout
        return path if float(white) >= GRID_WHITE_PIXELS else None

    wait_for("a picture that shows the grid", picture, timeout=15, interval=0.5)


if __name__ == "__main__":
    main()
