#pragma once
// What the application's message box asks of the window system: a modal box
// with the buttons the model chose, answering the one the user pressed.

#include <string>
#include <vector>

#include "Messages.h"

struct TMessageBoxLayout {
  std::string Text;
  std::string Caption;
  UINT Icon = 0;             // an MB_ICON value, 0 for none
  std::vector<int> Answers;  // one button per classic ID code, in this order
  int Default = 0;           // the answer of the default button, 0 for none
  int Escape = 0;            // the answer Esc gives, 0 for none
  bool TopMost = false;
};

class TWSDialogs {
 public:
  virtual ~TWSDialogs() = default;
  // Shows the box modally; the answer of the button pressed, 0 when it was
  // closed without one.
  virtual int ShowMessageBox(const TMessageBoxLayout& layout) = 0;
};

TWSDialogs& WSDialogs();
