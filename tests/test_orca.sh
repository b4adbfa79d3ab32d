#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# test_orca.sh PROGRAM
# The real program read by Orca (tests/orca_walk.py) on the X display it is
# given (tests/on-desktop.sh bare gives a private one), on a private session
# bus and accessibility bus, with Orca's speech going through
# speech-dispatcher and espeak-ng into a null audio driver. Exits 77
# (skipped) when Orca or the tools it needs are missing.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
for tool in dbus-run-session dbus-send xdotool speech-dispatcher /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/packages.txt)"; exit 77; }
done
/usr/bin/python3 -c 'import orca.debug' 2>/dev/null \
  || { echo "skipped: Orca is not installed (scripts/packages.txt)"; exit 77; }
[ -e /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] \
  || { echo "skipped: speech-dispatcher-espeak-ng is not installed"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Orca, speech-dispatcher and the program keep everything under this home.
home=$scratch/home
mkdir -p "$home/.config/speech-dispatcher" "$scratch/work"
mkdir -m 700 "$scratch/runtime"
echo "default_driver=null" >"$home/.libao"
cat >"$home/.config/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
DefaultModule espeak-ng
DefaultLanguage "ru"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
CONF

export HOME=$home XDG_RUNTIME_DIR=$scratch/runtime XDG_CONFIG_HOME=$home/.config \
       XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache LANG=C.UTF-8 LC_ALL=C.UTF-8 \
       QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
cd "$scratch/work"
status=0
dbus-run-session -- /usr/bin/python3 "$here/orca_walk.py" "$program" "$scratch" || status=$?
if [ $status -ne 0 ]; then
  echo "--- the program's output"; tail -20 "$scratch/program.log" || true
  echo "--- Orca's output"; tail -20 "$scratch/orca.out" || true
fi
exit $status
