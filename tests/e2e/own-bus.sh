# Sourced first, before lib.sh, by the scripts that talk to the accessibility
# bus: runs the script again in a session bus of its own (dbus-run-session),
# where the accessibility bus starts when it is asked for, as on a desktop.
if [ -z "${SETTINGS_SESSION_BUS:-}" ]; then
  exec env SETTINGS_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
