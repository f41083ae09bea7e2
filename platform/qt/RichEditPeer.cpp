#include "qt/RichEditPeer.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ComCtrls.h"
#include "Guard.h"
#include "qt/Peers.h"
#include "qt/QtBridge.h"
#include "qt/RtfReader.h"

TRichEditPeer::TRichEditPeer(TCustomRichEdit* control, QWidget* parent) : QTextEdit(parent) {
  AttachPeer(this, control);
  viewport()->setMouseTracking(true);
  setAcceptRichText(false);  // pasted text arrives plain, as the lines hold it
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (FShowing) return;
    if (auto* c = dynamic_cast<TCustomRichEdit*>(ControlOf(this))) {
      const std::string text = StdStr(toPlainText());
      Guarded([c, &text] { c->PeerTextChanged(text); });
    }
  });
}

void TRichEditPeer::ShowRichText(const std::string& rtf) {
  if (FShowsRich && rtf == FShownRtf) return;
  FShowing = true;
  ReadRtf(rtf, *document());
  moveCursor(QTextCursor::Start);  // a new document is read from its top
  FShowing = false;
  FShowsRich = true;
  FShownRtf = rtf;
}

void TRichEditPeer::ShowPlainText(const QString& text) {
  if (!FShowsRich && toPlainText() == text) return;
  FShowing = true;
  // Qt gives plain text the format at the cursor, which rich text had set.
  setCurrentCharFormat(QTextCharFormat());
  setPlainText(text);
  FShowing = false;
  FShowsRich = false;
  FShownRtf.clear();
}

void TRichEditPeer::SetReadOnly(bool value) {
  setReadOnly(value);
  // Qt's read-only mode allows mouse selection only; keyboard selection and
  // copying belong to a read-only rich edit too.
  setTextInteractionFlags(value ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                : Qt::TextEditorInteraction);
}

void TRichEditPeer::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  auto* c = dynamic_cast<TCustomRichEdit*>(ControlOf(this));
  // Without WantReturns, Enter belongs to the form's default button.
  if (enter && c && !c->WantReturns()) {
    e->ignore();
    return;
  }
  QTextEdit::keyPressEvent(e);
}

void TRichEditPeer::Forward(QMouseEvent* e) {
  TWinControl* c = ControlOf(this);
  UINT msg;
  WPARAM keys;
  if (!c || !MouseMessageOf(e, msg, keys)) return;
  const QPoint pos = viewport()->mapTo(this, e->position().toPoint());
  Guarded([&] { c->PeerMouse(msg, keys, pos.x(), pos.y()); });
}

void TRichEditPeer::mousePressEvent(QMouseEvent* e) {
  Forward(e);
  QTextEdit::mousePressEvent(e);
}
void TRichEditPeer::mouseReleaseEvent(QMouseEvent* e) {
  Forward(e);
  QTextEdit::mouseReleaseEvent(e);
}
void TRichEditPeer::mouseDoubleClickEvent(QMouseEvent* e) {
  Forward(e);
  QTextEdit::mouseDoubleClickEvent(e);
}
void TRichEditPeer::mouseMoveEvent(QMouseEvent* e) {
  Forward(e);
  QTextEdit::mouseMoveEvent(e);
}
