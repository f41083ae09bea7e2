#!/usr/bin/env bash
# The program as a desktop installs it: `cmake --install --strip` into a fresh
# prefix gives the stripped command with its manual page, a desktop entry and
# AppStream metadata that validate, and the icon in the hicolor theme; the installed program runs, and its main
# window carries the class the entry names and the program's icon. (Ending
# it through its menu is the start-up test's; here the clean-up ends it.)
source "$(dirname "$0")/lib.sh"
BUILD=${SETTINGS_BUILD_DIR:?SETTINGS_BUILD_DIR must name the build folder}
ID=${SETTINGS_APP_ID:?SETTINGS_APP_ID must name the application id}
P="$WORK/prefix"
cmake --install "$BUILD" --prefix "$P" --strip >"$WORK/install.log" || fail "cmake --install failed: $(cat "$WORK/install.log")"

ENTRY="$P/share/applications/$ID.desktop"
META="$P/share/metainfo/$ID.metainfo.xml"
[ -f "$ENTRY" ] || fail "no desktop entry $ENTRY"
[ -f "$META" ] || fail "no metainfo $META"
desktop-file-validate "$ENTRY" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$META" || fail "the metainfo does not validate"

key() { sed -n "s/^$1=//p" "$ENTRY"; }
COMMAND=$(key Exec)
[ -x "$P/bin/$COMMAND" ] || fail "Exec=$COMMAND is not an installed program in bin/"
[ "$(key Icon)" = "$ID" ] || fail "Icon=$(key Icon), expected $ID"
[ -f "$P/share/icons/hicolor/scalable/apps/$ID.svg" ] || fail "no scalable icon"
for n in 16 24 32 48 64 128 256; do
  png="$P/share/icons/hicolor/${n}x${n}/apps/$ID.png"
  [ -f "$png" ] || fail "no ${n}x${n} icon"
  [ "$(identify -format '%wx%h' "$png")" = "${n}x${n}" ] || fail "$png is not ${n}x${n}"
done
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$META" || fail "the metainfo launches no $ID.desktop"
grep -q "<binary>$COMMAND</binary>" "$META" || fail "the metainfo provides no binary $COMMAND"
# The print support's module, in the program's own folder beside bin/.
[ -f "$P/lib/$COMMAND/modules/libsettings-print.so" ] || fail "no print module in $P/lib/$COMMAND/modules"

# A stripped program, and a manual page that man renders without a warning.
readelf -S "$P/bin/$COMMAND" | grep -q '\.symtab' && fail "the installed program is not stripped"
MAN="$P/share/man/man1/$COMMAND.1.gz"
[ -f "$MAN" ] || fail "no manual page $MAN"
warnings=$(zcat "$MAN" | groff -ww -man -Tutf8 -z 2>&1) || fail "groff failed on the manual page"
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
MANWIDTH=80 man -l "$MAN" >"$WORK/man.txt" 2>"$WORK/man.err" || fail "man -l failed: $(cat "$WORK/man.err")"
[ ! -s "$WORK/man.err" ] || fail "man -l warns: $(cat "$WORK/man.err")"
grep -q "^EXIT STATUS" "$WORK/man.txt" || fail "the rendered manual page has no EXIT STATUS"

# The installed program on a desktop.
start_session
APP="$P/bin/$COMMAND"
start_app
wm_class=$(xprop -id "$WIN" WM_CLASS)
[ "$wm_class" = "WM_CLASS(STRING) = \"$COMMAND\", \"$(key StartupWMClass)\"" ] ||
  fail "main window has $wm_class; the entry says StartupWMClass=$(key StartupWMClass)"
icons=$(xprop -id "$WIN" _NET_WM_ICON)
for n in 16 32 48 64; do
  case "$icons" in *"Icon ($n x $n)"*) ;; *) fail "the main window's icon has no ${n}-pixel image" ;; esac
done
# The installed program finds its print module: Ctrl+P opens the print dialog.
xdotool windowactivate --sync "$WIN"
xdotool key ctrl+p
D=$(wait_window '^Print$' 10) || fail "the installed program opened no print dialog: $(cat "$WORK/app.log")"
xdotool windowactivate --sync "$D"
xdotool key Escape
wait_gone '^Print$' 5 || fail "Esc did not close the print dialog"

# Without its print module the program says so when asked to print, and
# goes on.
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
rm "$P/lib/$COMMAND/modules/libsettings-print.so"
start_app
xdotool key ctrl+p
BOX=$(wait_window '^Settings$' 10) || fail "printing without the print module said nothing"
close_box "$BOX"
wait_gone '^Settings$' 5 || fail "the message did not close"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after the message"
[ "$(visible_windows '^Setup$')" -eq 1 ] || fail "the main window is gone"
echo "PASS"
