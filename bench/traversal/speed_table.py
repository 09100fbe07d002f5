#!/usr/bin/env python3
"""The check's speed on every shape of site, beside the fastest complete peer
(check-html-links) and the cost of reading the bytes (read_and_count), all in
one run, on all cores and on two (taskset -c 0,1); the bound's row also on one
core (taskset -c 0).

    bench/traversal/speed_table.py [--runs N] [--peer-runs N] [--sites DIR]
                                   [--peer PROGRAM] [--cores all,2] NAME=BUILD_DIR...

Each NAME=BUILD_DIR is a Release build (cmake -S . -B build-bench -G Ninja
-DCMAKE_BUILD_TYPE=Release; ninja -C build-bench webtrail traversal_bench
read_and_count); several builds (say before=... after=...) take turns in
each round, so that the machine's load falls on all alike, and every figure
is the median of its runs. The check runs without a snapshot, its text
report going to /dev/null.

Needs the real trees, which CI does not: as root,
    apt-get install python3.11-doc apache2-doc cppreference-doc-en-html
and the peer, outside the repository:
    mkdir -p /work/peers/check-html-links && cd /work/peers/check-html-links &&
    npm init -y && npm install check-html-links@0.2
The generated shapes are written into --sites (default
$TMPDIR/webtrail-bench-sites) by the build's traversal_bench the first time.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

TREES = {
    "Python manual": ("/usr/share/doc/python3.11/html", "index.html"),
    "Apache manual": ("/usr/share/doc/apache2-doc/manual", "index.html"),
    # Its pages link to ../common/, so the data directory is the folder above.
    "cppreference": ("/usr/share/cppreference/doc/html", "en/index.html"),
}
CORES = {"all": [], "2": ["taskset", "-c", "0,1"], "1": ["taskset", "-c", "0"]}
SHAPES = {  # name: (shape, pages, links)
    "chain": ("chain", 100000, None),
    "dotted chain": ("dotted-chain", 100000, None),
    "folder": ("folder", 100000, None),
    "grid": ("grid", 100000, 100),
}


def run(argv, stderr_file=None):
    """Wall seconds, peak resident MB and exit status of argv."""
    start = time.monotonic()
    with open(stderr_file or os.devnull, "w") as err:
        proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    return wall, usage.ru_maxrss / 1024.0, proc.returncode


class Measure:
    """Commands by key, each run in every round, medians kept."""

    def __init__(self, only=()):
        self.commands = {}
        self.walls = {}
        self.peaks = {}
        self.last = {}
        self.only = only

    def add(self, key, argv, runs):
        if self.only and not any(word in " ".join(key[1:]) for word in self.only):
            return
        self.commands[key] = (argv, runs)

    def go(self, rounds, scratch):
        for r in range(rounds):
            for key, (argv, runs) in self.commands.items():
                if r >= runs:
                    continue
                err = os.path.join(scratch, "stderr.txt")
                wall, peak, status = run(argv, err)
                self.walls.setdefault(key, []).append(wall)
                self.peaks.setdefault(key, []).append(peak)
                with open(err, errors="replace") as f:
                    lines = f.read().strip().splitlines()
                self.last[key] = (lines[-1] if lines else "") + f" (exit {status})"
            print(f"  round {r + 1} of {rounds} done", file=sys.stderr, flush=True)

    def wall(self, key):
        return statistics.median(self.walls[key])

    def peak(self, key):
        return statistics.median(self.peaks[key])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("builds", nargs="+", help="NAME=BUILD_DIR")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--peer-runs", type=int, default=3)
    parser.add_argument("--sites", default=os.path.join(os.environ.get("TMPDIR", "/tmp"),
                                                        "webtrail-bench-sites"))
    parser.add_argument("--peer", default="/work/peers/check-html-links/node_modules/.bin/"
                                          "check-html-links")
    parser.add_argument("--cores", default="all,2")
    parser.add_argument("--only", default="",
                        help="measure only these, by comma: trees, both, anchors, bound, chain, "
                             "dotted, folder, grid (the table then shows what it can)")
    args = parser.parse_args()

    builds = []
    for spec in args.builds:
        name, _, path = spec.partition("=")
        if not path:
            name, path = os.path.basename(spec.rstrip("/")), spec
        bin_dir = os.path.join(path, "bin")
        for program in ("webtrail", "traversal_bench", "read_and_count"):
            if not os.access(os.path.join(bin_dir, program), os.X_OK):
                sys.exit(f"speed_table: no {program} in {bin_dir}: build it first")
        builds.append((name, bin_dir))
    for label, (tree, _) in TREES.items():
        if not os.path.isdir(tree):
            sys.exit(f"speed_table: no {label} at {tree} (see the comment at the top)")
    if not os.access(args.peer, os.X_OK):
        sys.exit(f"speed_table: no peer at {args.peer} (see the comment at the top)")
    core_sets = args.cores.split(",")

    # The shapes, written by the first build's traversal_bench.
    roots = {}
    for label, (shape, pages, links) in SHAPES.items():
        site = os.path.join(args.sites, f"{shape}-{pages}" + (f"x{links}" if links else ""))
        argv = [os.path.join(builds[0][1], "traversal_bench"), "--make", shape, str(pages), site]
        if links:
            argv.append(str(links))
        roots[label] = (site, subprocess.check_output(argv, text=True).strip())

    scratch = os.path.join(args.sites, "speed-table-scratch")
    os.makedirs(scratch, exist_ok=True)
    only = [{"trees": "manual", "dotted": "dotted chain", "chain": "chain "}.get(w, w)
            for w in args.only.split(",") if w]
    if "manual" in only:
        only += ["cppreference", "peer"]
    m = Measure(only)
    rounds = max(args.runs, args.peer_runs)
    bound_cores = sorted(set(core_sets) | {"1"})
    for cores in core_sets:
        for label, (tree, _) in TREES.items():
            m.add(("peer", cores, label), CORES[cores] + [args.peer, tree], args.peer_runs)
    for name, bin_dir in builds:
        webtrail = os.path.join(bin_dir, "webtrail")
        for cores in bound_cores:
            m.add((name, cores, "bound"), CORES[cores] + [os.path.join(bin_dir, "read_and_count"),
                                                        TREES["Python manual"][0]], args.runs)
            m.add((name, cores, "plain", "Python manual"),
                  CORES[cores] + [webtrail, "--check", *TREES["Python manual"]], args.runs)
        for cores in core_sets:
            for label, (tree, root) in TREES.items():
                check = CORES[cores] + [webtrail, "--check", tree, root]
                m.add((name, cores, "plain", label), check, args.runs)
                m.add((name, cores, "both", label), check + ["--anchors", "--all-references"],
                      args.runs)
            m.add((name, cores, "anchors"),
                  CORES[cores] + [webtrail, "--check", *TREES["Python manual"], "--anchors"],
                  args.runs)
            for label, (site, root) in roots.items():
                check = CORES[cores] + [webtrail, "--check", site, root, "--max-links",
                                        "2147483637"]
                m.add((name, cores, label, "default"), check, args.runs)
                m.add((name, cores, label, "1"), check + ["--jobs", "1"], args.runs)
                if label == "folder":
                    m.add((name, cores, label, "2"), check + ["--jobs", "2"], args.runs)

    load = os.getloadavg()
    print(f"speed_table: {rounds} rounds on {os.cpu_count()} cores, load average "
          f"{load[0]:.1f} {load[1]:.1f} {load[2]:.1f} at the start", file=sys.stderr)
    m.go(rounds, scratch)
    load = os.getloadavg()

    print(f"# Every figure a median: check {args.runs} runs, peer {args.peer_runs} runs; "
          f"load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} at the end")
    for name, _ in builds:
        print(f"\n## {name}\n")
        print("| Figure | " + " | ".join(f"{c} cores" for c in core_sets) + " |")
        print("|---|" + "---|" * len(core_sets))

        def row(figure, cell):
            def safe(c):
                try:
                    return cell(c)
                except KeyError:
                    return "-"
            print(f"| {figure} | " + " | ".join(safe(c) for c in core_sets) + " |")

        for label in TREES:
            row(f"{label}, ratio to the peer",
                lambda c: f"{m.wall(('peer', c, label)) / m.wall((name, c, 'plain', label)):.1f}x "
                          f"({m.wall((name, c, 'plain', label)):.3f} s vs "
                          f"{m.wall(('peer', c, label)):.2f} s)")
        row("with --anchors --all-references, ratio to the peer (Python / Apache / cppreference)",
            lambda c: " / ".join(f"{m.wall(('peer', c, l)) / m.wall((name, c, 'both', l)):.1f}x"
                                 for l in TREES))
        bound = lambda c: (f"{m.wall((name, c, 'plain', 'Python manual')) / m.wall((name, c, 'bound')):.2f}x "
                           f"({m.wall((name, c, 'plain', 'Python manual')):.3f} s vs "
                           f"{m.wall((name, c, 'bound')):.3f} s)")
        row("Python manual, time / the read-and-count bound, 1 core", lambda c: bound("1"))
        row("Python manual, time / the read-and-count bound", bound)
        row("--anchors on the Python manual, time / plain",
            lambda c: f"{m.wall((name, c, 'anchors')) / m.wall((name, c, 'plain', 'Python manual')):.2f}x")
        for label in ("chain", "dotted chain"):
            row(f"{label} of 10^5 pages: default jobs / --jobs 1",
                lambda c: f"{m.wall((name, c, label, 'default')) / m.wall((name, c, label, '1')):.2f}x "
                          f"({m.wall((name, c, label, 'default')):.3f} s vs "
                          f"{m.wall((name, c, label, '1')):.3f} s)")
        row("10^5 pages in one folder: --jobs 2 / --jobs 1",
            lambda c: f"{m.wall((name, c, 'folder', '2')) / m.wall((name, c, 'folder', '1')):.2f}x "
                      f"({m.wall((name, c, 'folder', '2')):.3f} s vs "
                      f"{m.wall((name, c, 'folder', '1')):.3f} s; default jobs "
                      f"{m.wall((name, c, 'folder', 'default')):.3f} s)")
        row("grid of 10^7 links (10^5 pages x 100 links), default jobs",
            lambda c: f"{m.wall((name, c, 'grid', 'default')):.2f} s, "
                      f"{m.peak((name, c, 'grid', 'default')):.0f} MB")
        row("grid of 10^7 links: default jobs / --jobs 1",
            lambda c: f"{m.wall((name, c, 'grid', 'default')) / m.wall((name, c, 'grid', '1')):.2f}x")
        print()
        for key in sorted(k for k in m.last if k[0] == name and k[1] == core_sets[0]):
            print(f"    {' '.join(key[2:])}: {m.last[key]}")


if __name__ == "__main__":
    main()
