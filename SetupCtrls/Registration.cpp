/*
 * Registers the platform classes first and then the components of each board-settings unit, once
 * per process; any later call returns at once.
 */
#include "Registration.h"

#include "platform/Published.h"
#include "platform/StdRegistration.h"

void RegisterSetupControls() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlatformClasses();
  RegisterDipSwitch();
  RegisterRadioPanel();
  RegisterBoardImage();
  RegisterBoardHighlight();
  RegisterSetupSupporter();
}
