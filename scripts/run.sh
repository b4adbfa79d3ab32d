#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
program=${TAMRIK_BUILD_DIR:-$root/build}/app/tamrik
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to show the window on; start it under a virtual one with: xvfb-run -a $program"
  exit 1
fi
exec "$program"
