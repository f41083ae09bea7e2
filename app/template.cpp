/*
 * Defines the board page's main window, built from the stored layout. Its tables map component and
 * handler names to members, which lets the layout bind them by name. The handlers keep each DIP
 * switch drawing's binary string in step with its radio buttons, radio groups or check boxes, in
 * both directions. One rule ties the options together: stack type 1 forces both mode groups to
 * their first item, and a mode group set past its first item forces stack type 2. Each forced
 * change is announced with SpeakChange and opens the matching item of the Settings menu.
 */
#include "template.h"

#include "BoardSheet.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/DipSwitch.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/Registration.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/SetupWindows.h"
#include "platform/ExtCtrls.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/Streaming.h"
#include "resources/Resources.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* owner) : TMainForm(owner, MainFormLayoutText()) {}

TMainForm::TMainForm(TComponent* owner, const std::string& layout) : TForm(owner) {
  // Setup controls are registered before loading, since loading creates the components the layout
  // names.
  RegisterSetupControls();
  LoadLayout(this, layout);
}

const TMethodTable* TMainForm::MethodTable() const {
  // Built once, on the first call, and shared by every instance; each handler's name string maps
  // to its member pointer.
  static const TMethodTable methods = [] {
    TMethodTable m;
#define X(Name, Params) m.Add(#Name, &TMainForm::Name);
    MAIN_FORM_HANDLERS(X)
#undef X
    return m;
  }();
  return &methods;
}

const TFieldTable* TMainForm::FieldTable() const {
  static const TFieldTable fields = [] {
    TFieldTable f;
#define X(Type, Name) f.Add(#Name, &TMainForm::Name);
    MAIN_FORM_FIELDS(X)
#undef X
    return f;
  }();
  return &fields;
}

// --- menu commands ---------------------------------------------------------

// The supporter builds its windows at the first idle moment; a command chosen
// before then has nothing to show yet. A window that is open stays one; a
// minimised one comes back.
void TMainForm::Howtousethisprogram1Click(TObject*) {
  if (SetSup && SetSup->HelpForm) SetSup->HelpForm->Show();
}

void TMainForm::TechnicalSupport1Click(TObject*) {
  if (SetSup && SetSup->TechForm) SetSup->TechForm->Show();
}

void TMainForm::Exit2Click(TObject*) { Close(); }

void TMainForm::FormCreate(TObject*) {
  // The sheet is made here, after the layout has loaded, so the choices it stores are the loaded
  // ones.
  if (SetSup) Application->SetOnIdle(TIdleEvent(SetSup, &TSetupSupporter::ApplicationIdle));
  BoardSheet = new TBoardSheet(this);
}

// --- option rules ----------------------------------------------------------

void TMainForm::StackType1RadioClick(TObject*) {
  // Stack type 1 is "00" and type 2 is "01".
  StackTypeDips->SetBinaryValueStr("00");
  RequireMPCIeSlots();
}

void TMainForm::StackType2RadioClick(TObject*) { StackTypeDips->SetBinaryValueStr("01"); }

void TMainForm::StackTypeDipsMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
  if (button != mbLeft) return;
  const std::string s = StackTypeDips->BinaryValueStr();
  if (s.size() < 2) return;
  // The press selects the opposite of what the string shows: "01" selects type 1 and applies its
  // rule, while "00" selects type 2.
  if (s[1] == '0') {
    StackType2Radio->SetChecked(true);
  } else {
    StackType1Radio->SetChecked(true);
    RequireMPCIeSlots();
  }
}

void TMainForm::ModeRadiosClick(TObject* sender) {
  std::string s;
  // A group's first item is written as '1', so both groups on their first item give "11".
  s += ModeRadios1->ItemIndex() == 0 ? '1' : '0';
  s += ModeRadios2->ItemIndex() == 0 ? '1' : '0';
  ModeDips->SetBinaryValueStr(s);
  // Only the group that changed is asked.
  auto* group = dynamic_cast<TCustomRadioGroup*>(sender);
  if (group && group->ItemIndex() != 0) RequireType2Stack();
}

void TMainForm::ModeDipsMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
  if (button != mbLeft) return;
  const std::string before = ModeDips->BinaryValueStr();
  if (before.size() < 2) return;
  // The press inverts the string: "10" sets ModeRadios1 to item 1 and ModeRadios2 to item 0, and
  // because one group is off its first item, the rule applies.
  ModeRadios1->SetItemIndex(before[0] == '1' ? 1 : 0);
  ModeRadios2->SetItemIndex(before[1] == '1' ? 1 : 0);
  if (ModeRadios1->ItemIndex() != 0 || ModeRadios2->ItemIndex() != 0) RequireType2Stack();
}

void TMainForm::WirelessCheckClick(TObject* sender) {
  auto* box = dynamic_cast<TCheckBox*>(sender);
  if (!box) return;
  std::string s = WirelessDips->BinaryValueStr();
  const int k = box->Tag();
  // The Tag names the box's lever; a box outside the drawing changes nothing.
  if (k < 1 || k > static_cast<int>(s.size())) return;
  // Tag 1 is the first character. A checked box writes '0': Tag 2 checked turns "0101" into
  // "0001".
  s[static_cast<size_t>(k - 1)] = box->Checked() ? '0' : '1';
  WirelessDips->SetBinaryValueStr(s);
}

namespace {

// The words that tell a screen reader why a rule changed the other group, made
// of the controls' own captions: "Slot #1", "mSATA", "Type 2 PCIe/104 Stack".
std::string SlotsNamed(const std::vector<TRadioGroup*>& slots) {
  std::string words;
  // Captions are joined with " and " and no leading separator: two groups give "A and B".
  for (TRadioGroup* slot : slots) words += (words.empty() ? "" : " and ") + PlainCaption(slot->Caption());
  return words;
}

std::string ChoiceOf(const TRadioGroup* slot, int index) {
  // An index outside the items gives an empty choice.
  return index >= 0 && index < slot->Items()->Count() ? PlainCaption(slot->Items()->Strings(index)) : std::string();
}

}  // namespace

void TMainForm::RequireType2Stack() {
  // Type 2 already chosen: no announcement and no menu item opened.
  if (StackType2Radio->Checked()) return;
  std::string because;
  // Only groups past their first item are named in the reason.
  for (TRadioGroup* slot : {ModeRadios1, ModeRadios2})
    if (slot->ItemIndex() > 0)
      because += (because.empty() ? "" : " and ") + SlotsNamed({slot}) + " is " + ChoiceOf(slot, slot->ItemIndex());
  if (!because.empty())
    StackType2Radio->SpeakChange(PlainCaption(StackType2Radio->Caption()) + " chosen because " + because);
  StackType2Radio->SetChecked(true);
  OpenSettingsItem(StackTypeHighlight->Title());
}

void TMainForm::RequireMPCIeSlots() {
  // Both groups already on their first item leaves nothing to move or announce.
  if (ModeRadios1->ItemIndex() == 0 && ModeRadios2->ItemIndex() == 0) return;
  std::vector<TRadioGroup*> moved;
  for (TRadioGroup* slot : {ModeRadios1, ModeRadios2})
    if (slot->ItemIndex() != 0) moved.push_back(slot);
  // The early return above guarantees that moved is not empty. The announced choice is item 0 of
  // the first moved group.
  moved.front()->SpeakChange(SlotsNamed(moved) + " set to " + ChoiceOf(moved.front(), 0) + " because " +
                             PlainCaption(StackType1Radio->Caption()) + " is chosen");
  ModeRadios1->SetItemIndex(0);
  ModeRadios2->SetItemIndex(0);
  OpenSettingsItem(ModeHighlight->Title());
}

void TMainForm::OpenSettingsItem(const std::string& title) {
  TMainMenu* menu = BoardImage->Menu();
  if (!menu) return;
  TMenuItem* bar = menu->Items();
  for (int i = 0; i < bar->Count(); ++i) {
    TMenuItem* top = bar->Items(i);
    // The match is exact, so the caption must include its ampersand.
    if (top->Caption() != "&Settings") continue;
    for (int j = 0; j < top->Count(); ++j) {
      TMenuItem* item = top->Items(j);
      if (item->Caption() != title) continue;
      if (!item->Checked()) item->Click();
      return;
    }
  }
}
