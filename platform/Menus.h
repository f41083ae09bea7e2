#pragma once
// Main menus and menu items. Items created at run time show at once: every
// change is reported to the menu's listeners (the menu bars showing it).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes.h"

class TMenu;

// A shortcut key the classic way: a virtual-key code in the low byte, the
// shift keys as bits above it (Ctrl+C is scCtrl | 'C'). Letters and digits
// are their upper-case characters.
using TShortCut = uint16_t;
inline constexpr TShortCut scNone = 0, scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
// The virtual keys the program names beyond letters and digits.
inline constexpr TShortCut VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_APPS = 0x5D, VK_F1 = 0x70, VK_F10 = 0x79,
                           VK_F24 = 0x87;
// Whether a key asks for a context menu: the Menu key or Shift+F10.
inline bool IsContextMenuKey(TShortCut key) { return key == VK_APPS || key == (scShift | VK_F10); }

class TMenuItem : public TComponent {
  T_CLASS(TMenuItem, TComponent)
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  // "&" marks the shortcut letter; "&&" is a plain ampersand.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  bool Checked() const { return FChecked; }
  void SetChecked(bool value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& hint) { FHint = hint; }
  // The key that chooses the item while its menu's control (or one inside
  // it) has the keyboard; shown beside the caption.
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut value);

  TNotifyEvent OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent e) { FOnClick = std::move(e); }
  // Fires OnClick with the item as Sender when the item is enabled.
  virtual void Click();

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int index) const;
  TMenuItem* Parent() const { return FParent; }
  TMenu* GetParentMenu() const;
  int MenuIndex() const;
  int IndexOf(const TMenuItem* item) const;
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Delete(int index);
  void Remove(TMenuItem* item);

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

 private:
  friend class TMenu;
  void Changed(bool structure);

  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  std::string FHint;
  TShortCut FShortCut = scNone;
  TNotifyEvent FOnClick;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FOwnerMenu = nullptr;  // set on the root item only
};

class TMenu : public TComponent {
  T_CLASS(TMenu, TComponent)
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;

  // The root item; its items are the top-level entries.
  TMenuItem* Items() const { return FItems; }

  // Chooses the first enabled, visible item with this shortcut (its parents
  // enabled and visible too); false when there is none.
  bool IsShortCut(TShortCut key);

  using TListener = std::function<void(TMenuItem* item, bool structure)>;
  int AddListener(TListener listener);
  void RemoveListener(int id);
  void Changed(TMenuItem* item, bool structure);

 private:
  TMenuItem* FItems;
  std::vector<std::pair<int, TListener>> FListeners;
  int FNextListener = 1;
};

class TMainMenu : public TMenu {
  T_CLASS(TMainMenu, TMenu)
 public:
  using TMenu::TMenu;
};

// A context menu: a control whose PopupMenu it is shows it when the user asks
// for one over the control (right click, the Menu key, Shift+F10), and its
// items' shortcuts work while the control or one inside it has the keyboard.
class TPopupMenu : public TMenu {
  T_CLASS(TPopupMenu, TMenu)
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  // Whether the controls show it by themselves when asked for a context menu.
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool value) { FAutoPopup = value; }
  // The control the menu was last shown for; nullptr once that has ended.
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* component);
  // Where it was last shown, in screen coordinates.
  TPoint PopupPoint() const { return FPopupPoint; }
  TNotifyEvent OnPopup() const { return FOnPopup; }
  void SetOnPopup(TNotifyEvent e) { FOnPopup = std::move(e); }

  // Fires OnPopup, then shows the items at the screen point; an item chosen
  // later runs its click.
  virtual void Popup(int x, int y);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
  TNotifyEvent FOnPopup;
};
