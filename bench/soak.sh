#!/usr/bin/env bash
# A soak of the real program: N random user actions (default 3000) on a
# private Xvfb with openbox, as a restless user would make them: the pointer
# circling and crossing the circles, clicks that pin popups, keys in the
# popups (Tab, arrows, Space, Esc), the menus opened and left from the
# keyboard, the window minimised and restored, moves elsewhere. Every 100
# actions it samples the program's resident memory and CPU time; at the end
# it checks that the program still runs, that its memory stayed flat (the
# last sample within SOAK_MEMORY_SLACK KiB, default 4096, of the one after
# the first 500 actions), that it takes no CPU while idle for 10 s, and that
# File, Exit ends it with status 0.
#
#   bench/soak.sh [ACTIONS] [SEED]     (SETTINGS_APP: the program, default build/app/tessaline-settings)
#
# Not part of ./test: 3000 actions take 20 to 30 minutes.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
ACTIONS=${1:-3000}
SEED=${2:-22}
SLACK=${SOAK_MEMORY_SLACK:-4096}
export SETTINGS_APP=${SETTINGS_APP:-$ROOT/build/app/tessaline-settings}
source "$ROOT/tests/e2e/lib.sh"
RANDOM=$SEED

start_session
start_app
TICKS=$(getconf CLK_TCK)
rss() { awk '/^VmRSS:/{print $2}' "/proc/$APP_PID/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }
alive() { kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after $1 actions: $(tail -5 "$WORK/app.log")"; }

# Centres of the three circles on the board picture, and places beside them.
CIRCLES=("268 142" "12 90" "16 195")
board_origin

circle_around() {  # X Y: the pointer goes round a circle's centre
  local a
  for a in 0 1 2 3 4 5 6 7; do
    local dx=(12 8 0 -8 -12 -8 0 8) dy=(0 8 12 8 0 -8 -12 -8)
    xdotool mousemove $(($1 + ${dx[a]})) $(($2 + ${dy[a]}))
    sleep 0.02
  done
}

action() {
  local c=${CIRCLES[RANDOM % 3]}
  set -- $c
  local x=$((BX + $1)) y=$((BY + $2))
  case $((RANDOM % 12)) in
    0 | 1) circle_around "$x" "$y" ;;
    2) move "$x" "$y"; click ;;
    3) xdotool key Tab; sleep 0.05 ;;
    4) xdotool key "$(shuf -n1 -e Down Up Left Right --random-source=<(yes $RANDOM))"; sleep 0.05 ;;
    5) xdotool key space; sleep 0.1 ;;
    6) xdotool key Escape; sleep 0.1 ;;
    7) xdotool key --clearmodifiers "alt+$(shuf -n1 -e s f h --random-source=<(yes $RANDOM))"; sleep 0.2; xdotool key Escape; sleep 0.1 ;;
    8) menu_command s "$(shuf -n1 -e p m w --random-source=<(yes $RANDOM))"; sleep 0.2 ;;
    9) move $((BX + RANDOM % 700 - 50)) $((BY + RANDOM % 400 - 50)) ;;
    10) xdotool windowminimize --sync "$WIN" 2>/dev/null || true; sleep 0.2
        xdotool windowactivate --sync "$WIN" 2>/dev/null || wmctrl -i -a "$WIN"; sleep 0.3; board_origin ;;
    11) move $((BX - 60)) $((BY - 60)); sleep 0.2 ;;
  esac
}

echo "actions,rss_kib,cpu_s"
reference=
start=$(date +%s)
for ((i = 1; i <= ACTIONS; i++)); do
  action
  if ((i % 100 == 0)); then
    alive "$i"
    r=$(rss)
    echo "$i,$r,$(awk -v t="$(cpu_ticks)" -v h="$TICKS" 'BEGIN{printf "%.2f", t / h}')"
    ((i == 500)) && reference=$r
  fi
done
alive "$ACTIONS"
elapsed=$(($(date +%s) - start))

# Leave everything closed and the pointer away, then sit idle.
for _ in 1 2 3; do xdotool key Escape; sleep 0.2; done
move $((BX - 60)) $((BY - 60))
sleep 2
idle_before=$(cpu_ticks)
sleep 10
idle_ticks=$(($(cpu_ticks) - idle_before))
final=$(rss)
reference=${reference:-$final}
echo "done: $ACTIONS actions in $elapsed s; resident $reference KiB after 500 actions, $final KiB at the end;" \
  "CPU while idle for 10 s: $idle_ticks ticks of 1/$TICKS s"
alive "$ACTIONS"
[ $((final - reference)) -le "$SLACK" ] || fail "memory grew by $((final - reference)) KiB"
[ "$idle_ticks" -le 1 ] || fail "the program worked while idle: $idle_ticks ticks in 10 s"
# Popups pinned by the soak stay open; File, Exit ends the program all the same.
menu_command f e
wait_exit 5
echo "clean exit"
