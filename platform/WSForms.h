#pragma once
// What a form asks of the window system for its window (made, titled, placed,
// shown, activated, with a menu bar above the client area) and what
// the screen asks (the display's size, the focused control). The form keeps
// every decision; the window system only carries it out.

#include <string>

#include "Forms.h"
#include "WSHandles.h"

class TMenu;

class TWSForms {
 public:
  virtual ~TWSForms() = default;

  // --- the window ---------------------------------------------------------
  // A top-level window holding a client widget that paints through the
  // form's paint path.
  virtual TWSWidget* CreateHandle(TCustomForm* form) = 0;
  // The window's client widget, the parent of the form's controls.
  virtual TWSWidget* ClientArea(const TCustomForm* form) = 0;
  virtual void SetWindowFlags(TCustomForm* form, TFormBorderStyle style, TBorderIcons icons, bool stayOnTop) = 0;
  virtual void SetCaption(TCustomForm* form, const std::string& caption) = 0;
  // The least size of a sizeable window (its client area and menu bar); no
  // greatest size.
  virtual void SetSizeLimits(TCustomForm* form, int minWidth, int minHeight) = 0;
  // Keeps the window at its present size.
  virtual void FixSize(TCustomForm* form) = 0;
  // Puts the window's client area and menu bar at r (screen coordinates);
  // a maximised or minimised window keeps its place. Without placed, only the
  // size is given: the window system places the window as it places new
  // windows.
  virtual void SetWindowRect(TCustomForm* form, const TRect& r, bool placed) = 0;
  // Puts a maximised window's client area and menu bar at r, where no window
  // manager maximises it.
  virtual void SetMaximizedRect(TCustomForm* form, const TRect& r) = 0;
  virtual void ShowWindow(TCustomForm* form, TWindowState state) = 0;
  // The window's outer rectangle as the window manager frames it (the client
  // area alone where nothing frames it).
  virtual TRect WindowFrame(TCustomForm* form) = 0;
  virtual void HideWindow(TCustomForm* form) = 0;
  virtual void ActivateWindow(TCustomForm* form) = 0;

  // --- the menu bar ---------------------------------------------------------
  // Brings the window's menu bar in line with the menu (no bar without a
  // menu); items keep their window-system objects, so an open menu survives
  // changes of check marks and captions.
  virtual void SyncMenuBar(TCustomForm* form, TMenu* menu) = 0;
  // Lays the menu bar (when there is one) and the client widget out in the
  // window.
  virtual void LayoutWindow(TCustomForm* form) = 0;

  // --- the screen -----------------------------------------------------------
  // The primary display's size; 0 when there is none.
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // Its area for windows (less the desktop's panels), in screen coordinates.
  virtual TRect ScreenWorkArea() = 0;
  // A window manager runs (asked anew each time: one may start later).
  virtual bool WindowManaged() = 0;
  // The control whose peer has the keyboard focus, nullptr when none has.
  virtual TWinControl* FocusedControl() = 0;
  // The control that has the focus within the form's window (kept while the
  // window is inactive), nullptr when none has.
  virtual TWinControl* WindowFocus(TCustomForm* form) = 0;
};

TWSForms& WSForms();
