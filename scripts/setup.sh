#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs whatever Debian packages are missing, then configures and builds
# into build/ (or $TAMRIK_BUILD_DIR): the targets named as arguments, or all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAMRIK_BUILD_DIR:-$root/build}

"$root/scripts/install-packages.sh"

# Warnings are errors in our own builds, never in a packager's.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TAMRIK_BUILD_TYPE:-RelWithDebInfo}" -DTAMRIK_WERROR=ON \
  ${TAMRIK_CMAKE_ARGS:-}
cmake --build "$build" ${1:+--target "$@"}
