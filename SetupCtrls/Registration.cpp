#include "Registration.h"

#include "Published.h"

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
