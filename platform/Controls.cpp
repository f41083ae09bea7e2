/*
 * Implements the control base classes: size constraints, and TControl's geometry, anchoring,
 * colors and fonts taken from the parent, mouse messages turned into click events, z-order and
 * popup menus. A single global capture control is shared by all controls. Messages enter through
 * Perform, WndProc reshapes double clicks, and Dispatch routes mouse, context-menu and enter/leave
 * messages. Changes to geometry, visibility or content mostly end with the parent invalidating the
 * control's bounds. The tables of published control properties are built once, on first use, in
 * function-local statics.
 */
#include "Controls.h"

#include <algorithm>

#include "Forms.h"
#include "Menus.h"
#include "Published.h"
#include "Restore.h"
#include "SpokenChanges.h"
#include "WSControls.h"

namespace {
// The one control holding mouse capture, or null; a control's destructor clears it, so it does not
// keep naming a destroyed control.
TControl* gCaptureControl = nullptr;
}

TControl* GetCaptureControl() { return gCaptureControl; }
void SetCaptureControl(TControl* control) { gCaptureControl = control; }

// Translates the MK_ bits of a mouse message's wParam; bits with no counterpart are dropped.
TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.insert(ssShift);
  if (keys & MK_CONTROL) s.insert(ssCtrl);
  if (keys & MK_ALT) s.insert(ssAlt);
  if (keys & MK_LBUTTON) s.insert(ssLeft);
  if (keys & MK_RBUTTON) s.insert(ssRight);
  if (keys & MK_MBUTTON) s.insert(ssMiddle);
  return s;
}

// ---------------------------------------------------------------------------
// Size constraints

void TSizeConstraints::SetMinWidth(int v) {
  if (v == FMinWidth) return;
  // A negative value becomes 0, which means no limit; a new minimum above a set maximum raises the
  // maximum to match.
  FMinWidth = std::max(0, v);
  if (FMaxWidth > 0 && FMaxWidth < FMinWidth) FMaxWidth = FMinWidth;
  Changed();
}
void TSizeConstraints::SetMinHeight(int v) {
  if (v == FMinHeight) return;
  FMinHeight = std::max(0, v);
  if (FMaxHeight > 0 && FMaxHeight < FMinHeight) FMaxHeight = FMinHeight;
  Changed();
}
void TSizeConstraints::SetMaxWidth(int v) {
  if (v == FMaxWidth) return;
  FMaxWidth = std::max(0, v);
  // A set maximum below the minimum pulls the minimum down, so the minimum never exceeds a nonzero
  // maximum; a maximum of 0 leaves the minimum alone.
  if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMinWidth = FMaxWidth;
  Changed();
}
void TSizeConstraints::SetMaxHeight(int v) {
  if (v == FMaxHeight) return;
  FMaxHeight = std::max(0, v);
  if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMinHeight = FMaxHeight;
  Changed();
}

// Each bound applies only when nonzero: with MinWidth 100 and MaxWidth 0, a width of 50 becomes
// 100 and a width of 500 stays 500.
void TSizeConstraints::Constrain(int& width, int& height) const {
  if (FMinWidth > 0 && width < FMinWidth) width = FMinWidth;
  if (FMaxWidth > 0 && width > FMaxWidth) width = FMaxWidth;
  if (FMinHeight > 0 && height < FMinHeight) height = FMinHeight;
  if (FMaxHeight > 0 && height > FMaxHeight) height = FMaxHeight;
}

void TSizeConstraints::Assign(TPersistent* source) {
  if (auto* c = dynamic_cast<TSizeConstraints*>(source)) {
    // Copying the fields directly skips the setters' clamping and reconciliation; one Changed then
    // covers all four.
    FMinWidth = c->FMinWidth;
    FMinHeight = c->FMinHeight;
    FMaxWidth = c->FMaxWidth;
    FMaxHeight = c->FMaxHeight;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* owner) : TComponent(owner), FConstraints(new TSizeConstraints), FFont(new TFont) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // Font and constraint changes come back through these events: a font change made by the program
  // ends ParentFont, and a constraint change clamps the current size again.
  FFont->SetOnChange(TNotifyEvent(this, &TControl::FontChangedEvent));
  FConstraints->SetOnChange(TNotifyEvent(this, &TControl::ConstraintsChanged));
}

TControl::~TControl() {
  // Clears every record that could still reach this control: capture, the parent's lists,
  // accessibility and spoken changes.
  if (gCaptureControl == this) gCaptureControl = nullptr;
  ControlDestroying(this);
  if (FParent) FParent->RemoveControl(this);
  WSAccessibility().Forget(this);
  SpokenChanges().Forget(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetName(const std::string& name) {
  // The caption follows the name only when csSetCaption is set, no layout is loading and the
  // caption still equals the old name: renaming Button1 with caption Button1 to OK makes the
  // caption OK, but a caption the program changed stays.
  const bool follow =
      FControlStyle.contains(csSetCaption) && !ComponentState().contains(csLoading) && TComponent::Name() == FText;
  TComponent::SetName(name);
  // Decided before the rename, because the call changes Name.
  if (follow) SetText(name);
}

void TControl::SetParentComponent(TComponent* parent) {
  // Streaming may pass any component; only windowed ones can be parents, and others are ignored.
  if (auto* w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

TCustomForm* TControl::ParentForm() const {
  // Climbs to the topmost parent; the result is null unless that is a form.
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  // Walking up from the new parent must never meet this control, or the parent chain would become
  // a loop.
  for (TWinControl* p = parent; p; p = p->Parent())
    if (p == this) throw EInvalidOperation("A control cannot have one of its children as its parent");
  // The old parent is left first, so the control never sits in two parents' lists.
  if (FParent) FParent->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes become zero before anything else.
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  // A size change is offered to CanResize, where OnCanResize may veto it and keep the old size,
  // and is then clamped by the constraints; a pure move skips both.
  if (width != FWidth || height != FHeight) {
    if (!CanResize(width, height)) {
      width = FWidth;
      height = FHeight;
    }
    FConstraints->Constrain(width, height);
  }
  // Unchanged bounds end here: no repaint, no realignment and no OnResize.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  const bool resized = width != FWidth || height != FHeight;
  // A windowless control paints on its parent: its old area is invalidated before the move, and
  // BoundsChanged invalidates the new one.
  if (!IsWindowed() && FParent && FVisible) FParent->InvalidateRect(BoundsRect());
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  // A move made by anchoring keeps the stored anchor rules, which would otherwise be recomputed
  // from the moved position.
  if (!FAnchorMove) UpdateAnchorRules();
  BoundsChanged();
  // An aligned control's new bounds make the parent lay out again, except for moves that come from
  // that layout itself.
  if (FParent && FAlign != alNone && !FAnchorMove) FParent->Realign();
  // OnResize fires only for a real size change, and not while a layout is loading.
  if (resized && !ComponentState().contains(csLoading)) Resize();
}

void TControl::MoveBy(const TRect& r) {
  // TRestore sets FAnchorMove for this call and puts the previous value back when it returns.
  TRestore anchorMove(FAnchorMove, true);
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TControl::BoundsChanged() {
  if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::SetClientSize(int width, int height) {
  const TRect c = ClientRect();
  // The frame around the client area keeps its size: a control 100 wide with a client width of 96,
  // asked for 200, becomes 204 wide.
  SetBounds(FLeft, FTop, FWidth - c.Width() + width, FHeight - c.Height() + height);
}

TPoint TControl::ClientOrigin() const {
  // Left and Top add up along the parent chain; a control without a parent has its own position as
  // its origin.
  if (!FParent) return {FLeft, FTop};
  const TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetVisible(bool value) {
  if (value == FVisible) return;
  // The old area is erased while the control is still visible; VisibleChanged invalidates the new
  // one when it is shown.
  if (!IsWindowed() && FParent && FVisible) FParent->InvalidateRect(BoundsRect());
  FVisible = value;
  VisibleChanged();
  // An aligned control takes or gives back space, so the parent lays out again.
  if (FParent && FAlign != alNone) FParent->Realign();
}

// A control without a parent is not Showing here, even when visible.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  EnabledChanged();
}

void TControl::SetAlign(TAlign value) {
  if (value == FAlign) return;
  FAlign = value;
  if (FParent) FParent->Realign();
}

void TControl::SetAnchors(TAnchors value) {
  if (value == FAnchors) return;
  FAnchors = value;
  UpdateAnchorRules();
}

// Remembers where the control stands relative to its parent's current size,
// so that resizing the parent moves it by the classic anchor rules.
void TControl::UpdateAnchorRules() {
  // Skipped while moving by anchors or loading; Loaded calls it once the layout has been read.
  if (FAnchorMove || ComponentState().contains(csLoading)) return;
  // Example: Left 10 and Width 40 with no right anchor store X = 30, the control's center; with
  // akLeft and akRight, the width 40 is stored; with only akRight, the left 10.
  if (FAnchors.contains(akRight))
    FAnchorRules.X = FAnchors.contains(akLeft) ? FWidth : FLeft;
  else
    FAnchorRules.X = FLeft + FWidth / 2;
  if (FAnchors.contains(akBottom))
    FAnchorRules.Y = FAnchors.contains(akTop) ? FHeight : FTop;
  else
    FAnchorRules.Y = FTop + FHeight / 2;
  // The parent's adjusted client size is the reference that later parent resizes are measured
  // against.
  if (FParent) {
    TRect r = FParent->ClientRect();
    FParent->AdjustClientRect(r);
    FOriginalParentSize = {r.Width(), r.Height()};
  }
}

void TControl::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  // Turning AutoSize off keeps the current size.
  if (value) AdjustSize();
}

bool TControl::CanAutoSize(int&, int&) { return true; }

bool TControl::CanResize(int& width, int& height) {
  bool resize = true;
  // resize starts true; OnCanResize may set it false to veto, and may also change width and
  // height.
  if (FOnCanResize) FOnCanResize(this, width, height, resize);
  return resize;
}

// A control takes its content's size once it stands on a parent, as a
// classic control does once it has a window.
void TControl::AdjustSize() {
  // Deferred while loading or without a parent; Loaded calls it again.
  if (!ComponentState().contains(csLoading) && FParent) DoAdjustSize();
}

void TControl::DoAdjustSize() {
  if (!FAutoSize) return;
  int w = FWidth, h = FHeight;
  // CanAutoSize may change w and h to the content's size; returning false keeps the bounds.
  if (CanAutoSize(w, h)) SetBounds(FLeft, FTop, w, h);
}

void TControl::SetText(const std::string& text) {
  if (text == FText) return;
  FText = text;
  TextChanged();
  // Peers tell their own new texts; a windowless control has none.
  if (!IsWindowed()) AccessibleChanged(acName);
}

void TControl::AppendText(const std::string& tail) {
  // An empty tail changes nothing and sends no notification.
  if (tail.empty()) return;
  FText += tail;
  TextChanged();
  if (!IsWindowed()) AccessibleChanged(acName);
}

void TControl::SetColor(TColor color) {
  // Setting the same color still goes through when it was inherited: that ends ParentColor and
  // notifies.
  if (color == FColor && !FParentColor) return;
  FColor = color;
  FParentColor = false;
  ColorChanged();
}

void TControl::SetParentColor(bool value) {
  if (value == FParentColor) return;
  FParentColor = value;
  // Turning ParentColor off keeps the current color.
  if (value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (FParentColor && FParent) {
    FColor = FParent->Color();
    ColorChanged();
    // Set again after ColorChanged, so the color still counts as inherited whatever ColorChanged
    // did.
    FParentColor = true;
  }
}

void TControl::SetParentFont(bool value) {
  if (value == FParentFont) return;
  FParentFont = value;
  if (value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (FParentFont && FParent) {
    // Marks the coming font change as inherited, so FontChangedEvent keeps ParentFont on.
    FFontFromParent = true;
    FFont->Assign(FParent->Font());
    FFontFromParent = false;
  }
}

// A font change made by the program (not inherited) ends ParentFont.
void TControl::FontChangedEvent(TObject*) {
  if (!FFontFromParent) FParentFont = false;
  FontChanged();
}

void TControl::ConstraintsChanged(TObject*) {
  // Clamps the current size to the new constraints; SetBounds runs only when clamping changed it.
  int w = FWidth, h = FHeight;
  FConstraints->Constrain(w, h);
  if (w != FWidth || h != FHeight) SetBounds(FLeft, FTop, w, h);
}

void TControl::VisibleChanged() {
  if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
  AccessibleChanged(acState);
}
void TControl::EnabledChanged() {
  Invalidate();
  AccessibleChanged(acState);
}
void TControl::TextChanged() { Invalidate(); }
void TControl::FontChanged() { Invalidate(); }
void TControl::ColorChanged() { Invalidate(); }

void TControl::Loaded() {
  TComponent::Loaded();
  // Anchor rules and autosizing were skipped during loading; now they run on the final bounds.
  UpdateAnchorRules();
  AdjustSize();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == FPopupMenu) return;
  // The old menu stops notifying this control before the new one is registered.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = menu;
  // A menu owned elsewhere may end first; the control hears of it.
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The menu's end clears the pointer, so the control cannot pop up a destroyed menu.
  if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::ContextMenu(TMessage& message) {
  if (FPopupMenu && FPopupMenu->AutoPopup()) {
    // Screen coordinates packed into lParam; an lParam of -1 means the keyboard asked for the
    // menu.
    TPoint at{LParamX(message.LParam), LParamY(message.LParam)};
    if (message.LParam == -1) {
      // From the keyboard: in the middle of what has the keyboard.
      const TControl* origin = message.WParam ? reinterpret_cast<const TControl*>(message.WParam) : this;
      at = origin->ClientToScreen({origin->ClientWidth() / 2, origin->ClientHeight() / 2});
    }
    FPopupMenu->SetPopupComponent(this);
    FPopupMenu->Popup(at.X, at.Y);
    // A Result of 1 marks the message as handled.
    message.Result = 1;
    return;
  }
  // Without an auto-popup menu, the request goes up to the parent, which may show its own menu.
  if (FParent) message.Result = FParent->Perform(WM_CONTEXTMENU, message.WParam, message.LParam);
}

void TControl::Click() {
  if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (FOnMouseDown) FOnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (FOnMouseUp) FOnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (FOnMouseMove) FOnMouseMove(this, shift, x, y);
}

void TControl::Resize() {
  if (FOnResize) FOnResize(this);
}

void TControl::Invalidate() {
  if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& message) {
  // Controls that take no double clicks see the second press as a press.
  if (!FControlStyle.contains(csDoubleClicks)) {
    // Turning a double click into a press means such a control sees two presses.
    if (message.Msg == WM_LBUTTONDBLCLK) message.Msg = WM_LBUTTONDOWN;
    if (message.Msg == WM_RBUTTONDBLCLK) message.Msg = WM_RBUTTONDOWN;
    if (message.Msg == WM_MBUTTONDBLCLK) message.Msg = WM_MBUTTONDOWN;
  }
  Dispatch(message);
}

void TControl::HandleMouseMessage(TMessage& m) {
  const int x = LParamX(m.LParam), y = LParamY(m.LParam);
  const TShiftState keys = KeysToShiftState(m.WParam);
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const bool dbl = m.Msg == WM_LBUTTONDBLCLK;
      // The pressing control takes the global capture until the left button is released.
      if (FControlStyle.contains(csCaptureMouse)) SetMouseCapture(true);
      if (FControlStyle.contains(csClickEvents)) {
        // A double click fires OnDblClick at once; a single press only sets csClicked, and Click
        // waits for the release.
        if (dbl)
          DblClick();
        else
          FControlState.insert(csClicked);
      }
      // ssDouble is added to the shift state for a double click.
      MouseDown(mbLeft, dbl ? keys + ssDouble : keys, x, y);
      break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      MouseDown(mbRight, m.Msg == WM_RBUTTONDBLCLK ? keys + ssDouble : keys, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      MouseDown(mbMiddle, m.Msg == WM_MBUTTONDBLCLK ? keys + ssDouble : keys, x, y);
      break;
    case WM_LBUTTONUP:
      if (FControlStyle.contains(csCaptureMouse)) SetMouseCapture(false);
      // Click fires only if the press began here and the release lands inside the client area:
      // pressing, dragging out and releasing cancels it.
      if (FControlState.contains(csClicked)) {
        FControlState.erase(csClicked);
        if (ClientRect().Contains({x, y})) Click();
      }
      MouseUp(mbLeft, keys, x, y);
      break;
    case WM_RBUTTONUP:
      MouseUp(mbRight, keys, x, y);
      break;
    case WM_MBUTTONUP:
      MouseUp(mbMiddle, keys, x, y);
      break;
    case WM_MOUSEMOVE:
      MouseMove(keys, x, y);
      break;
  }
}

void TControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      HandleMouseMessage(message);
      return;
    case WM_CONTEXTMENU:
      ContextMenu(message);
      return;
    // The parent hears of the pointer entering or leaving any control in it.
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // The child itself goes in lParam, so the parent knows which control the pointer entered or
      // left.
      if (FParent) FParent->Perform(message.Msg, 0, reinterpret_cast<LPARAM>(this));
      return;
    default:
      TComponent::Dispatch(message);
  }
}

bool TControl::MouseCapture() const { return gCaptureControl == this; }

void TControl::SetMouseCapture(bool value) {
  // Releasing clears the capture only when this control holds it; another control's capture stays.
  if (value)
    gCaptureControl = this;
  else if (gCaptureControl == this)
    gCaptureControl = nullptr;
}

void TControl::BringToFront() {
  if (!FParent) return;
  // One lambda serves both child lists, whose element types differ; the cast gives the list's own
  // element type.
  auto move = [this](auto& list) {
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    list.push_back(static_cast<typename std::remove_reference_t<decltype(list)>::value_type>(this));
  };
  // Windowed and windowless children are kept in separate lists; only a windowed one has a peer to
  // restack.
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    move(FParent->FWinControls);
    if (w->Peer()) WSControls().BringToFront(w);
  } else {
    move(FParent->FControls);
    // A windowless control is repainted at its new place in the paint order.
    Invalidate();
  }
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto move = [this](auto& list) {
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The start of the list is the bottom of the stacking, the end its top.
    list.insert(list.begin(), static_cast<typename std::remove_reference_t<decltype(list)>::value_type>(this));
  };
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    move(FParent->FWinControls);
    if (w->Peer()) WSControls().SendToBack(w);
  } else {
    move(FParent->FControls);
    Invalidate();
  }
}

// ---------------------------------------------------------------------------
// TGraphicControl

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), FCanvas(new TCanvas) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::SetTabStop(bool value) {
  if (value == FTabStop) return;
  FTabStop = value;
  // The parent rebuilds its tab order when a child's tab stop changes.
  if (Parent()) Parent()->TabChildrenChanged();
}

// A graphic control has no focus of its own: it counts as focused when its parent is focused and
// names it as the focused child.
bool TGraphicControl::Focused() const { return Parent() && Parent()->FocusedChild() == this && Parent()->Focused(); }

// ---------------------------------------------------------------------------

std::string PlainCaption(const std::string& caption) {
  // Strips accelerator marks: a doubled ampersand gives one and a single one is dropped; line
  // breaks become one space and trailing spaces are trimmed. Example: "&Save\r\nAll" gives "Save
  // All".
  std::string plain;
  plain.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    const char ch = caption[i];
    if (ch == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') plain += caption[++i];
    } else if (ch == '\r' || ch == '\n') {
      if (!plain.empty() && plain.back() != ' ') plain += ' ';
    } else {
      plain += ch;
    }
  }
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  return plain;
}

void TControl::AccessibleChanged(TAccessibleChange change) { WSAccessibility().Changed(this, change); }

// --- published properties ---------------------------------------------------

const TEnumNames& AlignNames() {
  // Names in enumeration order, as layouts write them.
  static const TEnumNames n{{"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}};
  return n;
}
const TEnumNames& AnchorNames() {
  static const TEnumNames n{{"akLeft", "akTop", "akRight", "akBottom"}};
  return n;
}

namespace {
template <class T>
T* As(TObject* o, const TValue& v, TLoadContext& c, const char* property) {
  // Casts the target to T; when it is not one, the load context is told, naming the property.
  T* t = dynamic_cast<T*>(o);
  if (!t) c.Fail(v, std::string(property) + " is not a property of this class");
  return t;
}
}  // namespace

const TPropTable& ControlProperties() {
  static const TPropTable table = [] {
    // Only position and size go into this table, on top of the component properties.
    TPropTable t(&ComponentProperties());
    using C = TControl;
    TPublisher<C>(t)
        .Integer("Left", &C::Left, &C::SetLeft)
        .Integer("Top", &C::Top, &C::SetTop)
        .Integer("Width", &C::Width, &C::SetWidth)
        .Integer("Height", &C::Height, &C::SetHeight);
    return t;
  }();
  return table;
}

const TPropInfo* StandardProperty(const std::string& name) {
  // The shared definitions, built once on first call and looked up by name.
  static const TPropTable table = [] {
    TPropTable t;
    using C = TControl;
    using K = TSizeConstraints;
    using F = TFont;
    TPublisher<C>(t)
        .Enum("Align", AlignNames(), &C::Align, &C::SetAlign)
        .Set("Anchors", AnchorNames(), &C::Anchors, &C::SetAnchors)
        .Bool("AutoSize", &C::AutoSize, &C::SetAutoSize)
        .String("Caption", &C::Caption, &C::SetCaption)
        .Color("Color", &C::Color, &C::SetColor)
        .Integer("Constraints.MinWidth", Via(&C::Constraints, &K::MinWidth), Via(&C::Constraints, &K::SetMinWidth))
        .Integer("Constraints.MinHeight", Via(&C::Constraints, &K::MinHeight), Via(&C::Constraints, &K::SetMinHeight))
        .Integer("Constraints.MaxWidth", Via(&C::Constraints, &K::MaxWidth), Via(&C::Constraints, &K::SetMaxWidth))
        .Integer("Constraints.MaxHeight", Via(&C::Constraints, &K::MaxHeight), Via(&C::Constraints, &K::SetMaxHeight))
        .Bool("Enabled", &C::Enabled, &C::SetEnabled)
        .Enum("Font.Charset", FontCharsetNames(), Via(&C::Font, &F::Charset), Via(&C::Font, &F::SetCharset))
        .Color("Font.Color", Via(&C::Font, &F::Color), Via(&C::Font, &F::SetColor))
        .Integer("Font.Height", Via(&C::Font, &F::Height), Via(&C::Font, &F::SetHeight))
        .Integer("Font.Size", Via(&C::Font, &F::Size), Via(&C::Font, &F::SetSize))
        .String("Font.Name", Via(&C::Font, &F::Name), Via(&C::Font, &F::SetName))
        .Set("Font.Style", FontStyleNames(), Via(&C::Font, &F::Style), Via(&C::Font, &F::SetStyle))
        .String("Hint", &C::Hint, &C::SetHint)
        .Bool("ParentColor", &C::ParentColor, &C::SetParentColor)
        .Bool("ParentFont", &C::ParentFont, &C::SetParentFont)
        .Bool("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint)
        .Reference("PopupMenu", &C::PopupMenu, &C::SetPopupMenu)
        .Bool("ShowHint", &C::ShowHint, &C::SetShowHint)
        .Bool("Visible", &C::Visible, &C::SetVisible)
        .Ignored("BiDiMode")
        .Ignored("ParentBiDiMode")
        .Ignored("Ctl3D")
        .Ignored("ParentCtl3D")
        .Ignored("DragCursor")
        .Ignored("DragKind")
        .Ignored("DragMode")
        .Event("OnClick", &C::SetOnClick)
        .Event("OnDblClick", &C::SetOnDblClick)
        .Event("OnMouseDown", &C::SetOnMouseDown)
        .Event("OnMouseMove", &C::SetOnMouseMove)
        .Event("OnMouseUp", &C::SetOnMouseUp)
        .Event("OnResize", &C::SetOnResize)
        .Event("OnCanResize", &C::SetOnCanResize)
        .Ignored("OnConstrainedResize");
    // Properties of windowed controls: a windowless class that publishes one
    // is refused at the value.
    TPropTable windowed;
    using W = TWinControl;
    TPublisher<W>(windowed)
        .Integer("TabOrder", &W::TabOrder, &W::SetTabOrder)
        .Bool("TabStop", &W::TabStop, &W::SetTabStop)
        .Integer("BorderWidth", &W::BorderWidth, &W::SetBorderWidth)
        .Bool("FullRepaint", &W::FullRepaint, &W::SetFullRepaint)
        .Event("OnEnter", &W::SetOnEnter)
        .Event("OnExit", &W::SetOnExit);
    // Each windowed property is wrapped so that its setter first checks the target is a
    // TWinControl; a windowless class that names TabOrder fails the load at that value.
    for (const TPropInfo& p : windowed.Own())
      t.Add({p.Name,
             [prop = p.Name, set = p.Set](TObject* o, const TValue& v, TLoadContext& c) {
               set(As<TWinControl>(o, v, c, prop.c_str()), v, c);
             },
             p.Get});
    return t;
  }();
  // A linear lookup with letter case ignored; null when the name is unknown.
  for (const TPropInfo& p : table.Own())
    if (SameText(p.Name, name)) return &p;
  return nullptr;
}
