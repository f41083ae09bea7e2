/*
 * Menu items form a tree of raw pointers: each item keeps its children in FItems and a back link
 * in FParent, and only the hidden root item that TMenu creates carries FOwnerMenu. Every property
 * or structure change climbs to that root through GetParentMenu and goes to TMenu::Changed, which
 * calls each registered listener with the item and whether the tree's shape changed. Destroying an
 * item unhooks it from its parent and deletes its children first. TPopupMenu tracks the control it
 * was shown for through free notifications. The tail builds the published property tables and
 * registers the three menu classes.
 */
#include "Menus.h"

#include <algorithm>

#include "StdRegistration.h"
#include "WSMenus.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Removing this item from its parent reports a structure change, so listeners can drop it. Each
// child's destructor removes that child from FItems through its own FParent->Remove, so deleting
// back() repeatedly ends the loop.
TMenuItem::~TMenuItem() {
  Destroying();
  if (FParent) FParent->Remove(this);
  while (!FItems.empty()) delete FItems.back();
  // The window system releases what it holds for this item only after every child has released its
  // own.
  WSMenus().ReleaseItem(this);
}

void TMenuItem::SetCaption(const std::string& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  Changed(false);
}

void TMenuItem::SetChecked(bool value) {
  if (value == FChecked) return;
  FChecked = value;
  Changed(false);
}

void TMenuItem::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Changed(false);
}

// Visibility is reported as a structure change (true), unlike the caption, check, enabled and
// shortcut setters, which pass false.
void TMenuItem::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  Changed(true);
}

void TMenuItem::SetShortCut(TShortCut value) {
  if (value == FShortCut) return;
  FShortCut = value;
  Changed(false);
}

void TMenuItem::Click() {
  if (FEnabled && FOnClick) FOnClick(this);
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FItems[static_cast<size_t>(index)];
}

TMenu* TMenuItem::GetParentMenu() const {
  // Only the root has FOwnerMenu. An item in a subtree not yet inserted under a menu's root
  // therefore yields nullptr, and its changes reach no listener.
  const TMenuItem* i = this;
  while (i->FParent) i = i->FParent;
  return i->FOwnerMenu;
}

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  // An item may have only one parent, so inserting it a second time without removing it first
  // throws. An index equal to Count appends, which is how Add works.
  if (item->FParent) throw EComponentError("Menu inserted twice");
  if (index < 0 || index > Count()) throw EListError("Menu index out of range");
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  Changed(true);
}

// The item is unlinked but not deleted, and its FParent is cleared.
void TMenuItem::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError("Menu index out of range");
  TMenuItem* item = FItems[static_cast<size_t>(index)];
  FItems.erase(FItems.begin() + index);
  item->FParent = nullptr;
  Changed(true);
}

void TMenuItem::Remove(TMenuItem* item) {
  const int i = IndexOf(item);
  if (i >= 0) Delete(i);
}

// A top-level item, whose parent is the hidden root, reports the TMenu as its parent component.
// Deeper items report their parent item.
TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FOwnerMenu) return FParent->FOwnerMenu;
  return FParent;
}

// The item is detached first because Insert throws for an item that still has a parent. A parent
// that is neither a menu nor an item leaves the item detached.
void TMenuItem::SetParentComponent(TComponent* parent) {
  if (FParent) FParent->Remove(this);
  if (auto* menu = dynamic_cast<TMenu*>(parent))
    menu->Items()->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(parent))
    item->Add(this);
}

void TMenuItem::Changed(bool structure) {
  // While this item is being destroyed, only structure changes are passed on.
  if (ComponentState().contains(csDestroying) && !structure) return;
  if (TMenu* menu = GetParentMenu()) menu->Changed(this, structure);
}

// ---------------------------------------------------------------------------

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) { FItems->FOwnerMenu = this; }

// Listeners are cleared before the root is deleted, so the cascading deletions call none of them.
TMenu::~TMenu() {
  Destroying();
  FListeners.clear();
  delete FItems;
}

namespace {
// The search is depth-first in item order. A disabled or hidden item is skipped together with its
// whole subtree, and a parent's own shortcut wins over its children's. For example, with a hidden
// File item, a Ctrl+S item under it is never found.
TMenuItem* FindShortCut(TMenuItem* parent, TShortCut key) {
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (!item->Enabled() || !item->Visible()) continue;
    if (item->ShortCut() == key) return item;
    if (TMenuItem* inner = FindShortCut(item, key)) return inner;
  }
  return nullptr;
}
}  // namespace

bool TMenu::IsShortCut(TShortCut key) {
  // scNone is 0, the value of every item without a shortcut, so it is refused before the search.
  if (key == scNone) return false;
  TMenuItem* item = FindShortCut(FItems, key);
  if (!item) return false;
  item->Click();
  return true;
}

int TMenu::AddListener(TListener listener) {
  // Ids start at 1 and are never reused, so removing one listener cannot remove a later one.
  const int id = FNextListener++;
  FListeners.emplace_back(id, std::move(listener));
  return id;
}

void TMenu::RemoveListener(int id) {
  FListeners.erase(std::remove_if(FListeners.begin(), FListeners.end(), [id](const auto& l) { return l.first == id; }),
                   FListeners.end());
}

void TMenu::Changed(TMenuItem* item, bool structure) {
  if (ComponentState().contains(csDestroying)) return;
  // The loop runs over a copy, so a listener may add or remove listeners, itself included, during
  // the call.
  const auto listeners = FListeners;
  for (const auto& l : listeners) l.second(item, structure);
}

// ---------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() { Destroying(); }

void TPopupMenu::SetPopupComponent(TComponent* component) {
  if (component == FPopupComponent) return;
  // The old component's notification is dropped first, so when it is freed later, this menu is not
  // told.
  if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
  FPopupComponent = component;
  // A control owned elsewhere may end first; the menu hears of it.
  if (FPopupComponent) FPopupComponent->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TMenu::Notification(component, operation);
  // This clears the pointer when the control the menu was shown for is freed, so PopupComponent
  // does not dangle.
  if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  // The point is stored before OnPopup, so the handler can read PopupPoint and change the items
  // before the window system shows them.
  FPopupPoint = {x, y};
  if (FOnPopup) FOnPopup(this);
  WSMenus().Popup(this, FPopupPoint);
}

// --- published properties ---

namespace {

const TPropTable& MenuItemProperties() {
  // The table is built once on first use, with ComponentProperties as its parent table.
  static const TPropTable table = [] {
    TPropTable t(&ComponentProperties());
    using I = TMenuItem;
    // ShortCut is bounded to 0..0xFFFF, the full range of TShortCut.
    TPublisher<I>(t)
        .String("Caption", &I::Caption, &I::SetCaption)
        .Bool("Checked", &I::Checked, &I::SetChecked)
        .Bool("Enabled", &I::Enabled, &I::SetEnabled)
        .String("Hint", &I::Hint, &I::SetHint)
        .Bool("Visible", &I::Visible, &I::SetVisible)
        .Ignored("GroupIndex")
        .Ignored("RadioItem")
        .Integer("ShortCut", &I::ShortCut, &I::SetShortCut, 0, 0xFFFF)
        .Event("OnClick", &I::SetOnClick);
    return t;
  }();
  return table;
}

const TPropTable& MainMenuProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ComponentProperties());
    TPublisher<TMainMenu>(t).Ignored("AutoHotkeys").Ignored("AutoMerge");
    return t;
  }();
  return table;
}

const TPropTable& PopupMenuProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ComponentProperties());
    using P = TPopupMenu;
    TPublisher<P>(t)
        .Ignored("Alignment")
        .Bool("AutoPopup", &P::AutoPopup, &P::SetAutoPopup)
        .Ignored("AutoHotkeys")
        .Event("OnPopup", &P::SetOnPopup);
    return t;
  }();
  return table;
}

}  // namespace

void RegisterMenus() {
  RegisterComponent<TPopupMenu>(PopupMenuProperties());
  RegisterComponent<TMainMenu>(MainMenuProperties());
  RegisterComponent<TMenuItem>(MenuItemProperties());
}
