# Shared by ./run and ./test: install what is missing, then configure and build once.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev libjpeg62-turbo-dev libjpeg-turbo-progs
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox xdotool wmctrl imagemagick x11-utils
  fonts-liberation2 fonts-dejavu-core
  desktop-file-utils appstream dpkg-dev
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
)

# The sanitizer and fuzz builds (scripts/sanitize.sh, scripts/fuzz.sh) and the
# valgrind check (scripts/valgrind.sh) need these as well.
CHECK_PACKAGES=(clang libclang-rt-14-dev valgrind)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ensure_packages [PACKAGE...]: the given ones, or the PACKAGES list.
ensure_packages() {
  local missing=()
  local p
  [ $# -gt 0 ] || set -- "${PACKAGES[@]}"
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build_all() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$BUILD" --parallel "$(nproc)" -- --quiet
}

# build_clang DIR [CMAKE-OPTION...]: a clang configuration of its own in
# DIR (once), then an incremental build of the given targets ($TARGETS, or all).
build_clang() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
  # shellcheck disable=SC2086
  cmake --build "$dir" --parallel "$(nproc)" ${TARGETS:+--target $TARGETS} -- --quiet
}
