#!/usr/bin/env bash
# The help window stands centred over the maximised main window when the
# window manager (E2E_WM) starts together with the program, as in a session
# that starts both: the manager may maximise the main window only after the
# help window has appeared. Ten starts on a 1024x768 screen, each within 2
# pixels (the help window's client area centred on the main window's client
# area and menu bar, which the frame metrics put at one centre).
source "$(dirname "$0")/lib.sh"
STARTS=${HELP_STARTS:-10}

maximised() { xprop -id "$WIN" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_VERT; }

off=0
for run in $(seq "$STARTS"); do
  start_display 1024x768
  start_wm_async
  "$APP" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WIN=$(wait_window '^Setup$') || fail "start $run: no window titled Setup"
  H=$(wait_window "$HELP" 10) || fail "start $run: the help window did not open by itself"
  wait_until 10 maximised || fail "start $run: the main window was not maximised"
  # The manager maximises and frames at its own pace; the help window follows.
  sleep 1
  geometry "$WIN"
  MX=$((2 * GX + GW)) MY=$((2 * GY + GH))
  geometry "$H"
  HX=$((2 * GX + GW)) HY=$((2 * GY + GH))
  dx=$(((HX - MX) / 2)) dy=$(((HY - MY) / 2))
  echo "start $run: help centre off by $dx,$dy"
  if [ "${dx#-}" -gt 2 ] || [ "${dy#-}" -gt 2 ]; then off=$((off + 1)); fi
  stop_session
done
[ "$off" -eq 0 ] || fail "the help window stood off-centre in $off of $STARTS starts"
echo "PASS"
