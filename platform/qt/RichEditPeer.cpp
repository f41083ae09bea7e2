#include "platform/qt/RichEditPeer.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ComCtrls.h"
#include "platform/Guard.h"
#include "platform/qt/Peers.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/RtfReader.h"

TRichEditPeer::TRichEditPeer(TCustomRichEdit* control, QWidget* parent) : TTextEditPeer(control, parent) {
  setAcceptRichText(false);  // pasted text arrives plain, as the lines hold it
}

void TRichEditPeer::ShowRichText(const std::string& rtf) {
  if (FShowsRich && rtf == FShownRtf) return;
  Showing([&] {
    ReadRtf(rtf, *document());
    moveCursor(QTextCursor::Start);  // a new document is read from its top
  });
  FShowsRich = true;
  FShownRtf = rtf;
}

void TRichEditPeer::ShowPlainText(const QString& text) {
  if (!FShowsRich && toPlainText() == text) return;
  Showing([&] {
    // Qt gives plain text the format at the cursor, which rich text had set.
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(text);
  });
  FShowsRich = false;
  FShownRtf.clear();
}

void TRichEditPeer::SetReadOnly(bool value) {
  setReadOnly(value);
  // Qt's read-only mode allows mouse selection only; keyboard selection and
  // copying belong to a read-only rich edit too.
  setTextInteractionFlags(value ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard : Qt::TextEditorInteraction);
}
