// Forms and the screen on Qt: a form's window is a TFormWindow (qt/FormPeer),
// the screen is Qt's primary screen.
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/NeverDestroyed.h"
#include "platform/WSForms.h"
#include "platform/qt/FormPeer.h"
#include "platform/qt/Peers.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/X11.h"

namespace {

class TQtWSForms : public TWSForms {
 public:
  QWidget* CreateHandle(TCustomForm* form) override { return CreateFormWindow(form); }
  QWidget* ClientArea(const TCustomForm* form) override { return FormClient(form->Peer()); }

  void SetWindowFlags(TCustomForm* form, TFormBorderStyle style, TBorderIcons icons, bool stayOnTop) override {
    ApplyFormWindowFlags(form->Peer(), style, icons, stayOnTop);
  }

  void SetCaption(TCustomForm* form, const std::string& caption) override {
    form->Peer()->setWindowTitle(QStr(caption));
  }

  void SetSizeLimits(TCustomForm* form, int minWidth, int minHeight) override {
    QWidget* w = form->Peer();
    w->setMinimumSize(minWidth, minHeight);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }

  void FixSize(TCustomForm* form) override {
    QWidget* w = form->Peer();
    w->setFixedSize(w->size());
  }

  void SetWindowRect(TCustomForm* form, const TRect& r, bool placed) override {
    QWidget* w = form->Peer();
    if (w->isMaximized() || w->isMinimized()) return;
    const QRect g = ToQRect(r);
    // A window never moved by code carries no position of ours, and the
    // window manager places it.
    if (!placed)
      w->resize(g.size());
    else if (w->geometry() != g)
      w->setGeometry(g);
  }

  void SetMaximizedRect(TCustomForm* form, const TRect& r) override {
    QWidget* w = form->Peer();
    const QRect g = ToQRect(r);
    if (w->geometry() != g) w->setGeometry(g);
  }

  void ShowWindow(TCustomForm* form, TWindowState state) override {
    QWidget* w = form->Peer();
    switch (state) {
      case wsMaximized:
        w->showMaximized();
        break;
      case wsMinimized:
        w->showMinimized();
        break;
      default:
        w->showNormal();
        break;
    }
  }

  TRect WindowFrame(TCustomForm* form) override {
    QWidget* w = form->Peer();
    const QRect g = w->geometry();
    // Asked of the window itself: the widget's own record of its frame is
    // brought up to date only by later events.
    const QMargins m = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    return FromQRect(g.marginsAdded(m));
  }

  void HideWindow(TCustomForm* form) override { form->Peer()->hide(); }
  void ActivateWindow(TCustomForm* form) override { form->Peer()->activateWindow(); }

  void SyncMenuBar(TCustomForm* form, TMenu* menu) override { SyncFormMenuBar(form->Peer(), menu); }
  void LayoutWindow(TCustomForm* form) override { LayoutFormWindow(form->Peer()); }

  int ScreenWidth() override {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
  }

  int ScreenHeight() override {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
  }

  TRect ScreenWorkArea() override {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? FromQRect(s->availableGeometry()) : TRect{};
  }

  bool WindowManaged() override {
    // Qt's other platforms (the tests' offscreen one, Wayland) place and
    // activate the windows themselves.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    return XWindowManagerRuns();
  }

  TWinControl* FocusedControl() override { return ControlOf(QApplication::focusWidget()); }
  TWinControl* WindowFocus(TCustomForm* form) override { return ControlOf(form->Peer()->focusWidget()); }
};

}  // namespace

TWSForms& WSForms() { return NeverDestroyed<TQtWSForms>(); }
