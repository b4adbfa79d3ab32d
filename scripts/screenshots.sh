#!/usr/bin/env bash
# Takes the README's screenshots: starts the program on a virtual display,
# opens each of its three windows with their defaults and saves
#   docs/main-window.png      the main window with the "О проекте" page
#   docs/site-constructor.png the site constructor ("Создать Сайт!")
#   docs/letter-composer.png  the letter composer ("Создать Email!")
# Needs xvfb, xdotool and ImageMagick; builds nothing: set TAMRIK_BUILD_DIR
# to the build directory when it is not build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${TAMRIK_BUILD_DIR:-$root/build}/app/tamrik
docs=$root/docs

if [ "${1:-}" != --on-display ]; then
  [ -x "$program" ] || { echo "No program at $program; build it first (scripts/setup.sh)." >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" --on-display
fi

scratch=$(mktemp -d)
# The program writes infa.html into its current directory: keep it out of the checkout.
cd "$scratch"
mkdir -m 700 runtime
export XDG_RUNTIME_DIR=$scratch/runtime QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
unset QT_QPA_PLATFORM
"$program" & pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort || true; }

# Waits for a visible window of the program that is not among $1 and prints it.
new_window() {
  local before=$1 tries window
  for ((tries = 0; tries < 60; tries++)); do
    window=$(comm -13 <(echo "$before") <(visible_windows) | head -n1)
    [ -n "$window" ] && { echo "$window"; return; }
    sleep 0.5
  done
  echo "No new window appeared" >&2
  return 1
}

# Saves the window once its picture has stopped changing: the embedded
# browsers draw their pages a moment after the window appears.
shoot() {  # window file
  local window=$1 file=$2 tries
  xdotool windowraise "$window"
  sleep 2
  import -window "$window" "$scratch/previous.png"
  for ((tries = 0; tries < 30; tries++)); do
    sleep 1
    import -window "$window" "$scratch/current.png"
    if [ "$(compare -metric AE "$scratch/previous.png" "$scratch/current.png" null: 2>&1 || true)" = 0 ]; then
      break
    fi
    mv "$scratch/current.png" "$scratch/previous.png"
  done
  mkdir -p "$docs"
  convert "$scratch/previous.png" -strip "$docs/$file"
  echo "Saved docs/$file"
}

# Clicks the middle of a main-window control given in client pixels.
click() {  # window left right top bottom
  xdotool mousemove --window "$1" $((($2 + $3) / 2)) $((($4 + $5) / 2)) click 1
}

main=$(xdotool search --sync --onlyvisible --name "ПРОЕКТ Tamrik" | head -n1)

click "$main" 8 89 8 31             # "О проекте"
shoot "$main" main-window.png

windows=$(visible_windows)
click "$main" 8 89 206 229          # "Создать Сайт!"
constructor=$(new_window "$windows")
shoot "$constructor" site-constructor.png

windows=$(visible_windows)
click "$main" 8 89 260 283          # "Создать Email!"
composer=$(new_window "$windows")
shoot "$composer" letter-composer.png
