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
import sqlite3
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "platform", "testing"))
import accessibility_session as bus  # noqa: E402

PROGRAM = sys.argv[1]
del sys.argv[1:2]


class ScreenReader(bus.SessionTestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="formsmith-reader-")
        database = os.path.join(cls.work, "shop.db")
        with sqlite3.connect(database) as db:
            db.execute("CREATE TABLE customers (id INTEGER PRIMARY KEY, name VARCHAR(40))")
        settings = os.path.join(cls.work, "settings")
        os.makedirs(settings)
        odbc_ini = os.path.join(cls.work, "odbc.ini")
        with open(odbc_ini, "w") as f:
            f.write(f"[Shop]\nDriver=SQLite3\nDatabase={database}\n")
        cls.open_program([os.path.abspath(PROGRAM)], cls.work, "formsmith",
                         VELQUIN_SETTINGS_DIR=settings, ODBCINI=odbc_ini)
        global pyatspi
        import pyatspi  # once the bus is there: it connects at import

    def wait_for(self, probe, what):
        return bus.wait_for(probe, what, self.app)

    find = staticmethod(bus.find)
    states = staticmethod(bus.states)
    press = staticmethod(bus.press)

    @staticmethod
    def click(accessible):
        bus.click(accessible)
        time.sleep(0.3)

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
