#!/usr/bin/env bash
# Desktop integration checks on what `cmake --install` and CPack produce.
#   test_desktop.sh validate  BUILD_DIR   the menu entry and AppStream record pass their validators
#   test_desktop.sh installed BUILD_DIR   the install puts exactly the program's files in place
#   test_desktop.sh package   BUILD_DIR   the .deb holds those files and declares its dependencies;
#                                         as root with TAMRIK_TEST_DEB=1 or CI=true it is also
#                                         installed, started from its menu entry and removed
# Exit code 77 tells CTest that a check was skipped.
set -euo pipefail
mode=$1 build=$2
app_id=org.example.Tamrik
icon_sizes=(16 32 48 64 128 256)
scratch=$(mktemp -d)
cleanups=("rm -rf '$scratch'")
trap 'for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}"; done' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The files under the prefix, relative to it, sorted.
expected_files() {
  {
    echo bin/tamrik
    echo lib/tamrik/libtamrik_webengine.so
    echo "share/applications/$app_id.desktop"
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
}

installed() {
  install_into "$scratch"
  check_file_set "$scratch/usr" "cmake --install"
}

# Starts the menu entry's Exec line on a virtual display and waits for the
# main window's title to appear.
start_from_menu_entry() {
  local exec_line
  exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
  [ -n "$exec_line" ] || fail "the installed menu entry has no Exec line"
  mkdir -m 700 "$scratch/runtime" "$scratch/cwd"
  (
    cd "$scratch/cwd"
    unset QT_QPA_PLATFORM
    export XDG_RUNTIME_DIR=$scratch/runtime QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
    # shellcheck disable=SC2016 # expanded by the inner shell
    timeout 120 xvfb-run -a sh -c '
      $1 & program=$!
      xdotool search --sync --name "ПРОЕКТ Tamrik" >/dev/null; found=$?
      kill "$program"; wait "$program" 2>/dev/null
      exit "$found"' sh "$exec_line"
  ) || fail "the main window of '$exec_line' did not appear"
}

package() {
  (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
  local debs=("$scratch"/out/tamrik_*.deb)
  [ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tamrik_*.deb"
  local deb=${debs[0]}

  dpkg-deb -x "$deb" "$scratch/unpacked"
  check_file_set "$scratch/unpacked/usr" "$(basename "$deb")"

  local depends dependency
  depends=$(dpkg-deb -f "$deb" Depends)
  for dependency in libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginecore6 \
                    libqt6webenginewidgets6 libqt6webenginecore6-bin qt6-qpa-plugins \
                    qt6-translations-l10n libicu72 fonts-liberation fonts-dejavu-core \
                    libgl1-mesa-dri xdg-utils libc6 libstdc\\+\\+6; do
    grep -Eq "(^|, )$dependency( |,|$)" <<<"$depends" || fail "Depends lacks $dependency: $depends"
  done

  if [ "$(id -u)" != 0 ] || { [ "${TAMRIK_TEST_DEB:-}" != 1 ] && [ "${CI:-}" != true ]; }; then
    echo "SKIP: installing the package needs root and TAMRIK_TEST_DEB=1 or CI=true"
    exit 77
  fi
  if dpkg-query -W -f='${Status}' tamrik 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIP: a tamrik package is already installed on this machine; not replacing it"
    exit 77
  fi
  cp "$deb" "$scratch/"
  (cd "$scratch" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./tamrik_*.deb >/dev/null)
  cleanups+=("DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tamrik >/dev/null")
  [ "$(command -v tamrik)" = /usr/bin/tamrik ] || fail "tamrik is not on PATH after installing the package"
  start_from_menu_entry
}

case $mode in
  validate | installed | package) "$mode" ;;
  *) fail "unknown mode $mode" ;;
esac
