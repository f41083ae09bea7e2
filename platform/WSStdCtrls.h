#pragma once
// What the standard controls ask of the window system: their native peers
// (buttons, check boxes, radio buttons, memos, group boxes), made and kept in
// step with the model, the text a memo shows, and the height of a group box's
// caption line. The Qt implementation is qt/QtWSStdCtrls.cpp.

#include <string>

#include "WSHandles.h"

class TButton;
class TCustomCheckBox;
class TCustomGroupBox;
class TCustomMemo;
class TFont;
class TRadioButton;

class TWSStdCtrls {
 public:
  virtual ~TWSStdCtrls() = default;

  // Each Create makes the control's peer; each Sync pushes the control's own
  // state to it (caption, check state, colours, focus policy, ...), leaving
  // what every windowed control has to the windowed control's sync.
  virtual TWSWidget* CreateButton(TButton* control, TWSWidget* parent) = 0;
  virtual void SyncButton(TButton* control) = 0;
  virtual TWSWidget* CreateCheckBox(TCustomCheckBox* control, TWSWidget* parent) = 0;
  virtual void SyncCheckBox(TCustomCheckBox* control) = 0;
  virtual TWSWidget* CreateRadioButton(TRadioButton* control, TWSWidget* parent) = 0;
  virtual void SyncRadioButton(TRadioButton* control) = 0;
  virtual TWSWidget* CreateMemo(TCustomMemo* control, TWSWidget* parent) = 0;
  virtual void SyncMemo(TCustomMemo* control) = 0;
  // The memo's peer shows text (lines separated by LF) unless it already
  // does; it does not report it back as an edit.
  virtual void ShowMemoText(TCustomMemo* control, const std::string& text) = 0;
  // The memo's or plain rich edit's peer shows one more line at the end (in
  // a line of its own after others when afterOthers), without going over what
  // it shows and without reporting it back as an edit.
  virtual void AddMemoLine(TCustomMemo* control, const std::string& line, bool afterOthers) = 0;
  virtual TWSWidget* CreateGroupBox(TCustomGroupBox* control, TWSWidget* parent) = 0;
  virtual void SyncGroupBox(TCustomGroupBox* control) = 0;
  // The laid-out height of a text line in the font, rounded up.
  virtual int CaptionHeight(const TFont& font) = 0;
};

TWSStdCtrls& WSStdCtrls();
