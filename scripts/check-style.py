#!/usr/bin/env python3
"""Fails when a C++ file of the tree is not formatted or a name breaks the scheme.

    scripts/check-style.py [--root TREE] [--build BUILD] [--jobs N] [--fix]

1. clang-format --dry-run -Werror on every tracked .cpp and .h file (.clang-format).
2. clang-tidy with readability-identifier-naming (.clang-tidy, and the Qt
   folders' own) on every source file of BUILD's compile database that lies in
   the tree, headers of the tree included. A file whose source and project
   headers (as ninja recorded them), compile command and tidy settings are
   unchanged since it last passed is not checked again.

The build's include folders are layer folders of links into the tree; the
check looks the headers up in the tree itself first, so that each header is
judged by the .clang-tidy of its own folder. --fix lets clang-tidy rename
what it reports (and the callers; clang-apply-replacements of clang-tools
puts the renames together) and clang-format format the files.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

FORMAT = "clang-format"
TIDY = "clang-tidy"
APPLY = "clang-apply-replacements"
SOURCE_PATTERNS = ("*.cpp", "*.h")


def tracked_sources(root):
    out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", *SOURCE_PATTERNS],
                         check=True, capture_output=True).stdout
    return [os.path.join(root, name) for name in out.decode().split("\0") if name]


def batches(items, size):
    for start in range(0, len(items), size):
        yield items[start:start + size]


def check_format(root, jobs, fix):
    files = tracked_sources(root)
    mode = ["-i"] if fix else ["--dry-run", "-Werror"]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        runs = [pool.submit(subprocess.run, [FORMAT, *mode, *batch], capture_output=True, text=True)
                for batch in batches(files, 16)]
        for run in runs:
            result = run.result()
            if result.returncode != 0:
                failed.append(result.stderr or result.stdout)
    for report in failed:
        sys.stdout.write(report)
    return not failed


def recorded_headers(build):
    """Each object's dependencies as ninja recorded them."""
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True)
    deps, current = {}, None
    for line in out.stdout.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = line.split(":", 1)[0]
            deps[current] = []
        elif current is not None:
            deps[current].append(line.strip())
    return deps


def object_of(arguments):
    for i, argument in enumerate(arguments[:-1]):
        if argument == "-o":
            return arguments[i + 1]
    return None


def tidy_arguments(arguments, root):
    """The compile command with the tree's headers first and no outputs."""
    kept, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
        elif argument in ("-MF", "-MT", "-MQ", "-o"):
            skip = True
        elif argument not in ("-MD", "-MMD"):
            kept.append(argument)
    return [kept[0], "-I" + root, *kept[1:]]


def tidy_settings(root):
    digest = hashlib.sha256()
    version = subprocess.run([TIDY, "--version"], capture_output=True, text=True).stdout
    digest.update(version.encode())
    for folder, _, names in os.walk(root):
        if os.path.basename(folder) in (".git",) or "/build" in folder[len(root):]:
            continue
        if ".clang-tidy" in names:
            path = os.path.join(folder, ".clang-tidy")
            digest.update(path.encode())
            with open(path, "rb") as f:
                digest.update(f.read())
    return digest.hexdigest()


def stamp_of(entry, arguments, headers, root, settings):
    digest = hashlib.sha256(settings.encode())
    digest.update(json.dumps(arguments).encode())
    for path in [entry["file"], *headers]:
        real = os.path.realpath(path)
        if not real.startswith(root + os.sep):
            continue
        digest.update(real.encode())
        try:
            with open(real, "rb") as f:
                digest.update(f.read())
        except OSError:
            digest.update(b"missing")
    return digest.hexdigest()


def check_names(root, build, jobs, fix):
    with open(os.path.join(build, "compile_commands.json")) as f:
        database = json.load(f)
    deps = recorded_headers(build)
    settings = tidy_settings(root)
    work = os.path.join(build, "style")
    stamps = os.path.join(work, "passed")
    fixes = os.path.join(work, "fixes")
    os.makedirs(stamps, exist_ok=True)
    if fix:
        shutil.rmtree(fixes, ignore_errors=True)
        os.makedirs(fixes)

    entries, checks = [], []
    for entry in database:
        source = os.path.realpath(entry["file"])
        if not source.startswith(root + os.sep) or source.startswith(build + os.sep):
            continue
        arguments = shlex.split(entry["command"])
        output = object_of(arguments)
        headers = deps.get(output, []) if output else []
        tidy = tidy_arguments(arguments, root)
        entries.append(dict(directory=entry["directory"], file=source, arguments=tidy))
        stamp = stamp_of(entry, tidy, headers, root, settings)
        # A source built into two targets is checked with each command.
        name = hashlib.sha256(f"{source} {output}".encode()).hexdigest()
        stamp_file = os.path.join(stamps, name)
        if not fix and headers and os.path.exists(stamp_file):
            with open(stamp_file) as f:
                if f.read() == stamp:
                    continue
        checks.append((source, stamp, stamp_file))
    with open(os.path.join(work, "compile_commands.json"), "w") as f:
        json.dump(entries, f)

    def run(check):
        source, stamp, stamp_file = check
        command = [TIDY, "-p", work, "--quiet", "--extra-arg=-w", source]
        if fix:
            name = os.path.basename(stamp_file) + ".yaml"
            command.insert(1, "--export-fixes=" + os.path.join(fixes, name))
        result = subprocess.run(command, capture_output=True, text=True)
        report = "\n".join(line for line in result.stdout.splitlines()
                           if line.strip() and not re.match(r"^\d+ warnings? generated\.$", line))
        if result.returncode == 0 and not report:
            with open(stamp_file, "w") as f:
                f.write(stamp)
            return None
        return report or result.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for report in pool.map(run, checks):
            if report:
                failed.append(report)
    seen = set()
    for report in failed:
        # A header's slip is told once, not by every file that includes it.
        for block in re.split(r"\n(?=\S+:\d+:\d+: )", report):
            if block not in seen:
                seen.add(block)
                print(block)
    if fix and failed:
        subprocess.run([APPLY, fixes], check=True)
    return not failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--root", default=here)
    parser.add_argument("--build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--fix", action="store_true")
    options = parser.parse_args()
    root = os.path.realpath(options.root)
    build = os.path.realpath(options.build or os.path.join(root, "build"))

    names_ok = check_names(root, build, options.jobs, options.fix)
    format_ok = check_format(root, options.jobs, options.fix)
    if not format_ok:
        print("check-style: files above are not formatted as .clang-format says "
              "(clang-format -i FILE formats one)")
    if not names_ok:
        print("check-style: names above break the naming scheme of the README (.clang-tidy)")
    return 0 if names_ok and format_ok else 1


if __name__ == "__main__":
    sys.exit(main())
