#pragma once
// What the program asks of an X server directly, beside Qt: whether a
// display can be opened at all (before Qt, which aborts when it cannot), and
// whether a window manager runs on the display Qt uses.

#include <string>

// Tries the display named (the DISPLAY variable when null); on failure puts
// the name it tried into shownName (empty when none is set).
bool XDisplayOpens(const char* name, std::string& shownName);

// A window manager that follows the desktop's window-manager hints announces
// itself on the root window; without one nothing frames, places or maximises
// the windows. False when Qt does not run on X.
bool XWindowManagerRuns();
