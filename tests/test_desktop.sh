#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration checks on what `cmake --install` and CPack produce.
#   test_desktop.sh validate  BUILD_DIR   the menu entry and AppStream record pass their validators
#                                         and the record names the licence
#   test_desktop.sh installed BUILD_DIR   the install puts exactly the program's files in place
#   test_desktop.sh quiet     BUILD_DIR   the program prints nothing but its trace on a normal start
#   test_desktop.sh licence   BUILD_DIR   LICENSE is the GPL 3, and every tracked file carries the
#                                         licence line or is named in the copyright file
#   test_desktop.sh package   BUILD_DIR   the .deb holds those files, passes lintian and names each
#                                         dependency once
#   test_desktop.sh package_install BUILD_DIR
#                                         the .deb installs with apt, starts quietly from its menu
#                                         entry as root and as a normal user, runs no library that
#                                         its Depends do not bring and uses every one they name,
#                                         and purges without a trace; only as root with
#                                         TAMRIK_TEST_DEB=1 or CI=true, since it changes the machine
# Exit code 77 tells CTest that a check was skipped.
set -euo pipefail
mode=$1 build=$2
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/xvfb.sh"
app_id=org.example.Tamrik
licence_line="SPDX-License-Identifier: GPL-3.0-or-later"
icon_sizes=(16 32 48 64 128 256)
scratch=$(mktemp -d)
cleanups=("rm -rf '$scratch'")
trap 'for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}"; done' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The files under the prefix, relative to it, sorted.
expected_files() {
  {
    echo bin/tamrik
    echo lib/tamrik/libtamrik_texteditor.so
    echo lib/tamrik/libtamrik_webengine.so
    echo "share/applications/$app_id.desktop"
    echo share/doc/tamrik/changelog.gz
    echo share/doc/tamrik/copyright
    echo share/man/man1/tamrik.1.gz
    echo share/man/ru/man1/tamrik.1.gz
    echo "share/metainfo/$app_id.metainfo.xml"
    local size
    for size in "${icon_sizes[@]}"; do
      echo "share/icons/hicolor/${size}x$size/apps/$app_id.png"
    done
  } | LC_ALL=C sort
}

install_into() {  # destdir
  DESTDIR=$1 cmake --install "$build" --prefix /usr >/dev/null
}

# Width and height of a PNG, read from its IHDR chunk.
png_size() {
  local bytes
  read -ra bytes < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))x$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}

check_file_set() {  # root of the /usr tree, what it came from
  local actual
  actual=$(cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
  diff -u <(expected_files) <(echo "$actual") || fail "$2 does not hold exactly the program's files"
  [ -x "$1/bin/tamrik" ] || fail "$2: bin/tamrik is not executable"
  local size
  for size in "${icon_sizes[@]}"; do
    local icon="$1/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    [ "$(png_size "$icon")" = "${size}x$size" ] || fail "$icon is $(png_size "$icon"), not ${size}x$size"
  done
}

validate() {
  install_into "$scratch"
  desktop-file-validate "$scratch/usr/share/applications/$app_id.desktop"
  appstreamcli validate --no-net --explain "$scratch/usr/share/metainfo/$app_id.metainfo.xml"
  grep -qx "Icon=$app_id" "$scratch/usr/share/applications/$app_id.desktop" ||
    fail "the menu entry does not name the installed icon"
  local record=$scratch/usr/share/metainfo/$app_id.metainfo.xml
  grep -q "<project_license>GPL-3.0-or-later</project_license>" "$record" ||
    fail "the AppStream record does not give the project's licence"
  grep -q "<metadata_license>FSFAP</metadata_license>" "$record" ||
    fail "the AppStream record does not give its own licence"
}

installed() {
  install_into "$scratch"
  check_file_set "$scratch/usr" "cmake --install"
}

# Starts the program on a virtual display with its trace on, shows a page
# and waits until the page has loaded, then ends it. Fails unless the
# program wrote nothing to stderr but its trace lines. With a user id, the
# program runs as that user, in folders of its own. Leaves the memory maps of
# the program and of its engine's processes, with the page shown, in
# $scratch/run[-uid]/maps.
check_quiet_start() {  # program [uid]
  local uid=${2:-}
  local run=$scratch/run${uid:+-$uid}
  local log=$run/stderr
  mkdir -m 755 "$run"
  mkdir -m 700 "$run/runtime" "$run/cwd" "$run/home"
  local as_user=()
  if [ -n "$uid" ]; then
    chmod 711 "$scratch"
    chown "$uid:$uid" "$run/runtime" "$run/cwd" "$run/home"
    as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
  fi
  (
    cd "$run/cwd"
    unset QT_QPA_PLATFORM QT_LOGGING_RULES XDG_CONFIG_HOME
    export HOME=$run/home XDG_RUNTIME_DIR=$run/runtime QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}" TAMRIK_TRACE=1
    # The display takes any client, so that the other user can reach it.
    trap '[ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid"' EXIT
    xvfb_start 1280x1024x24 -ac || exit 1
    # Clicks "О проекте" until the page has loaded: the window may be
    # created again once the web view is in it.
    # shellcheck disable=SC2016 # expanded by the inner shell
    timeout 120 sh -c '
      ${3:+$3} $1 2>"$2" & program=$!
      loaded=1
      for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name "^ПРОЕКТ Tamrik" 2>/dev/null | tail -n1)
        [ -n "$window" ] && xdotool mousemove --window "$window" 48 19 click 1 2>/dev/null
        if grep -q " load-finished$" "$2"; then loaded=0; break; fi
        sleep 0.1
      done
      pids=$program
      while [ -n "$pids" ]; do
        for pid in $pids; do cat "/proc/$pid/maps"; done
        pids=$(for pid in $pids; do pgrep -P "$pid"; done)
      done >"$4" 2>/dev/null
      kill "$program"; wait "$program" 2>/dev/null
      exit "$loaded"' sh "$1" "$log" "${as_user[*]}" "$run/maps"
  ) || fail "'$1'${uid:+ as user $uid} did not show its main window with a page: $(cat "$log")"
  if grep -v "^tamrik-trace " "$log"; then
    fail "'$1'${uid:+ as user $uid} printed the lines above on a normal start"
  fi
}

quiet() {
  check_quiet_start "$build/app/tamrik"
}

# The patterns of the files that the copyright file names on their own,
# because they cannot carry a licence line.
unlabelled_patterns() {
  awk '/^Files:/ { files = 1; sub(/^Files:/, ""); if ($0 != " *") print; next }
       /^[^ ]/ { files = 0 }
       files { print }' "$root/packaging/copyright" | tr ' ' '\n' | grep .
}

licence() {
  cmp -s "$root/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL 3"
  git -C "$root" rev-parse --git-dir >/dev/null 2>&1 || { echo "SKIP: not a git checkout"; exit 77; }
  local patterns file pattern unlabelled=()
  mapfile -t patterns < <(unlabelled_patterns)
  while IFS= read -r file; do
    for pattern in "${patterns[@]}"; do
      # shellcheck disable=SC2053 # the copyright file's patterns are globs
      [[ $file == $pattern ]] && continue 2
    done
    head -n 5 "$root/$file" | grep -q "$licence_line" || unlabelled+=("$file")
  done < <(git -C "$root" ls-files)
  ((${#unlabelled[@]} == 0)) ||
    fail "no '$licence_line' at the head of, nor an entry in packaging/copyright for: ${unlabelled[*]}"
}

# Makes the .deb with CPack and names it in deb.
make_package() {
  (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
  local debs=("$scratch"/out/tamrik_*.deb)
  [ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tamrik_*.deb"
  deb=${debs[0]}
}

package() {
  make_package
  dpkg-deb -x "$deb" "$scratch/unpacked"
  check_file_set "$scratch/unpacked/usr" "$(basename "$deb")"

  local tags
  tags=$(lintian --fail-on error,warning --display-info --pedantic "$deb" 2>/dev/null) ||
    fail "lintian finds errors or warnings in $(basename "$deb"): $tags"
  echo "lintian --display-info --pedantic: ${tags:-no tags}"
  dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -Ev '^\./(control|md5sums)$' &&
    fail "the package has maintainer scripts, which it has no use for"
  check_copyright_file "$scratch/unpacked/usr/share/doc/tamrik/copyright"
  local version
  version=$(dpkg-deb -f "$deb" Version)
  zcat "$scratch/unpacked/usr/share/doc/tamrik/changelog.gz" >"$scratch/changelog"
  [ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's latest entry is not the package's version $version"
  grep -q "<release version=\"$version\"" "$scratch/unpacked/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the AppStream record's release is not the package's version $version"

  local depends dependency
  depends=$(dpkg-deb -f "$deb" Depends)
  for dependency in $(packages_of_libraries libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 \
                        libQt6WebEngineCore.so.6 libQt6WebEngineWidgets.so.6 'libicuuc.so.[0-9]*') \
                    libqt6webenginecore6-bin qt6-translations-l10n fonts-liberation \
                    fonts-liberation-sans-narrow fonts-dejavu-core fonts-dejavu-extra xdg-utils libc6 libstdc\\+\\+6; do
    grep -Eq "(^|, )$dependency( |,|$)" <<<"$depends" || fail "Depends lacks $dependency: $depends"
  done
  local named_twice
  named_twice=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" | sort | uniq -d)
  [ -z "$named_twice" ] || fail "Depends names $named_twice more than once: $depends"
}

package_install() {
  if [ "$(id -u)" != 0 ] || { [ "${TAMRIK_TEST_DEB:-}" != 1 ] && [ "${CI:-}" != true ]; }; then
    echo "SKIP: installing the package needs root and TAMRIK_TEST_DEB=1 or CI=true"
    exit 77
  fi
  if dpkg-query -W -f='${Status}' tamrik 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIP: a tamrik package is already installed on this machine; not replacing it"
    exit 77
  fi
  make_package
  # apt waits for a package manager that runs beside it rather than failing.
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >/dev/null
  cleanups+=("purge_package")
  [ "$(command -v tamrik)" = /usr/bin/tamrik ] || fail "tamrik is not on PATH after installing the package"
  local exec_line
  exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
  [ -n "$exec_line" ] || fail "the installed menu entry has no Exec line"
  check_quiet_start "$exec_line"
  check_quiet_start "$exec_line" 65534 # nobody, with the web engine's sandbox on
  check_depends_against_maps "$scratch"/run*/maps

  local installed status
  installed=$(dpkg -L tamrik)
  purge_package
  status=$(dpkg-query -W -f='${db:Status-Status}' tamrik 2>/dev/null || true)
  [ -z "$status" ] || [ "$status" = not-installed ] ||
    fail "tamrik is in state '$status' after the purge, not gone"
  local path
  while IFS= read -r path; do
    [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is still there after the purge"
  done <<<"$installed"
}

# The packages that hold these libraries on this machine, whose names change
# with the release: libqt6core6 or libqt6core6t64, libicu72 or libicu76.
packages_of_libraries() {  # library file names, globs allowed
  local library
  for library in "$@"; do
    dpkg -S "*/$library" | sed -n '1s/:.*//p'
  done
}

# The packages that own the files in the memory maps given, one a line;
# with "code", only the files mapped to run: libraries and programs.
mapped_packages() {  # all|code maps...
  local kind=$1 files
  shift
  files=$(awk -v kind="$kind" '$6 ~ /^\// && (kind == "all" || $2 ~ /x/) { print $6 }' "$@" | sort -u)
  # dpkg may know a library of the merged /usr by its older name in /lib.
  { echo "$files"; sed -n 's|^/usr/lib/|/lib/|p' <<<"$files"; } |
    { xargs dpkg -S 2>/dev/null || true; } | sed 's/: .*//; s/:[a-z0-9]*//g; s/, /\n/g' | sort -u
}

# The installed package's Depends against what the running program mapped.
# Every library it runs comes in with them, but libxcursor1, which Qt's X
# platform opens for cursor themes only where it is installed. Every
# package they name is used, but xdg-utils, which the program runs only to
# open an address or a file. Fonts and other data that the program maps
# only because they are installed, as fontconfig chooses, are not asked for.
check_depends_against_maps() {  # maps...
  local brought missing unused
  brought=$(apt-cache depends --installed --recurse --no-recommends --no-suggests --no-conflicts \
              --no-breaks --no-replaces --no-enhances tamrik | grep -v '^ ' | sed 's/:.*//' | sort -u)
  missing=$(mapped_packages code "$@" | comm -23 - <(echo "$brought") | grep -vx libxcursor1 || true)
  [ -z "$missing" ] || fail "the program runs libraries of packages that its Depends do not bring in: $missing"
  # A dependency with alternatives is used when one of them is.
  local mapped entry alternative used
  mapped=$(mapped_packages all "$@")
  unused=$(dpkg-query -W -f='${Depends}' tamrik | sed 's/ *([^)]*)//g; s/ *, */\n/g' |
             while read -r entry; do
               used=
               for alternative in ${entry//|/ }; do grep -qx "$alternative" <<<"$mapped" && used=1; done
               [ -n "$used" ] || echo "$entry"
             done | grep -vx xdg-utils || true)
  [ -z "$unused" ] || fail "Depends names what the running program does not use: $unused"
}

# Also the cleanup after a failure, so it can run twice.
purge_package() {
  if dpkg-query -W tamrik >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tamrik >/dev/null
  fi
}

# Machine-readable, with the licence that Debian keeps in common-licenses.
check_copyright_file() {  # path
  head -n1 "$1" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "$1 is not in Debian's machine-readable format"
  grep -qx "License: GPL-3+" "$1" || fail "$1 does not give the GPL 3 or later"
  grep -q "/usr/share/common-licenses/GPL-3" "$1" || fail "$1 does not point to the licence text"
}

case $mode in
  validate | installed | quiet | licence | package | package_install) "$mode" ;;
  *) fail "unknown mode $mode" ;;
esac
