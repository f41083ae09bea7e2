#pragma once
// Words a screen reader says of a change the user caused, beyond what it reads
// of the controls themselves: a switch drawing's new levers, why a rule changed
// another choice (TControl::SpeakChange).
//
// A screen reader speaks what it reads of an object as the keyboard focus
// lands there, its description included, and of the changes the program tells
// it only those of the focused object (with Qt 6.4 not even those: its events
// carry no text). So a user action's words are carried by the control that has
// the keyboard: they are added to its description, where the reader finds them
// as it presents the focus that the action moved there. When the action opened
// a window, whose focus comes later, its words wait and go to the control that
// takes that focus. A control carries the words of the last action only, while
// it has the keyboard; then its description is its own again.
//
// In the words: a control's newer words replace its older ones of the same
// action, so each change is told once, as it ended; words of a control in
// another window than the carrier are headed by that window's caption; words
// the carrier says of itself are its own description already.

#include <functional>
#include <string>
#include <vector>

class TControl;
class TWinControl;

// Hears each change of what a control carries (empty words: it carries
// nothing any more). For tests; the program sets none.
using TSpeechListener = std::function<void(TControl* carrier, const std::string& words)>;

class TSpokenChanges {
 public:
  void Add(TControl* source, const std::string& words);
  // The program asked for the focus on control: words wait for it (or until
  // it can no longer take it).
  void FocusRequested(TWinControl* control);
  // The focus came to control, or left it; a windowless control took the
  // keyboard.
  void FocusArrived(TWinControl* control);
  void FocusLeft(TWinControl* control);
  void KeyboardMoved();
  // An idle moment: the user's action has ended.
  void ActionEnded();
  // The control ends: its words, a wait for it and what it carries go.
  void Forget(const TControl* control);

  // The control that carries words, and the words, as the reader reads them
  // after its own description.
  TControl* Carrier() const { return FCarrying ? FCarrier : nullptr; }
  const std::string& Carried() const { return FCarried; }
  void SetListener(TSpeechListener listener) { FListener = std::move(listener); }

 private:
  struct TItem {
    TControl* Source;
    std::string Words;
  };
  void Apply();
  void Release();

  std::vector<TItem> FItems;        // this action's words, or words waiting for a focus
  TWinControl* FAwaited = nullptr;  // the control the program gave the focus to
  TControl* FCarrier = nullptr;     // the control with the keyboard
  bool FCarrying = false;           // it carries FCarried
  bool FCarriedNow = false;         // ... since this action began: not read yet
  std::string FCarried;
  TSpeechListener FListener;
};

TSpokenChanges& SpokenChanges();
