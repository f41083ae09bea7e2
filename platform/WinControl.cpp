/*
 * Windowed controls keep two child lists: FControls holds windowless children painted into this
 * control's buffer, and FWinControls holds children with peers of their own; Controls(index)
 * numbers the windowless ones first. Peers are made lazily from the top down (HandleNeeded,
 * CreatePeerTree), kept in step by SyncPeer and released from the bottom up by DestroyHandle.
 * FTabList orders windowed siblings, and each change pushes the whole form's flattened chain to
 * the window system; windowless tab stops are stepped inside the parent's peer through
 * FFocusedChild. Realign places children by Align and then by anchors, and PeerMouse hands peer
 * input on to windowless children.
 */
#include "Controls.h"

#include <algorithm>

#include "Forms.h"
#include "Restore.h"
#include "SpokenChanges.h"
#include "WSControls.h"

// Windowed controls: the two child lists, peers, focus and tab order,
// painting, alignment and anchors, and mouse input from the peers.

// ---------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Destroying comes first; the parent is left next, while the dynamic type is still windowed.
  Destroying();
  // Leave the parent while this is still known to be windowed.
  if (Parent()) Parent()->RemoveControl(this);
  // A windowed control frees the controls it holds, whoever owns them.
  while (!FControls.empty() || !FWinControls.empty()) {
    // Windowed children go first, each taken from the back of its list so drop finds it at once;
    // RemoveControl detaches it and drops its peer before it is deleted.
    TControl* c = !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back()) : FControls.back();
    RemoveControl(c);
    delete c;
  }
  // Runs once no children remain, so only this control's own peer is left to release.
  DestroyHandle();
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  // With 2 windowless and 3 windowed children, index 3 gives FWinControls[1].
  const size_t i = static_cast<size_t>(index);
  if (i < FControls.size()) return FControls[i];
  return FWinControls[i - FControls.size()];
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // Walks up the parent chain, so a control contains itself.
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* control) {
  // Nothing here detaches the control from a previous parent first.
  control->FParent = this;
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    FWinControls.push_back(w);
    FTabList.push_back(w);
  } else {
    FControls.push_back(control);
    // FArrivalOrder keeps insertion order for keyboard stepping, even when FControls is reordered
    // for stacking.
    FArrivalOrder.push_back(control);
  }
  control->ParentFontChanged();
  control->ParentColorChanged();
  control->UpdateAnchorRules();
  control->AdjustSize();
  // Without a peer here, the child's peer is dropped. With one, a child that already has a peer,
  // or is visible, is moved or created under this container; hidden children without a peer wait
  // until they are shown.
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    if (!FPeer)
      w->DestroyHandle();
    else if (w->FPeer || w->Visible())
      w->ReparentPeer();
  } else {
    control->Invalidate();
  }
  if (control->Align() != alNone) Realign();
  // Only a control with a peer pushes the tab chain.
  if (FPeer) UpdateTabChain();
}

void TWinControl::RemoveControl(TControl* control) {
  // A control that belongs to another parent is ignored.
  if (control->FParent != this) return;
  // A windowless child was painted in this control's buffer, so the area it leaves is repainted.
  if (!control->IsWindowed() && control->Visible()) InvalidateRect(control->BoundsRect());
  if (FMouseControl == control) FMouseControl = nullptr;
  // Looked for from the end: controls mostly go last first.
  auto drop = [](auto& list, auto* item) {
    auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend()) list.erase(std::next(it).base());
  };
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    drop(FWinControls, w);
    drop(FTabList, w);
  } else {
    drop(FControls, control);
    drop(FArrivalOrder, control);
    // Only windowless children can be the focused child.
    if (FFocusedChild == control) FFocusedChild = nullptr;
  }
  control->FParent = nullptr;
  // A removed windowed child loses its peer and its children's peers, until it is inserted again.
  if (auto* w = dynamic_cast<TWinControl*>(control)) w->DestroyHandle();
  // No realign while this control is being destroyed.
  if (control->Align() != alNone && !ComponentState().contains(csDestroying)) Realign();
}

// Windowed children are tried before windowless ones, each list from its end, so the last added
// wins; while designing, hidden controls still count unless they carry csNoDesignVisible.
TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
  auto hit = [&](TControl* c) {
    return (c->Visible() || (c->IsDesigning() && !c->ControlStyle().contains(csNoDesignVisible))) &&
           (c->Enabled() || allowDisabled) && c->BoundsRect().Contains(pos);
  };
  if (allowWinControls)
    for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
      if (hit(*it)) return *it;
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
    if (hit(*it)) return *it;
  return nullptr;
}

// Descends into the first visible windowed child found from the end, in its client coordinates: p
// (50, 40) over a child at (30, 20) becomes (20, 20). Enabled is not checked. Falls back to this,
// so the result is never null.
TControl* TWinControl::FindControlAt(TPoint p) {
  for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it) {
    TWinControl* w = *it;
    if (w->Visible() && w->BoundsRect().Contains(p)) {
      const TPoint inner{p.X - w->Left(), p.Y - w->Top()};
      return w->FindControlAt(inner);
    }
  }
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
    if ((*it)->Visible() && (*it)->BoundsRect().Contains(p)) return *it;
  return this;
}

int TWinControl::TabOrder() const {
  // -1 when there is no parent, or the control is not in its parent's tab list.
  if (!Parent()) return -1;
  const auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  // A stored tab order may name a place that later siblings fill.
  if (ComponentState().contains(csLoading)) FWantedTabOrder = value;
  if (!Parent()) return;
  auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after removal: with 3 siblings, 7 puts the control last (index 3), and -2 puts it
  // first.
  value = std::clamp(value, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + value, this);
  if (Parent()->FPeer) Parent()->UpdateTabChain();
}

void TWinControl::SetTabStop(bool value) {
  if (value == FTabStop) return;
  FTabStop = value;
  UpdatePeer();
}

// Pre-order: each child is followed by all of its own descendants before the next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : FTabList) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

bool TWinControl::CanFocus() const {
  // Every ancestor, and this control, must be visible and enabled, and the chain must reach a
  // form.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return ParentForm() != nullptr;
}

// A control that is neither a tab stop nor native hands the focus to its first focusable tab-stop
// descendant, then to its first focusable native descendant, and keeps it only when neither
// exists.
TWinControl* TWinControl::FocusTarget() {
  if (FTabStop || NativePeer()) return this;
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  for (TWinControl* c : list)
    if (c->TabStop() && c->CanFocus()) return c;
  for (TWinControl* c : list)
    if (c->NativePeer() && c->CanFocus()) return c;
  return this;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) return;
  // The program chose where the keyboard goes (a window a key opened): no
  // window activated meanwhile takes it as handed on.
  if (Screen) Screen->TakeFocusHandedOn();
  // A minimised window comes back to take the focus.
  if (TCustomForm* form = ParentForm()) form->Unminimize();
  // Making this control's handle builds the ancestors' peers first, so the target's own
  // HandleNeeded has a container to create under.
  HandleNeeded();
  TWinControl* target = FocusTarget();
  target->HandleNeeded();
  // A target whose peer still could not be made takes no focus.
  if (!target->Peer()) return;
  // A window that is not yet active takes the focus later: the words of the
  // action wait for it.
  if (!target->Focused()) SpokenChanges().FocusRequested(target);
  WSControls().SetFocus(target);
  // The focus is marked now, also where it stays: the mark is drawn.
  if (target->FFocusedChild) target->FFocusedChild->Invalidate();
}

bool TWinControl::Focused() const { return FPeer && WSControls().Focused(this); }

// Called by the peer. The focused child's mark depends on this control's focus, so the child is
// repainted either way.
void TWinControl::PeerFocusChanged(bool focused) {
  if (FFocusedChild) FFocusedChild->Invalidate();
  if (focused) {
    SpokenChanges().FocusArrived(this);
    if (FOnEnter) FOnEnter(this);
  } else {
    SpokenChanges().FocusLeft(this);
    if (FOnExit) FOnExit(this);
  }
}

// --- windowless tab stops ----------------------------------------------------

std::vector<TGraphicControl*> TWinControl::TabChildren() const {
  std::vector<TGraphicControl*> list;
  for (TControl* c : FArrivalOrder)
    if (auto* g = dynamic_cast<TGraphicControl*>(c); g && g->TabStop() && g->Visible() && g->Enabled())
      list.push_back(g);
  return list;
}

// Children's visibility and enabled state are ignored here, so the peer stays a tab stop while its
// windowless stops are hidden or disabled.
bool TWinControl::TakesTab() const {
  return FTabStop || std::any_of(FArrivalOrder.begin(), FArrivalOrder.end(), [](TControl* c) {
           auto* g = dynamic_cast<TGraphicControl*>(c);
           return g && g->TabStop();
         });
}

void TWinControl::TabChildrenChanged() {
  // Native peers are skipped here; SyncPeer does the same.
  if (FPeer && !NativePeer()) WSControls().SetTabStop(this, TakesTab());
}

void TWinControl::SetFocusedChild(TGraphicControl* child) {
  // Children of another parent are ignored; null clears the focused child. The old child and the
  // new one are both repainted, so the mark moves.
  if (child == FFocusedChild || (child && child->Parent() != this)) return;
  if (FFocusedChild) FFocusedChild->Invalidate();
  FFocusedChild = child;
  SpokenChanges().KeyboardMoved();
  if (!child) return;
  child->Invalidate();
  // The accessibility focus event fires only while this control itself has the focus.
  if (Focused()) child->AccessibleChanged(acFocus);
}

void TWinControl::PeerTabbedIn(bool backward) {
  const auto list = TabChildren();
  // Tabbing in forward lands on the first windowless stop, and tabbing in backward on the last.
  if (!list.empty()) SetFocusedChild(backward ? list.back() : list.front());
}

// False lets Tab leave this peer. With 3 stops and the focus at index 2, forward gives i = 3:
// without wrap the answer is false, with wrap (3 + 3) % 3 = 0. Backward from 0 gives -1, which
// wraps to 2. A focused child that is no longer listed restarts at the first stop, or the last
// when going backward.
bool TWinControl::PeerTabChild(bool forward, bool wrap) {
  const auto list = TabChildren();
  if (list.empty()) return false;
  auto it = std::find(list.begin(), list.end(), FFocusedChild);
  if (it == list.end()) {
    SetFocusedChild(forward ? list.front() : list.back());
    return true;
  }
  const auto n = static_cast<long>(list.size());
  long i = (it - list.begin()) + (forward ? 1 : -1);
  if (i < 0 || i >= n) {
    if (!wrap) return false;
    i = (i + n) % n;
  }
  SetFocusedChild(list[static_cast<size_t>(i)]);
  return true;
}

bool TWinControl::PeerClickKey() {
  TGraphicControl* child = FFocusedChild;
  // False when there is nothing usable to click, so the caller can handle the key itself.
  if (!child || !child->TabStop() || !child->Visible() || !child->Enabled()) return false;
  child->KeyboardClick();
  return true;
}

bool TWinControl::PeerContextMenu(TPoint client, TPoint screen) {
  // FindControlAt never returns null. The target receives itself as WPARAM and the packed screen
  // point; a non-zero result counts as handled.
  TControl* target = FindControlAt(client);
  return target->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), PointToLParam(screen.X, screen.Y)) != 0;
}

bool TWinControl::FocusMarked() const { return FPeer && WSControls().FocusMarked(this); }

// --- peers -----------------------------------------------------------------

void TWinControl::HandleNeeded() {
  if (FPeer) return;
  // Parents get their peers first, so ChildContainer exists. FPeer is checked again because a
  // parent's CreatePeerTree already builds visible children, this control among them.
  if (Parent()) Parent()->HandleNeeded();
  if (!FPeer) CreatePeerTree();
}

HWND TWinControl::Handle() {
  // The control itself is the handle that messages go to, once its peer exists.
  HandleNeeded();
  return this;
}

TWSWidget* TWinControl::CreatePeer(TWSWidget* parent) { return WSControls().CreatePeer(this, parent); }

void TWinControl::CreatePeerTree() {
  // A control without a parent becomes a window of its own.
  TWSWidget* parentWidget = Parent() ? Parent()->ChildContainer() : nullptr;
  FPeer = CreatePeer(parentWidget);
  // Adopting comes before syncing, so the peer is bound to the control before its state is pushed.
  WSControls().AdoptPeer(this, FPeer);
  SyncPeer();
  // Hidden children get their peers when they are first shown or needed.
  for (TWinControl* c : FWinControls)
    if (!c->FPeer && c->Visible()) c->CreatePeerTree();
  // The chain is pushed after the children's peers exist, so they can take their places in it.
  UpdateTabChain();
  TellChildrenResized();
}

void TWinControl::Resize() {
  TControl::Resize();
  if (FPeer) TellChildrenResized();
}

// The window's size is known: what places itself by it does so now, not
// only when it happens to paint.
void TWinControl::TellChildrenResized() {
  // A copy: a child may move or come to the front as it hears of it.
  const std::vector<TWinControl*> children = FWinControls;
  // Children removed while others are told are skipped.
  for (TWinControl* c : children)
    if (std::find(FWinControls.begin(), FWinControls.end(), c) != FWinControls.end())
      c->Perform(CM_PARENTRESIZED, 0, 0);
}

void TWinControl::ReparentPeer() {
  if (!FPeer) {
    // With no peer yet, the whole tree is built.
    CreatePeerTree();
    return;
  }
  WSControls().SetParent(this, Parent() ? Parent()->ChildContainer() : nullptr);
  SyncPeer();
}

void TWinControl::DestroyHandle() {
  // Children are released first. FPeer is cleared before ReleasePeer, so the PeerDestroyed notice
  // that follows finds nothing to clear.
  if (!FPeer) return;
  for (TWinControl* c : FWinControls) c->DestroyHandle();
  TWSWidget* peer = FPeer;
  FPeer = nullptr;
  WSControls().ReleasePeer(peer);
}

void TWinControl::PeerDestroyed(TWSWidget* peer) {
  // Notices about a peer that is no longer this control's are ignored.
  if (FPeer == peer) FPeer = nullptr;
}

void TWinControl::UpdatePeerBounds() {
  // Skipped while PeerResized stores a size that the window already has.
  if (!FPeer || FSizingFromPeer) return;
  WSControls().SetBounds(this, BoundsRect());
}

void TWinControl::SyncPeer() {
  UpdatePeerBounds();
  TWSControls& ws = WSControls();
  ws.SetEnabled(this, Enabled());
  ws.SetFont(this, *Font());
  if (!NativePeer()) ws.SetTabStop(this, TakesTab());
  // Visibility is set last, after the bounds, enabled state, font and tab stop.
  ws.SetVisible(this, Visible());
}

void TWinControl::UpdateTabChain() {
  // The whole form's chain is rebuilt each time, so an order change anywhere reaches the window
  // system; a control without a form pushes nothing.
  TCustomForm* form = ParentForm();
  if (!form) return;
  std::vector<TWinControl*> list;
  form->GetTabOrderList(list);
  WSControls().SetTabOrder(list);
}

void TWinControl::SetBorderWidth(int value) {
  if (value == FBorderWidth) return;
  FBorderWidth = value;
  // The border narrows the rectangle that children align in; see AdjustClientRect.
  Realign();
  Invalidate();
}

// --- state changes -----------------------------------------------------------

void TWinControl::SetBounds(int left, int top, int width, int height) {
  const int oldW = Width(), oldH = Height();
  TControl::SetBounds(left, top, width, height);
  // Only a change of size realigns; moving keeps the children's client coordinates.
  if (Width() != oldW || Height() != oldH) Realign();
}

void TWinControl::BoundsChanged() { UpdatePeerBounds(); }

void TWinControl::VisibleChanged() {
  // Showing a child whose parent has a peer builds its tree now; hidden children without a peer
  // keep none.
  if (Visible() && Parent() && Parent()->FPeer && !FPeer) CreatePeerTree();
  if (FPeer) WSControls().SetVisible(this, Visible());
}

void TWinControl::EnabledChanged() {
  if (FPeer) WSControls().SetEnabled(this, Enabled());
  Invalidate();
  // Windowless children are repainted too, since they draw in this control's buffer.
  for (TControl* c : FControls) c->Invalidate();
}

void TWinControl::UpdatePeer() {
  if (FPeer) SyncPeer();
}

void TWinControl::TextChanged() {
  // Only native peers show text themselves; custom peers just repaint.
  if (NativePeer()) UpdatePeer();
  Invalidate();
}

void TWinControl::FontChanged() {
  if (FPeer) WSControls().SetFont(this, *Font());
  // Every child, windowed or not, may take the new font as its parent font.
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->ParentFontChanged();
  Invalidate();
  if (NativePeer()) UpdatePeer();
}

void TWinControl::ColorChanged() {
  if (NativePeer()) UpdatePeer();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->ParentColorChanged();
  Invalidate();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // The tab list is fixed before the realign that loading held back.
  FixupTabList();
  Realign();
}

// Sorts by wanted place, where given, or current index. With A, B, C where A wanted 2, the keys
// are A 2, B 1, C 2, giving B, A, C: equal keys keep their list order.
void TWinControl::FixupTabList() {
  std::vector<std::pair<int, TWinControl*>> order;
  for (size_t i = 0; i < FTabList.size(); ++i) {
    TWinControl* c = FTabList[i];
    order.emplace_back(c->FWantedTabOrder >= 0 ? c->FWantedTabOrder : static_cast<int>(i), c);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < order.size(); ++i) FTabList[i] = order[i].second;
  if (FPeer) UpdateTabChain();
}

void TWinControl::PeerResized(int clientWidth, int clientHeight) {
  const TRect c = ClientRect();
  // The peer reports its client size, and the frame difference is added back: Width 200 with
  // client width 180 and a reported 300 gives 320.
  const int w = Width() - c.Width() + clientWidth;
  const int h = Height() - c.Height() + clientHeight;
  if (w == Width() && h == Height()) return;
  // The window already has its size; store it without pushing it back.
  {
    // The flag is held only while the control moves, so the realign and invalidate that follow run
    // as usual.
    TRestore fromPeer(FSizingFromPeer, true);
    MoveBy(Bounds(Left(), Top(), w, h));
  }
  Realign();
  Invalidate();
}

bool TWinControl::Showing() const {
  if (!Visible()) return false;
  // A top-level control asks the window system; a child is showing only while every ancestor is.
  return Parent() ? Parent()->Showing() : (FPeer && WSControls().IsVisible(this));
}

// --- painting --------------------------------------------------------------

void TWinControl::Invalidate() {
  // Nothing is painted without a child container.
  if (ChildContainer()) WSControls().Invalidate(this);
}

void TWinControl::InvalidateRect(const TRect& r) {
  if (ChildContainer()) WSControls().InvalidateRect(this, r);
}

void TWinControl::Update() {
  if (ChildContainer()) WSControls().Update(this);
}

void TWinControl::PaintInto(TWSImage& buffer, TPoint origin, const TRect& update) {
  // update is in control coordinates, and the buffer's (0, 0) lies at origin. The background is
  // skipped for csOpaque controls, then the control's own painting goes down, then windowless
  // children on top.
  if (!ControlStyle().contains(csOpaque)) WSControls().FillRect(buffer, update.Offset(-origin.X, -origin.Y), Color());
  PaintWindow(buffer, origin, update);
  PaintControls(buffer, origin, update);
}

void TWinControl::PaintWindow(TWSImage&, TPoint, const TRect&) {}

void TWinControl::PaintControls(TWSImage& buffer, TPoint origin, const TRect& update) {
  // Painting may change the list (a control moving to the front); work on a copy.
  const std::vector<TControl*> children = FControls;
  // Children are painted in FControls order, so later ones cover earlier ones; a child removed
  // while painting is skipped.
  for (TControl* c : children) {
    auto* g = dynamic_cast<TGraphicControl*>(c);
    if (!g || std::find(FControls.begin(), FControls.end(), c) == FControls.end()) continue;
    if (!(c->Visible() || (c->IsDesigning() && !c->ControlStyle().contains(csNoDesignVisible)))) continue;
    const TRect r = c->BoundsRect().Intersect(update);
    if (r.IsEmpty()) continue;
    // The child's canvas gets its origin at the child's place in the buffer and is clipped to the
    // child's part of the update.
    TCanvasBinding bind(g->Canvas(), &buffer, {c->Left() - origin.X, c->Top() - origin.Y},
                        r.Offset(-origin.X, -origin.Y));
    g->Paint();
    // The focus rectangle goes over the child's own painting, and only when the window shows the
    // mark.
    if (g == FFocusedChild && FocusMarked()) g->Canvas()->DrawFocusRect(g->ClientRect());
  }
}

bool TWinControl::HasWindowlessChildIn(const TRect& r) const {
  // Only visible windowless children count.
  for (const TControl* c : FControls)
    if (c->Visible() && !c->BoundsRect().Intersect(r).IsEmpty()) return true;
  return false;
}

void TWinControl::RenderInto(TWSImage& target, TPoint at) {
  // A native peer needs its peer to draw itself, so one is made here if needed.
  if (NativePeer()) {
    HandleNeeded();
    WSControls().RenderPeer(this, target, at);
    return;
  }
  const TRect client = ClientRect();
  // The layer is at least 1 × 1 even for an empty client area. The whole client is painted, and
  // visible windowed children are rendered into it recursively at their offsets from the layer's
  // origin.
  WSControls().RenderLayer(target, at, std::max(1, client.Width()), std::max(1, client.Height()), Color(),
                           [&](TWSImage& own, TPoint origin) {
                             PaintInto(own, origin, client);
                             for (TWinControl* c : FWinControls)
                               if (c->Visible()) c->RenderInto(own, {c->Left() - origin.X, c->Top() - origin.Y});
                           });
}

void TWinControl::PaintTo(TCanvas* canvas, int x, int y) {
  // Nothing is drawn without a canvas bound to an image; x and y are canvas coordinates, shifted
  // by the canvas origin.
  if (!canvas || !canvas->Image()) return;
  RenderInto(*canvas->Image(), {x + canvas->Origin().X, y + canvas->Origin().Y});
}

// --- alignment -------------------------------------------------------------

void TWinControl::EnableAlign() {
  // Realigns once the last pending disable has ended.
  if (--FAlignLevel == 0) Realign();
}

void TWinControl::AdjustClientRect(TRect& rect) const {
  // With border 4, a client rectangle (0, 0, 100, 50) becomes (4, 4, 96, 46).
  rect = Rect(rect.Left + FBorderWidth, rect.Top + FBorderWidth, rect.Right - FBorderWidth, rect.Bottom - FBorderWidth);
}

void TWinControl::Realign() {
  // No layout while disabled, already aligning, loading, destroying or childless; FAligning stops
  // a child's move from starting a nested realign.
  if (FAlignLevel > 0 || FAligning || ComponentState().contains(csLoading) || ComponentState().contains(csDestroying) ||
      ControlCount() == 0)
    return;
  TRestore aligning(FAligning, true);
  AlignChildren();
}

void TWinControl::AlignChildren() {
  TRect rect = ClientRect();
  AdjustClientRect(rect);
  AlignControls(nullptr, rect);
}

// The classic order: top, bottom, left, right, client; then anchors.
void TWinControl::AlignControls(TControl*, TRect& rect) {
  // With rect (0, 0, 200, 100), a top control 20 high gets (0, 0, 200, 20), a bottom one 10 high
  // gets (0, 90, 200, 10), and a client control fills the rest, Top 20 to Bottom 90.
  std::vector<TControl*> all;
  for (int i = 0; i < ControlCount(); ++i) all.push_back(Controls(i));
  const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign align : order) {
    std::vector<TControl*> list;
    for (TControl* c : all)
      if (c->Align() == align && c->Visible()) list.push_back(c);
    // Within one side, controls keep their present order. For bottom and right, the one with the
    // farthest edge comes first and takes the outermost slot.
    std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
      switch (align) {
        case alTop:
          return a->Top() < b->Top();
        case alBottom:
          return a->Top() + a->Height() > b->Top() + b->Height();
        case alLeft:
          return a->Left() < b->Left();
        case alRight:
          return a->Left() + a->Width() > b->Left() + b->Width();
        default:
          return false;
      }
    });
    for (TControl* c : list) {
      TRect r;
      switch (align) {
        case alTop:
          r = Bounds(rect.Left, rect.Top, rect.Width(), c->Height());
          rect.Top += c->Height();
          break;
        case alBottom:
          r = Bounds(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
          rect.Bottom -= c->Height();
          break;
        case alLeft:
          r = Bounds(rect.Left, rect.Top, c->Width(), rect.Height());
          rect.Left += c->Width();
          break;
        case alRight:
          r = Bounds(rect.Right - c->Width(), rect.Top, c->Width(), rect.Height());
          rect.Right -= c->Width();
          break;
        default:
          r = rect;
          break;
      }
      c->MoveBy(r);
    }
  }
  // Anchors are applied after alignment, against the client size now.
  const TPoint size{ClientRect().Width(), ClientRect().Height()};
  for (TControl* c : all) {
    if (c->Align() != alNone || c->Anchors() == AnchorsLeftTop) continue;
    const TPoint orig = c->FOriginalParentSize;
    // A control with no recorded original parent size is left where it is.
    if (orig.X <= 0 && orig.Y <= 0) continue;
    int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
    const TAnchors a = c->Anchors();
    if (orig.X > 0) {
      if (a.contains(akRight)) {
        if (a.contains(akLeft))
          width = size.X - (orig.X - c->FAnchorRules.X);
        else
          left = size.X - (orig.X - c->FAnchorRules.X);
      } else if (!a.contains(akLeft)) {
        // Neither side anchored: the control is centred proportionally. With FAnchorRules.X 150,
        // orig.X 300 and width 400, left = 200 - width / 2. The product is taken in long long so
        // that it cannot overflow int.
        left = static_cast<int>(static_cast<long long>(c->FAnchorRules.X) * size.X / orig.X) - width / 2;
      }
    }
    if (orig.Y > 0) {
      if (a.contains(akBottom)) {
        if (a.contains(akTop))
          height = size.Y - (orig.Y - c->FAnchorRules.Y);
        else
          top = size.Y - (orig.Y - c->FAnchorRules.Y);
      } else if (!a.contains(akTop)) {
        top = static_cast<int>(static_cast<long long>(c->FAnchorRules.Y) * size.Y / orig.Y) - height / 2;
      }
    }
    c->MoveBy(Bounds(left, top, width, height));
  }
}

// --- input -------------------------------------------------------------------

void TWinControl::PeerMouse(UINT msg, WPARAM keys, int x, int y) {
  TControl* target = nullptr;
  TControl* capture = GetCaptureControl();
  // A windowless child of this control that holds capture gets the input even outside its bounds.
  // Capture held elsewhere, other than by this control, leaves no child target, so the message
  // comes to this control.
  if (capture && capture->Parent() == this && !capture->IsWindowed())
    target = capture;
  else if (!capture || capture == this)
    target = ControlAtPos({x, y}, false);
  if (target) {
    // Coordinates are moved into the child's own frame.
    target->Perform(msg, keys, PointToLParam(x - target->Left(), y - target->Top()));
    return;
  }
  Perform(msg, keys, PointToLParam(x, y));
}

// ---------------------------------------------------------------------------
// TCustomControl

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(new TCanvas) {}
TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(TWSImage& buffer, TPoint origin, const TRect& update) {
  // The canvas origin is set to -origin, so Paint draws in control coordinates, clipped to the
  // update area in buffer coordinates.
  TCanvasBinding bind(FCanvas.get(), &buffer, {-origin.X, -origin.Y}, update.Offset(-origin.X, -origin.Y));
  Paint();
}
