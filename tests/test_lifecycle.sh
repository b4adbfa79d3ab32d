#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's end, from outside: SIGTERM, SIGINT and SIGHUP end it as
# closing its main window does (exit code 0, no engine process left, nothing
# left in the home, runtime, temporary or current folder), the folder a
# killed run leaves is cleared by the next start, and on an X display with
# no session bus no bus is started that outlives the program.
#   test_lifecycle.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb.sh"
scratch=$(mktemp -d)
pid=
xserver=
# A failed case leaves no program behind: it runs in a process group of its own.
trap '[ -z "$pid" ] || kill -KILL -- "-$pid" 2>/dev/null || true
      kill $(buses_left) $xserver 2>/dev/null || true; rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime TMPDIR=$scratch/tmp
unset XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_HOME
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
mkdir -p "$HOME" "$TMPDIR" "$scratch/work"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$scratch/work"

# Polls for up to a minute: the machine may be busy.
wait_for() {  # what, command...
  local what=$1
  shift
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what"
}

engine_runs() { pgrep -P "$pid" QtWebEngineProc >/dev/null; }
# The run folder this run holds the lock of, once it has made it (after it
# has cleared the leftovers).
held_folder() {
  find "/proc/$pid/fd" -lname "$XDG_RUNTIME_DIR/tamrik/run-*/lock" 2>/dev/null | grep -q .
}

# The session buses started for this home (dbus-launch and its daemon,
# which leave the session on their own).
buses_left() {
  local bus
  for bus in $(pgrep -x 'dbus-launch|dbus-daemon'); do
    tr '\0' '\n' <"/proc/$bus/environ" 2>/dev/null | grep -qxF "HOME=$HOME" && echo "$bus"
  done
  true
}

# Starts the program (with the environment changes given, as env(1) takes
# them) in a process group of its own, with SIGINT and SIGHUP at their
# defaults (a script's background job would ignore SIGINT), and waits until
# its web engine runs in its run folder.
start() {
  setsid env --default-signal=INT,HUP "$@" "$program" >"$scratch/output" 2>&1 &
  pid=$!
  wait_for "the program made no run folder" held_folder
  wait_for "the web engine did not start" engine_runs
  engine=$(pgrep -d ' ' -P "$pid" QtWebEngineProc)
}

process_ended() {  # pid
  local state
  state=$(ps -o stat= -p "$1" || true)
  [[ -z $state || $state == Z* ]]
}

nothing_left() {  # what ended the program
  local rest
  # The engine's zygotes end when they see the program's end, some
  # milliseconds after it on Qt 6.8; five seconds is far beyond that.
  for process in $engine; do
    for _ in $(seq 50); do
      process_ended "$process" && break
      sleep 0.1
    done
    process_ended "$process" || fail "$1: engine process $process still runs 5 s after the end"
  done
  rest=$(find "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR" "$scratch/work" -mindepth 1)
  [ -z "$rest" ] || fail "$1 left files behind: $rest"
}

# "TERM group": the request to the program and then to its whole process
# group, the engine's processes too, as timeout(1) sends it.
for signals in TERM INT HUP "TERM group"; do
  start
  kill -"${signals% *}" "$pid"
  [[ $signals != *group ]] || kill -TERM -- "-$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "SIG$signals: exit code $status, not 0; it said: $(cat "$scratch/output")"
  nothing_left "SIG$signals"
done

# A killed run leaves its folder; the next start clears it, and its own end
# leaves nothing.
start
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
left=$(find "$XDG_RUNTIME_DIR" -mindepth 2 -maxdepth 2 -name 'run-*')
[ -n "$left" ] || fail "a killed run left no folder, so this test shows nothing"
start
[ ! -e "$left" ] || fail "the next start left the killed run's folder $left"
kill -TERM "$pid"
wait "$pid"
nothing_left "the start after a kill"

# On an X display without a session bus's address, D-Bus's libraries would
# have dbus-launch start a bus for the display.
xvfb_start 1280x1024x24 || fail "Xvfb did not start"
xserver=$xvfb_pid
start -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb
kill -TERM "$pid"
wait "$pid"
nothing_left "the end without a session bus"
[ -z "$(buses_left)" ] || fail "a session bus outlived the program: $(ps -o pid=,args= -p "$(buses_left | tr '\n' ,)")"
echo "every ending left nothing behind"
