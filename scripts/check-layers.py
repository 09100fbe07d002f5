#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

    scripts/check-layers.py [TREE]      (TREE: the repository root, by default)

The layers, lowest first: platform/ (its Qt adapter platform/qt/ and the test
helpers platform/testing/ sit above it), trailnet/, then its callers
webtrail/ and formsmith/. The engine, webtrail/engine/, knows no window: no
Qt or window system header (quoted or not) and nothing of the window's
folders; nor do the headless check, webtrail/check/, and the webtrail
program, webtrail/main.cpp, which starts the window's own program. The
window's pictures, printing and help, webtrail/desktop/, lie below the small
windows, webtrail/dialogs/, which lie below the main window, webtrail/shell/;
none of them, nor the window's program webtrail/window_main.cpp, includes
anything of the headless check (their tests may). The engine's rooms (ENGINE_ROOMS, lowest first) include no room above their own;
their tests may use any. A quoted include is taken relative to the including
file when it names a file there, else from the root, so "../" cannot step
around a rule.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
CHECKED_FOLDERS = ("platform", "trailnet", "webtrail", "formsmith")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
QT_HEADER = re.compile(r"^(Q[A-Z]\w*|Qt\w*)(/|$)")
# The window systems' own headers, below Qt.
WINDOW_SYSTEM_HEADER = re.compile(r"^((X11|xcb|gtk|gdk)/|wayland-[\w-]+\.h$)")


def Under(path, folder):
    return path == folder or path.startswith(folder + "/")


def IsTest(path):
    """A test may run the headless check to make what it looks at."""
    return "/tests/" in path


def IsPlatformCore(path):
    return Under(path, "platform") and not any(
        Under(path, "platform/" + sub) for sub in ("qt", "testing", "tests"))


# The engine's rooms, lowest first: a room includes none above it.
ENGINE_ROOMS = ["html", "local", "remote", "mappings", "tree", "traversal", "remotecheck",
                "editor", "broken", "references", "snapshots"]


def InRoom(path, room):
    """A source of the room itself; its tests may use any room."""
    folder = "webtrail/engine/" + room
    return Under(path, folder) and not Under(path, folder + "/tests")


def RoomRules():
    for index, room in enumerate(ENGINE_ROOMS):
        above = ["webtrail/engine/" + higher for higher in ENGINE_ROOMS[index + 1:]]
        if above:
            yield (lambda p, room=room: InRoom(p, room), above, False,
                   "the engine's room %s/ includes no room above it" % room)


# (applies to the including file, forbidden project folders, window headers
# forbidden, why)
RULES = [
    (lambda p: Under(p, "webtrail/engine"),
     ["platform/qt", "webtrail/check", "webtrail/desktop", "webtrail/shell", "webtrail/dialogs",
      "formsmith"],
     True, "the engine knows no window"),
    (lambda p: Under(p, "webtrail/check") or p == "webtrail/main.cpp",
     ["platform/qt", "webtrail/desktop", "webtrail/shell", "webtrail/dialogs"],
     True, "the headless check and the webtrail program load no window library"),
    (lambda p: Under(p, "webtrail/desktop"),
     ["webtrail/check", "webtrail/shell", "webtrail/dialogs"],
     False, "webtrail/desktop/ lies below every window"),
    (lambda p: Under(p, "webtrail/dialogs"),
     ["webtrail/shell"],
     False, "the dialogs lie below the main window"),
    (lambda p: (Under(p, "webtrail/dialogs") or Under(p, "webtrail/shell") or
                p == "webtrail/window_main.cpp") and not IsTest(p),
     ["webtrail/check"],
     False, "the window links nothing of the headless check"),
    (IsPlatformCore,
     ["platform/qt", "platform/testing", "trailnet", "webtrail", "formsmith"],
     True, "platform/ includes nothing above it"),
    (lambda p: Under(p, "platform"),
     ["trailnet", "webtrail", "formsmith"],
     False, "platform/ includes nothing above it"),
    (lambda p: Under(p, "formsmith"),
     ["webtrail"],
     False, "formsmith/ includes nothing of webtrail/"),
    (lambda p: Under(p, "formsmith/gateway"),
     ["platform/qt", "formsmith/wizard", "formsmith/layout"],
     True, "the gateway is a web server's program and loads no window library"),
    (lambda p: Under(p, "trailnet"),
     ["webtrail", "formsmith"],
     False, "trailnet/ includes nothing of its callers"),
] + list(RoomRules())


def IncludedPath(tree, including, kind, name):
    """The root-relative path of a project header, or None for a system one."""
    if kind == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if os.path.isfile(os.path.join(tree, beside)):
            return beside
    path = os.path.normpath(name)
    return path if path.split("/")[0] in CHECKED_FOLDERS else None


def SourceFiles(tree):
    for folder in CHECKED_FOLDERS:
        for directory, subdirs, files in os.walk(os.path.join(tree, folder)):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), tree)


def Violations(tree):
    for source in SourceFiles(tree):
        with open(os.path.join(tree, source), encoding="utf-8", errors="replace") as text:
            lines = list(text)
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            shown = ("<%s>" if kind == "<" else '"%s"') % name
            target = IncludedPath(tree, source, kind, name)
            for applies, forbidden, no_window, why in RULES:
                if not applies(source):
                    continue
                if target is None:
                    kind_of = ("Qt" if QT_HEADER.match(name) else
                               "window system" if WINDOW_SYSTEM_HEADER.match(name) else None)
                    if no_window and kind_of:
                        yield "%s:%d: includes the %s header %s: %s" % (
                            source, number, kind_of, shown, why)
                        break
                    continue
                crossed = next((f for f in forbidden if Under(target, f)), None)
                if crossed:
                    yield "%s:%d: includes %s of %s/: %s" % (source, number, shown, crossed, why)
                    break


def main():
    tree = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    if not all(os.path.isdir(os.path.join(tree, f)) for f in ("platform", "webtrail")):
        print("check-layers: %s is not the repository's root" % tree, file=sys.stderr)
        return 2
    found = list(Violations(tree))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print("check-layers: %d include(s) cross a layer" % len(found), file=sys.stderr)
        return 1
    print("check-layers: no include crosses a layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
