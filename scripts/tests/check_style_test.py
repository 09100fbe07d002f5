#!/usr/bin/env python3
"""The style check on slips planted in a small tree that has the repository's
.clang-format and .clang-tidy files, and on names that keep to the scheme."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check-style.py")
REPOSITORY = os.path.realpath(os.path.join(HERE, "..", ".."))

CLEAN_PLATFORM = """\
namespace velquin {

constexpr int kLimit = 3;

class Counter {
 public:
  int CountUp(int step) { return count_ += step; }

 private:
  int count_ = 0;
};

}  // namespace velquin
"""

CLEAN_QT_FOLDER = """\
namespace velquin {

class Panel {
 public:
  void onExitClicked() {}
};

}  // namespace velquin
"""

# (file, its text, what the report must say; None: the check passes)
CASES = [
    ("platform/counter.cpp", CLEAN_PLATFORM, None),
    ("webtrail/shell/panel.cpp", CLEAN_QT_FOLDER, None),
    ("platform/counter.cpp", CLEAN_PLATFORM.replace("CountUp", "countUp"),
     "invalid case style for method 'countUp'"),
    ("platform/counter.cpp", CLEAN_PLATFORM.replace("count_", "count"),
     "invalid case style for private member 'count'"),
    ("platform/counter.cpp", CLEAN_PLATFORM.replace("kLimit", "limit"),
     "invalid case style for constexpr variable 'limit'"),
    ("platform/counter.cpp", CLEAN_PLATFORM.replace("class Counter", "class counter"),
     "invalid case style for class 'counter'"),
    ("platform/counter.cpp", CLEAN_PLATFORM.replace("int step", "int Step").replace(
        "+= step", "+= Step"), "invalid case style for parameter 'Step'"),
    ("platform/counter.cpp", CLEAN_PLATFORM.replace("namespace velquin {", "namespace Velquin {"),
     "invalid case style for namespace 'Velquin'"),
    # A Qt class's folder names methods in Qt's style.
    ("webtrail/shell/panel.cpp", CLEAN_QT_FOLDER.replace("onExitClicked", "OnExitClicked"),
     "invalid case style for method 'OnExitClicked'"),
    # Its tests hold fixtures, which keep the tree's own style.
    ("webtrail/shell/tests/panel_test.cpp", CLEAN_QT_FOLDER,
     "invalid case style for method 'onExitClicked'"),
    # Not formatted.
    ("platform/counter.cpp", CLEAN_PLATFORM.replace("int CountUp(int step)", "int  CountUp( int step )"),
     "code should be clang-formatted"),
]


def make_tree(root, relative, text):
    for config in [".clang-format", ".clang-tidy", "webtrail/shell/.clang-tidy",
                   "webtrail/shell/tests/.clang-tidy"]:
        os.makedirs(os.path.dirname(os.path.join(root, config)), exist_ok=True)
        shutil.copy(os.path.join(REPOSITORY, config), os.path.join(root, config))
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    build = os.path.join(root, "build")
    os.makedirs(build)
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump([{"directory": build, "file": path,
                    "command": f"c++ -std=c++20 -c {path} -o {relative}.o"}], f)
    subprocess.run(["git", "init", "-q", root], check=True)
    subprocess.run(["git", "-C", root, "add", "."], check=True)


def run_check(root):
    return subprocess.run([sys.executable, SCRIPT, "--root", root, "--jobs", "2"],
                          capture_output=True, text=True)


class CheckStyleTest(unittest.TestCase):
    def test_planted_slips(self):
        for relative, text, expected in CASES:
            with self.subTest(file=relative, expected=expected), tempfile.TemporaryDirectory() as root:
                make_tree(root, relative, text)
                result = run_check(root)
                if expected is None:
                    self.assertEqual(0, result.returncode, result.stdout + result.stderr)
                else:
                    self.assertEqual(1, result.returncode, result.stdout + result.stderr)
                    self.assertIn(expected, result.stdout)

    def test_a_slip_in_a_header_is_found(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, "webtrail/engine/user.cpp", '#include "webtrail/engine/slip.h"\n')
            with open(os.path.join(root, "webtrail/engine/slip.h"), "w") as f:
                f.write("#pragma once\nstruct slip {};\n")
            # The header is reached as the build reaches it, through -I.
            commands = os.path.join(root, "build", "compile_commands.json")
            with open(commands) as f:
                entries = json.load(f)
            entries[0]["command"] += " -I" + os.path.join(root, "build")
            with open(commands, "w") as f:
                json.dump(entries, f)
            result = run_check(root)
            self.assertEqual(1, result.returncode, result.stdout + result.stderr)
            self.assertIn("slip.h:2:8: error: invalid case style for struct 'slip'", result.stdout)


if __name__ == "__main__":
    unittest.main()
