#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# test_wayland.sh PROGRAM
# The real program in a Wayland session (weston's headless compositor) that
# also has an X display: it must run on X, where its windows keep their
# places and the desktop's frames, though Qt alone would take Wayland. Asked
# for Wayland (QT_QPA_PLATFORM=wayland), it runs there and loads no GL
# driver. Read from /proc/PID/maps once the main window has painted. Exits 77
# (skipped) when weston or Qt's Wayland platform is missing.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb.sh"
plugins=$(dirname "$(find /usr/lib/*/qt6/plugins/platforms -name 'libqwayland-generic.so' 2>/dev/null | head -1)")
for tool in weston "${xvfb_tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/packages.txt)"; exit 77; }
done
[ "$plugins" != . ] || { echo "skipped: qt6-wayland is not installed"; exit 77; }

scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
mkdir "$scratch/work"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_SESSION_TYPE=wayland QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"

weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 >"$scratch/weston.log" 2>&1 &
xvfb_start 1280x1024x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/wayland-test" ] || { cat "$scratch/weston.log"; echo "FAIL: weston did not start"; exit 1; }
export WAYLAND_DISPLAY=wayland-test

failures=0
# run NAME [VAR=VALUE...]: starts the program, waits for its first paint,
# leaves its mapped libraries in $scratch/NAME.maps and its stderr in NAME.log.
run() {
  local name=$1 pid
  shift
  (cd "$scratch/work" && exec env "$@" TAMRIK_TRACE=1 "$program" 2>"$scratch/$name.log") &
  pid=$!
  for _ in $(seq 300); do grep -q first-paint "$scratch/$name.log" && break; sleep 0.1; done
  cp "/proc/$pid/maps" "$scratch/$name.maps" 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  grep -q first-paint "$scratch/$name.log" || { echo "FAIL: $name: no first paint"; cat "$scratch/$name.log"; failures=$((failures + 1)); return 1; }
}
check() { # check NAME WHAT PATTERN PRESENT(yes|no)
  if grep -q -E "$3" "$scratch/$1.maps"; then found=yes; else found=no; fi
  [ "$found" = "$4" ] || { echo "FAIL: $1: $2"; failures=$((failures + 1)); }
}
mesa='libEGL_mesa|swrast_dri|libLLVM|libgallium'

if run session; then
  check session "runs on X" 'libqxcb\.so' yes
  check session "Wayland left alone" 'libqwayland' no
fi
if run native QT_QPA_PLATFORM=wayland; then
  check native "runs on Wayland as asked" 'libqwayland-generic\.so' yes
  check native "loads no GL driver" "$mesa" no
  # Qt's notices of the GL it goes without, which the program keeps quiet.
  if grep -q -E 'buffer integration|qt\.qpa' "$scratch/native.log"; then
    echo "FAIL: native: Qt's GL notices on stderr:"; cat "$scratch/native.log"; failures=$((failures + 1))
  fi
fi
[ $failures -eq 0 ] && echo "XWayland chosen in a Wayland session; Wayland when asked, without GL"
exit $((failures > 0))
