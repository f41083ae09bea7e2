#include "StdRegistration.h"

void RegisterStandardControls() {
  RegisterStdCtrls();
  RegisterExtCtrls();
  RegisterComCtrls();
}
