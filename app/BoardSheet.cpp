/*
 * Builds the board page's context menus for copying, printing and resetting switch settings. The
 * constructor registers the page's three switch highlights with a switch sheet and keeps the
 * page's stored choices. It then makes one menu for the photograph and the page, tagged -1, and
 * one menu per switch, tagged with that switch's index. Every item of every menu calls the same
 * three handlers, which read the tag of the item's parent menu to learn which switch they act on.
 */
#include "BoardSheet.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/StoredChoices.h"
#include "SetupCtrls/SwitchSheet.h"
#include "platform/Clipbrd.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "template.h"

TBoardSheet::TBoardSheet(TMainForm* page) : TComponent(page) {
  FStored = new TStoredChoices(page);
  FSheet = new TSwitchSheet(this);
  // The board as its maker names it, and its switches as printed beside
  // them on the board.
  if (page->SetSup) FSheet->SetBoardName(page->SetSup->CompanyName + " " + page->SetSup->CardName());
  // The order of these calls gives SW1, SW2 and SW3 the indexes 0, 1 and 2, which the per-switch
  // menu tags below rely on.
  FSheet->AddSwitch("SW1", page->StackTypeHighlight);
  FSheet->AddSwitch("SW2", page->ModeHighlight);
  FSheet->AddSwitch("SW3", page->WirelessHighlight);

  FPageMenu = NewMenu(-1);
  if (page->BoardImage) page->BoardImage->SetPopupMenu(FPageMenu);
  page->SetPopupMenu(FPageMenu);
  // Index i here is the sheet's own switch index, so the SW2 panel's menu carries tag 1. A
  // highlight without a radio panel still gets its menu, but nothing shows it.
  for (int i = 0; i < FSheet->SwitchCount(); ++i) {
    FSwitchMenus.push_back(NewMenu(i));
    if (TRadioPanel* panel = FSheet->SwitchHighlight(i)->RadioPanel()) panel->SetPopupMenu(FSwitchMenus.back());
  }
}

// Any index outside the list, such as -1 or 3 with three switches, gives nullptr.
TPopupMenu* TBoardSheet::SwitchMenu(int index) const {
  return index >= 0 && index < static_cast<int>(FSwitchMenus.size()) ? FSwitchMenus[static_cast<size_t>(index)]
                                                                     : nullptr;
}

TPopupMenu* TBoardSheet::NewMenu(int sheetIndex) {
  auto* menu = new TPopupMenu(this);
  // The tag is what SwitchOf returns later; -1 stands for every switch.
  menu->SetTag(sheetIndex);
  auto add = [&](const char* caption, TShortCut key, void (TBoardSheet::*click)(TObject*)) {
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    item->SetShortCut(key);
    // Each item is bound to this sheet rather than to its menu, so the handler finds the switch
    // from the sender.
    item->SetOnClick(TNotifyEvent(this, click));
    menu->Items()->Add(item);
  };
  add("Copy Switch Settings", scCtrl | 'C', &TBoardSheet::CopyClick);
  add("Print Switch Settings\xE2\x80\xA6", scCtrl | 'P', &TBoardSheet::PrintClick);
  add("Reset to Defaults", scNone, &TBoardSheet::ResetClick);
  return menu;
}

// A sender that is not a menu item, or an item with no parent menu, yields -1 and is treated as
// every switch.
int TBoardSheet::SwitchOf(TObject* sender) const {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  const TMenu* menu = item ? item->GetParentMenu() : nullptr;
  return menu ? menu->Tag() : -1;
}

void TBoardSheet::CopyClick(TObject* sender) {
  const int index = SwitchOf(sender);
  Clipboard()->SetAsText(index < 0 ? FSheet->Text() : FSheet->Text(index));
}

void TBoardSheet::PrintClick(TObject* sender) {
  const int index = SwitchOf(sender);
  Printer()->SetTitle(FSheet->Heading());
  if (!TPrintDialog().Execute()) return;
  // Where the dialog chose: a printer, or the file it named.
  Printer()->SetFileName({});
  if (index < 0)
    FSheet->Print(Printer());
  else
    FSheet->Print(Printer(), index);
}

// Every switch, whichever menu: the options depend on each other, and the
// stored state is the one where they agree.
void TBoardSheet::ResetClick(TObject*) { FStored->Restore(); }
