#!/usr/bin/env bash
# The real program under valgrind on a real X server: two popups pinned open
# from the Settings menu, then File, Exit. It must end with status 0, with no invalid access and no
# leak from our own code (platform/, SetupCtrls/, app/, driver/); what leaks
# inside the system's libraries is theirs. Slow (a minute or two), so it runs in
# CI through scripts/valgrind.sh, not in ./test.
source "$(dirname "$0")/lib.sh"
command -v valgrind >/dev/null || fail "valgrind is not installed"
start_session

LOG="$WORK/valgrind.log"
VALGRIND=(valgrind --suppressions="$(dirname "$0")/valgrind.supp" --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect
  --errors-for-leak-kinds=none --num-callers=40 --fullpath-after= --log-file="$LOG")
"${VALGRIND[@]}" "$APP" >"$WORK/app.log" 2>&1 &
APP_PID=$!
WIN=$(wait_window '^Setup$' 180) || fail "no window titled Setup under valgrind"
wait_until 120 photo_shown || fail "the photograph never appeared"
board_origin

# Open two popups pinned from the Settings menu (its items open them pinned).
pin() {  # ITEM-KEY TITLE-REGEX; valgrind is slow, so the menu gets a few tries
  local try
  for try in 1 2 3 4; do
    xdotool windowactivate --sync "$WIN"
    sleep 1
    xdotool key --clearmodifiers alt+s
    sleep 2
    xdotool key "$1"
    if wait_window "$2" 20 >/dev/null; then
      sleep 2
      return 0
    fi
    xdotool key Escape
  done
  fail "no popup $2"
}
pin p '^CPU Type Selection$'
pin m '^mPCIe / mSATA Selection$'
[ "$(visible_windows '^CPU Type Selection$')" -eq 1 ] || fail "the first pinned popup closed"

xdotool windowactivate --sync "$WIN"
sleep 1
xdotool key --clearmodifiers alt+f
sleep 2
xdotool key e
status=0
for _ in $(seq 1200); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "Settings still runs 120 s after File, Exit"
wait "$APP_PID" || status=$?
APP_PID=

# Every lost block with its stack, for the record.
awk '/are (definitely|indirectly) lost/{rec=1} rec{print} /^==[0-9]+== $/{rec=0}' "$LOG"
grep -E "ERROR SUMMARY|definitely lost:|indirectly lost:" "$LOG" || true
[ "$status" -ne 99 ] || fail "invalid accesses: $(grep -A20 -m3 'Invalid\|uninitialised' "$LOG")"
[ "$status" -eq 0 ] || fail "Settings ended with status $status: $(tail -20 "$WORK/app.log")"
grep -q "ERROR SUMMARY: 0 errors" "$LOG" || fail "valgrind reported errors: $(cat "$LOG")"
# A lost block is ours when the code that allocated it is: the first frame
# past the allocator (and the C++ library) lies in our sources. A block that a
# system library allocates for itself (fontconfig's configuration, called from
# our start-up) is that library's.
ours=$(awk '
  /are (definitely|indirectly) lost/ { rec = 1; text = ""; decided = 0; mine = 0 }
  rec { text = text $0 "\n" }
  rec && !decided && / by 0x/ && !/libstdc\+\+/ {
    decided = 1
    mine = $0 ~ /\/(platform|SetupCtrls|app|driver)\/[A-Za-z\/]+\.(cpp|h):[0-9]+/
  }
  /^==[0-9]+== $/ { if (rec && mine) print text; rec = 0 }' "$LOG")
[ -z "$ours" ] || fail "leaks from our code:
$ours"
echo "PASS"
