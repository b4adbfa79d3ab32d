#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the pages' outside checkers need (tests/check_pages.sh):
# Debian's chromium, Java and npm, then exactly the npm packages of
# tests/pagecheck/package-lock.json into build/pagecheck (or
# $TAMRIK_BUILD_DIR/pagecheck). Without them that test reports Skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAMRIK_BUILD_DIR:-$root/build}

missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v java >/dev/null || missing+=(default-jre-headless)
command -v node >/dev/null || missing+=(nodejs)
# npm may come with another build of node, which then stands in for it.
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p "$build/pagecheck"
cp "$root/tests/pagecheck/package.json" "$root/tests/pagecheck/package-lock.json" "$build/pagecheck/"
# No install scripts: the Nu checker's would fetch a Java of its own.
(cd "$build/pagecheck" && npm ci --ignore-scripts --no-audit --no-fund)
