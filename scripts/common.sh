# Shared by ./run and ./test: install what is missing, then configure and build once.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"

# What the program needs to build and to start (on a virtual X server with a
# window manager and a screenshot when there is no display): ./run's list.
PROGRAM_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev libjpeg62-turbo-dev
  xvfb xauth openbox xdotool imagemagick x11-utils
  fonts-liberation2 fonts-dejavu-core
)

# The test suite needs these as well: ./test's list.
PACKAGES=(
  "${PROGRAM_PACKAGES[@]}"
  libjpeg-turbo-progs libgtest-dev libgmock-dev libbenchmark-dev
  wmctrl metacity
  desktop-file-utils appstream dpkg-dev lintian groff man-db locales
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  poppler-utils xclip clang-format
)

# The sanitizer and fuzz builds (scripts/sanitize.sh, scripts/fuzz.sh) and the
# valgrind check (scripts/valgrind.sh) need these as well.
CHECK_PACKAGES=(clang libclang-rt-14-dev valgrind orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)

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
  echo "== Installing ${#missing[@]} packages: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure [CMAKE-OPTION...]: the build folder, once.
configure() {
  [ -f "$BUILD/build.ninja" ] && return 0
  echo "== Configuring $BUILD"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# The program alone (./run): a fresh build folder leaves the tests out.
build_program() {
  configure -DSETTINGS_TESTS=OFF
  echo "== Building the program"
  cmake --build "$BUILD" --parallel "$(nproc)" --target Settings
}

# Everything (./test): a folder that ./run configured takes the tests in.
build_all() {
  configure
  if grep -q '^SETTINGS_TESTS:BOOL=OFF' "$BUILD/CMakeCache.txt"; then
    cmake -S "$ROOT" -B "$BUILD" -DSETTINGS_TESTS=ON >/dev/null
  fi
  echo "== Building the program, the tests and the benchmarks"
  cmake --build "$BUILD" --parallel "$(nproc)"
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
