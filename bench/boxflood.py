#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A hostile page against the program: pasted into the site constructor's
additional code, it floods for 10 s whatever it sees of the channel by which
a page's alert reaches the program, or, for comparison, a closed loopback
port. Meanwhile a page button of the main window is clicked every second.

  bench/boxflood.py [--build DIR] [--flood replay|big|plain|plain-big]... [--seconds N] [--displays FIRST-LAST]

replay: the page wraps XMLHttpRequest and fetch, calls alert() once, keeps
what the box script sent (address and body), refuses to send it, and sends
it again 300 times every 5 ms. big: the same with 1.4 MB of box text. plain:
300 requests every 5 ms to 127.0.0.1:9, where nothing listens; plain-big:
the same with 1.4 MB in each address.
Printed per flood: the program's own RSS and the tree's PSS before and
after, the slowest click-to-page time, the clicks over 1 s, and how long
SIGTERM took. Needs Debian's python3-xlib (run it with /usr/bin/python3).
"""

import argparse
import http.server
import threading
import time
from pathlib import Path

import run

CLICK_EVERY_S = 1.0
ADDITIONAL_CODE_FIELD = (240, 580)  # Text1(4): 0, 8520 twips, 481 × 29 px
ADDITIONAL_CODE_ENTER = "Command1_4"
PAGE_BUTTONS = ["Command4", "Command2"]  # two pages in turn, so every click loads

FLOOD_SCRIPT = r"""(() => {
  const mode = '%MODE%', marker = 'MARK-7d1';
  let seen = null;
  const open = XMLHttpRequest.prototype.open, send = XMLHttpRequest.prototype.send;
  XMLHttpRequest.prototype.open = function (method, url, ...rest) {
    this.seenAs = {method, url: String(url)};
    return open.call(this, method, url, ...rest);
  };
  XMLHttpRequest.prototype.send = function (body) {
    if (!seen && this.seenAs && !this.seenAs.url.startsWith('http')) {
      seen = {...this.seenAs, body: body === undefined ? null : body};
      throw new Error('kept');
    }
    return send.call(this, body);
  };
  if (!mode.startsWith('plain'))
    alert(marker);
  const big = s => s && s.split(encodeURIComponent(marker)).join('x'.repeat(1400000))
                                    .split(marker).join('x'.repeat(1400000));
  const request = mode === 'plain' ? {method: 'GET', url: 'http://127.0.0.1:9/', body: null}
                : mode === 'plain-big' ? {method: 'GET', url: 'http://127.0.0.1:9/?' + 'x'.repeat(1400000), body: null}
                : mode === 'big' ? {method: seen.method, url: big(seen.url), body: big(seen.body)}
                : seen;
  document.title = 'flood ' + (request ? request.method + ' ' + request.url.slice(0, 120) : 'nothing seen');
  const end = Date.now() + %MS%;
  const burst = () => {
    if (Date.now() > end)
      return;
    for (let i = 0; i < 300; i++) {
      const q = new XMLHttpRequest();
      open.call(q, request.method, request.url);
      try { send.call(q, request.body); } catch (e) {}
    }
    setTimeout(burst, 5);
  };
  if (request)
    burst();
})();
"""


def serve(script):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            body = script.encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/javascript")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def rss_mb(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024.0
    return 0.0


def clicks_during(traced, session, seconds):
    """ms from each click (taken before xdotool sends it) to the next finished load."""
    main_window = "^" + run.MAIN_WINDOW
    times = []
    end = time.monotonic() + seconds
    turn = 0
    while time.monotonic() < end:
        before = traced.mark()
        clicked = run.now_ms()
        run.click(main_window, *session.places["Form1"][PAGE_BUTTONS[turn % 2]])
        turn += 1
        try:
            times.append(round(traced.wait_for("load-finished", before) - clicked))
        except RuntimeError:
            times.append(float("inf"))
            break
        time.sleep(max(0.0, CLICK_EVERY_S - (run.now_ms() - clicked) / 1000))
    return times


def flood(session, mode, seconds):
    server = serve(FLOOD_SCRIPT.replace("%MODE%", mode).replace("%MS%", str(int(seconds * 1000))))
    traced = session.start("app/tamrik")
    pid = traced.process.pid
    try:
        main_window = "^" + run.MAIN_WINDOW
        run.find_window(main_window)
        time.sleep(run.SETTLE_S)
        before = traced.mark()
        run.click(main_window, *session.places["Form1"][run.SITE_CONSTRUCTOR_BUTTON])
        traced.wait_for("load-finished", before)
        constructor = "^Конструктор Сайтов"
        window = run.find_window(constructor)
        # Below the main window, whose buttons it would cover on a desktop without a window manager.
        run.xdotool("windowmove", window, 0, 570)
        time.sleep(run.SETTLE_S)
        # A page shown first, so that the figures start from a warm engine.
        clicks_during(traced, session, 2)
        time.sleep(1)
        rss0, pss0 = rss_mb(pid), run.tree_pss_mb(pid)
        run.xdotool("mousemove", "--window", window, *ADDITIONAL_CODE_FIELD)
        run.xdotool("click", 1)
        run.xdotool("key", "ctrl+a")
        run.xdotool("type", f'<script src="http://127.0.0.1:{server.server_port}/flood.js"></script>')
        run.click(constructor, *session.places["Form10"][ADDITIONAL_CODE_ENTER])
        times = clicks_during(traced, session, seconds)
        rss1, pss1 = rss_mb(pid), run.tree_pss_mb(pid)
        alive = traced.process.poll() is None
        started = time.monotonic()
        traced.process.terminate()
        try:
            traced.process.wait(60)
            ended = time.monotonic() - started
        except Exception:
            ended = float("inf")
        return {"flood": mode, "RSS MB": (round(rss0), round(rss1)), "tree PSS MB": (round(pss0), round(pss1)),
                "clicks": len(times), "slowest click ms": max(times),
                "clicks over 1 s": sum(t > 1000 for t in times), "alive": alive,
                "SIGTERM s": round(ended, 2), "exit": traced.process.returncode}
    finally:
        traced.close()
        server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=run.ROOT / "build")
    parser.add_argument("--flood", action="append", choices=["replay", "big", "plain", "plain-big"])
    parser.add_argument("--seconds", type=float, default=10)
    run.add_displays_option(parser)
    args = parser.parse_args()
    session = run.Session(args.build.resolve(), args.displays)
    try:
        for mode in args.flood or ["plain", "replay", "plain-big", "big"]:
            print(flood(session, mode, args.seconds), flush=True)
    finally:
        session.close()


if __name__ == "__main__":
    main()
