#!/usr/bin/env bash
# What the Orca screen reader says of the program, driven by the keyboard
# alone (tests/e2e/ScreenReader.sh). Orca, speech-dispatcher and espeak-ng
# bring GTK, GStreamer and voices along: they are installed for this check,
# not for ./test.
source "$(dirname "$0")/common.sh"
ensure_packages
ensure_packages "${CHECK_PACKAGES[@]}"
build_program
SETTINGS_APP="$BUILD/app/tessaline-settings" bash "$ROOT/tests/e2e/ScreenReader.sh"
