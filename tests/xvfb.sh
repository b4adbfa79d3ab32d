# SPDX-License-Identifier: GPL-3.0-or-later
# The one way the tests and scripts start an X server. Sourced by bash, it gives
#   xvfb_start WIDTHxHEIGHTxDEPTH [XVFB-OPTION...]
# which starts Xvfb on the first free display of TAMRIK_DISPLAYS (FIRST-LAST;
# 200-299 unless set, clear of a desktop's :0 to :9 and of the benchmarks'
# :90 to :199), exports DISPLAY once the server takes clients and leaves its
# process id in xvfb_pid for the caller to end. When no display of the range
# will do, it says so with the last server's log and returns 1.
# xvfb_tools names the programs it runs, for the caller's check of what is
# installed.
# shellcheck shell=bash disable=SC2034 # xvfb_tools is read by the callers
xvfb_tools=(Xvfb xprop)

xvfb_start() {
  local geometry=$1 range=${TAMRIK_DISPLAYS:-200-299} first last number state taken=()
  shift
  if [[ ! $range =~ ^([0-9]+)(-([0-9]+))?$ ]]; then
    echo "TAMRIK_DISPLAYS is not FIRST-LAST: $range" >&2
    return 1
  fi
  first=$((10#${BASH_REMATCH[1]}))
  last=$((10#${BASH_REMATCH[3]:-$first}))
  state=$(mktemp -d)
  for ((number = first; number <= last; number++)); do
    if xvfb_locked "$number"; then
      taken+=(":$number locked")
      continue
    fi
    rm -f "$state/ready"
    mkfifo "$state/ready"
    # With a display named, -displayfd writes its number once the server
    # takes clients. It keeps running as it is when its last client goes
    # (-noreset): a server that resets refuses the clients that come
    # meanwhile, such as a window manager right after the check below. A
    # server that finds the number's socket taken, by one that started at
    # the same moment, ends at once; the next number is tried then.
    Xvfb ":$number" -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset "$@" \
      3>"$state/ready" 2>"$state/log" &
    xvfb_pid=$!
    if read -r -t 60 _ <"$state/ready" && xvfb_answers ":$number"; then
      export DISPLAY=:$number
      rm -rf "$state"
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    taken+=(":$number refused")
  done
  echo "no free X display in :$first-:$last (TAMRIK_DISPLAYS): ${taken[*]:-none in the range}" >&2
  if [ -s "$state/log" ]; then
    echo "the last server's log:" >&2
    cat "$state/log" >&2
  fi
  rm -rf "$state"
  xvfb_pid=
  return 1
}

# Whether a running server holds the display's lock: one that has just
# taken it may not have its socket yet. A lock whose server has gone is
# left over and does not count.
xvfb_locked() {  # number
  local pid
  read -r pid 2>/dev/null <"/tmp/.X$1-lock" || return 1
  [[ $pid =~ ^[0-9]+$ ]] && [ -d "/proc/$pid" ]
}

# Whether the server just started still runs and a client reaches it.
xvfb_answers() {  # display
  local try
  for ((try = 0; try < 50; try++)); do
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    DISPLAY=$1 xprop -root >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
