// The Qt side of what a windowed control asks of the window system: custom
// peers, binding a peer to its control, geometry, state, stacking, focus, the
// tab chain and painting on Qt widgets and images.

#include <QPainter>
#include <QWidget>

#include "platform/Controls.h"
#include "platform/NeverDestroyed.h"
#include "platform/WSControls.h"
#include "platform/qt/Peers.h"
#include "platform/qt/QtBridge.h"

namespace {

class TQtWSControls : public TWSControls {
 public:
  QWidget* CreatePeer(TWinControl* control, QWidget* parent) override { return new TWidgetPeer(control, parent); }

  void AdoptPeer(TWinControl* control, QWidget* peer) override {
    AttachPeer(peer, control);
    if (control->NativePeer()) InstallNativeFilter(peer);
    QObject::connect(peer, &QObject::destroyed, [control, peer]() { control->PeerDestroyed(peer); });
  }

  void ReleasePeer(QWidget* peer) override {
    DetachPeer(peer);
    delete peer;
  }

  void SetParent(TWinControl* control, QWidget* container) override {
    QWidget* peer = control->Peer();
    if (peer->parentWidget() != container) peer->setParent(container);
  }

  void SetBounds(TWinControl* control, const TRect& r) override {
    QWidget* peer = control->Peer();
    if (auto* custom = dynamic_cast<TWidgetPeer*>(peer); custom && custom->InPaint())
      custom->DeferGeometry();
    else
      peer->setGeometry(r.Left, r.Top, r.Width(), r.Height());
  }

  void SetEnabled(TWinControl* control, bool enabled) override { control->Peer()->setEnabled(enabled); }
  void SetFont(TWinControl* control, const TFont& font) override { control->Peer()->setFont(ToQFont(font)); }
  void SetTabStop(TWinControl* control, bool tabStop) override {
    control->Peer()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
  void SetVisible(TWinControl* control, bool visible) override { control->Peer()->setVisible(visible); }
  bool IsVisible(const TWinControl* control) override { return control->Peer()->isVisible(); }

  void BringToFront(TWinControl* control) override { control->Peer()->raise(); }
  void SendToBack(TWinControl* control) override { control->Peer()->lower(); }

  void SetFocus(TWinControl* control) override {
    QWidget* w = control->Peer();
    if (QWidget* top = w->window(); top && top->isVisible()) top->activateWindow();
    // Styles draw the focus frame once the window's focus moved by keyboard;
    // a window that opens with the focus on a choice shows it the same way.
    w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    w->setFocus(Qt::OtherFocusReason);
  }

  bool Focused(const TWinControl* control) override { return control->Peer()->hasFocus(); }
  bool FocusMarked(const TWinControl* control) override {
    const QWidget* w = control->Peer();
    return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
  }

  void SetTabOrder(const std::vector<TWinControl*>& chain) override {
    QWidget* prev = nullptr;
    for (TWinControl* c : chain) {
      QWidget* w = c->Peer();
      if (!w || w->focusPolicy() == Qt::NoFocus) continue;
      if (prev && prev->window() == w->window()) QWidget::setTabOrder(prev, w);
      prev = w;
    }
  }

  void Invalidate(TWinControl* control) override { control->ChildContainer()->update(); }
  void InvalidateRect(TWinControl* control, const TRect& r) override { control->ChildContainer()->update(ToQRect(r)); }
  void Update(TWinControl* control) override { control->ChildContainer()->repaint(); }

  void FillRect(QImage& buffer, const TRect& r, TColor color) override {
    const double ratio = RatioOf(buffer);
    if (ratio == 1.0) {
      QPainter p(&buffer);
      p.fillRect(ToQRect(r), ToQColor(color));
      return;
    }
    QImage device = DeviceView(buffer);
    QPainter p(&device);
    p.fillRect(ToQRect(DeviceArea(r, ratio)), ToQColor(color));
  }

  void RenderPeer(TWinControl* control, QImage& target, TPoint at) override {
    QPainter p(&target);
    control->Peer()->render(&p, QPoint(at.X, at.Y), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }

  // The layer has the target's pixel ratio. At a ratio other than 1 it
  // starts where the target's grid has a whole device pixel, so the control
  // is drawn on the device pixels its canvases would have on the target; the
  // part from the control's own top-left corner is drawn.
  void RenderLayer(QImage& target, TPoint at, int width, int height, TColor background,
                   const std::function<void(QImage& layer, TPoint origin)>& paint) override {
    const double ratio = RatioOf(target);
    const int kx = GridShift(at.X, ratio), ky = GridShift(at.Y, ratio);
    QImage layer(DevicePixels(width + kx, ratio), DevicePixels(height + ky, ratio), QImage::Format_RGB32);
    layer.setDevicePixelRatio(ratio);
    layer.fill(ToQColor(background));
    paint(layer, {-kx, -ky});
    if (ratio == 1.0) {
      QPainter p(&target);
      p.drawImage(QPoint(at.X, at.Y), layer);
      return;
    }
    const int sx = DevicePixels(kx, ratio), sy = DevicePixels(ky, ratio);
    QImage device = DeviceView(target);
    QPainter p(&device);
    p.drawImage(QPoint(DevicePixels(at.X, ratio), DevicePixels(at.Y, ratio)), DeviceView(layer),
                QRect(sx, sy, layer.width() - sx, layer.height() - sy));
  }
};

}  // namespace

TWSControls& WSControls() { return NeverDestroyed<TQtWSControls>(); }
