#!/usr/bin/env bash
# The Debian package as a packager checks it: `cpack -G DEB` into a folder of
# its own, then Debian's own checker, which must find nothing to report (no
# error, no warning); the package carries the files Debian's policy asks for.
set -euo pipefail
BUILD=${SETTINGS_BUILD_DIR:?SETTINGS_BUILD_DIR must name the build folder}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$WORK/cpack.log")"
DEB=$(ls "$WORK"/*.deb)

# Lintian speaks of running as root on stderr; its findings go to stdout.
lintian "$DEB" >"$WORK/lintian.out" 2>"$WORK/lintian.err" || fail "lintian failed: $(cat "$WORK/lintian.out" "$WORK/lintian.err")"
[ ! -s "$WORK/lintian.out" ] || fail "lintian reports: $(cat "$WORK/lintian.out")"

field() { dpkg-deb -f "$DEB" "$1"; }
case "$(field Maintainer)" in *' <'*@*'>') ;; *) fail "Maintainer '$(field Maintainer)' has no name and address" ;; esac
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
contents=$(dpkg-deb -c "$DEB")
for f in usr/share/doc/tessaline-settings/copyright usr/share/doc/tessaline-settings/changelog.gz \
         usr/share/man/man1/tessaline-settings.1.gz; do
  grep -q "\./$f\$" <<<"$contents" || fail "the package has no $f"
done
echo "PASS"
