#!/usr/bin/env bash
# Where the program's windows stand under a real window manager (E2E_WM) on a
# 1024x768 screen: the technical-support window lies below the main window's
# menu bar wherever the manager places it; the popups stand where the page
# puts them; a minimised popup, help or support window comes back, normal
# and in front, from every command that shows it, and takes no part in where
# the pointer is while minimised; the main window restored from maximised
# lies on the screen.
source "$(dirname "$0")/lib.sh"
start_session 1024x768
start_app
screen_size

# Stacked above another window (the manager's stacking list is bottom first).
above() {
  local list
  list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local a b i=0 ia=-1 ib=-1
  a=$(printf '0x%x' "$1") b=$(printf '0x%x' "$2")
  for w in $list; do
    [ "$((w))" -eq "$((a))" ] && ia=$i
    [ "$((w))" -eq "$((b))" ] && ib=$i
    i=$((i + 1))
  done
  [ "$ia" -ge 0 ] && [ "$ia" -gt "$ib" ]
}
# Back from minimised: normal, visible and above the main window.
back() {  # WINDOW WHAT
  wait_until 3 is_normal "$1" || fail "$2: the window stayed $(wm_state "$1")"
  wait_until 2 above "$1" "$WIN" || fail "$2: the window came back behind the main window"
}
minimised() {  # WINDOW
  minimise "$1"
  wait_until 3 test "$(wm_state "$1")" = Iconic || fail "the window manager did not minimise $1"
}

geometry "$WIN"
MAIN_X=$GX MAIN_Y=$GY MAIN_W=$GW MAIN_H=$GH
MENU_BOTTOM=$((MAIN_Y + 20))

# --- the technical-support window: below the menu bar --------------------------
menu_command h t
T=$(wait_window '^Technical Support$' 3) || fail "no technical-support window"
sleep 0.5
frame "$T"
[ "$FY" -ge "$MENU_BOTTOM" ] || fail "the support window's frame ($FX,$FY ${FW}x$FH) covers the menu bar (to $MENU_BOTTOM)"
[ "$FX" -ge 0 ] && [ $((FX + FW)) -le "$SW" ] && [ $((FY + FH)) -le "$SH" ] || fail "the support window ($FX,$FY ${FW}x$FH) runs off the screen"
# The menu bar is reachable: Alt+H still opens Help, and so does a click on it.
geometry "$T"
[ "$GW" -eq 305 ] && [ "$GH" -eq 122 ] || fail "the support window is ${GW}x$GH, not 305x122"

# Minimised, it comes back from Help, Technical Support.
minimised "$T"
menu_command h t
back "$T" "Help, Technical Support"
close_box "$T"
wait_gone '^Technical Support$' 2 || fail "the close box did not hide the support window"

# --- the popups: where the page puts them ------------------------------------
# Beside the board picture, which centres itself on the main window's outer
# size (frame metrics 8 + 23 and the 20-pixel menu bar); the popup takes its
# panel's stored place relative to the picture (picture stored at 88,202),
# its client area 8 + 17 inside its outer rectangle, kept on the screen.
IMAGE_X=$(((MAIN_W + 16 - 600) / 2)) IMAGE_Y=$(((MAIN_H + 39 - 300) / 2))
popup_at() {  # TITLE MENU-KEY PANEL-LEFT PANEL-TOP PANEL-WIDTH PANEL-HEIGHT
  local left=$((IMAGE_X + $3 - 88)) top=$((IMAGE_Y + $4 - 202))
  local width=$(($5 + 16)) height=$(($6 + 58 + 51 + 33))
  [ $((top + height)) -gt "$SH" ] && top=$((SH - height))
  [ $((left + width)) -gt "$SW" ] && left=$((SW - width))
  menu_command s "$2"
  local p
  p=$(wait_window "^$1\$" 3) || fail "no popup $1"
  sleep 0.3
  geometry "$p"
  [ "$GX,$GY" = "$((left + 8)),$((top + 25))" ] || fail "$1 stands at $GX,$GY, not $((left + 8)),$((top + 25))"
  close_box "$p"
  wait_gone "^$1\$" 2 || fail "$1 did not close"
}
popup_at 'CPU Type Selection' p 536 24 224 120
popup_at 'mPCIe / mSATA Selection' m 176 0 224 160
popup_at 'Wireless Disable' w 96 544 288 152

# --- a minimised popup comes back ---------------------------------------------
board_origin
STACK_X=$((BX + 268)) STACK_Y=$((BY + 142))
CPU='^CPU Type Selection$'
away() { move $((BX - 150)) $((BY + 100)); }

# Clicked: the click pins it and gives it the focus.
move "$STACK_X" "$STACK_Y"
click
P=$(wait_window "$CPU" 3) || fail "no popup after a click on its circle"
away
minimised "$P"
move "$STACK_X" "$STACK_Y"
click
back "$P" "a click on the circle"
away

# Hovered: the circle's popup is open (minimised), the pointer comes back.
minimised "$P"
move "$STACK_X" "$STACK_Y"
back "$P" "the pointer on the circle"
away

# Its Settings item, twice: the first closes the pinned popup, the second
# shows it again.
minimised "$P"
menu_command s p
wait_gone "$CPU" 2 || fail "the checked Settings item did not close the minimised popup"
menu_command s p
P=$(wait_window "$CPU" 3) || fail "the Settings item did not show the popup again"
back "$P" "the Settings item"
close_box "$P"
wait_gone "$CPU" 2 || fail "the close box did not close the popup"

# --- a minimised help window ----------------------------------------------------
menu_command h o
H=$(wait_window "$HELP" 3) || fail "the Help command showed no help window"
minimised "$H"
# The circle that lay under the help window answers the pointer now.
move "$STACK_X" "$STACK_Y"
P=$(wait_window "$CPU" 3) || fail "the circle under the minimised help window opened nothing"
away
wait_gone "$CPU" 2 || fail "the hovered popup did not close"
menu_command h o
back "$H" "Help, How to use this program"
close_box "$H"
wait_gone "$HELP" 2 || fail "the close box did not hide the help window"

# --- restored from maximised: on the screen ------------------------------------
wmctrl -i -r "$WIN" -b remove,maximized_vert,maximized_horz
wait_until 3 sh -c "! xprop -id $WIN _NET_WM_STATE | grep -q MAXIMIZED" || fail "the main window stayed maximised"
sleep 0.5
frame "$WIN"
[ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le "$SW" ] && [ $((FY + FH)) -le "$SH" ] ||
  fail "the restored main window ($FX,$FY ${FW}x$FH) runs off the ${SW}x$SH screen"
echo "PASS"
