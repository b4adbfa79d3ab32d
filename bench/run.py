#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the program and the benchmarks, runs every figure headless under
Xvfb and prints one table: each figure of the program, its floor, the ratio
and the target.

  bench/run.py [--build DIR] [--runs N] [--no-build] [--displays FIRST-LAST]

The GUI figures come from the real program, started with TAMRIK_TRACE=1 so
that it writes a timestamp for each event it has (first paint, page click,
"ввод" click, finished load). xdotool clicks its buttons from outside, and
the X server says when each top-level window is mapped or destroyed, and
when it first shows a picture (its first damage, X's DAMAGE extension):
start is timed to the map of the main window that stays, and to its first
picture, as a desktop sees them.
Each figure is the median of --runs runs after one warm-up run, with min and
max; start-up takes three more samples a run, the program and its floor in
turns. The engine's floor runs twice, with Qt's default rendering (OpenGL)
and with the program's (Qt Quick's software renderer, no GL), to show what
that choice costs.

Its X servers take the first free display of --displays (:90 to :199 unless
told), so that runs side by side can be given ranges of their own.

Needs Debian's python3-xlib (run it with /usr/bin/python3 where another
python3 comes first on PATH).
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from Xlib import X, display, error
from Xlib.ext import damage

ROOT = Path(__file__).resolve().parent.parent

# Main window: the page buttons of the navigation column, in the order a
# participant reads them, and the one that opens the site constructor.
# Where each is, the windows themselves say (bench_control_places).
PAGE_BUTTONS = ["Command4", "Command2", "Command3", "Command5", "Command16", "Command7",
                "Command8", "Command11", "Command10", "Command12", "Command19"]
SITE_CONSTRUCTOR_BUTTON = "Command15"
# Site constructor: the first "ввод" button.
INPUT_BUTTON = "Command1_0"
INPUT_CLICKS = 5
# The floor program's button, 81 × 23 at 8, 8.
FLOOR_BUTTON = (8 + 40, 8 + 11)

# The preview of a page with a large main text, pasted into its field from
# the clipboard (bench_clipboard): lines of about 100 letters.
MAIN_TEXT_FIELD = "Text1_1"
LARGE_TEXT_MB = 3
LARGE_TEXT_LINE = "Заработок в сети: строка основного текста страницы, набранная участником проекта, номер {:07d}.\n"
LARGE_CLICKS = 3
PASTE_S = 3.0  # after the paste key: the clipboard's transfer and the field's layout

SETTLE_S = 1.5  # after a window appears: the engine starts once it is painted
STAY_S = 1.0  # after the first paint: a window made anew when the engine arrives would be by then
MAIN_WINDOW = "ПРОЕКТ Tamrik"  # the title of the program's main window and of its floor
EXTRA_START_SAMPLES = 3  # per run, for each of the two programs
PAUSE_S = 0.3  # after a page has loaded, before the next click
EVENT_TIMEOUT_S = 30


def control_places(build):
    """{window: {button: (x, y)}}: a point in each named button of the main window
    (Form1) and the site constructor (Form10), in its window's client coordinates."""
    done = subprocess.run([str(build / "bench" / "bench_control_places")], capture_output=True,
                          text=True, check=True, timeout=EVENT_TIMEOUT_S)
    return {window: {name: tuple(point) for name, point in buttons.items()}
            for window, buttons in json.loads(done.stdout).items()}


def now_ms():
    return time.clock_gettime(time.CLOCK_MONOTONIC) * 1000.0


class Traced:
    """A process started with TAMRIK_TRACE=1 and the events it reports."""

    def __init__(self, argv, cwd, env, windows):
        self.events = []
        self.log = []
        self.changed = threading.Condition()
        self.windows = windows
        self.windows_mark = windows.mark()
        self.started_ms = now_ms()
        self.process = subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True, errors="replace")
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stderr:
            parts = line.split()
            with self.changed:
                if len(parts) == 3 and parts[0] == "tamrik-trace":
                    self.events.append((parts[2], float(parts[1])))
                else:
                    self.log.append(line)
                self.changed.notify_all()

    def mark(self):
        with self.changed:
            return len(self.events)

    def wait_for(self, name, after=0):
        """Time (ms, CLOCK_MONOTONIC) of the first event `name` at or after index `after`."""
        deadline = time.monotonic() + EVENT_TIMEOUT_S
        with self.changed:
            while True:
                for event, at in self.events[after:]:
                    if event == name:
                        return at
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    raise RuntimeError(f"no '{name}' from {self.process.args[0]}; "
                                       f"its output:\n{''.join(self.log[-20:])}")
                self.changed.wait(left)

    def since_start(self, name):
        return self.wait_for(name) - self.started_ms

    def start_figures(self, title):
        """Start to the map of the window titled `title` that stays and to its first picture,
        the maps of that title on the way, and the program's own first paint and main()."""
        first_paint = self.wait_for("first-paint")
        time.sleep(max(0.0, first_paint + STAY_S * 1000 - now_ms()) / 1000)
        stays, painted, maps = self.windows.staying(title, self.windows_mark)
        return {"start": stays - self.started_ms, "painted": painted - self.started_ms,
                "maps": float(maps), "first paint": first_paint - self.started_ms,
                "before main()": self.since_start("main")}

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def xdotool(*args):
    done = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True,
                          timeout=EVENT_TIMEOUT_S)
    if done.returncode:
        raise RuntimeError(f"xdotool {' '.join(map(str, args))}: {done.stderr.strip()}")
    return done.stdout


def find_window(title_regex):
    # A search walks every window; one destroyed meanwhile (another program's,
    # ending) fails it with BadWindow, and the next search no longer meets it.
    for attempt in range(3):
        try:
            return xdotool("search", "--sync", "--onlyvisible", "--name", title_regex).split()[0]
        except RuntimeError as failure:
            if "BadWindow" not in str(failure) or attempt == 2:
                raise


def click(title_regex, x, y):
    # Looked up at every click: a window's native window is made anew when a
    # web view in it is first shown.
    xdotool("mousemove", "--window", find_window(title_regex), x, y)
    xdotool("click", 1)


def clicked_until_loaded(traced, title_regex, x, y, click_event):
    """Clicks, then returns ms from the program's click event to the next finished load."""
    before = traced.mark()
    click(title_regex, x, y)
    clicked = traced.wait_for(click_event, before)
    loaded = traced.wait_for("load-finished", before)
    time.sleep(PAUSE_S)
    return loaded - clicked


def process_tree(root_pid):
    parents = {}
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                stat = (entry / "stat").read_text()
            except OSError:
                continue
            parents[int(entry.name)] = int(stat.rsplit(")", 1)[1].split()[1])
    tree = {root_pid}
    grew = True
    while grew:
        grew = False
        for pid, parent in parents.items():
            if parent in tree and pid not in tree:
                tree.add(pid)
                grew = True
    return tree


def tree_pss_mb(root_pid):
    total_kb = 0
    for pid in process_tree(root_pid):
        try:
            for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
                if line.startswith("Pss:"):
                    total_kb += int(line.split()[1])
        except OSError:
            pass
    return total_kb / 1024.0


class MapWatcher:
    """The X server's account of its top-level windows: when each was mapped (as
    CLOCK_MONOTONIC ms on receipt), under which title, and whether it went again."""

    def __init__(self, display_name):
        self.display = display.Display(display_name)
        # A window's first damage is its first picture on the screen: each window
        # gets a damage object when it is made, well before it is mapped.
        self.display.damage_query_version()
        self.damage_notify = self.display.query_extension("DAMAGE").first_event
        self.display.set_error_handler(lambda *_: None)  # a window gone before its damage object
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.name_atom = self.display.intern_atom("_NET_WM_NAME")
        self.utf8 = self.display.intern_atom("UTF8_STRING")
        self.events = []  # (ms, "map" | "painted" | "gone", window id, title)
        self.titles = {}
        self.lock = threading.Lock()
        threading.Thread(target=self._watch, daemon=True).start()

    def _watch(self):
        while True:
            try:
                event = self.display.next_event()
            except error.ConnectionClosedError:
                return  # the session's Xvfb has ended
            if event.type == X.CreateNotify:
                event.window.damage_create(damage.DamageReportNonEmpty)
                continue
            if event.type == self.damage_notify:
                kind, window = "painted", event.drawable
            elif event.type == X.MapNotify:
                kind, window = "map", event.window
                self.titles[window.id] = self._title(window)
            elif event.type in (X.UnmapNotify, X.DestroyNotify):
                kind, window = "gone", event.window
            else:
                continue
            with self.lock:
                self.events.append((now_ms(), kind, window.id, self.titles.get(window.id, "")))

    def _title(self, window):
        try:
            name = window.get_full_property(self.name_atom, self.utf8)
            return name.value.decode("utf-8", "replace") if name else ""
        except Exception:  # gone already
            return ""

    def mark(self):
        with self.lock:
            return len(self.events)

    def staying(self, title, since):
        """For the window titled `title` that is still mapped, since event `since`: the time
        of its map, the time of its first picture after that, and how many windows of that
        title were mapped."""
        with self.lock:
            events = self.events[since:]
        # The server reuses the ids of a finished program's windows, so a window is
        # gone only if that comes after its map.
        mapped = {}
        painted = {}
        maps = 0
        for at, kind, window, name in events:
            if kind == "map" and name.startswith(title):
                mapped[window] = at
                painted.pop(window, None)
                maps += 1
            elif kind == "painted" and window in mapped:
                painted.setdefault(window, at)
            elif kind == "gone":
                mapped.pop(window, None)
        if not mapped:
            raise RuntimeError(f"no window titled {title!r} stayed mapped")
        window = max(mapped, key=mapped.get)
        if window not in painted:
            raise RuntimeError(f"the window titled {title!r} was mapped but never painted")
        return mapped[window], painted[window], maps


class Session:
    """Xvfb and the environment every program runs in."""

    def __init__(self, build, displays):
        self.build = build
        self.places = control_places(build)
        self.scratch = Path(tempfile.mkdtemp(prefix="tamrik-bench-"))
        runtime = self.scratch / "runtime"
        runtime.mkdir(mode=0o700)
        display = next((n for n in displays if not Path(f"/tmp/.X11-unix/X{n}").exists()
                        and not Path(f"/tmp/.X{n}-lock").exists()), None)
        if display is None:
            raise RuntimeError(f"no free X display in :{displays.start}-:{displays.stop - 1}")
        self.xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1600x1200x24",
                                      "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = Path(f"/tmp/.X11-unix/X{display}")
        deadline = time.monotonic() + 10
        while not socket.exists():
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.05)
        # A desktop session has its bus; without one, every program's first
        # D-Bus call would start a bus of its own (dbus-launch) in its start-up.
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        bus_address = self.bus.stdout.readline().strip()
        self.env = dict(os.environ, DISPLAY=f":{display}", QT_QPA_PLATFORM="xcb",
                        DBUS_SESSION_BUS_ADDRESS=bus_address,
                        QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu", XDG_RUNTIME_DIR=str(runtime),
                        TAMRIK_TRACE="1")
        os.environ["DISPLAY"] = self.env["DISPLAY"]  # for xdotool
        self.windows = MapWatcher(self.env["DISPLAY"])
        self.runs = 0

    def large_text(self):
        """The large main text, in a file of the session's."""
        path = self.scratch / "main-text.txt"
        if not path.exists():
            lines = LARGE_TEXT_MB * 1024 * 1024 // len(LARGE_TEXT_LINE.format(0))
            path.write_text("".join(LARGE_TEXT_LINE.format(n) for n in range(lines)), encoding="utf-8")
        return path

    def start(self, program, *args):
        self.runs += 1
        cwd = self.scratch / f"run{self.runs}"
        cwd.mkdir()
        return Traced([str(self.build / program), *args], cwd, self.env, self.windows)

    def close(self):
        for process in (self.xvfb, self.bus):
            process.terminate()
            process.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)


def run_program(session):
    traced = session.start("app/tamrik")
    try:
        figures = traced.start_figures(MAIN_WINDOW)
        main_window = "^" + MAIN_WINDOW
        find_window(main_window)
        time.sleep(SETTLE_S)
        pages = [clicked_until_loaded(traced, main_window, *session.places["Form1"][name], "page-click")
                 for name in PAGE_BUTTONS]
        figures["first page"] = pages[0]
        figures["later pages"] = statistics.median(pages[1:])

        before = traced.mark()
        click(main_window, *session.places["Form1"][SITE_CONSTRUCTOR_BUTTON])
        traced.wait_for("load-finished", before)
        constructor = "^Конструктор Сайтов"
        find_window(constructor)
        time.sleep(SETTLE_S)
        figures["preview refresh"] = statistics.median(
            clicked_until_loaded(traced, constructor, *session.places["Form10"][INPUT_BUTTON], "input-click")
            for _ in range(INPUT_CLICKS))
        time.sleep(1)
        figures["memory"] = tree_pss_mb(traced.process.pid)

        with Clipboard(session, session.large_text()):
            click(constructor, *session.places["Form10"][MAIN_TEXT_FIELD])
            xdotool("key", "ctrl+a", "ctrl+v")
            time.sleep(PASTE_S)
        figures[LARGE_REFRESH] = statistics.median(
            clicked_until_loaded(traced, constructor, *session.places["Form10"][INPUT_BUTTON], "input-click")
            for _ in range(LARGE_CLICKS))
        return figures
    finally:
        traced.close()


LARGE_REFRESH = f"preview refresh, {LARGE_TEXT_MB} MB"


class Clipboard:
    """bench_clipboard holding a text on the session's clipboard, while in the with block."""

    def __init__(self, session, path):
        self.process = subprocess.Popen([str(session.build / "bench" / "bench_clipboard"), str(path)],
                                        env=session.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True)

    def __enter__(self):
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("bench_clipboard did not take the clipboard")
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()


def run_large_floor(session):
    """The floor's preview refresh with the large main text."""
    traced = session.start("bench/bench_engine_floor", "--views", "2", "--software",
                           "--main-text", str(session.large_text()))
    try:
        preview_window = "^bench-floor-b$"
        find_window(preview_window)
        time.sleep(SETTLE_S)
        refreshes = [clicked_until_loaded(traced, preview_window, *FLOOR_BUTTON, "input-click")
                     for _ in range(LARGE_CLICKS + 1)][1:]
        return {LARGE_REFRESH: statistics.median(refreshes)}
    finally:
        traced.close()


def run_engine_floor(session, *rendering):
    traced = session.start("bench/bench_engine_floor", "--views", "2", *rendering)
    try:
        pages_window, preview_window = "^bench-floor-a$", "^bench-floor-b$"
        find_window(pages_window)
        find_window(preview_window)
        time.sleep(SETTLE_S)
        pages = [clicked_until_loaded(traced, pages_window, *FLOOR_BUTTON, "page-click")
                 for _ in PAGE_BUTTONS]
        # The first load of the second view stands for the constructor's opening.
        refreshes = [clicked_until_loaded(traced, preview_window, *FLOOR_BUTTON, "input-click")
                     for _ in range(INPUT_CLICKS + 1)][1:]
        time.sleep(1)
        return {"first page": pages[0], "later pages": statistics.median(pages[1:]),
                "preview refresh": statistics.median(refreshes),
                "memory": tree_pss_mb(traced.process.pid)}
    finally:
        traced.close()


def started(session, program):
    traced = session.start(program)
    try:
        return traced.start_figures(MAIN_WINDOW)
    finally:
        traced.close()


def gui_figures(build, runs, displays):
    session = Session(build, displays)
    try:
        samples = {"ours": {}, "floor": {}, "default rendering": {}}
        for run in range(runs + 1):
            results = (run_program(session),
                       {**run_engine_floor(session, "--software"), **run_large_floor(session),
                        **started(session, "bench/bench_bare_widgets")},
                       run_engine_floor(session))
            if run == 0:
                continue  # warm-up: caches, fonts, the engine's first start
            for side, figures in zip(samples, results):
                for name, value in figures.items():
                    samples[side].setdefault(name, []).append(value)
            print(f"  run {run}/{runs} done", file=sys.stderr)
        # Start-up is short and its spread wide: more samples, the two
        # programs in turns, so that neither gets the quieter moments.
        for _ in range(runs * EXTRA_START_SAMPLES):
            for side, program in (("ours", "app/tamrik"), ("floor", "bench/bench_bare_widgets")):
                for name, value in started(session, program).items():
                    samples[side][name].append(value)
        return samples
    finally:
        session.close()


def text_core_figures(build, runs):
    output = subprocess.run([str(build / "bench/bench_text_core"), "--benchmark_format=json",
                             f"--benchmark_repetitions={runs}", "--benchmark_min_warmup_time=0.1"],
                            check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    times, per_byte = {}, {}
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("run_type") == "iteration":
            times.setdefault(entry["run_name"], []).append(entry["real_time"] * scale[entry["time_unit"]])
            per_byte.setdefault(entry["run_name"], []).append(1.0 / entry["bytes_per_second"])
    return times, per_byte


def long_text_figures(build, runs, displays):
    """Pastes into each kind of field and the messages with long texts, in ms."""
    session = Session(build, displays)
    try:
        # The windows write infa.html where they run: in the session's scratch folder.
        output = subprocess.run([str(build / "bench/bench_long_texts"), str(runs)], env=session.env,
                                cwd=session.scratch, check=True, capture_output=True, text=True).stdout
        figures = json.loads(output)
        # The unbreakable line again with Qt's screen reader bridge on.
        output = subprocess.run([str(build / "bench/bench_long_texts"), str(runs), "no break"],
                                env=dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                                cwd=session.scratch, check=True, capture_output=True, text=True).stdout
        for name, times in json.loads(output)["paste"].items():
            if "no break" in name:
                figures["paste"]["bridge on: " + name] = times
        return figures
    finally:
        session.close()


def long_text_table(figures):
    rows = [["figure", "median (min – max)", "target", ""]]
    for group, target_ms in (("paste", 1000.0), ("message", 100.0)):
        for name, times in sorted(figures[group].items()):
            median, low, high = spread(times)
            rows.append([f"{group}: {name}", f"{duration(median)} ({duration(low)} – {duration(high)})",
                         f"≤ {target_ms:.0f} ms" if "3MB" not in name else "—",
                         ("met" if median <= target_ms else "MISSED") if "3MB" not in name else ""])
    for name in sorted(figures["paste"]):
        if name.endswith("/1MB"):
            large = name[:-len("1MB")] + "3MB"
            growth = statistics.median(figures["paste"][large]) / statistics.median(figures["paste"][name]) / 3
            rows.append([f"linearity: {name[:-4]}, time per byte at 3 MB ÷ at 1 MB", f"{growth:.2f}×",
                         "≤ 1.25×", "met" if growth <= 1.25 else "MISSED"])
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    lines = ["| " + " | ".join(cell.ljust(w) for cell, w in zip(r, widths)) + " |" for r in rows]
    lines.insert(1, "|" + "|".join("-" * (w + 2) for w in widths) + "|")
    return "\n".join(lines)


def spread(values):
    return statistics.median(values), min(values), max(values)


def duration(ms):
    if ms >= 1:
        return f"{ms:.1f} ms"
    if ms >= 0.001:
        return f"{ms * 1e3:.2f} µs"
    return f"{ms * 1e6:.0f} ns"


def table(gui, text, per_byte):
    rows = []

    def row(figure, ours, floor, target_ratio, target_text, show):
        median, low, high = spread(ours)
        floor_median = statistics.median(floor) if floor else None
        ratio = median / floor_median if floor_median else None
        verdict = ""
        if target_ratio is not None and ratio is not None:
            verdict = "met" if ratio <= target_ratio else "MISSED"
        rows.append([figure, f"{show(median)} ({show(low)} – {show(high)})",
                     show(floor_median) if floor_median is not None else "—",
                     f"{ratio:.2f}×" if ratio is not None else "—", target_text, verdict])

    mb = lambda v: f"{v:.0f} MB"
    count = lambda v: f"{v:.0f}"
    ours, floor, default = gui["ours"], gui["floor"], gui["default rendering"]
    row("start: process start → map of the main window that stays (floor: bare widgets)",
        ours["start"], floor["start"], 1.03, "≤ 1.03×", duration)
    row("  → its first picture on the screen, after the map (floor: bare widgets)",
        ours["painted"], floor["painted"], 1.03, "≤ 1.03×", duration)
    row("  main windows mapped on the way (floor: bare widgets)", ours["maps"], floor["maps"],
        None, "1", count)
    row("  first paint, as the program sees it", ours["first paint"], floor["first paint"],
        None, "—", duration)
    row("  of which before main() (dynamic loading)", ours["before main()"],
        floor["before main()"], None, "—", duration)
    row("first page: click → loadFinished", ours["first page"], floor["first page"], 0.9,
        "≤ 0.9×", duration)
    row("later pages: click → loadFinished", ours["later pages"], floor["later pages"], 1.2,
        "≤ 1.2×", duration)
    row("preview refresh: «ввод» → loadFinished", ours["preview refresh"],
        floor["preview refresh"], 1.2, "≤ 1.2×", duration)
    row(f"{LARGE_REFRESH} main text: «ввод» → loadFinished", ours[LARGE_REFRESH],
        floor[LARGE_REFRESH], 1.1, "≤ 1.1×", duration)
    row("memory: PSS of the process tree, two views", ours["memory"], floor["memory"], 1.02,
        "≤ 1.02×", lambda v: f"{v:.1f} MB")
    for figure, show in (("first page", duration), ("later pages", duration),
                         ("preview refresh", duration), ("memory", mb)):
        row(f"rendering: {figure}, engine floor in software (floor: Qt's default, OpenGL)",
            floor[figure], default[figure], None, "—", show)

    floors = {"memcpy": None, "new_string": "a new QString of that size",
              "write_rename": "write + rename of the encoded bytes, no sync"}
    cases = [name for name in text if name.rsplit("/", 1)[-1] not in floors]
    for name in cases:
        row(name + " (floor: memcpy of its output)", text[name], text[name + "/memcpy"], 3.0,
            "≤ 3×", duration)
        for floor_name, floor_text in floors.items():
            if floor_text and name + "/" + floor_name in text:
                row(f"  same, floor: {floor_text}", text[name], text[name + "/" + floor_name],
                    None, "—", duration)
    default_page = statistics.median(text["BuildSitePage/default"])
    rows.append(["BuildSitePage/default in microseconds", duration(default_page), "—", "—",
                 "≤ 100 µs", "met" if default_page <= 0.1 else "MISSED"])
    for large, small in [("BuildSitePage/main_text_10MB", "BuildSitePage/main_text_1MB"),
                         ("WriteTextFile/10MB", "WriteTextFile/14KB")]:
        # Time per output byte at the large size over that at the small size,
        # each taken relative to memcpy's, which has the caches against it at
        # the large size too.
        relative = lambda name: statistics.median(per_byte[name]) / statistics.median(per_byte[name + "/memcpy"])
        growth = relative(large) / relative(small)
        rows.append([f"linearity: {large} vs {small.split('/')[-1]}, time per output byte ÷ memcpy's",
                     f"{growth:.2f}×", "—", "—", "≤ 1.25×", "met" if growth <= 1.25 else "MISSED"])

    header = ["figure", "ours: median (min – max)", "floor", "ratio", "target", ""]
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    lines = ["| " + " | ".join(cell.ljust(w) for cell, w in zip(r, widths)) + " |"
             for r in [header]]
    lines.append("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    lines += ["| " + " | ".join(cell.ljust(w) for cell, w in zip(r, widths)) + " |" for r in rows]
    return "\n".join(lines)


def build_all(build):
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=" + os.environ.get("TAMRIK_BUILD_TYPE", "RelWithDebInfo"),
                    "-DTAMRIK_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build), "--target", "tamrik", "bench_bare_widgets",
                    "bench_engine_floor", "bench_text_core", "bench_long_texts", "bench_control_places",
                    "bench_clipboard"],
                   check=True, stdout=subprocess.DEVNULL)


def add_displays_option(parser):
    parser.add_argument("--displays", type=display_range, default=range(90, 200),
                        help="the X displays to take a free one from, as FIRST-LAST (default 90-199)")


def display_range(text):
    first, _, last = text.partition("-")
    try:
        displays = range(int(first), int(last or first) + 1)
    except ValueError:
        raise argparse.ArgumentTypeError(f"not FIRST-LAST: {text!r}") from None
    if not displays:
        raise argparse.ArgumentTypeError(f"an empty range: {text!r}")
    return displays


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=Path,
                        default=Path(os.environ.get("TAMRIK_BUILD_DIR", ROOT / "build")))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--no-build", action="store_true")
    add_displays_option(parser)
    options = parser.parse_args()
    build = options.build.resolve()
    if not options.no_build:
        build_all(build)
    print(f"Text core ({options.runs} repetitions)...", file=sys.stderr)
    text, per_byte = text_core_figures(build, options.runs)
    print(f"Program and floors ({options.runs} runs after a warm-up)...", file=sys.stderr)
    gui = gui_figures(build, options.runs, options.displays)
    print("Long texts in the windows...", file=sys.stderr)
    long_texts = long_text_figures(build, options.runs, options.displays)
    print(table(gui, text, per_byte))
    print()
    print(long_text_table(long_texts))


if __name__ == "__main__":
    main()
