#!/usr/bin/env bash
# What a screen reader reads on a real desktop session: the program on Xvfb
# with openbox and a session bus whose accessibility bus is switched on, as a
# screen reader switches it on. The three popups are opened by keyboard, then
# atspi.py reads the tree (roles, names, switches lever by lever) and listens
# to what the program announces as a lever moves and a circle takes the focus.
source "$(dirname "$0")/own-bus.sh"
source "$(dirname "$0")/lib.sh"
start_session
enable_accessibility

start_app
for popup in 'p:CPU Type Selection' 'm:mPCIe / mSATA Selection' 'w:Wireless Disable'; do
  menu_command s "${popup%%:*}"
  wait_window "^${popup#*:}\$" 3 >/dev/null || fail "Alt+S, ${popup%%:*} opened no popup"
done

/usr/bin/python3 "$(dirname "$0")/atspi.py" || fail "the accessibility tree is not as a screen reader needs it"
echo "PASS"
