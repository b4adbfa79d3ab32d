#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of scripts/packages.txt that are missing
# (apt-get, through sudo when not root). A line may name alternatives, as
# "new-name|old-name": the first that apt offers is taken, so one list serves
# releases that split, merge or rename a package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }
offered() { [[ $(apt-cache policy "$1" 2>/dev/null) =~ Candidate:\ [^\(] ]]; }

mapfile -t wanted < <(grep -v '^#' "$root/scripts/packages.txt" | grep .)
unmet=()
for line in "${wanted[@]}"; do
  IFS='|' read -ra choices <<<"$line"
  for package in "${choices[@]}"; do installed "$package" && continue 2; done
  unmet+=("$line")
done
((${#unmet[@]})) || exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
missing=()
for line in "${unmet[@]}"; do
  IFS='|' read -ra choices <<<"$line"
  for package in "${choices[@]}"; do
    if offered "$package"; then
      [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
      continue 2
    fi
  done
  echo "apt offers none of: ${choices[*]}" >&2
  exit 1
done
echo "Installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
# fontconfig makes its cache as it is set up; the X11 font packages set up
# after it write their folders' indexes, which leaves those folders' cache
# out of date, and no trigger makes it again. Until it is made, every
# program that starts reads those fonts anew: seconds, with several at once.
if command -v fc-cache >/dev/null; then $sudo fc-cache; fi
