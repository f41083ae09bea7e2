#pragma once
// The board page's switch sheet: the menu on the board photograph (and the
// main window) that copies or prints every switch's settings or resets them,
// and the one on each settings panel (and its popup) for that panel's switch;
// Ctrl+C and Ctrl+P choose them from the keyboard. Only this board's data
// lives here: its name and the names printed beside its switches. The sheet
// itself, its text and paper, and the reset are the setup controls'.

#include <string>
#include <vector>

#include "platform/Classes.h"

class TMainForm;
class TPopupMenu;
class TSwitchSheet;
class TStoredChoices;

class TBoardSheet : public TComponent {
  T_CLASS(TBoardSheet, TComponent)
 public:
  // Owned by the page, whose choices it stores as they stand now.
  explicit TBoardSheet(TMainForm* page);

  TSwitchSheet* Sheet() const { return FSheet; }
  TStoredChoices* Stored() const { return FStored; }
  // The menu of every switch, and that of one switch's panel.
  TPopupMenu* PageMenu() const { return FPageMenu; }
  TPopupMenu* SwitchMenu(int index) const;

  // The menus' commands; the sender is an item of one of the menus.
  void CopyClick(TObject* sender);
  void PrintClick(TObject* sender);
  void ResetClick(TObject* sender);

 private:
  TPopupMenu* NewMenu(int sheetIndex);
  // The switch a menu item speaks for, -1 for every switch.
  int SwitchOf(TObject* sender) const;

  TSwitchSheet* FSheet = nullptr;
  TStoredChoices* FStored = nullptr;
  TPopupMenu* FPageMenu = nullptr;
  std::vector<TPopupMenu*> FSwitchMenus;
};
