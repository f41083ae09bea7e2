#pragma once
// The native peer of a rich edit: a Qt text edit that shows the control's
// document, rich or plain. Qt lays it out, wraps it and scrolls it.

#include <QTextEdit>
#include <string>

class TCustomRichEdit;

class TRichEditPeer : public QTextEdit {
 public:
  TRichEditPeer(TCustomRichEdit* control, QWidget* parent);
  // Each shows the content without reporting it back as an edit, and only
  // when it differs from what is shown, so a sync keeps the scroll position.
  void ShowRichText(const std::string& rtf);
  void ShowPlainText(const QString& text);
  // Read-only still lets the user select (by mouse and keyboard) and copy.
  void SetReadOnly(bool value);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // Mouse input arrives at the viewport; the model hears it in the control's
  // own coordinates.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void Forward(QMouseEvent* e);
  bool FShowing = false;
  bool FShowsRich = false;
  std::string FShownRtf;
};
