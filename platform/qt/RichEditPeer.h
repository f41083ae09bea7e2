#pragma once
// The native peer of a rich edit: a Qt text edit that shows the control's
// document, rich or plain. Qt lays it out, wraps it and scrolls it.

#include <QTextEdit>
#include <string>

#include "platform/qt/TextEditPeer.h"

class TCustomRichEdit;

class TRichEditPeer : public TTextEditPeer<QTextEdit> {
 public:
  TRichEditPeer(TCustomRichEdit* control, QWidget* parent);
  // Each shows the content without reporting it back as an edit, and only
  // when it differs from what is shown, so a sync keeps the scroll position.
  void ShowRichText(const std::string& rtf);
  void ShowPlainText(const QString& text);
  // Read-only still lets the user select (by mouse and keyboard) and copy.
  void SetReadOnly(bool value);

 private:
  bool FShowsRich = false;
  std::string FShownRtf;
};
