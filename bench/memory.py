#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the memory of the program and of its engine floor goes: the PSS of
each process of the tree and of each mapping, with both views open, as
bench/run.py takes its memory figure, and how engine switches change it.

  bench/memory.py [--build DIR] [--runs N] [--switches "FLAGS"]... [--only ours|floor] [--json FILE]
                  [--displays FIRST-LAST]
  bench/memory.py --compare BEFORE.json AFTER.json

Each --switches is one variant, added to QTWEBENGINE_CHROMIUM_FLAGS after the
benchmark's own --disable-gpu (the empty variant is always run first). The
program and the software-drawn floor run in turns, --runs times each after a
warm-up. Printed: per variant the median tree PSS (min - max), per process
kind and per mapping group; --json writes every sample, and --compare shows
what differs between two such files (say, one from each release).
"""

import argparse
import json
import re
import statistics
import sys
import time
from collections import defaultdict
from pathlib import Path

import run

SMAPS_HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ (\S+) \S+ \S+ \d+\s*(.*)$")


def process_kind(pid):
    # The engine's children rewrite their command line as one string.
    argv = Path(f"/proc/{pid}/cmdline").read_bytes().decode(errors="replace").replace("\0", " ").split()
    kind, sub = "browser", ""
    for text in argv:
        if text.startswith("--type="):
            kind = text[len("--type="):]
        elif text.startswith("--utility-sub-type="):
            sub = text[len("--utility-sub-type="):]
    return f"{kind}:{sub}" if sub else kind


def mapping_group(path, permissions):
    if not path:
        return "[anon]"
    if path.startswith("["):
        return path.split(":")[0] + "]" if ":" in path else path
    name = Path(path.split(" (deleted)")[0]).name
    if path.startswith("/dev/shm") or path.startswith("/memfd:") or "(deleted)" in path:
        return "shared memory/memfd"
    if ".so" in name:
        library = name.split(".so")[0] + ".so"
        # "rodata" holds constants and the data made read-only once relocated (RELRO).
        part = "code" if "x" in permissions else "data" if "w" in permissions else "rodata"
        return f"{library} {part}"
    return name


def breakdown(root_pid):
    """{"processes": {kind: kB}, "mappings": {group: kB}, "by process kind": {"kind group": kB},
    "count": n, "total": kB}."""
    processes = defaultdict(int)
    mappings = defaultdict(int)
    kinds = defaultdict(int)
    count = 0
    for pid in run.process_tree(root_pid):
        try:
            kind = process_kind(pid)
            group = None
            total = 0
            for line in Path(f"/proc/{pid}/smaps").read_text().splitlines():
                header = SMAPS_HEADER.match(line)
                if header:
                    group = mapping_group(header.group(2).strip(), header.group(1))
                elif line.startswith("Pss:"):
                    kb = int(line.split()[1])
                    mappings[group] += kb
                    kinds[f"{kind} {group}"] += kb
                    total += kb
        except OSError:
            continue
        processes[kind] += total
        count += 1
    return {"processes": dict(processes), "mappings": dict(mappings), "by process kind": dict(kinds),
            "count": count,
            "total": sum(processes.values())}


def measured(run_one):
    """Runs one of run.py's runs, keeping the breakdown taken where it takes its memory figure."""
    taken = {}
    tree_pss_mb = run.tree_pss_mb

    def take(root_pid):
        taken.update(breakdown(root_pid))
        return tree_pss_mb(root_pid)

    run.tree_pss_mb = take
    try:
        run_one()
    finally:
        run.tree_pss_mb = tree_pss_mb
    return taken


def medians(samples, key):
    """{name: median MB} of one part of the breakdown; a name missing from a sample counts 0."""
    names = {name for s in samples for name in s.get(key, {})}
    return {name: statistics.median(s[key].get(name, 0) for s in samples) / 1024 for name in names}


def summary(samples):
    mb = [s["total"] / 1024 for s in samples]
    lines = [f"  tree PSS {statistics.median(mb):.1f} MB ({min(mb):.1f} - {max(mb):.1f}), "
             f"{len(mb)} samples, processes {sorted({s['count'] for s in samples})}"]
    for key, shown in (("processes", 99), ("mappings", 25)):
        largest = sorted(((m, n) for n, m in medians(samples, key).items() if m >= 0.5), reverse=True)
        lines.append(f"  {key}: " + ", ".join(f"{n} {m:.1f}" for m, n in largest[:shown]))
    return "\n".join(lines)


def compare(before_file, after_file, variant=""):
    """What grew or shrank from one --json file's samples to another's, per side."""
    before, after = (json.loads(Path(f).read_text())[variant] for f in (before_file, after_file))
    for side in before:
        print(f"{side}: {before_file} -> {after_file}")
        for key in ("processes", "mappings", "by process kind"):
            old, new = medians(before[side], key), medians(after[side], key)
            changes = sorted(((new.get(n, 0) - old.get(n, 0), n) for n in old.keys() | new.keys()),
                             key=lambda change: -abs(change[0]))
            print(f"  {key}: " + ", ".join(f"{n} {old.get(n, 0):.1f} -> {new.get(n, 0):.1f} ({d:+.1f})"
                                           for d, n in changes if abs(d) >= 0.4))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=Path, default=run.ROOT / "build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--switches", action="append", default=[])
    parser.add_argument("--only", choices=["ours", "floor"])
    parser.add_argument("--json", type=Path)
    run.add_displays_option(parser)
    parser.add_argument("--compare", nargs=2, type=Path, metavar=("BEFORE.json", "AFTER.json"))
    options = parser.parse_args()
    if options.compare:
        compare(*options.compare)
        return
    build = options.build.resolve()
    session = run.Session(build, options.displays)
    base_flags = session.env["QTWEBENGINE_CHROMIUM_FLAGS"]
    results = {}
    try:
        for variant in ["", *options.switches]:
            session.env["QTWEBENGINE_CHROMIUM_FLAGS"] = f"{base_flags} {variant}".strip()
            sides = {"ours": lambda: run.run_program(session),
                     "floor": lambda: run.run_engine_floor(session, "--software")}
            if options.only:
                sides = {options.only: sides[options.only]}
            samples = {side: [] for side in sides}
            for attempt in range(options.runs + 1):
                for side, run_one in sides.items():
                    taken = measured(run_one)
                    if attempt:
                        samples[side].append(taken)
                time.sleep(0.5)
            results[variant] = samples
            print(f"switches: {variant or '(none)'}")
            for side, side_samples in samples.items():
                print(f" {side}:\n{summary(side_samples)}")
            sys.stdout.flush()
            if options.json:  # after each variant, to be read while the next runs
                options.json.write_text(json.dumps(results, indent=1))
    finally:
        session.close()


if __name__ == "__main__":
    main()
