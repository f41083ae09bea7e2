#!/usr/bin/env bash
# The supporter's windows on a real X server: the help window opens by itself,
# once, centred over the main window and scaled to the screen; Enter hides it
# and opens the first circle's popup pinned; the Help menu shows the help and
# technical-support windows again, never a second copy; Esc hides them.
source "$(dirname "$0")/lib.sh"
start_session
launch_app

H=$(wait_window "$HELP" 5) || fail "the help window did not open by itself"
[ "$(visible_windows "$HELP")" -eq 1 ] || fail "more than one help window"
# 305 wide unscaled; a 1280 by 1024 screen scales by 1.6.
geometry "$H"
[ "$GW" -eq 488 ] || fail "help window is $GW wide, expected 488"
[ "$GH" -ge 220 ] && [ "$GH" -le 226 ] || fail "help window is $GH high"
HX=$((GX + GW / 2)) HY=$((GY + GH / 2))
geometry "$WIN"
[ $((HX - (GX + GW / 2))) -le 20 ] && [ $((HX - (GX + GW / 2))) -ge -20 ] || fail "not centred across the main window"
[ $((HY - (GY + GH / 2))) -le 40 ] && [ $((HY - (GY + GH / 2))) -ge -40 ] || fail "not centred down the main window"

# Enter presses Start, which has the focus: the first circle's popup opens pinned.
xdotool windowactivate --sync "$H"
xdotool key Return
wait_gone "$HELP" 2 || fail "Enter did not hide the help window"
wait_window '^CPU Type Selection$' 3 >/dev/null || fail "Start opened no popup"
board_origin
move $((BX - 150)) $((BY + 100))
sleep 0.3
[ "$(visible_windows '^CPU Type Selection$')" -eq 1 ] || fail "the popup that Start opened is not pinned"

# Help, How to use this program: shown again, and only once however often.
for _ in 1 2; do
  menu_command h o
  H=$(wait_window "$HELP" 3) || fail "the Help command did not show the help window"
done
sleep 0.2
[ "$(visible_windows "$HELP")" -eq 1 ] || fail "the Help command made a second help window"
xdotool windowactivate --sync "$H"
xdotool key Escape
wait_gone "$HELP" 2 || fail "Esc did not hide the help window"

# Help, Technical Support: its client area is 305 by 122; Esc hides it.
menu_command h t
T=$(wait_window '^Technical Support$' 3) || fail "no technical-support window"
geometry "$T"
[ "$GW" -eq 305 ] && [ "$GH" -eq 122 ] || fail "technical-support window is ${GW}x$GH"
xdotool windowactivate --sync "$T"
xdotool key Escape
wait_gone '^Technical Support$' 2 || fail "Esc did not hide the technical-support window"

# It never opens by itself again.
sleep 0.5
[ "$(visible_windows "$HELP")" -eq 0 ] || fail "the help window opened again by itself"
echo "PASS"
