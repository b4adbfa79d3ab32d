#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole test suite headless:
# once as built for use, then once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (the "asan" preset; TAMRIK_SKIP_ASAN=1 skips it).
# Each run has every GUI test twice: under Qt's offscreen platform, and on a
# private Xvfb under openbox (tests/on-desktop.sh, CTest label "desktop").
# Between the two, the packager's path: a Release build, and from it the
# checks labelled "packaging" (the install, the .deb and lintian; as root
# with CI=true or TAMRIK_TEST_DEB=1, the package installed, started and
# purged). The built-in pages are checked with axe-core and the Nu HTML
# Checker, which scripts/page-checkers.sh installs first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAMRIK_BUILD_DIR:-$root/build}
release=${TAMRIK_RELEASE_BUILD_DIR:-$root/build-release}
jobs=$(nproc)
"$root/scripts/setup.sh"
"$root/scripts/page-checkers.sh"
(cd "$build" && ctest --output-on-failure -j"$jobs" -LE packaging ${TAMRIK_CTEST_ARGS:-})

# As cpack and Debian's tools build it: the plain Release configuration,
# with our warnings made errors on top.
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMRIK_WERROR=ON >/dev/null
cmake --build "$release"
(cd "$release" && ctest --output-on-failure -j"$jobs" -L packaging)

if [ "${TAMRIK_SKIP_ASAN:-0}" != 1 ]; then
  cd "$root"
  cmake --preset asan >/dev/null
  cmake --build --preset asan
  ctest --preset asan
fi
