#pragma once
// The popup window of a group of linked highlights: a small stay-on-top tool
// window with the group's settings panel, a read-only memo with the panel's
// description, the Previous, Next and Done buttons and a status bar. Built
// once by the highlight that needs it first, then only hidden and shown.

#include "platform/Forms.h"

class TBoardHighlight;
class TRadioPanel;
class TStatusBar;
class TButton;

class TPopupForm : public TForm {
  T_CLASS(TPopupForm, TForm)
 public:
  explicit TPopupForm(TComponent* owner);
  ~TPopupForm() override;
  void Dispatch(TMessage& message) override;

  // Builds the popup of the highlight, taking its panel (if any) for good,
  // placed where the panel lay in the layout relative to the board picture.
  static TPopupForm* Build(TBoardHighlight* highlight);

  // A popup that opens has the switch drawings on its panel say their levers,
  // what the user came to set.
  void VisibleChanged() override;

  TStatusBar* PopupStatus = nullptr;
  TButton* DoneButton = nullptr;
  TBoardHighlight* FHighlight = nullptr;
  bool FCloseOnLeave = false;

 private:
  // Takes the panel to the popup's top-left corner; returns where it lay.
  TPoint TakePanel(TRadioPanel* panel);
  void PlaceBesideImage(TRadioPanel* panel, TPoint panelWasAt);
  void AddStatusBar();
  void AddButtons();
  void AddMemo(TRadioPanel* panel, int memoHeight);
  void KeepOnScreen();
};
