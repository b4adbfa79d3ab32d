#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# test_editor.sh EDITOR OPENER MODULE [LOCALE]
# The letter as the participant gets it: email.txt, windows-1251 with CR LF,
# handed to the program's shell "open" (OPENER, tests/open_in_desktop.cpp,
# which loads the editor's MODULE from beside itself, as the program does)
# with EDITOR as the desktop's default for text, by a normal user on a
# private X display, session bus and accessibility bus, in LOCALE (C.UTF-8
# unless given). The editor must show the Russian letter, read off the bus
# as a screen reader reads it (vim: its buffer, written out by the terminal
# it is started in), and email.txt must stay byte for byte as it was. Run as
# root, it runs as the user nobody. Exits 77 (skipped) when a tool is missing.
set -euo pipefail
editor=$1
opener=$(realpath "$2")
module=$(realpath "$3")
locale=${4:-C.UTF-8}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
case $editor in
  mousepad) entry=org.xfce.mousepad.desktop ;;
  gedit) entry=org.gnome.gedit.desktop ;;
  pluma) entry=pluma.desktop ;;
  gnome-text-editor) entry=org.gnome.TextEditor.desktop ;;
  vim) entry=vim.desktop ;;
  *) echo "unknown editor $editor"; exit 2 ;;
esac
for tool in "${xvfb_tools[@]}" dbus-run-session /usr/libexec/at-spi-bus-launcher iconv setpriv "$editor"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/packages.txt)"; exit 77; }
done
[ -f "/usr/share/applications/$entry" ] || { echo "skipped: $entry is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is missing"; exit 77; }

scratch=$(mktemp -d)
# The document portal that a GTK editor starts goes with the session, a
# moment after it.
trap 'for _ in $(seq 50); do rm -rf "$scratch" 2>/dev/null && break; sleep 0.1; done' EXIT
chmod 755 "$scratch"
mkdir -p "$scratch"/{home,config,data/applications,work,logs,tmp}
mkdir -m 700 "$scratch/runtime"
cp "$opener" "$module" "$here/editor_text.py" "$here/xvfb.sh" "$scratch/"
# vim asks for a terminal, which GIO looks for by name: this one runs it on
# a pseudo-terminal and has it write out its buffer as it shows it.
mkdir "$scratch/bin"
cat >"$scratch/bin/xterm" <<'TERMINAL'
#!/usr/bin/python3
import os, pty, select, sys, time
command = sys.argv[sys.argv.index("-e") + 1:]
child, terminal = pty.fork()
if child == 0:
    os.execvp(command[0], command)
def settle():
    end = time.time() + 3
    while time.time() < end:
        if select.select([terminal], [], [], 0.2)[0]:
            try:
                os.read(terminal, 65536)
            except OSError:
                return
settle()
os.write(terminal, b"\x1b:w! ++enc=utf-8 ++ff=unix " + os.environ["SCRATCH"].encode() + b"/logs/shown.txt\r")
settle()
os.write(terminal, b":qa!\r")
settle()
os.waitpid(child, 0)
TERMINAL
chmod 755 "$scratch/bin/xterm"
printf '[Default Applications]\ntext/plain=%s\n' "$entry" >"$scratch/config/mimeapps.list"

# Written by hand, with the letters windows-1251 puts above 0xBF and the
# signs it puts below (ё, №, «», €, –).
expected='Привет, Коля!
Приглашаю тебя в ПРОЕКТ Tamrik – «заработок» без вложений, ёЁ № 1, 10 €.
Участник проекта Tamrik.'
printf '%s\n' "$expected" | iconv -f UTF-8 -t CP1251 | sed 's/$/\r/' >"$scratch/work/email.txt"
before=$(sha256sum <"$scratch/work/email.txt")

run_as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$scratch"/{home,config,data,work,logs,runtime,tmp}
  run_as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# The user's session: an X display, a session bus, the accessibility bus;
# the opener starts the editor, and the editor goes with its display.
cat >"$scratch/session.sh" <<'SESSION'
set -u
cd "$SCRATCH/work"
source "$SCRATCH/xvfb.sh"
xvfb_start 1280x1024x24 || exit 1
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
  # A GTK 4 editor asks for the accessibility bus once, as it starts.
  for _ in $(seq 100); do
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  "$SCRATCH/open_in_desktop" email.txt 2>"$SCRATCH/logs/opener.log"
  if [ "$EDITOR" = vim ]; then
    for _ in $(seq 300); do [ -s "$SCRATCH/logs/shown.txt" ] && break; sleep 0.2; done
    [ -s "$SCRATCH/logs/shown.txt" ]
  else
    /usr/bin/python3 "$SCRATCH/editor_text.py" "$EDITOR" "$SCRATCH/logs/shown.txt"
  fi
  status=$?
  kill $bus 2>/dev/null
  exit $status'
status=$?
kill $xvfb_pid
exit $status
SESSION

status=0
"${run_as_user[@]}" env -i PATH="$scratch/bin:$PATH" LANG="$locale" HOME="$scratch/home" \
    TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    QT_QPA_PLATFORM=xcb TAMRIK_DISPLAYS="${TAMRIK_DISPLAYS:-}" SCRATCH="$scratch" EDITOR="$editor" bash "$scratch/session.sh" >"$scratch/session.log" 2>&1 || status=$?

if [ $status -ne 0 ]; then
  echo "FAIL: $editor showed no text on the accessibility bus"
  tail -20 "$scratch/session.log"
  exit 1
fi
shown=$(cat "$scratch/logs/shown.txt")
# mousepad and vim show CR LF as one line break, gedit keeps the CR.
if [ "$(printf '%s' "$shown" | tr -d '\r')" != "$expected" ]; then
  echo "FAIL: $editor shows"
  printf '%s\n' "$shown"
  echo "instead of"
  printf '%s\n' "$expected"
  exit 1
fi
[ "$(sha256sum <"$scratch/work/email.txt")" = "$before" ] || { echo "FAIL: email.txt changed"; exit 1; }
echo "$editor shows the letter in $locale"
