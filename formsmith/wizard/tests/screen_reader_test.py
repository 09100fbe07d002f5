#!/usr/bin/python3
"""The wizard as a screen reader reads it: formsmith on an Xvfb display and an
accessibility bus of its own, on a SQLite data source of the test's own,
walked and driven through AT-SPI (pyatspi). The status line, the open
table's name and the layout board's texts are heard as their values with
their captions as descriptions; the tool buttons, pictures only, by their
tags.

    screen_reader_test.py FORMSMITH_PROGRAM
"""

import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = sys.argv[1]
del sys.argv[1:2]


def start_display():
    """Xvfb on a free display number; returns the process and ":N"."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24",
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


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.processes, cls.bus_pid, cls.work = [], None, None
        try:
            cls.start()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def start(cls):
        cls.work = tempfile.mkdtemp(prefix="formsmith-reader-")
        database = os.path.join(cls.work, "shop.db")
        with sqlite3.connect(database) as db:
            db.execute("CREATE TABLE customers (id INTEGER PRIMARY KEY, name VARCHAR(40))")
        settings = os.path.join(cls.work, "settings")
        os.makedirs(settings)
        odbc_ini = os.path.join(cls.work, "odbc.ini")
        with open(odbc_ini, "w") as f:
            f.write(f"[Shop]\nDriver=SQLite3\nDatabase={database}\n")
        runtime = os.path.join(cls.work, "runtime")
        os.makedirs(runtime, mode=0o700)

        xvfb, display = start_display()
        cls.processes.append(xvfb)
        environment = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime,
                           HOME=cls.work, NO_AT_BRIDGE="0")
        address, cls.bus_pid = start_session_bus(environment)
        environment["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address,
                          XDG_RUNTIME_DIR=runtime)
        cls.processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher",
                                               "--launch-immediately"], env=environment,
                                              stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
        time.sleep(1)
        window_environment = dict(environment, QT_QPA_PLATFORM="xcb",
                                  QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                  VELQUIN_SETTINGS_DIR=settings, ODBCINI=odbc_ini)
        cls.processes.append(subprocess.Popen([os.path.abspath(PROGRAM)], cwd=cls.work,
                                              env=window_environment,
                                              stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
        global pyatspi
        import pyatspi  # after the bus is there: it connects at import
        cls.app = cls.wait_for(lambda: next((a for a in pyatspi.Registry.getDesktop(0)
                                             if a is not None and a.name == "formsmith"), None),
                               "the wizard on the accessibility bus")

    @classmethod
    def tearDownClass(cls):
        # The window first, the display last.
        for process in reversed(cls.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if cls.bus_pid:
            os.kill(cls.bus_pid, signal.SIGTERM)
        if cls.work:
            shutil.rmtree(cls.work, ignore_errors=True)

    @staticmethod
    def wait_for(probe, what, seconds=30):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                found = probe()
            except Exception:  # objects come and go while the window works
                found = None
            if found:
                return found
            time.sleep(0.1)
        raise AssertionError("no " + what + "; the wizard holds:\n" + ScreenReader.outline())

    @staticmethod
    def outline():
        """The wizard's objects, one a line, for a failure's message."""
        lines = []

        def walk(accessible, depth):
            if accessible is None or depth > 14 or len(lines) > 400:
                return
            try:
                lines.append("  " * depth + f"{accessible.getRoleName()} {accessible.name!r} "
                             f"{accessible.description!r}")
                for i in range(accessible.childCount):
                    walk(accessible.getChildAtIndex(i), depth + 1)
            except Exception as error:
                lines.append("  " * depth + f"({error})")

        walk(ScreenReader.app, 0)
        return "\n".join(lines)

    @staticmethod
    def states(accessible):
        return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}

    @staticmethod
    def find(root, test):
        if root is None:
            return None
        try:
            if test(root):
                return root
        except Exception:
            return None
        for i in range(root.childCount):
            found = ScreenReader.find(root.getChildAtIndex(i), test)
            if found is not None:
                return found
        return None

    def shown(self, role, name):
        """The object of role and name on the page now shown."""
        return self.wait_for(lambda: self.find(
            self.app, lambda a: a.getRoleName() == role and a.name == name and
            "showing" in self.states(a)), f"{role} {name!r}")

    def labelled(self, description):
        """The value label whose fixed caption is description, as shown now."""
        return self.wait_for(lambda: self.find(
            self.app, lambda a: a.description == description and "showing" in self.states(a)),
            f"value labelled {description!r}")

    @staticmethod
    def press(accessible):
        actions = accessible.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        assert "Press" in names, f"{accessible.name!r} offers {names}"
        actions.doAction(names.index("Press"))

    @staticmethod
    def click(accessible):
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(box.x + min(box.width // 2, 20),
                                            box.y + box.height // 2, "b1c")
        time.sleep(0.3)

    def current_page(self, name):
        """Waits for the page of that name to be current (the tab list is named by it);
        every page has its Help and Exit buttons."""
        self.wait_for(lambda: self.find(self.app, lambda a: a.getRoleName() == "page tab list"
                                        and a.name == name), f"the {name} page")
        for button in ("Help", "Exit"):
            self.shown("push button", button)

    def choose_tab(self, name):
        self.click(self.shown("page tab", name))
        self.current_page(name)

    def test_a_screen_reader_hears_the_values_of_every_step(self):
        tabs = self.wait_for(lambda: self.find(self.app,
                                               lambda a: a.getRoleName() == "page tab list"),
                             "the steps")
        self.assertEqual(["DataSource", "Tables", "Fields", "Actions", "Custom", "Layout"],
                         [tab.name for tab in (tabs.getChildAtIndex(i)
                                               for i in range(tabs.childCount))
                          if tab.getRoleName() == "page tab"])
        self.current_page("DataSource")
        status = self.labelled("Status")
        self.assertEqual("Enter DataBase Parameters", status.name)

        # The data source typed into its box, then Connect.
        source = self.wait_for(lambda: self.find(
            self.app, lambda a: a.getRoleName() == "text" and "editable" in self.states(a) and
            "showing" in self.states(a)), "the data source box")
        source.queryEditableText().setTextContents("Shop")
        self.wait_for(lambda: self.labelled("Status").name == "Select a Data Source.",
                      "the data source's help")
        self.press(self.shown("push button", "Connect"))
        self.current_page("Tables")
        self.wait_for(lambda: self.labelled("Status").name == "Ready", "Ready")

        self.click(self.shown("list item", "customers"))
        self.press(self.shown("push button", "Open"))
        self.current_page("Fields")
        self.assertEqual("customers", self.labelled("Table Name").name)

        self.click(self.shown("table cell", "name"))
        self.wait_for(lambda: self.shown("list item", "name"), "name selected")
        self.choose_tab("Actions")
        self.click(self.shown("radio button", "Add"))
        self.wait_for(lambda: "checked" in self.states(self.shown("radio button", "Add")),
                      "Add chosen")
        self.choose_tab("Custom")
        heading = self.wait_for(lambda: self.shown_texts()[1], "the heading box")
        heading.queryEditableText().setTextContents("New Customer")
        self.shown_texts()[2].queryEditableText().setTextContents("Velquin Shop")
        self.choose_tab("Layout")
        self.assertEqual("New Customer", self.labelled("Heading").name)
        self.assertEqual("Velquin Shop", self.labelled("Sub Heading").name)

        save = self.shown("push button", "Save to Disk")
        self.assertEqual("Save current information in an HTML file.", save.description)
        restore = self.shown("push button", "Restore Form Layout")
        self.assertEqual("Restore Original Form Layout", restore.description)

    def shown_texts(self):
        """The text boxes shown now, top to bottom."""
        found = []

        def walk(accessible):
            try:
                if accessible.getRoleName() == "text" and "showing" in self.states(accessible):
                    found.append(accessible)
                for i in range(accessible.childCount):
                    walk(accessible.getChildAtIndex(i))
            except Exception:
                pass

        walk(self.app)
        found.sort(key=lambda a: a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y)
        return found


if __name__ == "__main__":
    unittest.main()
