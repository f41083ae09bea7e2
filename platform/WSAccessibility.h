#pragma once
// What the model tells a screen reader's side of the window system: what it
// reads of a control (name, description, state) changed, a windowless
// control took the keyboard focus, a control carries words for the reader to
// say, or a control ends. Roles, names and descriptions themselves
// are the controls' own (TControl::AccessibleRole and friends); the Qt side
// (qt/Accessibility.cpp) reads them when asked.

#include <string>

class TControl;

enum TAccessibleChange { acName, acDescription, acState, acFocus };

class TWSAccessibility {
 public:
  virtual ~TWSAccessibility() = default;
  // Announces the change when a screen reader listens; costs nothing otherwise.
  virtual void Changed(TControl* control, TAccessibleChange change) = 0;
  // The control carries the words (SpokenChanges.h): a screen reader reads
  // them after its own description. Empty words: its own description alone.
  virtual void Carry(TControl* carrier, const std::string& words) = 0;
  // The control ends: whatever the screen reader's side keeps of it goes.
  virtual void Forget(const TControl* control) = 0;
};

TWSAccessibility& WSAccessibility();
