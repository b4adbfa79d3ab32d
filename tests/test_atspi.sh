#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# test_atspi.sh PROGRAM
# The real program on a private X display and a private accessibility bus,
# read the way a screen reader reads it (tests/atspi_tree.py). Exits 77
# (skipped) when the bus tools are missing.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
for tool in "${xvfb_tools[@]}" dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi"; exit 77; }

scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/work"

xvfb_start 1280x1024x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
export XDG_RUNTIME_DIR="$scratch/runtime"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
cd "$scratch/work"
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
  "$1" 2>"$3/program.log" & program=$!
  status=0
  /usr/bin/python3 "$2" "$3/work" || status=$?
  kill $program $bus 2>/dev/null
  [ $status -eq 0 ] || tail -20 "$3/program.log"
  exit $status' bash "$program" "$here/atspi_tree.py" "$scratch"
