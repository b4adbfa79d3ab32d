#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds README's map of the source against the build, so that it cannot drift.

  sourcemap.py README TARGETS SOURCE_DIR [BUILD_DIR]

TARGETS is what tests/CMakeLists.txt writes of every target: its type, its
folder, its files and what it links. The map's table of libraries must name
each of the program's targets in the folder that declares it, with exactly
the files it is built from (and their counterparts for other systems) and
the libraries of ours it links; every source file of those folders must
stand in one row. Each file may include only headers of its own library or
of one it links, and the text libraries link no widgets. README's count of
the built-in pages must be right, and, with BUILD_DIR (a Ninja build as the
two commands make it), its counts of build steps too.
"""
import re
import subprocess
import sys
from pathlib import Path

SOURCE_SUFFIXES = (".h", ".cpp")
HELPER_TARGETS = re.compile(r"_(resources_\d+|other_files|autogen.*)$|_icon$|_banner$")
TEXT_LIBRARIES = ("tamrik_files", "tamrik_facts", "tamrik_seams", "tamrik_core")
WIDGET_LIBRARIES = ("Qt6::Widgets", "Qt6::Gui", "Qt6::WebEngineWidgets")


class Target:
    def __init__(self, line):
        name, self.type, self.folder, sources, links = line.split("\t")
        self.name = name
        self.sources = [s for s in sources.split(";") if s and not s.endswith("-NOTFOUND")]
        self.links = set()
        for link in links.split(";"):
            link = re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", link)
            if (link and not link.endswith("-NOTFOUND") and "$<" not in link and link != "tamrik_build_options"
                    and not HELPER_TARGETS.search(link)):
                self.links.add(link)


def read_targets(path):
    targets = {}
    for line in Path(path).read_text().splitlines():
        target = Target(line)
        if target.type != "UTILITY" and not HELPER_TARGETS.search(target.name):
            targets[target.name] = target
    return targets


def table_rows(readme, first_header):
    """The rows of the table whose first header cell is first_header, as lists of cells."""
    rows, inside = [], False
    for line in readme.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")] if line.startswith("|") else None
        if cells and cells[0] == first_header:
            inside = True
        elif inside and cells is None:
            break
        elif inside and not set(cells[0]) <= set("-: "):
            rows.append(cells)
    return rows


def named_files(cell, folder):
    """The files of folder that a cell names: a stem for its .h and .cpp, or a name with its suffix."""
    found = set()
    for word in re.findall(r"[A-Za-z0-9_./]+", cell):
        word = word.rstrip(".")
        candidates = [word] if word.endswith(SOURCE_SUFFIXES) else [word + s for s in SOURCE_SUFFIXES]
        found |= {c for c in candidates if (folder / c).is_file()}
    return found


def closure(name, targets):
    seen, todo = set(), [name]
    while todo:
        current = todo.pop()
        for link in targets[current].links if current in targets else ():
            if link not in seen:
                seen.add(link)
                todo.append(link)
    return seen


def main(readme_path, targets_path, source_dir, build_dir=None):
    readme = Path(readme_path).read_text()
    source = Path(source_dir)
    targets = read_targets(targets_path)
    product = {n: t for n, t in targets.items() if t.folder and t.folder not in ("tests", "bench")
               and not t.folder.startswith("tests/")}
    faults = []

    rows = {}
    for cells in table_rows(readme, "Library"):
        names = re.findall(r"`([a-z0-9_]+)`", cells[0])
        for name in names:
            rows[name] = cells
    owner = {}  # source file, from the source root, to its target
    for name, target in product.items():
        for s in target.sources:
            path = Path(s) if Path(s).is_absolute() else source / target.folder / s
            owner[path.resolve()] = name

    named = {}  # each file a row names, to the rows that name it
    for name, target in sorted(product.items()):
        if name not in rows:
            faults.append(f"{name} ({target.folder}/) has no row in README's table of libraries")
            continue
        _, folder, _, links, files = rows[name][:5]
        if folder.strip("`") != target.folder + "/":
            faults.append(f"{name}: the map says it is declared in {folder}, the build in {target.folder}/")
        mapped = {f"{target.folder}/{f}" for f in named_files(files, source / target.folder)}
        for f in mapped:
            named.setdefault(f, set()).add(name)
        built = {str((source / target.folder / s).resolve().relative_to(source.resolve()))
                 for s in target.sources if not Path(s).is_absolute() and s.endswith(SOURCE_SUFFIXES)}
        for missing in sorted(built - mapped):
            faults.append(f"{name}: {missing} is built into it, but its row does not name it")
        for extra in sorted(mapped - built):
            if (source / extra).resolve() in owner:
                faults.append(f"{name}: its row names {extra}, which {owner[(source / extra).resolve()]} is built from")
        ours = {l for l in target.links if l.startswith("tamrik_")}
        said = set(re.findall(r"`(tamrik_[a-z0-9_]+)`", links))
        if ours != said:
            faults.append(f"{name}: links {sorted(ours)}, the map says {sorted(said)}")

    # Every source file of the program's folders, in one row.
    for folder in sorted({t.folder for t in product.values()}):
        for path in sorted((source / folder).iterdir()):
            relative = f"{folder}/{path.name}"
            if path.suffix in SOURCE_SUFFIXES and len(named.get(relative, ())) != 1:
                faults.append(f"{relative} stands in {len(named.get(relative, ()))} rows of the map, not one")

    # Each file includes only what its library has or links.
    for name, target in sorted(product.items()):
        reachable = closure(name, targets) | {name}
        for s in target.sources:
            path = source / target.folder / s
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            for include in re.findall(r'^#include "([^"]+)"', path.read_text(), re.M):
                header = (source / include).resolve()
                if not header.exists():  # generated in the build tree
                    header = next((path for path in owner if str(path).endswith("/" + include)), header)
                holder = owner.get(header)
                if holder is None:
                    faults.append(f"{target.folder}/{s} includes {include}, which no library of the map holds")
                elif holder not in reachable:
                    faults.append(f"{target.folder}/{s} includes {include} of {holder}, which {name} does not link")

    for name in TEXT_LIBRARIES + tuple(n for n in product if n.endswith("_core")):
        if name in targets and closure(name, targets) & set(WIDGET_LIBRARIES):
            faults.append(f"{name} is a text library, yet links {sorted(closure(name, targets) & set(WIDGET_LIBRARIES))}")

    # The counts README gives.
    texts = len(list((source / "pages" / "texts").glob("*.html")))
    said = re.search(r"its (\d+) texts", readme)
    if not said or int(said[1]) != texts:
        faults.append(f"README counts {said[1] if said else 'no'} built-in page texts, pages/texts/ has {texts}")
    if build_dir:
        build = Path(build_dir)

        def steps(*wanted):
            return len(subprocess.run(["ninja", "-C", str(build), "-t", "commands", *wanted],
                                      check=True, capture_output=True, text=True).stdout.splitlines())
        program = steps("tamrik", "tamrik_webengine", *(["tamrik_texteditor"] if "tamrik_texteditor" in targets else []))
        whole = steps()
        for pattern, count in ((r"\((\d+) build steps\)", program), (r"\((\d+) steps\s+in all", whole)):
            said = re.search(pattern, readme)
            if not said or int(said[1]) != count:
                faults.append(f"README gives {said[1] if said else 'no'} where the build has {count}: {pattern}")

    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
