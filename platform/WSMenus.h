#pragma once
// What a menu asks of the window system: a window's menu bar brought in line
// with the menu, a context menu shown, and an item's window-system objects
// let go as it goes.

#include "Types.h"

class QMenuBar;
class TMenu;
class TMenuItem;
class TPopupMenu;

class TWSMenus {
 public:
  virtual ~TWSMenus() = default;
  // Brings the bar's entries in line with the menu; items keep their
  // window-system objects, so an open menu survives changes of check marks
  // and captions.
  virtual void SyncMenuBar(QMenuBar* bar, TMenu* menu) = 0;
  // Shows the menu's items at a screen point and returns at once; the item
  // the user chooses runs its click from the event loop.
  virtual void Popup(TPopupMenu* menu, TPoint screen) = 0;
  virtual void ReleaseItem(TMenuItem* item) = 0;
};

TWSMenus& WSMenus();
