#!/usr/bin/python3
"""Karvel as a screen reader sees it: the real program under a virtual X
server (Xvfb), its accessible tree read over the AT-SPI bus with pyatspi.

Run inside a session bus (dbus-run-session); the AT-SPI bus is started on
demand through it. Reads the main window's tree (names, roles, the grid's
cells), opens the empire window through its menu item's action, reads its
grid's cells, moves the focus with a Tab key press and sees it move, and
prints how long each tree took to read.

    dbus-run-session -- /usr/bin/python3 atspi_test.py KARVEL REPORT
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

FAILURES = []
# Debian's pyatspi is a module of the system's Python.
SYSTEM_PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


def fail(message):
    print("atspi: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        FAILURES.append(message)
        print("atspi: FAILED " + message, file=sys.stderr)
    return condition


def start_x_server():
    """Xvfb on the first free display it finds; returns the process and the display."""
    if not shutil.which("Xvfb"):
        fail("Xvfb is missing (bash scripts/install-deps.sh installs xvfb)")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        fail("Xvfb did not start")
    return server, ":" + number


def wait_for(what, test, seconds=30.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = test()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def walk(node, depth=0):
    """Every object below node as (object, role name, name, depth); a table's
    cells are read through its table interface, not as children."""
    found = []
    stack = [(node, depth)]
    while stack:
        current, level = stack.pop()
        if current is None:
            continue
        role = current.getRoleName()
        found.append((current, role, current.name, level))
        if role in ("table", "tree table", "list", "tree"):
            continue
        for child in reversed(children(current)):
            stack.append((child, level + 1))
    return found


def find_app(pyatspi, pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def frame_named(app, prefix):
    for frame in children(app):
        if frame is not None and frame.name.startswith(prefix):
            return frame
    return None


def cells(table_object, rows=3):
    table = table_object.queryTable()
    texts = []
    for row in range(min(rows, table.nRows)):
        texts.append([table.getAccessibleAt(row, column).name for column in range(table.nColumns)])
    return table.nRows, table.nColumns, texts


def focused(objects, pyatspi):
    for obj, _role, _name, _depth in objects:
        try:
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                return obj
        except Exception:
            continue
    return None


def main():
    """Starts the X server, then runs the reading (inner) in a session bus of
    its own that knows the display, so that the AT-SPI bus and its registry,
    started on demand, reach the X server too."""
    if len(sys.argv) != 3:
        fail("usage: atspi_test.py KARVEL REPORT")
    if not shutil.which("dbus-run-session"):
        fail("dbus-run-session is missing (bash scripts/install-deps.sh installs dbus): no session bus")
    server, display = start_x_server()
    try:
        environment = dict(os.environ, DISPLAY=display, KARVEL_ATSPI_INNER="1")
        environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
        environment.pop("WAYLAND_DISPLAY", None)
        code = subprocess.call(["dbus-run-session", "--", SYSTEM_PYTHON, os.path.abspath(__file__)] + sys.argv[1:],
                               env=environment, timeout=240)
    finally:
        server.terminate()
        server.wait(10)
    sys.exit(code)


def inner():
    karvel, report = sys.argv[1], sys.argv[2]
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        fail("no session bus: dbus-run-session gave no DBUS_SESSION_BUS_ADDRESS")
    try:
        import pyatspi
    except ImportError:
        fail("pyatspi is missing (bash scripts/install-deps.sh installs python3-pyatspi)")

    display = os.environ["DISPLAY"]
    home = tempfile.mkdtemp(prefix="karvel-atspi-")
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
                       LC_ALL="C.UTF-8", LANGUAGE="")
    if environment.get("ASAN_OPTIONS"):
        # Under the sanitizers: the X keyboard library (libxkbcommon-x11)
        # copies names with strndup of their exact length, not ended by a
        # zero, which strict string checks take for an overflow.
        environment["ASAN_OPTIONS"] += ":strict_string_checks=0"
    program = subprocess.Popen([karvel, report], env=environment)
    try:
        # The AT-SPI bus: the registry lists the program once its bridge is up.
        started = time.monotonic()
        app = wait_for("Karvel on the AT-SPI bus", lambda: find_app(pyatspi, program.pid))
        main_window = wait_for("the main window with its report",
                               lambda: frame_named(app, "Karvel : "))
        print("atspi: Karvel on the bus with its report after %.2f s" % (time.monotonic() - started))

        clock = time.monotonic()
        tree = walk(main_window)
        print("atspi: main window tree, %d objects, read in %.0f ms" % (len(tree), (time.monotonic() - clock) * 1000))
        check(main_window.getRoleName() == "frame", "the main window is a frame, not " + main_window.getRoleName())
        named = {(role, name) for _obj, role, name, _depth in tree}
        for role, name in [("menu bar", "Menu bar"), ("image", "Star map picture"), ("table", "Included groups"),
                           ("page tab", "Empire"), ("slider", "Turn"),
                           ("text", "Find system")]:
            check((role, name) in named, "the main window has a %s named %r" % (role, name))
        check(("menu", "Reports") in named or ("menu item", "Reports") in named, "the main window has a menu Reports")
        # On Linux a drop-down's name is its entry; what it chooses is the
        # label it is labelled by, and its description.
        labels = set()
        descriptions = set()
        for obj, role, _name, _depth in tree:
            if role != "combo box":
                continue
            descriptions.add(obj.description)
            for relation in obj.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    labels.update(relation.getTarget(i).name for i in range(relation.getNTargets()))
        for label in ["Empire", "System"]:
            check(label in labels, "the main window has a selector labelled %r" % label)
        for description in ["The empire whose details are shown", "The system whose details are shown"]:
            check(description in descriptions, "the main window has a selector described as %r" % description)
        for obj, role, name, _depth in tree:
            if role in ("push button", "check box", "slider", "table", "text", "image", "menu item",
                        "spin button", "page tab list", "page tab"):
                # The main window's bar of docked lists while it holds none.
                empty = role == "page tab list" and not any(
                    child is not None and child.getRoleName() == "page tab" for child in children(obj))
                if obj.getState().contains(pyatspi.STATE_SHOWING) and not empty:
                    check(name.strip() != "", "a visible %s has a name (%d children)" % (role, obj.childCount))

        # The Reports menu's Empires item opens the empire window.
        empires = [obj for obj, role, name, _depth in tree if role == "menu item" and name == "Empires"]
        if check(empires, "the Reports menu has an item Empires"):
            action = empires[0].queryAction()
            check(action.nActions > 0, "the Empires item can be pressed")
            action.doAction(0)
        window = wait_for("the empire window", lambda: frame_named(app, "Empires") or frame_named(app, "Empire"))
        clock = time.monotonic()
        info = walk(window)
        print("atspi: empire window tree, %d objects, read in %.0f ms" % (len(info), (time.monotonic() - clock) * 1000))
        grids = [obj for obj, role, _name, _depth in info if role == "table"]
        if check(grids, "the empire window has a grid"):
            grid = grids[0]
            rows, columns, texts = cells(grid)
            print("atspi: grid %r (%s): %d x %d, first rows %r" % (grid.name, grid.description, rows, columns, texts))
            check(grid.name != "", "the grid has a name")
            check("Columns:" in grid.description, "the grid's description names its columns")
            check(rows > 0 and columns > 0 and any(cell for row in texts for cell in row),
                  "the grid's cells read as text")

        # A Tab moves the focus, as the bus says it.
        before = wait_for("a focused control in the empire window", lambda: focused(walk(window), pyatspi), 10)
        print("atspi: focus on %s %r" % (before.getRoleName(), before.name))
        tab = 23  # the Tab key's keycode on the X server's keyboard
        pyatspi.Registry.generateKeyboardEvent(tab, None, pyatspi.KEY_PRESSRELEASE)
        after = wait_for("the focus to move on Tab",
                         lambda: (lambda now: now if now is not None and now != before else None)(
                             focused(walk(window), pyatspi)), 10)
        print("atspi: after Tab, focus on %s %r" % (after.getRoleName(), after.name))
        check(after.name.strip() != "", "the control Tab moved to has a name")
        check(program.poll() is None, "Karvel runs on after being read (it ended with %r)" % program.poll())
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
        shutil.rmtree(home, ignore_errors=True)
    if FAILURES:
        sys.exit(1)
    print("atspi: passed")


if __name__ == "__main__":
    if os.environ.get("KARVEL_ATSPI_INNER"):
        inner()
    else:
        main()
