#include "platform/qt/Peers.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "platform/Guard.h"
#include "platform/WSApplication.h"
#include "platform/qt/QtBridge.h"

namespace {
const char* const kControlProperty = "twincontrol";
}

TWinControl* ControlOf(const QWidget* peer) {
  for (const QWidget* w = peer; w; w = w->parentWidget()) {
    const QVariant v = w->property(kControlProperty);
    if (v.isValid()) return reinterpret_cast<TWinControl*>(v.value<quintptr>());
  }
  return nullptr;
}

TWinControl* OwnControlOf(const QWidget* widget) {
  const QVariant v = widget->property(kControlProperty);
  return v.isValid() ? reinterpret_cast<TWinControl*>(v.value<quintptr>()) : nullptr;
}

void AttachPeer(QWidget* peer, TWinControl* control) {
  peer->setProperty(kControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(control)));
  peer->setMouseTracking(true);
}

void DetachPeer(QWidget* peer) {
  peer->setProperty(kControlProperty, QVariant::fromValue(quintptr{0}));
  for (QWidget* child : peer->findChildren<QWidget*>())
    if (child->property(kControlProperty).isValid())
      child->setProperty(kControlProperty, QVariant::fromValue(quintptr{0}));
}

WPARAM KeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WPARAM k = 0;
  if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
  if (buttons & Qt::RightButton) k |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) k |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) k |= MK_CONTROL;
  if (modifiers & Qt::AltModifier) k |= MK_ALT;
  return k;
}

namespace {
bool MouseMessageOf(const QMouseEvent* e, UINT& msg, WPARAM& keys) {
  keys = KeysOf(e->buttons(), e->modifiers());
  int base;
  switch (e->button()) {
    case Qt::LeftButton:
      base = WM_LBUTTONDOWN;
      break;
    case Qt::RightButton:
      base = WM_RBUTTONDOWN;
      break;
    case Qt::MiddleButton:
      base = WM_MBUTTONDOWN;
      break;
    default:
      base = 0;
      break;
  }
  switch (e->type()) {
    case QEvent::MouseMove:
      msg = WM_MOUSEMOVE;
      return true;
    case QEvent::MouseButtonPress:
      msg = static_cast<UINT>(base);
      return base != 0;
    case QEvent::MouseButtonRelease:
      msg = static_cast<UINT>(base + 1);
      return base != 0;
    case QEvent::MouseButtonDblClick:
      msg = static_cast<UINT>(base + 2);
      return base != 0;
    default:
      return false;
  }
}
}  // namespace

bool ForwardMouse(TWinControl* control, const QMouseEvent* e, QPoint pos) {
  UINT msg;
  WPARAM keys;
  if (!control || !MouseMessageOf(e, msg, keys)) return false;
  Guarded([&] { control->PeerMouse(msg, keys, pos.x(), pos.y()); });
  return true;
}

QImage& PaintScratch(int width, int height, double ratio) {
  static QImage scratch;
  if (scratch.width() < width || scratch.height() < height)
    scratch = QImage(std::max(width, scratch.width()), std::max(height, scratch.height()), QImage::Format_RGB32);
  if (scratch.devicePixelRatio() != ratio) scratch.setDevicePixelRatio(ratio);
  // It lives until the events of this pass are done: a window that was very
  // large must not leave its size behind for the rest of the run.
  static bool releasing = false;
  if (!releasing) {
    releasing = true;
    WSApplication().PostToLoop([] {
      scratch = QImage();
      releasing = false;
    });
  }
  return scratch;
}

// The point at or up to a few logical pixels above and left of p (widget
// coordinates) whose place in the window falls on a whole device pixel, so a
// buffer composed from there lies on the device pixels the window's own back
// buffer would have: at a ratio of 1.5 a control painted in a scratch buffer
// matches, pixel for pixel, the same control painted straight in the window.
QPoint OnDeviceGrid(const QWidget* widget, QPoint p, double ratio) {
  if (ratio == 1.0) return p;
  const QPoint inWindow = widget->mapTo(widget->window(), p);
  return {p.x() - GridShift(inWindow.x(), ratio), p.y() - GridShift(inWindow.y(), ratio)};
}

// ---------------------------------------------------------------------------

TWidgetPeer::TWidgetPeer(TWinControl* control, QWidget* parent) : QWidget(parent) {
  AttachPeer(this, control);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void TWidgetPeer::paintEvent(QPaintEvent* e) {
  TWinControl* c = ControlOf(this);
  if (!c) return;
  const QRect r = e->rect().intersected(rect());
  if (r.isEmpty()) return;
  FInPaint = true;
  // Where Qt paints this widget: the window's back buffer, or the target of
  // a render. When that is a 32-bit image at the widget's pixel ratio the
  // control paints straight into it, on its device pixels, and the buffer
  // reaches the screen in one copy. A windowless child reads what lies
  // beneath it, so it must see its whole area painted in one pass: an area of
  // several rectangles with such children is composed in the shared scratch
  // buffer first, as is anything Qt paints some other way; the scratch has
  // the widget's ratio and is copied pixel for pixel.
  QPoint offset;
  auto* device = dynamic_cast<QImage*>(redirected(&offset));
  const double ratio = devicePixelRatio();
  const bool direct = device && device->depth() == 32 && !sharedPainter() && device->devicePixelRatio() == ratio &&
                      (e->region().rectCount() == 1 || !c->HasWindowlessChildIn(FromQRect(r)));
  if (direct) {
    for (const QRect& part : e->region())
      Guarded([&] { c->PaintInto(*device, {offset.x(), offset.y()}, FromQRect(part.intersected(rect()))); });
  } else {
    // Composed from a place on the window's device grid (Qt's clip keeps the
    // copy inside the update area).
    const QRect area(OnDeviceGrid(this, r.topLeft(), ratio), r.bottomRight());
    const int width = DevicePixels(area.width(), ratio), height = DevicePixels(area.height(), ratio);
    QImage& buffer = PaintScratch(width, height, ratio);
    Guarded([&] { c->PaintInto(buffer, {area.x(), area.y()}, FromQRect(area)); });
    QPainter p(this);
    p.drawImage(area.topLeft(), buffer, QRect(0, 0, width, height));
  }
  FInPaint = false;
  if (FGeometryPending) {
    FGeometryPending = false;
    WSApplication().PostToLoop([self = QPointer<TWidgetPeer>(this)] {
      if (TWinControl* control = self ? ControlOf(self) : nullptr) {
        self->setGeometry(control->Left(), control->Top(), control->Width(), control->Height());
        self->update();
      }
    });
  }
}

void TWidgetPeer::Mouse(QMouseEvent* e) {
  if (ForwardMouse(ControlOf(this), e, e->position().toPoint())) e->accept();
}

void TWidgetPeer::mousePressEvent(QMouseEvent* e) { Mouse(e); }
void TWidgetPeer::mouseReleaseEvent(QMouseEvent* e) { Mouse(e); }
void TWidgetPeer::mouseDoubleClickEvent(QMouseEvent* e) { Mouse(e); }
void TWidgetPeer::mouseMoveEvent(QMouseEvent* e) { Mouse(e); }

void TWidgetPeer::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  TWinControl* c = ControlOf(this);
  if (!c) return;
  const bool tab = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
  TGraphicControl* before = c->FocusedChild();
  if (tab || !before) Guarded([c, e] { c->PeerTabbedIn(e->reason() == Qt::BacktabFocusReason); });
  Guarded([c] { c->PeerFocusChanged(true); });
  // A new windowless focus has announced itself; one that stays is told again.
  if (TGraphicControl* child = c->FocusedChild(); child && child == before)
    Guarded([child] { child->AccessibleChanged(acFocus); });
}

bool TWidgetPeer::focusNextPrevChild(bool next) {
  TWinControl* c = ControlOf(this);
  bool moved = false;
  if (c && hasFocus()) Guarded([&] { moved = c->PeerTabChild(next, false); });
  if (!moved) {
    const bool result = QWidget::focusNextPrevChild(next);
    // Nothing else in the window takes the focus: round again.
    if (c && hasFocus()) Guarded([&] { c->PeerTabbedIn(!next); });
    return result;
  }
  // Moved by keyboard: the window shows where the focus is from now on.
  window()->setAttribute(Qt::WA_KeyboardFocusChange);
  return true;
}

void TWidgetPeer::keyPressEvent(QKeyEvent* e) {
  TWinControl* c = ControlOf(this);
  const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  bool handled = false;
  if (c && plain && c->FocusedChild()) {
    switch (e->key()) {
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Guarded([&] { handled = c->PeerClickKey(); });
        break;
      case Qt::Key_Right:
      case Qt::Key_Down:
      case Qt::Key_Left:
      case Qt::Key_Up: {
        const bool forward = e->key() == Qt::Key_Right || e->key() == Qt::Key_Down;
        Guarded([&] { handled = c->PeerTabChild(forward, true); });
        if (handled) window()->setAttribute(Qt::WA_KeyboardFocusChange);
        break;
      }
      default:
        break;
    }
  }
  if (handled)
    e->accept();
  else
    QWidget::keyPressEvent(e);
}

namespace {
// A context menu asked for with the mouse over a peer: the model shows one
// or passes the request up to the form. True when a menu was shown.
bool MouseContextMenu(TWinControl* c, const QContextMenuEvent* e) {
  if (!c || e->reason() != QContextMenuEvent::Mouse) return false;
  bool shown = false;
  Guarded([&] { shown = c->PeerContextMenu({e->pos().x(), e->pos().y()}, {e->globalPos().x(), e->globalPos().y()}); });
  return shown;
}
}  // namespace

void TWidgetPeer::contextMenuEvent(QContextMenuEvent* e) {
  // The model has walked up to the form already: the request ends here.
  MouseContextMenu(ControlOf(this), e);
  e->accept();
}

void TWidgetPeer::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  Deliver(this, [](TWinControl* c) { c->PeerFocusChanged(false); });
}

// ---------------------------------------------------------------------------

void PaintControlArea(TWinControl* control, QPainter& painter, const QRect& update) {
  if (update.isEmpty()) return;
  // At the ratio of the widget, on the window's device pixels, drawn back
  // pixel for pixel.
  const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
  const QWidget* widget = dynamic_cast<const QWidget*>(painter.device());
  const QRect area(widget ? OnDeviceGrid(widget, update.topLeft(), ratio) : update.topLeft(), update.bottomRight());
  QImage layer(DevicePixels(area.width(), ratio), DevicePixels(area.height(), ratio),
               QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(ratio);
  layer.fill(Qt::transparent);
  Guarded([&] { control->PaintControls(layer, {area.x(), area.y()}, FromQRect(area)); });
  painter.drawImage(area.topLeft(), layer);
}

namespace {

class TNativeFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* w = static_cast<QWidget*>(watched);
    TWinControl* c = ControlOf(w);
    if (!c) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        ForwardMouse(c, me, me->position().toPoint());
        return false;
      }
      // A widget whose model shows no menu keeps its own (a memo's).
      case QEvent::ContextMenu:
        return MouseContextMenu(c, static_cast<QContextMenuEvent*>(e));
      case QEvent::FocusIn:
      case QEvent::FocusOut: {
        const bool in = e->type() == QEvent::FocusIn;
        Guarded([&] { c->PeerFocusChanged(in); });
        return false;
      }
      case QEvent::Paint: {
        if (FPainting) return false;
        // The widget draws itself; its windowless children go on top.
        FPainting = true;
        static_cast<QObject*>(w)->event(e);
        FPainting = false;
        bool any = false;
        for (int i = 0; i < c->ControlCount() && !any; ++i) any = !c->Controls(i)->IsWindowed();
        if (any) {
          QPainter p(w);
          PaintControlArea(c, p, static_cast<QPaintEvent*>(e)->rect());
        }
        return true;
      }
      default:
        return false;
    }
  }

 private:
  bool FPainting = false;
};

}  // namespace

void InstallNativeFilter(QWidget* peer) { peer->installEventFilter(new TNativeFilter(peer)); }
