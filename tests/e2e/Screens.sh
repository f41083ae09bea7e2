#!/usr/bin/env bash
# Screens as they come. On a small panel display (320x240, 400x240) the
# board picture centres itself in the maximised window although its stored
# place lies below it, and its circles are in the Settings menu: the menu
# opens their popups, Next moves on, and a rule opens the popup it needs.
# Without a window manager (a kiosk, 640x480) the program sizes the main
# window to the screen itself and keeps the windows it places on it. With no
# monitor active (a screen of 0 x 0) no window opens at a negative place.
source "$(dirname "$0")/lib.sh"

on_screen() {  # WINDOW WHAT: the window's client area lies on the screen
  geometry "$1"
  [ "$GX" -ge 0 ] && [ "$GY" -ge 0 ] && [ $((GX + GW)) -le "$SW" ] && [ $((GY + GH)) -le "$SH" ] ||
    fail "$2 ($GX,$GY ${GW}x$GH) is not on the ${SW}x$SH screen"
}

# --- small panel displays ------------------------------------------------------
for size in 320x240 400x240; do
  start_session "$size"
  launch_app  # waits for the photograph, centred on the window, to show
  H=$(wait_window "$HELP" 5) || fail "$size: the help window did not open by itself"
  close_box "$H"
  wait_gone "$HELP" 3 || fail "$size: the close box did not hide the help window"
  photo_shown || fail "$size: the board picture is not centred on the window"
  menu_command s p
  P=$(wait_window '^CPU Type Selection$' 3) || fail "$size: Settings, CPU Type Selection opened no popup"
  # Next: this popup's buttons still lie on the screen.
  geometry "$P"
  NX=$((GX + (GW - 58) / 2 + 29)) NY=$((GY + GH - 44 + 12))
  [ "$NY" -lt "${size#*x}" ] || fail "$size: the popup's Next button lies off the screen at $NX,$NY"
  move "$NX" "$NY"
  click
  M=$(wait_window '^mPCIe / mSATA Selection$' 3) || fail "$size: Next opened no popup"
  wait_gone '^CPU Type Selection$' 2 || fail "$size: Next did not close the popup"
  # mSATA in slot 1 needs a Type 2 stack: the rule opens that popup.
  xdotool windowactivate --sync "$M"
  xdotool key Down
  wait_window '^CPU Type Selection$' 3 >/dev/null || fail "$size: choosing mSATA opened no stack-type popup"
  stop_session
done

# --- no window manager -----------------------------------------------------------
E2E_WM=none start_session 640x480
screen_size
launch_app
geometry "$WIN"
[ "$GX,$GY,$GW,$GH" = "0,0,$SW,$SH" ] || fail "without a window manager the main window is $GX,$GY ${GW}x$GH"
H=$(wait_window "$HELP" 5) || fail "no window manager: the help window did not open by itself"
on_screen "$H" "the help window"
# Start has the focus: Enter opens the first circle's popup, placed on the screen.
xdotool key Return
P=$(wait_window '^CPU Type Selection$' 3) || fail "no window manager: Start opened no popup"
on_screen "$P" "the popup"
stop_session

# --- no monitor active ------------------------------------------------------------
start_session 640x480
screen_size
launch_app LD_PRELOAD="${NOMONITOR_LIB:?}" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
H=$(wait_window "$HELP" 5) || fail "no monitor: the help window did not open by itself"
geometry "$H"
[ "$GX" -ge 0 ] && [ "$GY" -ge 0 ] || fail "no monitor: the help window opened at $GX,$GY"
close_box "$H"
wait_gone "$HELP" 3 || fail "no monitor: the close box did not hide the help window"
for popup in 'p:CPU Type Selection' 'm:mPCIe / mSATA Selection' 'w:Wireless Disable'; do
  menu_command s "${popup%%:*}"
  P=$(wait_window "^${popup#*:}\$" 3) || fail "no monitor: Alt+S, ${popup%%:*} opened no popup"
  geometry "$P"
  [ "$GX" -ge 0 ] && [ "$GY" -ge 0 ] || fail "no monitor: ${popup#*:} opened at $GX,$GY"
done
echo "PASS"
