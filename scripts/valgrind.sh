#!/usr/bin/env bash
# The program under valgrind with popups open, ended by File, Exit: no invalid
# access and no leak from our own code (tests/e2e/ValgrindExit.sh).
source "$(dirname "$0")/common.sh"
ensure_packages
ensure_packages "${CHECK_PACKAGES[@]}"
build_all
SETTINGS_APP="$BUILD/app/tessaline-settings" bash "$ROOT/tests/e2e/ValgrindExit.sh"
