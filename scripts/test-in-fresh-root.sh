#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test command on a fresh Debian of another release, as a new user
# would: a root made by debootstrap, the checkout's files copied into it,
# what the test command installs, then the command (scripts/test.sh unless
# one is given) with no network but its own loopback.
#   test-in-fresh-root.sh [SUITE [COMMAND...]]    SUITE: trixie (the default), bookworm, ...
# Needs root. The bare root is kept in $TAMRIK_ROOT_CACHE (/var/cache/tamrik)
# and made anew when missing or a week old; each run works on a copy of it,
# removed afterwards (kept with TAMRIK_KEEP_ROOT=1, for a look inside).
# bubblewrap gives the run its own mount, PID and network namespaces: its
# mounts and processes end with it, whatever happens, and its X servers and
# buses cannot meet the host's.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
suite=${1:-trixie}
shift || true
(($#)) || set -- scripts/test.sh
# The archives this machine's apt reads (one-line and deb822 sources alike),
# the one whose path ends in $1.
host_archive() {  # debian | debian-security
  {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z+]+:\/\//) { print $i; break } }'
    grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{ for (i = 2; i <= NF; i++) print $i }'
  } | sed 's:/*$::' | grep -E "/$1\$" | head -n 1
}
mirror=${TAMRIK_DEBIAN_MIRROR:-$(host_archive debian)}
security_mirror=${TAMRIK_DEBIAN_SECURITY_MIRROR:-$(host_archive debian-security)}
[ -n "$mirror" ] || { echo "no Debian archive among this machine's apt sources: set TAMRIK_DEBIAN_MIRROR" >&2; exit 1; }
cache=${TAMRIK_ROOT_CACHE:-/var/cache/tamrik}
max_age_days=7

[ "$(id -u)" -eq 0 ] || { echo "needs root: debootstrap and the root's package installs" >&2; exit 1; }
for tool in debootstrap bwrap; do
  command -v "$tool" >/dev/null && continue
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap bubblewrap
  break
done

base=$cache/$suite
made=$cache/$suite.made
work=""
cleanup() {
  [ -n "$work" ] || return 0
  if [ "${TAMRIK_KEEP_ROOT:-0}" = 1 ]; then echo "The root stays in $work/root"; else rm -rf --one-file-system "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The bare root, as debootstrap leaves it with the release's apt sources.
# It is made beside the cache and moved into place once complete, under a
# lock, so that runs at the same time neither make it twice nor see half of it.
make_base() {
  local fresh=$cache/.$suite.new
  rm -rf --one-file-system "$fresh"
  debootstrap --variant=minbase "$suite" "$fresh" "$mirror" >"$cache/.$suite.log" 2>&1 ||
    { tail -n 20 "$cache/.$suite.log" >&2; exit 1; }
  cat >"$fresh/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
EOF
  [ -z "$security_mirror" ] || echo "deb $security_mirror $suite-security main" >>"$fresh/etc/apt/sources.list"
  rm -rf --one-file-system "$base" "$made"
  mv "$fresh" "$base"
}

mkdir -p "$cache"
(
  flock 9
  if [ ! -f "$made" ] || [ -n "$(find "$made" -mtime +$max_age_days)" ]; then
    echo "Making a bare $suite root in $base"
    make_base
    touch "$made"
  fi
) 9>"$cache/.$suite.lock"

work=$(mktemp -d "/var/tmp/tamrik-$suite.XXXXXX")
(flock -s 9; cp -a "$base" "$work/root") 9>"$cache/.$suite.lock"
# The files of the checkout, as a fresh clone holds them, and any new ones
# not yet committed; no build trees.
mkdir "$work/root/src"
git -C "$checkout" ls-files -z --cached --others --exclude-standard |
  tar -C "$checkout" --null --no-recursion --ignore-failed-read -T - -cf - 2>/dev/null |
  tar -C "$work/root/src" -xf -

in_root() {  # bwrap options... -- command...
  local options=()
  while [ "$1" != -- ]; do options+=("$1"); shift; done
  shift
  bwrap --bind "$work/root" / --dev-bind /dev /dev --bind /sys /sys --proc /proc \
        --unshare-pid --unshare-ipc --unshare-uts --die-with-parent \
        --chdir /src --clearenv --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        --setenv HOME /root --setenv LANG "${LANG:-C.UTF-8}" --setenv TERM "${TERM:-dumb}" --setenv CI "${CI:-}" \
        --setenv TAMRIK_SKIP_ASAN "${TAMRIK_SKIP_ASAN:-0}" "${options[@]}" "$@"
}

# What the test command installs is installed first, while the root has the
# network: the Debian packages, and the pages' checkers where the checkout
# has them. The command then runs with no network, npm from the cache that
# this filled. npm is given the authorities this machine trusts, which may
# include a proxy's.
in_root --ro-bind /etc/resolv.conf /etc/resolv.conf \
        --ro-bind "${NODE_EXTRA_CA_CERTS:-/etc/ssl/certs/ca-certificates.crt}" /run/host-certificates.crt \
        --setenv NODE_EXTRA_CA_CERTS /run/host-certificates.crt -- bash -c \
  'scripts/install-packages.sh && if [ -x scripts/page-checkers.sh ]; then scripts/page-checkers.sh; fi'
in_root --unshare-net --setenv npm_config_offline true -- "$@"
