#!/usr/bin/python3
"""The window as a screen reader reads it: Webtrail's window on an Xvfb display
and an accessibility bus of its own, walked and driven through AT-SPI
(pyatspi), as Orca walks it. Mouse and keys go through the bus's device
controller, as a screen reader's do.

    screen_reader_test.py WINDOW_PROGRAM CHECK_PROGRAM
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "platform", "testing"))
import accessibility_session as bus  # noqa: E402

WINDOW_PROGRAM, CHECK_PROGRAM = sys.argv[1], sys.argv[2]
del sys.argv[1:3]

KEY_DOWN, KEY_HOME = 0xFF54, 0xFF50
COMPLETE = "Link traversal complete"


class ScreenReader(bus.SessionTestCase):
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
        cls.snapshot = os.path.join(cls.work, "site.snp")
        subprocess.run([CHECK_PROGRAM, "--check", site, "index.htm", "--quiet", "--snapshot",
                        cls.snapshot, "--mappings", cls.mappings], capture_output=True)

        cls.window = cls.open_program([WINDOW_PROGRAM], start, "Webtrail", "1280x1024x24",
                                      stderr=subprocess.PIPE, VELQUIN_SETTINGS_DIR=settings)
        global pyatspi
        import pyatspi  # once the bus is there: it connects at import

    @staticmethod
    def write(folder, name, text):
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    @staticmethod
    def wait_for(probe, what, seconds=30):
        return bus.wait_for(probe, what, pyatspi.Registry.getDesktop(0), seconds)

    # --- Walking the objects, as a screen reader does.

    find = staticmethod(bus.find)

    def labelled(self, description, root=None):
        """The value label whose fixed caption is description."""
        return self.find(root or self.app, lambda a: a.description == description)

    def named(self, role, name, root=None):
        return self.find(root or self.app, lambda a: a.getRoleName() == role and a.name == name)

    states = staticmethod(bus.states)
    press = staticmethod(bus.press)
    click = staticmethod(bus.click)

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

        # The step dialog of Find Broken reads the link it found, not its
        # caption.
        self.click(rows[0])
        self.wait_for(lambda: "focused" in self.states(rows[0]), "focus on the root row")
        self.key_with_alt(ord("l"))
        self.wait_for(lambda: "showing" in self.states(self.named("popup menu", "Links")),
                      "Links menu")
        self.key(ord("f"))
        finder = self.wait_for(lambda: self.find(
            pyatspi.Registry.getDesktop(0),
            lambda a: a.getRoleName() == "dialog" and a.name == "Find Broken Links" and
            "showing" in self.states(a)), "Find Broken dialog")
        found = self.labelled("Broken link", finder)
        self.assertEqual("missing.htm", found.name)
        self.assertEqual("label", found.getRoleName())
        self.press(self.named("push button", "Cancel", finder))
        self.wait_for(lambda: "showing" not in self.states(finder), "Find Broken dialog closed")

        # The selection follows the keys, and so does the focus a screen
        # reader announces.
        # A click while the search still ends is lost: click until it lands.
        def root_row_chosen():
            chosen = {"focused", "selected"} <= self.states(rows[0])
            if not chosen:
                self.click(rows[0])
                time.sleep(0.5)
            return chosen
        self.wait_for(root_row_chosen, "focus back on the root row")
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
