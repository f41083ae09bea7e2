#pragma once
// Which of Qt's platforms the program starts on, and whether its X display is
// tried first.

#include <string>

// The Qt platform InitPlatform starts, from what the user chose (the
// QT_QPA_PLATFORM variable, a -platform argument) and the session
// (WAYLAND_DISPLAY, XDG_SESSION_TYPE); empty leaves it to Qt.
std::string ChooseWindowSystem(const char* chosen, bool platformArgument, const char* waylandDisplay,
                               const char* sessionType);

// Whether the window system is X alone: the platforms named (the variable's
// or the -platform argument's value, empty for Qt's own choice, which is X on
// this system) are "xcb" and nothing to fall back on. Its display is then
// tried before it starts, since Qt aborts when it cannot open one.
bool NeedsXDisplay(const std::string& platforms);
