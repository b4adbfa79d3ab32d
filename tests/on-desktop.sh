#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test of the program's windows on a desktop of its own: a private
# Xvfb, 24 bits deep so that pixels read back exactly, with a window manager
# on it, as a participant's desktop has one.
#   on-desktop.sh WM PROGRAM [ARGS...]    WM: openbox, xfwm4, or bare (an X server alone)
# Exit code 77 tells CTest that the test was skipped.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
wm=$1
shift
for tool in "${xvfb_tools[@]}" $([ "$wm" = bare ] || echo "$wm") $([ "$wm" = xfwm4 ] && echo dbus-daemon); do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/packages.txt)"; exit 77; }
done

scratch=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

xvfb_start 1280x1024x24 || exit 1
pids+=("$xvfb_pid")

# The window manager and its bus keep their logs and session files in a home
# of their own, so that a test leaves nothing in the user's.
mkdir -m 700 "$scratch/wm-home" "$scratch/wm-runtime"
wm_env=(env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME
        HOME="$scratch/wm-home" XDG_RUNTIME_DIR="$scratch/wm-runtime")

# xfwm4 reads its settings through xfconf on the session bus, and without one
# gives up. A desktop session starts the bus before its window manager; so
# does this run, with a private bus that ends with the run (dbus-launch's
# autolaunch would write the bus's address under ~/.dbus instead).
if [ "$wm" = xfwm4 ]; then
  mkfifo "$scratch/bus"
  "${wm_env[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/bus" >"$scratch/bus.log" 2>&1 &
  pids+=($!)
  read -r DBUS_SESSION_BUS_ADDRESS <"$scratch/bus" || { cat "$scratch/bus.log"; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS
fi

case $wm in
  bare) ;;
  xfwm4) "${wm_env[@]}" xfwm4 --compositor=off >"$scratch/wm.log" 2>&1 & pids+=($!) ;;
  *) "${wm_env[@]}" "$wm" >"$scratch/wm.log" 2>&1 & pids+=($!) ;;
esac
if [ "$wm" != bare ]; then
  # A window manager announces itself on the root window once it manages windows.
  for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { cat "$scratch/wm.log"; exit 1; }
fi

QT_QPA_PLATFORM=xcb "$@"
