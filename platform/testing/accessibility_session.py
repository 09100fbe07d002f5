"""For tests that read a window as a screen reader does: an Xvfb display, a
session bus and an accessibility bus of the test's own, the program under test
started on them with Qt's accessibility on, and the walks over its objects
through AT-SPI (pyatspi, which the caller imports once the session has started:
it connects to the bus at import).

    session = AccessibilitySession(work_folder)
    window = session.start([program], cwd=work_folder, VELQUIN_SETTINGS_DIR=settings)
    import pyatspi
    app = session.application("formsmith")
    ...
    session.stop()

A unittest class whose program runs for the whole class derives from
SessionTestCase and calls open_program from its setUpClass.
"""

import os
import shutil
import signal
import subprocess
import time
import unittest


def start_display(screen):
    """Xvfb on a free display number; returns the process and ":N"."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", screen,
                             "-nolisten", "tcp"], pass_fds=[write],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number


def start_session_bus(environment):
    """A session bus of the test's own; the accessibility bus is started on it."""
    out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                          "--print-pid=1"], env=environment, capture_output=True, text=True,
                         check=True).stdout.split()
    return out[0], int(out[1])


class AccessibilitySession:
    """The display and the buses, and the programs started on them; this
    process's environment points at them while the session lives."""

    def __init__(self, work, screen="1600x1000x24"):
        self.processes, self.bus_pid = [], None
        try:
            runtime = os.path.join(work, "runtime")
            os.makedirs(runtime, mode=0o700, exist_ok=True)
            xvfb, display = start_display(screen)
            self.processes.append(xvfb)
            self.environment = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime,
                                    HOME=work, NO_AT_BRIDGE="0")
            address, self.bus_pid = start_session_bus(self.environment)
            self.environment["DBUS_SESSION_BUS_ADDRESS"] = address
            os.environ.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address,
                              XDG_RUNTIME_DIR=runtime)
            self.processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher",
                                                    "--launch-immediately"],
                                                   env=self.environment,
                                                   stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL))
            time.sleep(1)
        except BaseException:
            self.stop()
            raise

    def start(self, argv, cwd, stderr=subprocess.DEVNULL, **environment):
        """A Qt program on the display, its objects on the accessibility bus."""
        program = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=stderr,
                                   env=dict(self.environment, QT_QPA_PLATFORM="xcb",
                                            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                            **environment))
        self.processes.append(program)
        return program

    def application(self, name):
        """The running application of that name, once it is on the bus."""
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        return wait_for(lambda: next((a for a in desktop if a is not None and a.name == name),
                                     None), f"{name} on the accessibility bus", desktop)

    def stop(self):
        # The programs first, the display last.
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes = []
        if self.bus_pid:
            os.kill(self.bus_pid, signal.SIGTERM)
            self.bus_pid = None


class SessionTestCase(unittest.TestCase):
    """Tests that share one session and one program: cls.work is the class's
    temporary folder, removed with the session at the end."""

    session = None

    @classmethod
    def open_program(cls, argv, cwd, name, screen="1600x1000x24", **start):
        """Starts the session and the program; cls.app is its application on
        the bus. Whatever fails on the way ends what was started."""
        try:
            cls.session = AccessibilitySession(cls.work, screen)
            program = cls.session.start(argv, cwd, **start)
            cls.app = cls.session.application(name)
            return program
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.session:
            cls.session.stop()
            cls.session = None
        shutil.rmtree(cls.work, ignore_errors=True)


def wait_for(probe, what, shown, seconds=30):
    """probe's first true answer; on time-out a failure that outlines shown."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # objects come and go while the window works
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise AssertionError("no " + what + "; it holds:\n" + outline(shown))


def outline(root, deepest=14):
    """root's objects, one a line, for a failure's message."""
    lines = []

    def walk(accessible, depth):
        if accessible is None or depth > deepest or len(lines) > 400:
            return
        try:
            lines.append("  " * depth + f"{accessible.getRoleName()} {accessible.name!r} "
                         f"{accessible.description!r}")
            for i in range(accessible.childCount):
                walk(accessible.getChildAtIndex(i), depth + 1)
        except Exception as error:
            lines.append("  " * depth + f"({error})")

    walk(root, 0)
    return "\n".join(lines)


def find(root, test):
    """The first object below root, root included, that passes test."""
    if root is None:
        return None
    try:
        if test(root):
            return root
    except Exception:
        return None
    for i in range(root.childCount):
        found = find(root.getChildAtIndex(i), test)
        if found is not None:
            return found
    return None


def states(accessible):
    import pyatspi
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def press(accessible, action="Press"):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    assert action in names, f"{accessible.name!r} offers {names}"
    actions.doAction(names.index(action))


def click(accessible, button="b1c"):
    """A click near the object's left end, through the bus's device controller."""
    import pyatspi
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + min(box.width // 2, 20),
                                        box.y + box.height // 2, button)
