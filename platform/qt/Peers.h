#pragma once
// Qt peers of windowed controls. A custom peer paints through the control's
// paint path into a back buffer and copies it to the screen in one step; a
// native peer (button, memo, ...) draws itself, and the control's windowless
// children are painted over it.

#include <QEvent>
#include <QImage>
#include <QWidget>

#include "platform/Controls.h"
#include "platform/Guard.h"

class QMouseEvent;

// The control a peer belongs to; nullptr once the control has let go.
TWinControl* ControlOf(const QWidget* peer);
// The control whose own peer this widget is (not one of a peer's inner
// widgets); nullptr otherwise.
TWinControl* OwnControlOf(const QWidget* widget);

// The peer of a control as the widget class its own create entry made. Any
// other class is a fault of ours: it is raised, never passed over in silence.
template <class P>
P& PeerAs(const TWinControl* control) {
  auto* peer = dynamic_cast<P*>(control->Peer());
  if (!peer)
    throw EInvalidOperation("The window of " + control->ClassName() + " " + control->Name() + " is not of its kind");
  return *peer;
}
void AttachPeer(QWidget* peer, TWinControl* control);
void DetachPeer(QWidget* peer);

// The one road from a peer to the model: the control whose peer it is is
// found, checked to be a C, and handed to f inside the exception guard.
// False when no such control takes the event (it has let go, or is another
// kind).
template <class C = TWinControl, class F>
bool Deliver(const QWidget* peer, F&& f) {
  auto* c = dynamic_cast<C*>(ControlOf(peer));
  if (!c) return false;
  Guarded([&] { f(c); });
  return true;
}

// A mouse event on a peer, as the window message the control hears, at pos
// (the control's coordinates). False when it is none the model takes.
bool ForwardMouse(TWinControl* control, const QMouseEvent* e, QPoint pos);
WPARAM KeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// The one back buffer shared by all custom peers; painting is single-threaded.
// At least width x height device pixels, carrying the given pixel ratio.
QImage& PaintScratch(int width, int height, double ratio);

class TWidgetPeer : public QWidget {
 public:
  TWidgetPeer(TWinControl* control, QWidget* parent);
  // A control that moves while it paints (the board picture centres itself
  // then) gets its new place once the paint is over: Qt cannot move a
  // widget inside its own paint event.
  bool InPaint() const { return FInPaint; }
  void DeferGeometry() { FGeometryPending = true; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // Tab and the keys of the windowless tab stops the control holds.
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* e) override;
  // The right button asks the model for a context menu; the keyboard's
  // requests come as keys (the form's PeerMenuKey).
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void Mouse(QMouseEvent* e);
  bool FInPaint = false;
  bool FGeometryPending = false;
};

// Paints a control's client area (its own drawing and its windowless
// children) for the update rectangle onto a painter at the same place.
void PaintControlArea(TWinControl* control, QPainter& painter, const QRect& update);

// For native widgets: forwards mouse input to the model (without consuming
// it), focus changes, and paints windowless children after the widget.
void InstallNativeFilter(QWidget* peer);
