#include "Forms.h"

#include <algorithm>
#include <climits>

#include "Guard.h"
#include "Menus.h"
#include "WSControls.h"
#include "WSForms.h"
#include "WSMenus.h"

TFrameMetrics FrameMetrics(TFormBorderStyle style) {
  switch (style) {
    case bsNone: return {0, 0};
    case bsSingle:
    case bsDialog: return {3, 23};
    case bsToolWindow: return {3, 17};
    case bsSizeToolWin: return {8, 17};
    case bsSizeable:
    default: return {8, 23};
  }
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  if (FOnDestroy) Guarded([this] { FOnDestroy(this); });
  if (FMenu && FMenuListener) FMenu->RemoveListener(FMenuListener);
  FMenuListener = 0;
  if (Screen) Screen->RemoveForm(this);
  DestroyHandle();
}

void TCustomForm::DoCreate() {
  if (FOnCreate) {
    try {
      FOnCreate(this);
    } catch (const std::exception& e) {
      Application->HandleException(e);
    }
  }
}

int TCustomForm::MenuHeight() const { return FMenu ? MenuBarHeight : 0; }

TRect TCustomForm::ClientRect() const {
  const TFrameMetrics m = FrameMetrics(FBorderStyle);
  return Rect(0, 0, std::max(0, Width() - 2 * m.Border),
              std::max(0, Height() - 2 * m.Border - m.Caption - MenuHeight()));
}

TPoint TCustomForm::ClientOrigin() const {
  const TFrameMetrics m = FrameMetrics(FBorderStyle);
  return {Left() + m.Border, Top() + m.Border + m.Caption + MenuHeight()};
}

bool TCustomForm::Showing() const { return Visible() && Peer() && WSControls().IsVisible(this); }

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  if (Peer()) SyncPeer();
  Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  if (value == FBorderIcons) return;
  FBorderIcons = value;
  if (Peer()) SyncPeer();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (value == FFormStyle) return;
  FFormStyle = value;
  if (Peer()) SyncPeer();
}

void TCustomForm::SetWindowState(TWindowState value) {
  if (value == FWindowState) return;
  FWindowState = value;
  if (Peer() && Visible()) ShowPeer();
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu == FMenu) return;
  if (FMenu) {
    if (FMenuListener) FMenu->RemoveListener(FMenuListener);
    FMenu->RemoveFreeNotification(this);
  }
  FMenuListener = 0;
  const int before = MenuHeight();
  FMenu = menu;
  if (FMenu) {
    // A menu owned elsewhere may end first; the form hears of it and lets go.
    FMenu->FreeNotification(this);
    FMenuListener = FMenu->AddListener([this](TMenuItem*, bool) { RebuildMenuBar(); });
  }
  // The outer size stays; the client area gives room to the menu bar.
  if (before != MenuHeight()) Realign();
  if (Peer()) SyncPeer();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FMenu) {
    // The menu is ending: its listeners go with it.
    FMenu = nullptr;
    FMenuListener = 0;
    if (!ComponentState().contains(csDestroying)) {
      Realign();
      if (Peer()) SyncPeer();
    }
  }
  if (component == FActiveControl) FActiveControl = nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  FActiveControl = control;
  if (control && Visible()) FocusControl(control);
}

void TCustomForm::FocusControl(TWinControl* control) {
  if (!control || !control->CanFocus()) return;
  FActiveControl = control;
  control->SetFocus();
}

void TCustomForm::Show() {
  SetVisible(true);
  if (Peer()) {
    WSControls().BringToFront(this);
    if (Screen) Screen->FormToFront(this);
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (FOnCloseQuery) FOnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (FOnClose) FOnClose(this, action);
}

void TCustomForm::Close() {
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else if (action == caHide)
    Hide();
  else if (action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

void TCustomForm::Release() { PostMessageA(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::Activate() {
  if (FOnActivate) FOnActivate(this);
}

void TCustomForm::Deactivate() {
  if (FOnDeactivate) FOnDeactivate(this);
}

void TCustomForm::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ACTIVATE:
      // Back to the control that had the focus.
      if (message.WParam != WA_INACTIVE && FActiveControl && FActiveControl->CanFocus() &&
          !FActiveControl->Focused())
        FActiveControl->SetFocus();
      message.Result = 0;
      return;
    case CM_ACTIVATE:
      Activate();
      return;
    case CM_DEACTIVATE:
      Deactivate();
      return;
    case CM_RELEASE:
      delete this;
      return;
    default:
      TWinControl::Dispatch(message);
  }
}

void TCustomForm::TextChanged() {
  if (Peer()) WSForms().SetCaption(this, Caption());
}

void TCustomForm::VisibleChanged() {
  if (Visible()) {
    HandleNeeded();
    ApplyPosition();
    ShowPeer();
    FocusOnShow();
    if (Screen) Screen->FormToFront(this);
    if (FOnShow) FOnShow(this);
  } else {
    if (Peer()) WSForms().HideWindow(this);
    if (FOnHide) FOnHide(this);
  }
}

// A window that opens gives the focus back to its active control, or to its
// first tab stop when it has none, as a dialog does.
void TCustomForm::FocusOnShow() {
  TWinControl* target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl : FocusTarget();
  if (target != this) FocusControl(target);
}

void TCustomForm::SetAutoSize(bool value) {
  TWinControl::SetAutoSize(value);
  // A window has no parent; it fits itself as soon as sizing is switched on.
  if (value && !Parent() && !ComponentState().contains(csLoading)) DoAdjustSize();
}

void TCustomForm::ShowPeer() {
  if (!Peer()) return;
  TWSForms& ws = WSForms();
  ws.ShowWindow(this, FWindowState);
  WSControls().BringToFront(this);
  ws.ActivateWindow(this);
}

void TCustomForm::ApplyPosition() {
  if (FPositioned) return;
  FPositioned = true;
  auto centreOn = [this](const TRect& r) {
    SetBounds(r.Left + (r.Width() - Width()) / 2, r.Top + (r.Height() - Height()) / 2, Width(), Height());
  };
  const TRect screen = Rect(0, 0, Screen ? Screen->Width() : 0, Screen ? Screen->Height() : 0);
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
      centreOn(screen);
      break;
    case poMainFormCenter: {
      TCustomForm* main = Application ? Application->MainForm() : nullptr;
      centreOn(main && main != this ? main->BoundsRect() : screen);
      break;
    }
    case poOwnerFormCenter: {
      auto* owner = dynamic_cast<TCustomForm*>(Owner());
      centreOn(owner ? owner->BoundsRect() : screen);
      break;
    }
    default:
      break;
  }
}

void TCustomForm::PaintWindow(QImage& buffer, TPoint origin, const TRect& update) {
  if (!FPaintedOnce) {
    FPaintedOnce = true;
    if (Application && Application->MainForm() == this) Application->MainFormPainted();
  }
  TWinControl::PaintWindow(buffer, origin, update);
}

void TCustomForm::BoundsChanged() {
  if (!Peer() || FSizingFromPeer) return;
  WSForms().SetWindowRect(this, WindowRect());
}

// The controls move to the top-left corner of the client area, and the
// client area takes the size they span.
bool TCustomForm::CanAutoSize(int& width, int& height) {
  int left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    left = std::min(left, c->Left());
    top = std::min(top, c->Top());
  }
  if (left == INT_MAX) left = top = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    if (c->Align() == alNone && (left != 0 || top != 0))
      c->SetBounds(c->Left() - left, c->Top() - top, c->Width(), c->Height());
    right = std::max(right, c->Left() + c->Width());
    bottom = std::max(bottom, c->Top() + c->Height());
  }
  const TRect client = ClientRect();
  width = Width() - client.Width() + right;
  height = Height() - client.Height() + bottom;
  return true;
}

QWidget* TCustomForm::CreatePeer(QWidget*) { return WSForms().CreateHandle(this, FClient); }

void TCustomForm::DestroyingPeer() {
  FClient = nullptr;
  FMenuBar = nullptr;
}

void TCustomForm::RebuildMenuBar() {
  if (!Peer()) return;
  TWSForms& ws = WSForms();
  if (!FMenu) {
    ws.DestroyMenuBar(this);
    FMenuBar = nullptr;
  } else {
    if (!FMenuBar) FMenuBar = ws.CreateMenuBar(this);
    WSMenus().SyncMenuBar(FMenuBar, FMenu);
  }
  ws.LayoutWindow(this);
}

void TCustomForm::SyncPeer() {
  if (!Peer()) return;
  TWSForms& ws = WSForms();
  ws.SetWindowFlags(this, FBorderStyle, FBorderIcons, FFormStyle == fsStayOnTop);
  ws.SetCaption(this, Caption());
  WSControls().SetFont(this, *Font());
  RebuildMenuBar();
  const TFrameMetrics m = FrameMetrics(FBorderStyle);
  const bool sizeable = FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin;
  if (sizeable) {
    const int minW = Constraints()->MinWidth() > 0 ? Constraints()->MinWidth() - 2 * m.Border : 0;
    const int minH = Constraints()->MinHeight() > 0 ? Constraints()->MinHeight() - 2 * m.Border - m.Caption : 0;
    ws.SetSizeLimits(this, std::max(0, minW), std::max(0, minH));
  }
  ws.SetWindowRect(this, WindowRect());
  if (!sizeable) ws.FixSize(this);
  WSControls().SetEnabled(this, Enabled());
  if (Visible()) ShowPeer();
}

// The window's client area and menu bar in screen coordinates, by the frame
// metrics: the outer rectangle less the frame and the caption.
TRect TCustomForm::WindowRect() const {
  const TFrameMetrics m = FrameMetrics(FBorderStyle);
  const TRect c = ClientRect();
  return Bounds(Left() + m.Border, Top() + m.Border + m.Caption, c.Width(), c.Height() + MenuHeight());
}

void TCustomForm::PeerWindowMoved(int clientX, int clientY) {
  const TFrameMetrics m = FrameMetrics(FBorderStyle);
  const int left = clientX - m.Border, top = clientY - m.Border - m.Caption;
  if (left == Left() && top == Top()) return;
  FSizingFromPeer = true;
  try {
    MoveBy(Bounds(left, top, Width(), Height()));
  } catch (...) {
    FSizingFromPeer = false;
    throw;
  }
  FSizingFromPeer = false;
}

void TCustomForm::PeerWindowResized(int clientWidth, int clientHeight) {
  PeerResized(clientWidth, std::max(0, clientHeight - (FMenuBar ? MenuBarHeight : 0)));
}

void TCustomForm::PeerWindowStateChanged(TWindowState state) { FWindowState = state; }

void TCustomForm::PeerCloseRequested() { Close(); }

void TCustomForm::PeerActivationChanged(bool active) {
  if (active == FActive) return;
  // The window system may report the new window's activation first; the
  // old one is deactivated before the new one is activated all the same.
  if (active && Screen && Screen->ActiveForm() && Screen->ActiveForm() != this &&
      Screen->ActiveForm()->Active())
    Screen->ActiveForm()->PeerActivationChanged(false);
  FActive = active;
  if (Screen) {
    if (active) {
      Screen->SetActiveForm(this);
      Screen->FormToFront(this);
    } else if (Screen->ActiveForm() == this) {
      Screen->SetActiveForm(nullptr);
    }
  }
  Perform(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
  Perform(active ? CM_ACTIVATE : CM_DEACTIVATE, 0, 0);
}

bool TCustomForm::PeerDialogKey(int key) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  for (TWinControl* c : list) {
    if (!c->Showing() && !c->Visible()) continue;
    TMessage m{CM_DIALOGKEY, static_cast<WPARAM>(key), 0, 0};
    c->WndProc(m);
    if (m.Result) return true;
  }
  return false;
}
