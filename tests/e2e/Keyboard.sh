#!/usr/bin/env bash
# The keyboard alone on a real X server: Tab reaches the circles on the main
# window and Enter opens one; the arrows choose in a popup and the rules run;
# Esc closes a popup as Done does; Alt+S opens a popup from the Settings menu.
source "$(dirname "$0")/lib.sh"
start_session
start_app

# The main window's focus starts on the first circle; Tab moves to the second.
xdotool key Tab
sleep 0.2
xdotool key Return
MODE=$(wait_window '^mPCIe / mSATA Selection$' 3) || fail "Tab, Enter opened no popup"
[ "$(visible_windows '^CPU Type Selection$')" -eq 0 ] || fail "Enter opened the first circle, not the second"

# The popup has the focus on slot 1's mPCIe; Down chooses mSATA, whose rule
# opens the stack-type popup and gives it the focus.
xdotool windowactivate --sync "$MODE"
xdotool key Down
CPU=$(wait_window '^CPU Type Selection$' 3) || fail "choosing mSATA by keyboard ran no rule"
wait_until 3 sh -c "[ \"\$(xdotool getactivewindow)\" = $CPU ]" || fail "the rule's popup did not take the focus"
xdotool key Escape
wait_gone '^CPU Type Selection$' 3 || fail "Esc did not close the stack-type popup"
[ "$(visible_windows '^mPCIe / mSATA Selection$')" -eq 1 ] || fail "Esc closed the wrong popup"
xdotool windowactivate --sync "$MODE"
xdotool key Escape
wait_gone '^mPCIe / mSATA Selection$' 3 || fail "Esc did not close the slot-mode popup"

# The Settings menu from the keyboard.
menu_command s w
W=$(wait_window '^Wireless Disable$' 3) || fail "Alt+S, W opened no popup"
xdotool windowactivate --sync "$W"
xdotool key Escape
wait_gone '^Wireless Disable$' 3 || fail "Esc did not close the wireless popup"
echo "PASS"
