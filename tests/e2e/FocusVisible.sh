#!/usr/bin/env bash
# The keyboard's focus can be seen in every control that takes it: each pair
# of screenshots, the control focused and not, differs where its focus frame
# is. The help window's Start button (the default button, which the style
# draws alike focused or not) and its text; a popup's description memo; the
# support text; and the circle that has the keyboard on the main window once
# Esc has closed the popup that Start opened.
source "$(dirname "$0")/lib.sh"
start_session 1024x768
screen_size
launch_app

# crop X Y W H FILE: a piece of the screen.
crop() { import -window root -crop "$3x$4+$1+$2" +repage "$5"; }
# differ A B: the two pieces differ in at least 20 pixels (a frame's edge, not
# a caret's blink).
differ() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" -ge 20 ]; }

H=$(wait_window "$HELP" 5) || fail "the help window did not open by itself"
xdotool windowactivate --sync "$H"
sleep 0.3
geometry "$H"
# Start: 172 wide, 8 above the bottom, centred; the focus frame lies 4 inside.
SX=$((GX + (GW - 172) / 2)) SY=$((GY + GH - 8 - 24))
crop $((SX + 2)) $((SY + 2)) 168 20 "$WORK/start-focused.png"
# The text's left edge, between the heading and the button.
crop "$GX" $((GY + 40)) 2 40 "$WORK/text-unfocused.png"
xdotool key Tab
sleep 0.3
crop $((SX + 2)) $((SY + 2)) 168 20 "$WORK/start-unfocused.png"
crop "$GX" $((GY + 40)) 2 40 "$WORK/text-focused.png"
differ "$WORK/start-focused.png" "$WORK/start-unfocused.png" || fail "the Start button looks the same focused and not"
differ "$WORK/text-focused.png" "$WORK/text-unfocused.png" || fail "the help text shows no focus frame"

# Back to Start, Enter: the first circle's popup opens; Esc closes it and the
# main window shows which circle has the keyboard. Beforehand, with the help
# window moved off it and active, the circle shows no mark.
xdotool windowmove --sync "$H" 0 $((SH - GH - 40))
board_origin
CX=$((BX + 256 - 4)) CY=$((BY + 126 - 4))
sleep 0.3
crop "$CX" "$CY" 33 41 "$WORK/circle-inactive.png"
xdotool windowactivate --sync "$H"
xdotool key shift+Tab
sleep 0.2
xdotool key Return
P=$(wait_window '^CPU Type Selection$' 3) || fail "Start opened no popup"
xdotool windowactivate --sync "$P"
xdotool key Escape
wait_gone '^CPU Type Selection$' 3 || fail "Esc did not close the popup"
sleep 0.5
crop "$CX" "$CY" 33 41 "$WORK/circle-after-esc.png"
differ "$WORK/circle-inactive.png" "$WORK/circle-after-esc.png" ||
  fail "after Esc the circle that has the keyboard shows no focus mark"

# A popup's description memo, the last of its tab stops: Shift+Tab from the
# first choice reaches it within a few steps, and it shows its frame then.
menu_command s w
P=$(wait_window '^Wireless Disable$' 3) || fail "Alt+S, W opened no popup"
xdotool windowactivate --sync "$P"
sleep 0.3
geometry "$P"
MY=$((GY + GH - 50 - 58))  # the memo: 6 from the left, 58 high, 50 above the bottom
crop $((GX + 6)) $((MY + 10)) 2 30 "$WORK/memo-unfocused.png"
framed=
for _ in 1 2 3 4; do
  xdotool key shift+Tab
  sleep 0.3
  crop $((GX + 6)) $((MY + 10)) 2 30 "$WORK/memo-focused.png"
  if differ "$WORK/memo-focused.png" "$WORK/memo-unfocused.png"; then framed=1; break; fi
done
[ -n "$framed" ] || fail "the popup's memo shows no focus frame"
xdotool key Escape
wait_gone '^Wireless Disable$' 3 || fail "Esc did not close the wireless popup"

# The support text: the Close button has the focus first, Tab reaches the text.
menu_command h t
T=$(wait_window '^Technical Support$' 3) || fail "no technical-support window"
xdotool windowactivate --sync "$T"
sleep 0.3
geometry "$T"
crop "$GX" $((GY + 20)) 2 40 "$WORK/support-unfocused.png"
xdotool key Tab
sleep 0.3
crop "$GX" $((GY + 20)) 2 40 "$WORK/support-focused.png"
differ "$WORK/support-focused.png" "$WORK/support-unfocused.png" || fail "the support text shows no focus frame"
echo "PASS"
