#include "Forms.h"

#include <algorithm>
#include <climits>

#include "Guard.h"
#include "Menus.h"
#include "Published.h"
#include "Restore.h"
#include "StdRegistration.h"
#include "WSControls.h"
#include "WSForms.h"

TFrameMetrics FrameMetrics(TFormBorderStyle style) {
  switch (style) {
    case bsNone:
      return {0, 0};
    case bsSingle:
    case bsDialog:
      return {3, 23};
    case bsToolWindow:
      return {3, 17};
    case bsSizeToolWin:
      return {8, 17};
    case bsSizeable:
    default:
      return {8, 23};
  }
}

TRect KeepWithinArea(const TRect& window, const TRect& area, bool shrink) {
  int width = window.Width(), height = window.Height();
  // An empty area (no screen is known) takes nothing from a window's size.
  if (shrink && !area.IsEmpty()) {
    width = std::min(width, std::max(0, area.Width()));
    height = std::min(height, std::max(0, area.Height()));
  }
  const int left = std::max(area.Left, std::min(window.Left, area.Right - width));
  const int top = std::max(area.Top, std::min(window.Top, area.Bottom - height));
  return Bounds(left, top, width, height);
}

namespace {
bool IsDefaultPosition(TPosition p) { return p == poDefault || p == poDefaultPosOnly; }
bool IsSizeable(TFormBorderStyle s) { return s == bsSizeable || s == bsSizeToolWin; }
}  // namespace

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
  UpdatePeer();
  Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  if (value == FBorderIcons) return;
  FBorderIcons = value;
  UpdatePeer();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (value == FFormStyle) return;
  FFormStyle = value;
  UpdatePeer();
}

void TCustomForm::SetWindowState(TWindowState value) {
  if (value == FWindowState) return;
  if (value == wsMinimized) FRestoreState = FWindowState;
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
  UpdatePeer();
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
      UpdatePeer();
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
  Unminimize();
  SetVisible(true);
  if (Peer()) {
    WSControls().BringToFront(this);
    if (Screen) Screen->FormToFront(this);
  }
}

void TCustomForm::Unminimize() {
  if (FWindowState != wsMinimized) return;
  FWindowState = FRestoreState;
  if (Peer() && Visible()) ShowPeer();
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
      if (message.WParam != WA_INACTIVE && FActiveControl && FActiveControl->CanFocus() && !FActiveControl->Focused())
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
    // Placed before its window is made and shown: a maximised window keeps
    // this place for when it comes back from maximised.
    ApplyPosition();
    if (PlacedByWindowSystem()) FAwaitingPlacement = true;
    const bool made = !Peer();
    HandleNeeded();
    // Back where it stood: what the window system reported while the window
    // was hidden does not count.
    if (!made) WSForms().SetWindowRect(this, WindowRect(), !PlacedByWindowSystem());
    ShowPeer();
    FPlacedOnce = true;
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
  // Without a window manager nothing maximises the window: it takes the
  // screen's area for windows itself, before it is mapped (a manager that
  // comes up meanwhile then finds it so and maximises it by its state).
  if (FWindowState == wsMaximized && Screen && !Screen->WorkAreaRect().IsEmpty() && !Screen->WindowManaged())
    ws.SetMaximizedRect(this, Screen->WorkAreaRect());
  ws.ShowWindow(this, FWindowState);
  WSControls().BringToFront(this);
  ws.ActivateWindow(this);
}

// Where the window first stands: as its position rule says, then kept on the
// screen's area for windows (a sizeable window also no larger than that
// area, so it never comes back from maximised beyond the screen's edges).
void TCustomForm::ApplyPosition() {
  if (FPositioned) return;
  FPositioned = true;
  const TRect area = Screen ? Screen->WorkAreaRect() : TRect{};
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
      CentreOn(area);
      break;
    case poMainFormCenter:
    case poOwnerFormCenter:
      CentreOn(CentreTarget());
      FFollowsCentre = true;
      break;
    case poDefault:
    case poDefaultPosOnly:
      // A window manager places the window as it places new ones; without
      // one the program does, over its main window.
      if (Screen && !Screen->WindowManaged()) CentreOn(CentreTarget());
      break;
    default:
      break;
  }
  const TRect kept = KeepWithinArea(BoundsRect(), area, IsSizeable(FBorderStyle));
  if (PlacedByWindowSystem())
    SetBounds(Left(), Top(), kept.Width(), kept.Height());
  else
    SetBounds(kept.Left, kept.Top, kept.Width(), kept.Height());
  FPlacedRect = BoundsRect();
}

// The window a centred window stands over: the main window (or, by the
// owner rule, the owning form); the screen's area for the main window itself.
TRect TCustomForm::CentreTarget() const {
  const TCustomForm* target = nullptr;
  if (FPosition == poOwnerFormCenter)
    target = dynamic_cast<const TCustomForm*>(Owner());
  else if (Application)
    target = Application->MainForm();
  if (target && target != this) return target->BoundsRect();
  return Screen ? Screen->WorkAreaRect() : TRect{};
}

void TCustomForm::CentreOn(const TRect& r) {
  SetBounds(r.Left + (r.Width() - Width()) / 2, r.Top + (r.Height() - Height()) / 2, Width(), Height());
}

// A window centred over another when first shown follows that window's late
// moves and resizes (a window manager that maximises the main window after
// this one appeared), as long as nobody has moved it since.
void TCustomForm::FollowCentreTarget(const TCustomForm* moved) {
  if (!FFollowsCentre || moved == this) return;
  const TCustomForm* target = FPosition == poOwnerFormCenter ? dynamic_cast<const TCustomForm*>(Owner())
                              : Application                  ? Application->MainForm()
                                                             : nullptr;
  if (target != moved) return;
  if (BoundsRect() != FPlacedRect) {
    FFollowsCentre = false;
    return;
  }
  CentreOn(CentreTarget());
  const TRect kept = KeepWithinArea(BoundsRect(), Screen ? Screen->WorkAreaRect() : TRect{}, false);
  SetBounds(kept.Left, kept.Top, kept.Width(), kept.Height());
  FPlacedRect = BoundsRect();
}

// A window whose place the window manager chooses gets no place of ours
// until it has been shown once; from then on it keeps the place it has.
bool TCustomForm::PlacedByWindowSystem() const {
  return IsDefaultPosition(FPosition) && !FPlacedOnce && Screen && Screen->WindowManaged();
}

void TCustomForm::PaintWindow(TWSImage& buffer, TPoint origin, const TRect& update) {
  if (!FPaintedOnce) {
    FPaintedOnce = true;
    if (Application && Application->MainForm() == this) Application->MainFormPainted();
  }
  TWinControl::PaintWindow(buffer, origin, update);
}

void TCustomForm::BoundsChanged() {
  if (Screen) Screen->FormBoundsChanged(this);
  if (!Peer() || FSizingFromPeer) return;
  WSForms().SetWindowRect(this, WindowRect(), !PlacedByWindowSystem());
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

TWSWidget* TCustomForm::CreatePeer(TWSWidget*) { return WSForms().CreateHandle(this); }

TWSWidget* TCustomForm::ChildContainer() const { return Peer() ? WSForms().ClientArea(this) : nullptr; }

void TCustomForm::RebuildMenuBar() {
  if (!Peer()) return;
  TWSForms& ws = WSForms();
  ws.SyncMenuBar(this, FMenu);
  ws.LayoutWindow(this);
}

void TCustomForm::SyncPeer() {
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
  ws.SetWindowRect(this, WindowRect(), !PlacedByWindowSystem());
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

void TCustomForm::PeerWindowMoved(int clientX, int clientY, bool fromWindowSystem) {
  // A window manager that takes its frame off a hidden window reports the
  // window where the frame stood; the window keeps its own place.
  if (!Visible()) return;
  const TFrameMetrics m = FrameMetrics(FBorderStyle);
  const int left = clientX - m.Border, top = clientY - m.Border - m.Caption;
  if (left != Left() || top != Top()) {
    TRestore fromPeer(FSizingFromPeer, true);
    MoveBy(Bounds(left, top, Width(), Height()));
  }
  if (fromWindowSystem && FAwaitingPlacement) {
    FAwaitingPlacement = false;
    KeepClearOfMainMenu();
  }
}

// Window managers put a new window at the top-left of a maximised main
// window, over its menu bar: a window the manager placed there goes down
// until its frame clears the menu bar, where the manager left it otherwise.
void TCustomForm::KeepClearOfMainMenu() {
  TCustomForm* main = Application ? Application->MainForm() : nullptr;
  if (!main || main == this || !main->Menu() || !main->Showing() || !Peer()) return;
  const TPoint client = main->ClientOrigin();
  const TRect bar = Rect(client.X, client.Y - MenuBarHeight, client.X + main->ClientWidth(), client.Y);
  const TRect frame = WSForms().WindowFrame(this);
  if (frame.Intersect(bar).IsEmpty()) return;
  SetTop(Top() + bar.Bottom - frame.Top);
}

void TCustomForm::PeerWindowResized(int clientWidth, int clientHeight) {
  PeerResized(clientWidth, std::max(0, clientHeight));
}

void TCustomForm::PeerWindowStateChanged(TWindowState state) {
  if (state == wsMinimized && FWindowState != wsMinimized) FRestoreState = FWindowState;
  FWindowState = state;
}

void TCustomForm::PeerCloseRequested() { Close(); }

void TCustomForm::PeerActivationChanged(bool active) {
  if (active == FActive) return;
  // The window system may report the new window's activation first; the
  // old one is deactivated before the new one is activated all the same.
  if (active && Screen && Screen->ActiveForm() && Screen->ActiveForm() != this && Screen->ActiveForm()->Active())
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
  // The user works by keyboard: the window shows where its focus is.
  if (active && Screen && Screen->TakeFocusHandedOn()) {
    TWinControl* focused = Peer() ? WSForms().WindowFocus(this) : nullptr;
    if (!focused || !focused->CanFocus()) focused = FActiveControl;
    if (!focused || !focused->CanFocus()) focused = FocusTarget();
    if (focused != this) focused->SetFocus();
  }
}

bool TCustomForm::PeerDialogKey(int key) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  // Set before the key acts: the window activated next may be activated
  // while the button's click hides this one.
  if (Screen) Screen->SetFocusHandedOn(true);
  bool handled = false;
  for (TWinControl* c : list) {
    if (!c->Showing() && !c->Visible()) continue;
    TMessage m{CM_DIALOGKEY, static_cast<WPARAM>(key), 0, 0};
    c->WndProc(m);
    if (m.Result) {
      handled = true;
      break;
    }
  }
  // Only a window the key closed hands the keyboard on.
  if (Screen && (!handled || Visible())) Screen->TakeFocusHandedOn();
  return handled;
}

bool TCustomForm::PeerMenuKey(uint16_t key) {
  TWinControl* focused = Screen ? Screen->ActiveControl() : nullptr;
  if (!focused || focused->ParentForm() != this) focused = this;
  if (IsContextMenuKey(key)) {
    TControl* origin = focused->FocusedChild() ? static_cast<TControl*>(focused->FocusedChild()) : focused;
    return origin->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(origin), -1) != 0;
  }
  for (TControl* c = focused; c; c = c->Parent())
    if (c->PopupMenu() && c->PopupMenu()->IsShortCut(key)) return true;
  return FMenu && FMenu->IsShortCut(key);
}

// --- published properties ---------------------------------------------------

namespace {
const TEnumNames& BorderStyleNames() {
  static const TEnumNames n{{"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
  return n;
}
const TEnumNames& BorderIconNames() {
  static const TEnumNames n{{"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};
  return n;
}
const TEnumNames& FormStyleNames() {
  static const TEnumNames n{{"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
  return n;
}
const TEnumNames& PositionNames() {
  static const TEnumNames n{{"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                             "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"}};
  return n;
}
const TEnumNames& WindowStateNames() {
  static const TEnumNames n{{"wsNormal", "wsMinimized", "wsMaximized"}};
  return n;
}
}  // namespace

const TPropTable& FormProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using F = TCustomForm;
    TPublisher<F>(t)
        .Integer("ClientWidth", &F::ClientWidth, &F::SetClientWidth)
        .Integer("ClientHeight", &F::ClientHeight, &F::SetClientHeight)
        .Standard("Align", "Anchors", "AutoSize", "Caption", "Color", kConstraints, "Enabled", kFont, "Hint",
                  "ParentFont", "PopupMenu", "ShowHint", "Visible", "Ctl3D", "BiDiMode", "ParentBiDiMode")
        .Enum("BorderStyle", BorderStyleNames(), &F::BorderStyle, &F::SetBorderStyle)
        .Set("BorderIcons", BorderIconNames(), &F::BorderIcons, &F::SetBorderIcons)
        .Enum("FormStyle", FormStyleNames(), &F::FormStyle, &F::SetFormStyle)
        .Enum("Position", PositionNames(), &F::Position, &F::SetPosition)
        .Enum("WindowState", WindowStateNames(), &F::WindowState, &F::SetWindowState)
        .Reference("Menu", &F::Menu, &F::SetMenu)
        .Bool("AutoScroll", &F::AutoScroll, &F::SetAutoScroll)
        .Bool("KeyPreview", &F::KeyPreview, &F::SetKeyPreview)
        .Integer("PixelsPerInch", &F::PixelsPerInchValue, &F::SetPixelsPerInch)
        .Integer("TextHeight", &F::TextHeight, &F::SetTextHeight)
        .Ignored("OldCreateOrder")
        .Ignored("Scaled")
        .Event("OnActivate", &F::SetOnActivate)
        .Event("OnClick", &F::SetOnClick)
        .Event("OnClose", &F::SetOnClose)
        .Event("OnCloseQuery", &F::SetOnCloseQuery)
        .Event("OnCreate", &F::SetOnCreate)
        .Event("OnDeactivate", &F::SetOnDeactivate)
        .Event("OnDestroy", &F::SetOnDestroy)
        .Event("OnHide", &F::SetOnHide)
        .Event("OnResize", &F::SetOnResize)
        .Event("OnShow", &F::SetOnShow);
    return t;
  }();
  return table;
}

void RegisterForms() { RegisterComponent<TForm>(FormProperties()); }
