#!/usr/bin/env bash
# What a blind user hears: the real screen reader (Orca, with its default
# settings) on the running program, driven by the keyboard alone. Orca writes
# every utterance to its debug file as a SPEECH OUTPUT line (speech-dispatcher
# with espeak-ng speaks them into a null audio driver); after each step the
# script waits for what must be said, then for Orca to fall quiet, and checks
# the step's utterances: the expected ones in order, none twice, and no lever
# positions but the expected ones. The transcript is printed step by step.
#
# Needs orca, speech-dispatcher, speech-dispatcher-espeak-ng and espeak-ng
# (scripts/screenreader.sh installs them and runs this script).
source "$(dirname "$0")/own-bus.sh"
source "$(dirname "$0")/lib.sh"

command -v orca >/dev/null || fail "orca is not installed"
ORCA_PID=
ended() {
  local status=$?
  [ -n "$ORCA_PID" ] && kill "$ORCA_PID" 2>/dev/null
  if { [ "$status" -ne 0 ] || [ -n "${SETTINGS_KEEP_ORCA_LOG:-}" ]; } && [ -s "${LOG:-}" ]; then
    local kept
    kept=$(mktemp --suffix=.orca.log)
    cp "$LOG" "$kept" && echo "Orca's debug file: $kept" >&2
  fi
  cleanup
}
trap ended EXIT

start_session
enable_accessibility

# Orca and speech-dispatcher keep their settings under the home directory:
# the test's own, so neither the user's settings nor the test's outlive it.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$WORK/orca"
printf 'default_driver=null\n' >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
# The debug file is block-buffered; a line at a time lets the script follow it.
cat >"$WORK/orca/orca-customizations.py" <<'EOF'
import orca.debug
orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
LOG="$WORK/orca.log"

# Orca looks for other Orcas of its user by name as it starts, and refuses to
# run beside one (--replace would end it). In a PID namespace of its own it
# meets none, so neither the user's screen reader nor another test's is
# touched; the namespace, and the speech-dispatcher that Orca starts in it,
# end with it. Where the system allows no such namespace, another Orca of the
# user stops the test.
ORCA=(orca --debug-file "$LOG" --user-prefs "$WORK/orca")
if unshare --map-current-user --pid --kill-child --mount-proc true 2>/dev/null; then
  unshare --map-current-user --pid --kill-child --mount-proc "${ORCA[@]}" >"$WORK/orca.out" 2>&1 &
else
  ! pgrep -u "$(id -u)" -x orca >/dev/null ||
    fail "another Orca of this user runs, and the system allows the test no PID namespace of its own"
  "${ORCA[@]}" >"$WORK/orca.out" 2>&1 &
fi
ORCA_PID=$!

# The utterances in the log after line $1, one a line.
spoken_after() {
  tail -n +"$(($1 + 1))" "$LOG" 2>/dev/null | sed -n "s/^.*SPEECH OUTPUT: '//p" | sed "s/' \{0,1\}\[\{0,1\}{.*\$//"
}
lines() { wc -l <"$LOG" 2>/dev/null || echo 0; }

# said_in_order MARK UTTERANCE...: the utterances were said after MARK, in
# this order (others between them allowed); a final full stop is Orca's.
said_in_order() {
  local mark=$1 want
  shift
  local -a heard
  mapfile -t heard < <(spoken_after "$mark")
  local i=0
  for want in "$@"; do
    while [ "$i" -lt "${#heard[@]}" ] && [ "${heard[$i]%.}" != "${want%.}" ]; do i=$((i + 1)); done
    [ "$i" -lt "${#heard[@]}" ] || return 1
    i=$((i + 1))
  done
}

# Orca has fallen quiet: its log has not grown for a second (within 20).
await_quiet() {
  local before
  for _ in $(seq 20); do
    before=$(lines)
    sleep 1
    [ "$(lines)" -eq "$before" ] && return 0
  done
  return 1
}

# step NAME EXPECTED... -- COMMAND...: runs the command, waits until the
# expected utterances have been said and Orca has fallen quiet, prints the
# step's transcript and checks it.
step() {
  local name=$1
  shift
  local -a want=()
  while [ "$1" != "--" ]; do want+=("$1"); shift; done
  shift
  local mark
  mark=$(lines)
  "$@"
  wait_until 20 said_in_order "$mark" "${want[@]}" ||
    fail "$name: Orca did not say, in this order: $(printf "'%s' " "${want[@]}"); it said: $(spoken_after "$mark" | tr '\n' '|')"
  await_quiet || fail "$name: Orca did not fall quiet"
  local -a heard
  mapfile -t heard < <(spoken_after "$mark")
  echo "--- $name"
  printf '    %s\n' "${heard[@]}"
  local dup
  dup=$(printf '%s\n' "${heard[@]}" | sed 's/\.$//' | sort | uniq -d)
  [ -z "$dup" ] || fail "$name: said more than once: $dup"
  local said allowed w
  for said in "${heard[@]}"; do
    case "$said" in *"lever "[0-9]*) ;; *) continue ;; esac
    allowed=
    for w in "${want[@]}"; do [ "${said%.}" = "${w%.}" ] && allowed=1; done
    [ -n "$allowed" ] || fail "$name: lever positions said that were not expected: '$said'"
  done
}

# Orca has handled so many presses of the key (as its debug file names it).
heard_keys() { grep -cF "^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT: '$1'" "$LOG" 2>/dev/null || true; }
heard_more() { [ "$(heard_keys "$1")" -gt "$2" ]; }

# menu_chord MODIFIER KEY: a menu opened as a person opens it, the modifier
# held until the menu shows. While a screen reader listens, Qt hands each key
# to it and waits for its answer before the widget sees the key; keys sent at
# machine speed overtake those answers and the menu that Alt+S opened closes
# again. So the key goes once Orca has handled the modifier, and the modifier
# is let go once the menu's window shows.
windows_shown() { xdotool search --onlyvisible --classname tessaline-settings 2>/dev/null | wc -l; }
more_windows() { [ "$(windows_shown)" -gt "$1" ]; }
menu_chord() {
  local modifier="${1^}_L" n shown
  n=$(heard_keys "$modifier")
  shown=$(windows_shown)
  xdotool keydown "$1"
  wait_until 10 heard_more "$modifier" "$n" || fail "Orca did not hear $1"
  xdotool key "$2"
  wait_until 10 more_windows "$shown" || fail "$1+$2 opened no menu"
  xdotool keyup "$1"
}

wait_until 30 grep -qs "SPEECH OUTPUT: 'Screen reader on.'" "$LOG" ||
  fail "Orca did not start: $(tail -n 5 "$WORK/orca.out")"

launch_app
HELPWIN=$(wait_window "$HELP" 10) || fail "the help window did not open by itself"
wait_until 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $HELPWIN ]" || fail "the help window did not take the focus"
wait_until 20 said_in_order 0 "Start push button" || fail "Orca did not read the help window's Start button"
await_quiet || fail "Orca did not fall quiet"

# Enter on Start: the first circle's popup opens with the focus on Type 1.
step "Start (Enter)" "CPU Type Selection frame" "Type 1 PCIe/104 Stack" "selected radio button" \
  "lever 1 OFF, lever 2 OFF" -- xdotool key Return
wait_window '^CPU Type Selection$' 3 >/dev/null || fail "Start opened no popup"

step "Type 2 (Down)" "Type 2 PCIe/104 Stack" "selected radio button" "lever 1 OFF, lever 2 ON" -- xdotool key Down

step "Type 1 (Up)" "Type 1 PCIe/104 Stack" "selected radio button" "lever 1 OFF, lever 2 OFF" -- xdotool key Up

# Esc closes the popup; the main window's circle has the keyboard again.
step "Esc" "Setup frame" "CPU Type Selection push button" -- xdotool key Escape
wait_gone '^CPU Type Selection$' 3 || fail "Esc did not close the popup"
wait_until 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $WIN ]" || fail "the main window did not take the focus back"

# The Settings menu opens on its first item; M chooses the slot-mode item.
# (The window is active already: asking the window manager to activate it
# again could take the focus back from the open menu.)
step "Settings menu (Alt+S)" "CPU Type Selection" -- menu_chord alt s
step "mPCIe / mSATA Selection (M)" "mPCIe / mSATA Selection frame" "mPCIe" "selected radio button" \
  "lever 1 ON, lever 2 ON" -- xdotool key m
wait_window '^mPCIe / mSATA Selection$' 3 >/dev/null || fail "Alt+S, M opened no popup"

# mSATA for slot 1 with Type 1 chosen: the rule chooses Type 2 and opens the
# CPU type popup, where the focus lands on Type 2.
step "mSATA for slot 1 (Down)" "CPU Type Selection frame" "Type 2 PCIe/104 Stack" "selected radio button" \
  "mPCIe / mSATA Selection: lever 1 OFF, lever 2 ON. Type 2 PCIe/104 Stack chosen because Slot #1 is mSATA. lever 1 OFF, lever 2 ON" \
  -- xdotool key Down
[ "$(xdotool getactivewindow)" = "$(wait_window '^CPU Type Selection$' 3)" ] || fail "the rule's popup does not have the focus"

echo "PASS"
