#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# test_xvfb.sh: the tests' X server starter (tests/xvfb.sh) passes over the
# displays of its range that a running server holds, takes one whose
# server has gone, gives each of several starts at once a display of its
# own, and fails, naming the range, when every display is held. Runs in
# namespaces of its own (a private /tmp, network and process ids), so that
# its displays are its own whatever else runs on the machine. Exits 77
# (skipped) when a tool or the namespaces are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
for tool in "${xvfb_tools[@]}" xwininfo unshare; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/packages.txt)"; exit 77; }
done

namespaces=(unshare --mount --net --pid --fork --mount-proc)
[ "$(id -u)" -eq 0 ] || namespaces+=(--map-root-user)
if [ "${1:-}" != --inside ]; then
  "${namespaces[@]}" true 2>/dev/null || { echo "skipped: no namespaces of its own (unshare)"; exit 77; }
  exec "${namespaces[@]}" "$0" --inside
fi
# Private since the mount namespace is; whatever is started here ends with
# this shell, the namespace's first process.
mount -t tmpfs tmpfs /tmp

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_display RANGE DISPLAY: a start over RANGE takes DISPLAY and keeps it.
expect_display() {
  local status=0
  TAMRIK_DISPLAYS=$1 xvfb_start 1280x900x24 2>/tmp/start.log || status=$?
  if [ $status -ne 0 ]; then
    fail "a start over $1 failed, where $2 was free: $(cat /tmp/start.log)"
  elif [ "$DISPLAY" != "$2" ]; then
    fail "a start over $1 took $DISPLAY, not $2"
  fi
}

# Held by a server started as the benchmarks and xvfb-run start theirs.
Xvfb :1 -nolisten tcp 2>/dev/null &
for _ in $(seq 100); do DISPLAY=:1 xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
expect_display 1-2 :2
# The geometry asked for, on the display exported.
screen=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } /Depth:/ { d = $2 } END { print w "x" h "x" d }')
[ "$screen" = 1280x900x24 ] || fail "the screen is $screen, not 1280x900x24"

# Locked by a server still on its way up, which has no socket yet.
sleep 600 &
printf '%10d\n' $! >/tmp/.X3-lock
expect_display 3-4 :4

# Left over by a server that was killed: its lock and socket.
Xvfb :5 -nolisten tcp 2>/dev/null &
for _ in $(seq 100); do DISPLAY=:5 xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
kill -KILL $!
wait $! 2>/dev/null || true
if [ ! -e /tmp/.X5-lock ] || [ ! -S /tmp/.X11-unix/X5 ]; then
  fail "a killed server left no lock and socket, so this shows nothing"
fi
expect_display 5-5 :5

# Every display held: it fails and says which range.
before=$DISPLAY
status=0
TAMRIK_DISPLAYS=1-2 xvfb_start 1280x900x24 2>/tmp/start.log || status=$?
if [ $status -eq 0 ]; then
  fail "a start over 1-2, both held, took $DISPLAY"
elif ! grep -q "no free X display in :1-:2" /tmp/start.log; then
  fail "a start over 1-2, both held, failed without naming the range: $(cat /tmp/start.log)"
fi
[ "$DISPLAY" = "$before" ] || fail "the failed start changed DISPLAY to $DISPLAY"
if TAMRIK_DISPLAYS=2-x xvfb_start 1280x900x24 2>/dev/null; then fail "a range of 2-x was taken"; fi

# Four starts at once over four displays: each takes one of them, a start
# that loses a display to another trying the next.
for start in 1 2 3 4; do
  if TAMRIK_DISPLAYS=10-13 xvfb_start 1280x900x24 2>"/tmp/start$start.log"; then
    echo "$DISPLAY" >"/tmp/display$start"
    wait
  else
    echo failed >"/tmp/display$start"
  fi &
done
for _ in $(seq 600); do
  [ "$(cat /tmp/display? 2>/dev/null | wc -l)" -eq 4 ] && break
  sleep 0.1
done
displays=$(cat /tmp/display? 2>/dev/null | sort -u | tr '\n' ' ')
[ "$displays" = ":10 :11 :12 :13 " ] ||
  fail "four starts at once over 10-13 took ${displays:-nothing}: $(cat /tmp/start?.log)"

[ $failures -eq 0 ] && echo "the starter takes the free displays of its range and fails when none is"
exit $((failures > 0))
