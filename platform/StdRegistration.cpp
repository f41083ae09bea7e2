/*
 * Calls every unit's registration once, menus and forms before the three control units.
 */
#include "StdRegistration.h"

void RegisterStandardControls() {
  RegisterStdCtrls();
  RegisterExtCtrls();
  RegisterComCtrls();
}

void RegisterPlatformClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterMenus();
  RegisterForms();
  RegisterStandardControls();
}
