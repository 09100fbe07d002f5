#!/usr/bin/python3
"""The window as a screen reader reads it: Webtrail's window on an Xvfb display
and an accessibility bus of its own, walked and driven through AT-SPI
(pyatspi), as Orca walks it. Mouse and keys go through the bus's device
controller, as a screen reader's do.

    screen_reader_test.py WINDOW_PROGRAM CHECK_PROGRAM
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

WINDOW_PROGRAM, CHECK_PROGRAM = sys.argv[1], sys.argv[2]
del sys.argv[1:3]

KEY_DOWN, KEY_HOME = 0xFF54, 0xFF50
COMPLETE = "Link traversal complete"


def start_display():
    """Xvfb on a free display number; returns the process and ":N"."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[write],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number


def start_session_bus(environment):
    """A session bus of this test's own; the accessibility bus is started on it."""
    out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                          "--print-pid=1"], env=environment, capture_output=True, text=True,
                         check=True).stdout.split()
    return out[0], int(out[1])


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="screen-reader-")
        site = os.path.join(cls.work, "site")
        os.makedirs(site)
        cls.write(site, "index.htm",
                  '<a href="about.htm">About</a> <a href="missing.htm">gone</a>\n'
                  '<a href="http://www.example.test/news.htm">news</a>\n'
                  '<a href="notes.txt">notes</a> <a href="/about.htm">absolute</a>\n')
        cls.write(site, "about.htm", '<a href="index.htm">home</a>\n')
        cls.write(site, "notes.txt", "notes\n")
        settings = os.path.join(cls.work, "settings")
        os.makedirs(settings)
        cls.mappings = cls.write(settings, "trailnet.txt",
                                 f"Directory={site}/\n.txt=/usr/bin/editor\n")
        start = os.path.join(cls.work, "start")
        os.makedirs(start)
        cls.write(start, "WFWG.TMP", "")
        runtime = os.path.join(cls.work, "runtime")
        os.makedirs(runtime, mode=0o700)
        cls.snapshot = os.path.join(cls.work, "site.snp")
        subprocess.run([CHECK_PROGRAM, "--check", site, "index.htm", "--quiet", "--snapshot",
                        cls.snapshot, "--mappings", cls.mappings], capture_output=True)

        cls.xvfb, display = start_display()
        environment = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime,
                           HOME=cls.work, NO_AT_BRIDGE="0")
        address, cls.bus_pid = start_session_bus(environment)
        environment["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address,
                          XDG_RUNTIME_DIR=runtime)
        cls.launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher",
                                         "--launch-immediately"], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        window_environment = dict(environment, QT_QPA_PLATFORM="xcb",
                                  QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                  VELQUIN_SETTINGS_DIR=settings)
        cls.window = subprocess.Popen([WINDOW_PROGRAM], cwd=start, env=window_environment,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        global pyatspi
        import pyatspi  # after the bus is there: it connects at import
        cls.app = cls.wait_for(lambda: next((a for a in pyatspi.Registry.getDesktop(0)
                                             if a is not None and a.name == "Webtrail"), None),
                               "the window on the accessibility bus")

    @classmethod
    def tearDownClass(cls):
        for process in (cls.window, cls.launcher, cls.xvfb):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
        os.kill(cls.bus_pid, signal.SIGTERM)
        shutil.rmtree(cls.work, ignore_errors=True)

    @staticmethod
    def write(folder, name, text):
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write(text)
        return path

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
        raise AssertionError("no " + what + "; the desktop holds:\n" + ScreenReader.outline())

    @staticmethod
    def outline():
        """The desktop's objects, one a line, for a failure's message."""
        lines = []

        def walk(accessible, depth):
            if accessible is None or depth > 12 or len(lines) > 400:
                return
            try:
                lines.append("  " * depth + f"{accessible.getRoleName()} {accessible.name!r} "
                             f"{accessible.description!r}")
                for i in range(accessible.childCount):
                    walk(accessible.getChildAtIndex(i), depth + 1)
            except Exception as error:
                lines.append("  " * depth + f"({error})")

        walk(pyatspi.Registry.getDesktop(0), 0)
        return "\n".join(lines)

    # --- Walking the objects, as a screen reader does.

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

    def labelled(self, description, root=None):
        """The value label whose fixed caption is description."""
        return self.find(root or self.app, lambda a: a.description == description)

    def named(self, role, name, root=None):
        return self.find(root or self.app, lambda a: a.getRoleName() == role and a.name == name)

    @staticmethod
    def states(accessible):
        return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}

    @staticmethod
    def press(accessible, action="Press"):
        actions = accessible.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        assert action in names, f"{accessible.name!r} offers {names}"
        actions.doAction(names.index(action))

    @staticmethod
    def click(accessible, button="b1c"):
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(box.x + min(box.width // 2, 20),
                                            box.y + box.height // 2, button)

    @staticmethod
    def key(keysym):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

    @staticmethod
    def key_with_alt(keysym):
        alt = 1 << 3  # Mod1
        pyatspi.Registry.generateKeyboardEvent(alt, None, pyatspi.KEY_LOCKMODIFIERS)
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        pyatspi.Registry.generateKeyboardEvent(alt, None, pyatspi.KEY_UNLOCKMODIFIERS)

    def status(self):
        return self.labelled("Status").name

    # --- The road: the status, a traversal with its question, the tree,
    # the keys, the detail, the recall window.

    def test_a_screen_reader_follows_the_window(self):
        self.assertEqual(
            "Select Data Directory and Double-Click on Root URL to begin link traversal...",
            self.status())
        self.assertEqual("Local", self.labelled("Traversal mode").name)

        files = self.named("list", "Root URL")
        index = self.find(files, lambda a: a.getRoleName() == "list item" and a.name == "index.htm")
        self.click(index)
        time.sleep(0.3)
        self.click(index, "b1d")

        # The absolute link's question says what it asks about.
        question = self.wait_for(lambda: self.find(
            pyatspi.Registry.getDesktop(0),
            lambda a: a.getRoleName() == "dialog" and a.name.strip() == "Absolute Path Detected"),
            "question about the absolute link")
        prompt = self.find(question, lambda a: a.getRoleName() == "label" and
                           "is an Absolute Path Name" in a.name)
        self.assertIn('Link Reference "/about.htm"', prompt.name)
        self.press(self.named("push button", "OK", question))
        self.wait_for(lambda: self.status() == COMPLETE, "complete traversal")

        tree = self.named("tree", "Link tree")
        rows = [tree.getChildAtIndex(i) for i in range(tree.childCount)]
        self.assertEqual(
            [("index.htm", "level 0"), ("about.htm", "level 1"), ("index.htm", "level 2"),
             ("missing.htm", "level 1, broken"), ("[news.htm]", "level 1, remote"),
             ("notes.txt", "level 1, editor: /usr/bin/editor"), ("about.htm", "level 1")],
            [(row.name, row.description) for row in rows])
        # Qt's bridge gives tree items the role its own tree views' cells have.
        self.assertTrue(all(row.getRoleName() == "table cell" for row in rows))
        self.assertTrue({"expandable", "expanded"} <= self.states(rows[0]))
        self.assertTrue({"expandable", "expanded"} <= self.states(rows[1]))
        self.assertNotIn("expandable", self.states(rows[3]))
        self.assertIn("selected", self.states(rows[0]))
        self.assertEqual("Link Tree [Level: 0 Item: 1/7]", self.labelled("Link Tree").name)
        self.assertEqual("Name: index.htm", self.labelled("Link detail: name").name)

        # The selection follows the keys, and so does the focus a screen
        # reader announces.
        self.click(rows[0])
        self.wait_for(lambda: "focused" in self.states(rows[0]), "focus on the root row")
        for _ in range(3):
            self.key(KEY_DOWN)
        self.wait_for(lambda: "focused" in self.states(tree.getChildAtIndex(3)),
                      "focus on the fourth row")
        fourth = tree.getChildAtIndex(3)
        self.assertEqual("missing.htm", fourth.name)
        self.assertIn("selected", self.states(fourth))
        self.assertNotIn("selected", self.states(tree.getChildAtIndex(0)))
        self.wait_for(lambda: self.labelled("Link detail: name").name == "Name: missing.htm",
                      "detail of the fourth row")
        self.assertIn("*BROKEN*", self.labelled("Link detail: location").name)
        self.assertEqual("Link Tree [Level: 1 Item: 4/7]", self.labelled("Link Tree").name)

        # The recall window's lines are read as text, line by line.
        # From the keyboard, as a screen reader's user opens it (an action
        # would wait for the modal file dialog to close before it returns).
        self.key_with_alt(ord("s"))
        self.wait_for(lambda: "showing" in self.states(self.named("popup menu", "Snapshot")),
                      "Snapshot menu")
        self.key(ord("r"))
        dialog = self.wait_for(lambda: self.find(
            pyatspi.Registry.getDesktop(0),
            lambda a: a.getRoleName() == "dialog" and a.name == "Recall Snapshot of Link Tree"),
            "file dialog")
        name_field = self.wait_for(lambda: self.find(
            dialog, lambda a: a.getRoleName() == "text" and "editable" in self.states(a)),
            "file name field")
        name_field.queryEditableText().setTextContents(self.snapshot)
        self.press(self.wait_for(lambda: self.find(
            dialog, lambda a: a.getRoleName() == "push button" and a.name == "Open"),
            "Open button"))
        recall = self.wait_for(lambda: self.find(
            pyatspi.Registry.getDesktop(0),
            lambda a: a.getRoleName() == "frame" and a.name == "Recall SnapShot"), "recall window")
        picture = self.find(recall, lambda a: a.name == "Snapshot picture" and
                            a.getRoleName() == "label")
        self.assertEqual("Close", self.named("push button", "Close", recall).name)
        text = picture.queryText()
        self.wait_for(lambda: self.status() == "Recalled Picture", "recalled picture")
        lines = text.getText(0, -1).split("\n")
        self.assertTrue(lines[0].startswith("Snapshot of Link Tree saved as " + self.snapshot))
        site = os.path.join(self.work, "site")
        self.assertEqual(9, len(lines), lines)  # the header, an empty line, seven rows
        self.assertTrue(lines[3].startswith(" ." + site + "/about.htm 29 "), lines[3])
        self.assertEqual(" ." + site + "/missing.htm *BROKEN*", lines[5])
        self.click(picture)
        self.wait_for(lambda: "focused" in self.states(picture), "focus on the picture")
        self.key(KEY_HOME)
        self.key(KEY_DOWN)
        self.key(KEY_DOWN)
        self.wait_for(lambda: text.caretOffset == len(lines[0]) + len(lines[1]) + 2,
                      "caret on the third line")
        third = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
        self.assertEqual(lines[2], third[0].rstrip("\n"))


if __name__ == "__main__":
    unittest.main()
