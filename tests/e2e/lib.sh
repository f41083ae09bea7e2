# Shared by the end-to-end tests: a private X server with a window manager,
# the real Settings program, real input through xdotool, screenshots.
set -euo pipefail

APP=${SETTINGS_APP:?SETTINGS_APP must name the Settings executable}
WORK=$(mktemp -d)
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"
APP_PID=
X_PID=
WM_PID=

fail() {
  echo "FAIL: $*" >&2
  local shot
  shot=$(mktemp --suffix=.png)
  [ -n "${DISPLAY:-}" ] && import -window root "$shot" 2>/dev/null && echo "screenshot: $shot" >&2
  exit 1
}

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$X_PID" ] && kill "$X_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# The window manager the session runs: openbox (the default), metacity, or
# none (a kiosk without one). Placement differs between window managers, so
# the placement checks run under more than one.
E2E_WM=${E2E_WM:-openbox}

# start_session [WIDTHxHEIGHT]: a private X server (1280x1024 by default) with
# the window manager.
start_session() {
  start_display "${1:-1280x1024}"
  start_wm
}

# The server never resets: by default an X server starts anew when its last
# client leaves and refuses the clients that come meanwhile, and the polls
# for the window manager (each a client of its own) could leave it just as
# the manager came.
start_display() {
  rm -f "$WORK/display"
  Xvfb -displayfd 1 -screen 0 "$1x24" -nolisten tcp -noreset >"$WORK/display" 2>/dev/null &
  X_PID=$!
  for _ in $(seq 200); do grep -q '^[0-9][0-9]*$' "$WORK/display" 2>/dev/null && break; sleep 0.05; done
  grep -q '^[0-9][0-9]*$' "$WORK/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  unset WAYLAND_DISPLAY
}

# Starts $E2E_WM and waits until it manages windows; start_wm_async starts it
# without waiting (a window manager that comes up beside the program).
start_wm_async() {
  case "$E2E_WM" in
    openbox) openbox --sm-disable >"$WORK/wm.log" 2>&1 & ;;
    metacity) metacity --sm-disable --no-composite >"$WORK/wm.log" 2>&1 & ;;
    none) return 0 ;;
    *) fail "unknown window manager $E2E_WM" ;;
  esac
  WM_PID=$!
}

start_wm() {
  start_wm_async
  [ "$E2E_WM" = none ] && return 0
  wait_wm || fail "$E2E_WM did not come up: $(cat "$WORK/wm.log")"
}

# wait_wm: the window manager is up once it announces the hints it supports,
# activation among them (xdotool windowactivate refuses to work before);
# fails when it ends or does not come up.
wait_wm() {
  local supported
  for _ in $(seq 200); do
    supported=$(xprop -root _NET_SUPPORTED 2>/dev/null || true)
    case "$supported" in *_NET_ACTIVE_WINDOW*) break ;; esac
    kill -0 "$WM_PID" 2>/dev/null || return 1
    sleep 0.05
  done
  case "$supported" in *_NET_ACTIVE_WINDOW*) ;; *) return 1 ;; esac
  # It announces itself before it handles map requests; give it a moment.
  sleep 0.5
}

# Ends the program, the window manager and the X server, for another session.
stop_session() {
  local p
  for p in "$APP_PID" "$WM_PID" "$X_PID"; do
    [ -n "$p" ] || continue
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  APP_PID= WM_PID= X_PID=
}

HELP='^Instructions for Settings utility$'

# A screen reader announces itself on the accessibility bus; toolkits then
# describe their windows there. (In a session bus of the script's own:
# own-bus.sh.)
enable_accessibility() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
    fail "the accessibility bus did not start"
}

# launch_app [env...]: runs Settings and waits for its main window to paint.
launch_app() {
  env "$@" "$APP" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WIN=$(wait_window '^Setup$') || fail "no window titled Setup"
  wait_painted
}

# start_app [env...]: as launch_app, then closes the help window that opens by
# itself, with its close box, so the page is as the user leaves it.
start_app() {
  launch_app "$@"
  local help
  help=$(wait_window "$HELP" 5) || fail "the help window did not open by itself"
  close_box "$help"
  wait_gone "$HELP" 3 || fail "the close box did not hide the help window"
  xdotool windowactivate --sync "$WIN"
}

# The window manager's close request, as its close box (or its Alt+F4) sends
# it. Sent as a request rather than as keys: openbox's key grabs can miss a
# key typed while it re-reads the keyboard map, and the keys then reach the
# program itself.
close_box() { wmctrl -i -c "$1"; }

wait_window() {  # NAME-REGEX [seconds]: id of the first visible window
  local id
  id=$(timeout "${2:-20}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null) || true
  id=${id%%$'\n'*}
  [ -n "$id" ] && echo "$id"
}

visible_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

wait_gone() {  # NAME-REGEX [seconds]
  for _ in $(seq $((${2:-5} * 20))); do [ "$(visible_windows "$1")" -eq 0 ] && return 0; sleep 0.05; done
  return 1
}

wait_until() {  # SECONDS COMMAND...: polls until the command succeeds
  local limit=$1
  shift
  for _ in $(seq $((limit * 20))); do "$@" && return 0; sleep 0.05; done
  return 1
}

# The main window has painted once the photograph shows on the screen.
wait_painted() {
  wait_until 20 photo_shown || fail "the photograph never appeared"
}
photo_shown() {
  board_origin
  local c
  c=$(pixel "$((BX + 300))" "$((BY + 150))")
  [ "$c" != "ffffff" ]
}

# Client geometry of a window: GX GY GW GH.
geometry() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print "GX="$4} /Absolute upper-left Y/{print "GY="$4} /Width:/{print "GW="$2} /Height:/{print "GH="$2}')"
}

# The outer rectangle a window manager frames a window with: FX FY FW FH
# (the client geometry where nothing frames it).
frame() {
  geometry "$1"
  local l=0 r=0 t=0 b=0 ext
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$ext" ] && IFS=, read -r l r t b <<<"$ext"
  FX=$((GX - l)) FY=$((GY - t)) FW=$((GW + l + r)) FH=$((GH + t + b))
}

# The screen's size: SW SH.
screen_size() {
  eval "$(xwininfo -root | awk '/Width:/{print "SW="$2} /Height:/{print "SH="$2}')"
}

# The window manager's minimise, as its title button or menu does it; and the
# ICCCM state it leaves: Normal or Iconic.
minimise() {
  xdotool windowminimize --sync "$1"
}
wm_state() {
  xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/{print $3}'
}
is_normal() { [ "$(wm_state "$1")" = Normal ]; }

# Where the board picture stands on the screen: BX BY. It centres itself on
# the main window's outer size by the classic frame metrics (8-pixel border,
# 23-pixel caption, 20-pixel menu bar), in the client area below the menu bar.
board_origin() {
  geometry "$WIN"
  BX=$((GX + (GW + 16 - 600) / 2))
  BY=$((GY + 20 + (GH + 16 + 23 - 300) / 2))
}

pixel() {  # X Y: the colour on the screen as rrggbb
  import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | awk 'NR==2{print tolower(substr($3,2,6))}'
}

shot() { import -window root "$1"; }

# menu_command MENU-KEY ITEM-KEY: the main window's menu from the keyboard,
# as Alt+S, P chooses Settings, "CPU Ty&pe Selection".
menu_command() {
  xdotool windowactivate --sync "$WIN"
  xdotool key --clearmodifiers "alt+$1"
  sleep 0.3
  xdotool key "$2"
}

move() { xdotool mousemove --sync "$1" "$2"; sleep 0.15; }
click() { xdotool click "${1:-1}"; sleep 0.15; }

wait_exit() {  # SECONDS [STATUS]: the program ends with that status (0) within that time
  local waited=0
  while kill -0 "$APP_PID" 2>/dev/null; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -gt $(($1 * 20)) ] && fail "Settings still runs after $1 s"
  done
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=
  [ "$status" -eq "${2:-0}" ] || fail "Settings ended with status $status, not ${2:-0}"
}
