#!/usr/bin/env bash
# package.sh [--install]: builds the program and its Debian package
# (build/tessaline-settings_VERSION_ARCH.deb); with --install, installs it with
# apt-get, which also brings its dependencies (as root, or through sudo).
source "$(dirname "$0")/common.sh"
ensure_packages "${PROGRAM_PACKAGES[@]}" dpkg-dev
build_program
echo "== Making the package"
(cd "$BUILD" && cpack -G DEB)
deb=$(cd "$BUILD" && ls -t -- *.deb | head -n1)
echo "Package: $BUILD/$deb"
if [ "${1:-}" = --install ]; then
  echo "== Installing $deb"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$BUILD/$deb"
fi
