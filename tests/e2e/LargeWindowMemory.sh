#!/usr/bin/env bash
# Memory after the main window has been very large: on a 7680 x 4320 screen
# the window is maximised and restored again, several times, with the pointer
# lighting up circles meanwhile; what the program holds afterwards returns to
# near what it held at the small size before (the paint path kept the
# largest buffer it ever composed in).
source "$(dirname "$0")/lib.sh"
start_session 7680x4320

# Under AddressSanitizer freed memory waits in its quarantine; this script
# measures what the program itself holds, so the sanitizer keeps none.
start_app ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"
rss() { awk '/^VmRSS:/{print $2}' "/proc/$APP_PID/status"; }
maximised() { xprop -id "$WIN" _NET_WM_STATE | grep -q MAXIMIZED_HORZ; }
small() { geometry "$WIN"; [ "$GW" -lt 2000 ]; }

# The pointer over the three circles and away: linked circles light up
# together, an update of several rectangles that is composed off-screen.
hover_circles() {
  board_origin
  for spot in "268 142" "150 100" "430 200" "20 20"; do
    set -- $spot
    move $((BX + $1)) $((BY + $2))
  done
  move $((BX - 40)) $((BY - 40))
  # Popups that opened close by themselves once the pointer is away.
  wait_until 5 test "$(visible_windows '^(CPU Type Selection|.*Mode.*|Wireless.*)$')" -eq 0 || true
}

restore() {
  wmctrl -i -r "$WIN" -b remove,maximized_vert,maximized_horz
  wait_until 5 small || fail "the window was not restored"
  sleep 1
}
maximise() {
  wmctrl -i -r "$WIN" -b add,maximized_vert,maximized_horz
  wait_until 5 maximised || fail "the window was not maximised"
  geometry "$WIN"
  [ "$GW" -gt 7000 ] || fail "maximised window is only $GW wide"
  sleep 1
}

restore
hover_circles
sleep 1
base=$(rss)
for _ in 1 2 3; do
  maximise
  hover_circles
  restore
  hover_circles
done
sleep 1
after=$(rss)
echo "resident: $base KiB at the small size before, $after KiB after three maximise and restore cycles"
[ $((after - base)) -lt 20480 ] || fail "the program holds $((after - base)) KiB more after the window was large"
kill -0 "$APP_PID" || fail "the program ended"
menu_command f e
wait_exit 3
