#!/usr/bin/env python3
"""The layer check on planted includes in a small tree, and on the repository."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check-layers.py")
REPOSITORY = os.path.join(HERE, "..", "..")

# Headers the planted includes may name, so that relative ones resolve.
HEADERS = [
    "platform/profile.h",
    "platform/qt/qt_text.h",
    "platform/testing/temp_dir.h",
    "trailnet/trailnet_api.h",
    "webtrail/engine/tree/link_table.h",
    "webtrail/engine/traversal/traversal.h",
    "webtrail/shell/main_window.h",
    "formsmith/titles.h",
    "formsmith/wizard/wizard_window.h",
]

# (including file, include line, what the report says; None: allowed)
CASES = [
    ("webtrail/engine/traversal/traversal.cpp", "#include <QString>",
     'includes the Qt header <QString>: the engine knows no window'),
    ("webtrail/engine/traversal/traversal.cpp", "#  include   <QtWidgets/QWidget>",
     "includes the Qt header <QtWidgets/QWidget>"),
    ("webtrail/engine/traversal/tests/traversal_test.cpp", "#include <QSignalSpy>",
     "includes the Qt header <QSignalSpy>"),
    ("webtrail/engine/traversal/traversal.cpp", '#include "QWidget"',
     'includes the Qt header "QWidget": the engine knows no window'),
    ("webtrail/engine/traversal/traversal.cpp", "#include <X11/Xlib.h>",
     "includes the window system header <X11/Xlib.h>: the engine knows no window"),
    ("webtrail/engine/traversal/traversal.cpp", '#include "gtk/gtk.h"', "includes the window system header"),
    ("webtrail/engine/traversal/traversal.cpp", "#include <wayland-client.h>",
     "includes the window system header"),
    ("webtrail/engine/traversal/traversal.cpp", "#include <xlocale.h>", None),
    ("webtrail/engine/traversal/traversal.cpp", '#include "platform/qt/qt_text.h"',
     'includes "platform/qt/qt_text.h" of platform/qt/: the engine knows no window'),
    ("webtrail/engine/traversal/traversal.cpp", '#include "../../shell/main_window.h"',
     'includes "../../shell/main_window.h" of webtrail/shell/'),
    ("webtrail/engine/traversal/traversal.cpp", '#include <webtrail/shell/main_window.h>',
     "of webtrail/shell/"),
    ("webtrail/engine/traversal/traversal.cpp", '#include "platform/profile.h"', None),
    ("webtrail/engine/traversal/traversal.cpp", '#include "trailnet/trailnet_api.h"', None),
    ("webtrail/engine/traversal/traversal.cpp", "#include <queue>", None),
    ("webtrail/engine/traversal/traversal.cpp", "// #include <QString> was here once", None),
    ("webtrail/engine/traversal/tests/traversal_test.cpp", '#include "platform/testing/temp_dir.h"', None),
    # The engine's rooms, lowest first.
    ("webtrail/engine/html/url_parts.cpp", '#include "webtrail/engine/tree/link_table.h"',
     "of webtrail/engine/tree/: the engine's room html/ includes no room above it"),
    ("webtrail/engine/local/local_lookup.h", '#include "webtrail/engine/remote/temp_directory.h"',
     "of webtrail/engine/remote/: the engine's room local/"),
    ("webtrail/engine/tree/link_table.cpp", '#include "../traversal/traversal.h"',
     'includes "../traversal/traversal.h" of webtrail/engine/traversal/'),
    ("webtrail/engine/tree/link_table.cpp", '#include "webtrail/engine/html/url_parts.h"', None),
    ("webtrail/engine/snapshots/snapshot_file.cpp", '#include "webtrail/engine/tree/link_table.h"',
     None),
    ("webtrail/engine/html/tests/url_parts_test.cpp",
     '#include "webtrail/engine/traversal/traversal.h"', None),
    ("platform/profile.cpp", '#include "webtrail/engine/tree/link_table.h"',
     'includes "webtrail/engine/tree/link_table.h" of webtrail/: platform/ includes nothing above it'),
    ("platform/profile.cpp", '#include "testing/temp_dir.h"',
     "of platform/testing/"),
    ("platform/profile.cpp", '#include "platform/qt/qt_text.h"', "of platform/qt/"),
    ("platform/profile.cpp", "#include <QByteArray>", "includes the Qt header <QByteArray>"),
    ("platform/profile.cpp", "#include <xcb/xcb.h>", "includes the window system header"),
    ("platform/profile.h", '#include "trailnet/trailnet_api.h"', "of trailnet/"),
    ("platform/qt/qt_text.cpp", "#include <QWidget>", None),
    ("platform/qt/qt_text.cpp", '#include "formsmith/titles.h"', "of formsmith/"),
    ("platform/testing/temp_dir.cpp", '#include "webtrail/engine/tree/link_table.h"', "of webtrail/"),
    ("platform/tests/profile_test.cpp", '#include "platform/testing/temp_dir.h"', None),
    ("formsmith/wizard/fwizard.cpp", '#include "webtrail/engine/tree/link_table.h"',
     "of webtrail/: formsmith/ includes nothing of webtrail/"),
    ("formsmith/wizard/fwizard.cpp", '#include "../../webtrail/engine/tree/link_table.h"',
     "of webtrail/"),
    ("formsmith/wizard/fwizard.cpp", "#include <QWidget>", None),
    ("formsmith/wizard/fwizard.cpp", '#include "platform/qt/qt_text.h"', None),
    ("formsmith/gateway/gateway.cpp", "#include <QString>",
     "includes the Qt header <QString>: the gateway is a web server's program"),
    ("formsmith/gateway/gateway.cpp", '#include "formsmith/wizard/wizard_window.h"',
     "of formsmith/wizard/: the gateway"),
    ("formsmith/gateway/gateway.cpp", '#include "formsmith/titles.h"', None),
    ("trailnet/linkrem.cpp", '#include "formsmith/titles.h"',
     "of formsmith/: trailnet/ includes nothing of its callers"),
    ("trailnet/tests/exports_test.cpp", '#include "webtrail/engine/tree/link_table.h"', "of webtrail/"),
    ("trailnet/linkrem.cpp", '#include "platform/profile.h"', None),
    ("webtrail/check/headless_check.cpp", '#include "trailnet/trailnet_api.h"', None),
    ("webtrail/check/headless_check.cpp", "#include <QCoreApplication>",
     "includes the Qt header <QCoreApplication>: the headless check and the webtrail program"),
    ("webtrail/main.cpp", '#include "webtrail/shell/main_window.h"',
     'includes "webtrail/shell/main_window.h" of webtrail/shell/: the headless check'),
    ("webtrail/main.cpp", '#include "webtrail/engine/tree/link_table.h"', None),
    ("webtrail/window_main.cpp", '#include "webtrail/shell/main_window.h"', None),
    ("webtrail/main.cpp", '#include "webtrail/usage.h"', None),
    ("webtrail/main.cpp", '#include "webtrail/desktop/icons/webtrail_icons.h"',
     "of webtrail/desktop/: the headless check and the webtrail program"),
    # The windows: desktop/ below dialogs/ below shell/, and none takes the check.
    ("webtrail/dialogs/about_box.cpp", '#include "webtrail/shell/main_window.h"',
     'includes "webtrail/shell/main_window.h" of webtrail/shell/: the dialogs lie below the main'
     " window"),
    ("webtrail/dialogs/tests/about_box_test.cpp", '#include "../../shell/main_window.h"',
     "of webtrail/shell/: the dialogs"),
    ("webtrail/dialogs/about_box.cpp", '#include "webtrail/desktop/icons/webtrail_icons.h"', None),
    ("webtrail/dialogs/compare_window.cpp", '#include "webtrail/check/check_options.h"',
     "of webtrail/check/: the window links nothing of the headless check"),
    ("webtrail/dialogs/tests/compare_pictures_test.cpp",
     '#include "webtrail/check/tests/check_run.h"', None),
    ("webtrail/shell/main_window.cpp", '#include "webtrail/check/check_options.h"',
     "of webtrail/check/: the window links nothing of the headless check"),
    ("webtrail/shell/main_window.cpp", '#include "webtrail/dialogs/about_box.h"', None),
    ("webtrail/window_main.cpp", '#include "webtrail/check/headless_check.h"',
     "of webtrail/check/: the window links nothing"),
    ("webtrail/desktop/icons/webtrail_icons.cpp", '#include "webtrail/dialogs/about_box.h"',
     "of webtrail/dialogs/: webtrail/desktop/ lies below every window"),
    ("webtrail/desktop/printing/print_job.cpp", '#include "../../shell/main_window.h"',
     "of webtrail/shell/: webtrail/desktop/"),
    ("webtrail/desktop/printing/link_tree_print.h", '#include "webtrail/engine/tree/link_table.h"',
     None),
]


def RunCheck(tree):
    return subprocess.run([sys.executable, SCRIPT, tree], capture_output=True, text=True)


def Write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


class PlantedIncludes(unittest.TestCase):
    def test_each_case(self):
        for source, line, expected in CASES:
            with self.subTest(source=source, line=line), tempfile.TemporaryDirectory() as tree:
                for header in HEADERS:
                    Write(os.path.join(tree, header), "#pragma once\n")
                Write(os.path.join(tree, source), "// planted\n\n" + line + "\nint x;\n")
                result = RunCheck(tree)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stdout, "check-layers: no include crosses a layer\n")
                else:
                    self.assertEqual(result.returncode, 1)
                    report = result.stderr.splitlines()
                    self.assertTrue(report[0].startswith(source + ":3: includes "), report)
                    self.assertIn(expected, report[0])
                    self.assertIn("check-layers: 1 include(s) cross a layer", result.stderr)

    def test_every_crossing_is_reported(self):
        with tempfile.TemporaryDirectory() as tree:
            for header in HEADERS:
                Write(os.path.join(tree, header), "#pragma once\n")
            Write(os.path.join(tree, "webtrail/engine/html/a.cpp"), "#include <QString>\n")
            Write(os.path.join(tree, "formsmith/b.cpp"),
                  '#include "formsmith/titles.h"\n#include "webtrail/engine/tree/link_table.h"\n')
            result = RunCheck(tree)
            self.assertEqual(result.returncode, 1)
            self.assertIn("webtrail/engine/html/a.cpp:1: ", result.stderr)
            self.assertIn("formsmith/b.cpp:2: ", result.stderr)
            self.assertIn("check-layers: 2 include(s) cross a layer", result.stderr)

    def test_a_folder_that_is_no_repository_is_refused(self):
        with tempfile.TemporaryDirectory() as tree:
            result = RunCheck(tree)
            self.assertEqual(result.returncode, 2)
            self.assertIn("is not the repository's root", result.stderr)


class RepositoryTree(unittest.TestCase):
    def test_the_tree_keeps_its_layers(self):
        result = RunCheck(REPOSITORY)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
