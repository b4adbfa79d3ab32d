#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshots: starts the program on a virtual display,
# opens each of its three windows with their defaults and saves
#   docs/main-window.png      the main window with the "О проекте" page
#   docs/site-constructor.png the site constructor ("Создать Сайт!")
#   docs/letter-composer.png  the letter composer ("Создать Email!")
# Needs xvfb, x11-utils, xdotool and ImageMagick; builds nothing: set TAMRIK_BUILD_DIR
# to the build directory when it is not build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${TAMRIK_BUILD_DIR:-$root/build}/app/tamrik
docs=$root/docs

[ -x "$program" ] || { echo "No program at $program; build it first (scripts/setup.sh)." >&2; exit 1; }
source "$root/tests/xvfb.sh"
xvfb_start 1280x900x24 || exit 1

scratch=$(mktemp -d)
# The program writes infa.html into its current directory: keep it out of the checkout.
cd "$scratch"
mkdir -m 700 runtime
export XDG_RUNTIME_DIR=$scratch/runtime QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
unset QT_QPA_PLATFORM
"$program" & pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; kill "$xvfb_pid"; rm -rf "$scratch"' EXIT

# The program's visible window whose title matches $1; the constructor and
# the composer are made when first opened, so each is looked up by title.
window_titled() {
  timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | tail -n1
}

# Saves the window once its picture has stopped changing: the embedded
# browsers draw their pages a moment after the window appears.
shoot() {  # title file
  local title=$1 file=$2 tries
  sleep 2
  import -window "$(window_titled "$title")" "$scratch/previous.png"
  for ((tries = 0; tries < 30; tries++)); do
    sleep 1
    import -window "$(window_titled "$title")" "$scratch/current.png"
    if [ "$(compare -metric AE "$scratch/previous.png" "$scratch/current.png" null: 2>&1 || true)" = 0 ]; then
      break
    fi
    mv "$scratch/current.png" "$scratch/previous.png"
  done
  mkdir -p "$docs"
  convert "$scratch/previous.png" -strip "$docs/$file"
  echo "Saved docs/$file"
}

main_title="^ПРОЕКТ Tamrik"
# Clicks the middle of a main-window control given in client pixels, with
# the main window raised above the others: without a window manager the
# constructor opens at the screen's corner, over the main window.
click() {  # left right top bottom
  local main
  main=$(window_titled "$main_title")
  xdotool windowraise "$main"
  xdotool mousemove --window "$main" $((($1 + $2) / 2)) $((($3 + $4) / 2)) click 1
}

click 8 89 8 31             # "О проекте"
shoot "$main_title" main-window.png

click 8 89 206 229          # "Создать Сайт!"
shoot "^Конструктор Сайтов" site-constructor.png

click 8 89 260 283          # "Создать Email!"
shoot "^Создание E-mail" letter-composer.png
