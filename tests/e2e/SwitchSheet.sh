#!/usr/bin/env bash
# The switch sheet on a real desktop: a right click on the photograph opens
# the context menu, which a screen reader meets as a menu; Copy puts the
# settings on the clipboard (read back with xclip); the print support is not
# mapped until Ctrl+P opens the print dialog, which Esc cancels; a popup's
# menu (Shift+F10) copies its own switch; Reset puts every choice and drawing
# back as at start-up, opens no popup and closes none.
if [ -z "${SETTINGS_SESSION_BUS:-}" ]; then
  exec env SETTINGS_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
start_session
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
  fail "the accessibility bus did not start"
export HOME="$WORK/home"
mkdir -p "$HOME"
start_app
board_origin

START='Quorvel Tessaline switch settings

SW1: CPU Type Selection
  DIP switch: lever 1 OFF, lever 2 OFF
  Type 1 PCIe/104 Stack

SW2: mPCIe / mSATA Selection
  DIP switch: lever 1 ON, lever 2 ON
  Slot #1: mPCIe
  Slot #2: mPCIe

SW3: Wireless Disable
  DIP switch: lever 1 OFF, lever 2 OFF, lever 3 OFF, lever 4 OFF
  Wireless Features Available: Slot 1, Slot 2, Slot 3, Slot 4'
MODE_ONLY='Quorvel Tessaline switch settings

SW2: mPCIe / mSATA Selection
  DIP switch: lever 1 OFF, lever 2 ON
  Slot #1: mSATA
  Slot #2: mPCIe'

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
print_support_mapped() { grep -q libQt6PrintSupport "/proc/$APP_PID/maps"; }
program_windows() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | sort; }
# The levers of the slot-mode popup's drawing as the screen shows them: the
# middle of each lever's place at the ON end is the lever's white or the
# slot's grey (the drawing stands at 88, 40 of the popup's client area).
mode_levers() {
  geometry "$1"
  local on1 on2
  on1=$(pixel $((GX + 88 + 19)) $((GY + 40 + 21)))
  on2=$(pixel $((GX + 88 + 19)) $((GY + 40 + 7)))
  echo "$([ "$on1" = ffffff ] && echo 1 || echo 0)$([ "$on2" = ffffff ] && echo 1 || echo 0)"
}

print_support_mapped && fail "Qt's print support is mapped before anything was printed"

# A right click on the photograph opens a menu, which a screen reader meets
# as a popup menu of three items, the first taking the focus on Down; Return
# chooses it: Copy, every switch as the program started.
/usr/bin/python3 - $((BX + 420)) $((BY + 200)) "$APP_PID" <<'EOF' || fail "the context menu is not a menu to a screen reader"
import subprocess, sys, time
import pyatspi
from gi.repository import GLib

heard = []
def listen(event):
    source = event.source
    parent = source.parent
    names = [source.getChildAtIndex(i).name for i in range(source.childCount)]
    heard.append((event.type, event.detail1, source.getRoleName(), source.name, parent and parent.getRoleName(), names))
pyatspi.Registry.registerEventListener(listen, "object:state-changed:showing", "object:state-changed:focused")

def pump(seconds):
    context, end = GLib.MainContext.default(), time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)

def count_windows():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", sys.argv[3]], capture_output=True, text=True)
    return len(out.stdout.split())

pump(0.5)
windows = count_windows()
subprocess.run(["xdotool", "mousemove", "--sync", sys.argv[1], sys.argv[2]], check=True)
time.sleep(0.2)
subprocess.run(["xdotool", "click", "3"], check=True)
pump(1.5)
if count_windows() <= windows:
    sys.exit("the right click opened no menu window")
items = ["Copy Switch Settings", "Print Switch Settings\u2026", "Reset to Defaults"]
shown = [h for h in heard if h[0] == "object:state-changed:showing" and h[1] == 1 and h[2] == "popup menu"]
if not shown or shown[-1][5] != items:
    sys.exit("no popup menu of the three items was shown: %r" % heard)
del heard[:]
subprocess.run(["xdotool", "key", "Down"], check=True)
pump(1.0)
focused = [h for h in heard if h[0] == "object:state-changed:focused" and h[1] == 1]
if not focused or focused[-1][2:5] != ("menu item", "Copy Switch Settings", "popup menu"):
    sys.exit("Down did not put the focus on Copy Switch Settings: %r" % heard)
print("read as: popup menu %r; focus on %r" % (shown[-1][5], focused[-1][3]))
subprocess.run(["xdotool", "key", "Return"], check=True)
EOF
wait_until 3 sh -c '[ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]' || fail "Copy put nothing on the clipboard"
[ "$(clipboard)" = "$START" ] || fail "the clipboard holds: $(clipboard)"

# Ctrl+P: the print dialog, and only now the print support. Esc cancels.
xdotool windowactivate --sync "$WIN"
xdotool key ctrl+p
D=$(wait_window '^Print$' 10) || fail "Ctrl+P opened no print dialog"
print_support_mapped || fail "the print dialog is open but the print support is not mapped"
xdotool windowactivate --sync "$D"
xdotool key Escape
wait_gone '^Print$' 5 || fail "Esc did not close the print dialog"
[ -z "$(ls -A "$HOME" | grep -i '\.pdf$' || true)" ] || fail "a cancelled print wrote a file"

# mSATA for slot 1 by keyboard: the rule opens the stack-type popup.
menu_command s m
MODE=$(wait_window '^mPCIe / mSATA Selection$' 3) || fail "Alt+S, M opened no popup"
xdotool windowactivate --sync "$MODE"
xdotool key Down
CPU=$(wait_window '^CPU Type Selection$' 3) || fail "choosing mSATA ran no rule"
sleep 0.3
[ "$(mode_levers "$MODE")" = 01 ] || fail "the slot-mode drawing shows $(mode_levers "$MODE") after mSATA"
# Shift+F10 in the slot-mode popup: its menu copies its own switch.
xdotool windowactivate --sync "$MODE"
xdotool key shift+F10
sleep 0.5
xdotool key Down Return
wait_until 3 sh -c "[ \"\$(xclip -o -selection clipboard 2>/dev/null)\" = \"\$1\" ]" _ "$MODE_ONLY" ||
  fail "the popup's Copy put: $(clipboard)"

# Reset from the photograph's menu: everything back, no window opened or closed.
open_before=$(program_windows)
move $((BX + 420)) $((BY + 200))
click 3
sleep 0.5
xdotool key Down Down Down Return
sleep 0.5
wait_until 3 sh -c "[ \"\$(xdotool search --onlyvisible --pid $APP_PID | sort)\" = \"\$1\" ]" _ "$open_before" ||
  fail "Reset opened or closed a window"
[ "$(visible_windows '^CPU Type Selection$')" -eq 1 ] || fail "Reset closed the stack-type popup"
[ "$(visible_windows '^mPCIe / mSATA Selection$')" -eq 1 ] || fail "Reset closed the slot-mode popup"
[ "$(mode_levers "$MODE")" = 11 ] || fail "the slot-mode drawing shows $(mode_levers "$MODE") after Reset"
xdotool windowactivate --sync "$WIN"
echo -n | xclip -selection clipboard
xdotool key ctrl+c
wait_until 3 sh -c "[ \"\$(xclip -o -selection clipboard 2>/dev/null)\" = \"\$1\" ]" _ "$START" ||
  fail "after Reset the page reads: $(clipboard)"
shot "$WORK/reset.png"
echo "PASS"
