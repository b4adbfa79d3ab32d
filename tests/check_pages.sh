#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built-in pages as the outside checkers see them: writes each page the
# way the program writes infa.html, then runs axe-core in Chromium and the
# Nu HTML Checker over them (tests/pagecheck/check-pages.mjs).
#   check_pages.sh WRITE_PAGES MODULES
# WRITE_PAGES is the writepages tool; MODULES the folder that
# scripts/page-checkers.sh filled. Exits 77 (skipped) when a tool is missing.
set -euo pipefail
writer=$1 modules=$2
here=$(cd "$(dirname "$0")" && pwd)

for tool in node java "${CHROMIUM:-chromium}"; do
  command -v "$tool" >/dev/null || { echo "Skipped: no $tool (scripts/page-checkers.sh installs it)"; exit 77; }
done
[ -d "$modules/node_modules/axe-core" ] || { echo "Skipped: no checkers in $modules (run scripts/page-checkers.sh)"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/pages"
"$writer" "$scratch/pages"
# Chromium keeps its profile and caches under HOME.
HOME=$scratch CHROMIUM=$(command -v "${CHROMIUM:-chromium}") node "$here/pagecheck/check-pages.mjs" "$modules" "$scratch/pages"
