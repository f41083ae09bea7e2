#pragma once
// What the memo and rich-edit peers share: the text they show without
// reporting it back as an edit, Enter for the form's default button, and
// mouse input handed to the model. Edit is Qt's plain or rich text edit.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/Guard.h"
#include "platform/StdCtrls.h"
#include "platform/qt/Peers.h"
#include "platform/qt/QtBridge.h"

template <class Edit>
class TTextEditPeer : public Edit {
 public:
  TTextEditPeer(TCustomMemo* control, QWidget* parent) : Edit(parent) {
    AttachPeer(this, control);
    this->viewport()->setMouseTracking(true);
    QObject::connect(this, &Edit::textChanged, this, [this] {
      if (FShowing) return;
      if (auto* c = dynamic_cast<TCustomMemo*>(ControlOf(this))) {
        const std::string text = StdStr(this->toPlainText());
        Guarded([c, &text] { c->PeerTextChanged(text); });
      }
    });
  }

  // One more line at the end, in a paragraph of its own after others, shown
  // without reporting it back; the view and the user's selection stay.
  void AddLine(const QString& line, bool afterOthers) {
    Showing([&] {
      QTextCursor end(this->document());
      end.movePosition(QTextCursor::End);
      end.beginEditBlock();
      if (afterOthers) end.insertBlock();
      end.insertText(line);
      end.endEditBlock();
    });
  }

 protected:
  // The style frames a text view alike focused or not: the focus is the
  // view's frame drawn again in the highlight colour, as the style's line
  // edits show theirs.
  bool event(QEvent* e) override {
    const bool result = Edit::event(e);
    if (e->type() == QEvent::Paint && this->hasFocus()) {
      QPainter p(this);
      p.setPen(QPen(this->palette().color(QPalette::Highlight), 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(this->rect().adjusted(0, 0, -1, -1));
    }
    return result;
  }
  void focusInEvent(QFocusEvent* e) override {
    Edit::focusInEvent(e);
    this->update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    Edit::focusOutEvent(e);
    this->update();
  }
  // Runs f without reporting the text it shows back to the model.
  template <class F>
  void Showing(F&& f) {
    FShowing = true;
    f();
    FShowing = false;
  }

  void keyPressEvent(QKeyEvent* e) override {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    auto* c = dynamic_cast<TCustomMemo*>(ControlOf(this));
    // Without WantReturns, Enter belongs to the form's default button.
    if (enter && c && !c->WantReturns()) {
      e->ignore();
      return;
    }
    Edit::keyPressEvent(e);
  }
  // Mouse input arrives at the viewport; the model hears it in the control's
  // own coordinates.
  void mousePressEvent(QMouseEvent* e) override {
    Forward(e);
    Edit::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    Forward(e);
    Edit::mouseReleaseEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    Forward(e);
    Edit::mouseDoubleClickEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    Forward(e);
    Edit::mouseMoveEvent(e);
  }

 private:
  void Forward(QMouseEvent* e) {
    ForwardMouse(ControlOf(this), e, this->viewport()->mapTo(this, e->position().toPoint()));
  }
  bool FShowing = false;
};
