#pragma once
// The application-wide watch on mouse input: every mouse message and every
// enter and leave of one of our widgets has the application look again for
// the control under the pointer.

void InstallPointerTracking();
