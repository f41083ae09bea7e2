#pragma once
// What the program asks of an X server directly, beside Qt: whether a window
// manager runs on the display Qt uses.

#include <string>

// A window manager that follows the desktop's window-manager hints announces
// itself on the root window; without one nothing frames, places or maximises
// the windows. False when Qt does not run on X.
bool XWindowManagerRuns();
