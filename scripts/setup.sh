#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs whatever Debian packages are missing, then configures and builds
# into build/ (or $TAMRIK_BUILD_DIR): the targets named as arguments, or all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAMRIK_BUILD_DIR:-$root/build}

mapfile -t wanted < <(grep -v '^#' "$root/scripts/packages.txt" | grep .)
missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Warnings are errors in our own builds, never in a packager's.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TAMRIK_BUILD_TYPE:-RelWithDebInfo}" -DTAMRIK_WERROR=ON \
  ${TAMRIK_CMAKE_ARGS:-}
cmake --build "$build" ${1:+--target "$@"}
