#pragma once
// What the common controls ask of the window system: the status bar's peer
// (its panels drawn again, its size grip shown or hidden), the rich edit's
// peer and the document it shows, and the reading of RTF. The Qt
// implementation is qt/QtWSComCtrls.cpp.

#include <string>

#include "WSHandles.h"

class TCustomRichEdit;
class TStatusBar;

class TWSComCtrls {
 public:
  virtual ~TWSComCtrls() = default;

  virtual TWSWidget* CreateStatusBar(TStatusBar* control, TWSWidget* parent) = 0;
  // Shows the size grip as the bar says and draws the panels again.
  virtual void SyncStatusBar(TStatusBar* control) = 0;

  virtual TWSWidget* CreateRichEdit(TCustomRichEdit* control, TWSWidget* parent) = 0;
  // Read-only, scroll bars, wrapping, colours and focus policy.
  virtual void SyncRichEdit(TCustomRichEdit* control) = 0;
  // The peer shows an RTF document, or plain text (lines separated by LF),
  // only when it differs from what it shows, and does not report it back as
  // an edit.
  virtual void ShowRichText(TCustomRichEdit* control, const std::string& rtf) = 0;
  virtual void ShowPlainText(TCustomRichEdit* control, const std::string& text) = 0;

  // The text of an RTF document as a rich edit holds it (paragraphs
  // separated by LF).
  virtual std::string RtfPlainText(const std::string& rtf) = 0;
};

TWSComCtrls& WSComCtrls();
