#pragma once
// What a menu asks of the window system: a context menu shown, and an item's
// window-system objects let go as it goes. (A window's menu bar is the form's:
// TWSForms::SyncMenuBar.)

#include "Types.h"

class TMenu;
class TMenuItem;
class TPopupMenu;

class TWSMenus {
 public:
  virtual ~TWSMenus() = default;
  // Shows the menu's items at a screen point and returns at once; the item
  // the user chooses runs its click from the event loop.
  virtual void Popup(TPopupMenu* menu, TPoint screen) = 0;
  virtual void ReleaseItem(TMenuItem* item) = 0;
};

TWSMenus& WSMenus();
