/*
 * Builds the top-level window of a form: a plain widget holding an optional menu bar above a
 * client peer, and passes window-system events to the form through Deliver. CreateFormWindow makes
 * the window and its client. SyncFormMenuBar makes, syncs or deletes the bar, and
 * LayoutFormWindow, which runs on every resize, stacks the bar above the client. The accessors,
 * SyncFormMenuBar and LayoutFormWindow cast the widget they are given to the form window type, so
 * it must be one that CreateFormWindow made. ApplyFormWindowFlags turns the border style and icons
 * into Qt window flags.
 */
#include "platform/qt/FormPeer.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include "platform/Guard.h"
#include "platform/qt/Keys.h"
#include "platform/qt/MenuPeers.h"
#include "platform/qt/Peers.h"

namespace {

class TFormWindow : public QWidget {
 public:
  TFormWindow() : QWidget(nullptr) {
    // Closing a form window must not make Qt quit the application; the form decides that through
    // PeerCloseRequested.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The menu bar and the client area cover the whole window: there is no
    // background of its own to fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Pointer moves reach the window even when no button is held.
    setMouseTracking(true);
  }
  QMenuBar* Bar = nullptr;
  QWidget* Client = nullptr;

 protected:
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    // A spontaneous move comes from the window system (the window manager
    // placing the window, the user dragging it), not from Qt's own records.
    Deliver<TCustomForm>(this,
                         [&](TCustomForm* f) { f->PeerWindowMoved(geometry().x(), geometry().y(), e->spontaneous()); });
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    // The layout runs before the report, so the client size the form hears is already the new one:
    // the window height minus MenuBarHeight while a bar exists.
    LayoutFormWindow(this);
    Deliver<TCustomForm>(this, [&](TCustomForm* f) { f->PeerWindowResized(Client->width(), Client->height()); });
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
      const bool active = isActiveWindow();
      Deliver<TCustomForm>(this, [active](TCustomForm* f) {
        // Only a real change is reported, so repeated activation events that leave the form's
        // Active value as it is are dropped.
        if (active != f->Active()) f->PeerActivationChanged(active);
      });
    } else if (e->type() == QEvent::WindowStateChange) {
      // A maximised window that is minimised carries both states.
      const TWindowState s = isMinimized() ? wsMinimized : isMaximized() ? wsMaximized : wsNormal;
      Deliver<TCustomForm>(this, [s](TCustomForm* f) { f->PeerWindowStateChanged(s); });
    }
  }
  void closeEvent(QCloseEvent* e) override {
    // The form decides: hide, free or end the program.
    e->ignore();
    Deliver<TCustomForm>(this, [](TCustomForm* f) { f->PeerCloseRequested(); });
  }
  void keyPressEvent(QKeyEvent* e) override {
    int key = 0;
    // Return and Enter both become 13 and Escape becomes 27 for PeerDialogKey. Any other key is
    // tried as a shortcut: Ctrl+S reaches PeerMenuKey as 'S' with scCtrl.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) key = 13;
    if (e->key() == Qt::Key_Escape) key = 27;
    bool handled = false;
    if (key) Deliver<TCustomForm>(this, [&](TCustomForm* f) { handled = f->PeerDialogKey(key); });
    // Context-menu keys and shortcuts.
    else if (const TShortCut shortCut = ShortCutOf(e->key(), e->modifiers()))
      Deliver<TCustomForm>(this, [&](TCustomForm* f) { handled = f->PeerMenuKey(shortCut); });
    // Unhandled keys go to the QWidget base, so they still propagate as Qt would send them.
    if (handled)
      e->accept();
    else
      QWidget::keyPressEvent(e);
  }
};

}  // namespace

QWidget* CreateFormWindow(TCustomForm* form) {
  auto* window = new TFormWindow;
  // The client is the form's own peer and a child of the window. The bar starts as nullptr and
  // appears only through SyncFormMenuBar.
  window->Client = new TWidgetPeer(form, window);
  window->Client->setFocusPolicy(Qt::NoFocus);
  return window;
}

namespace {
// Every form's peer is a form window.
TFormWindow& FormWindow(const QWidget* window) { return *static_cast<TFormWindow*>(const_cast<QWidget*>(window)); }
}  // namespace

QWidget* FormClient(const QWidget* window) { return FormWindow(window).Client; }
QMenuBar* FormMenuBar(const QWidget* window) { return FormWindow(window).Bar; }
// A form that has no peer yet has no bar.
QMenuBar* FormMenuBar(const TCustomForm* form) { return form->Peer() ? FormMenuBar(form->Peer()) : nullptr; }

void SyncFormMenuBar(QWidget* window, TMenu* menu) {
  TFormWindow& w = FormWindow(window);
  // Without a menu the bar is deleted and cleared. The client keeps its place until
  // LayoutFormWindow runs again.
  if (!menu) {
    delete w.Bar;
    w.Bar = nullptr;
    return;
  }
  if (!w.Bar) {
    w.Bar = new QMenuBar(window);
    // A non-native bar stays inside the window with a fixed height, so the MenuBarHeight offset
    // used by LayoutFormWindow matches what is shown.
    w.Bar->setNativeMenuBar(false);
    w.Bar->setFixedHeight(MenuBarHeight);
    w.Bar->show();
  }
  SyncMenuBarItems(w.Bar, menu);
}

void LayoutFormWindow(QWidget* window) {
  TFormWindow& w = FormWindow(window);
  // For a 500x400 window with a bar, the bar takes (0, 0, 500, MenuBarHeight) and the client takes
  // the rest below it. std::max keeps the client height at 0 when the window is shorter than the
  // bar.
  const int top = w.Bar ? MenuBarHeight : 0;
  if (w.Bar) w.Bar->setGeometry(0, 0, window->width(), MenuBarHeight);
  if (w.Client) w.Client->setGeometry(0, top, window->width(), std::max(0, window->height() - top));
}

void ApplyFormWindowFlags(QWidget* window, TFormBorderStyle style, TBorderIcons icons, bool stayOnTop) {
  Qt::WindowFlags f = (style == bsToolWindow || style == bsSizeToolWin) ? Qt::Tool : Qt::Window;
  if (style == bsNone) {
    f |= Qt::FramelessWindowHint;
  } else {
    // CustomizeWindowHint drops Qt's default decorations, so only the hints added here appear.
    // bsSingle with every icon gets a title, system menu, close and minimize buttons, but no
    // maximize button.
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons.contains(biSystemMenu)) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style == bsSizeable || style == bsSingle) {
      if (icons.contains(biMinimize)) f |= Qt::WindowMinimizeButtonHint;
      if (icons.contains(biMaximize) && style == bsSizeable) f |= Qt::WindowMaximizeButtonHint;
    }
  }
  if (stayOnTop) f |= Qt::WindowStaysOnTopHint;
  // Flags are set only on a change, because setWindowFlags re-parents the widget and hides it.
  if (window->windowFlags() != f) window->setWindowFlags(f);
}
