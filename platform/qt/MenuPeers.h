#pragma once
// A menu's items as Qt actions, one per item, with a Qt menu for an item that
// has items of its own. The window system keeps them, not the items.

class QMenuBar;
class TMenu;

// Brings the bar's entries in line with the menu.
void SyncMenuBarItems(QMenuBar* bar, TMenu* menu);
