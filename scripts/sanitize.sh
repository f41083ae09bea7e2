#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) into build-asan/ and runs it; any report fails the run. Arguments go
# to ctest (for example -R Streaming).
source "$(dirname "$0")/common.sh"
ensure_packages
ensure_packages "${CHECK_PACKAGES[@]}"
BUILD_ASAN="$ROOT/build-asan"
build_clang "$BUILD_ASAN" -DSETTINGS_SANITIZE=ON
source "$ROOT/scripts/sanitizer-env.sh"
cd "$BUILD_ASAN"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
