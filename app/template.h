#pragma once
// The main window of the Settings program: the board page. Its content comes
// from the stored layout; its handlers keep the switch drawings in step with
// the choices and tie the board's options together.

#include "platform/Forms.h"
#include "platform/Menus.h"

class TBoardImage;
class TBoardHighlight;
class TRadioPanel;
class TDipSwitch;
class TRadioButton;
class TRadioGroup;
class TLabel;
class TGroupBox;
class TCheckBox;
class TSetupSupporter;
class TBoardSheet;

// The page's components, each bound by name when the layout loads, in
// declaration order.
#define MAIN_FORM_FIELDS(X)              \
  X(TMainMenu, MainMenu)                 \
  X(TMenuItem, File1)                    \
  X(TMenuItem, Help1)                    \
  X(TMenuItem, Howtousethisprogram1)     \
  X(TMenuItem, Exit2)                    \
  X(TMenuItem, TechnicalSupport1)        \
  X(TBoardImage, BoardImage)             \
  X(TSetupSupporter, SetSup)             \
  X(TRadioPanel, StackTypePanel)         \
  X(TDipSwitch, StackTypeDips)           \
  X(TRadioButton, StackType1Radio)       \
  X(TRadioButton, StackType2Radio)       \
  X(TBoardHighlight, StackTypeHighlight) \
  X(TRadioPanel, ModePanel)              \
  X(TRadioPanel, WirelessPanel)          \
  X(TLabel, Label1)                      \
  X(TLabel, Label2)                      \
  X(TLabel, Label3)                      \
  X(TLabel, Label4)                      \
  X(TLabel, Label5)                      \
  X(TDipSwitch, ModeDips)                \
  X(TLabel, Label6)                      \
  X(TLabel, Label7)                      \
  X(TLabel, Label8)                      \
  X(TLabel, Label9)                      \
  X(TLabel, Label10)                     \
  X(TRadioGroup, ModeRadios1)            \
  X(TRadioGroup, ModeRadios2)            \
  X(TBoardHighlight, ModeHighlight)      \
  X(TBoardHighlight, WirelessHighlight)  \
  X(TDipSwitch, WirelessDips)            \
  X(TLabel, Label11)                     \
  X(TLabel, Label12)                     \
  X(TLabel, Label13)                     \
  X(TLabel, Label14)                     \
  X(TLabel, Label15)                     \
  X(TGroupBox, GroupBox1)                \
  X(TCheckBox, WirelessCheck1)           \
  X(TCheckBox, WirelessCheck2)           \
  X(TCheckBox, WirelessCheck3)           \
  X(TCheckBox, WirelessCheck4)

// The published handlers that the stored layout names, with their parameters.
#define MAIN_FORM_HANDLERS(X)                                                                         \
  X(Howtousethisprogram1Click, (TObject * sender))                                                    \
  X(Exit2Click, (TObject * sender))                                                                   \
  X(TechnicalSupport1Click, (TObject * sender))                                                       \
  X(FormCreate, (TObject * sender))                                                                   \
  X(StackType1RadioClick, (TObject * sender))                                                         \
  X(StackType2RadioClick, (TObject * sender))                                                         \
  X(StackTypeDipsMouseDown, (TObject * sender, TMouseButton button, TShiftState shift, int x, int y)) \
  X(ModeRadiosClick, (TObject * sender))                                                              \
  X(ModeDipsMouseDown, (TObject * sender, TMouseButton button, TShiftState shift, int x, int y))      \
  X(WirelessCheckClick, (TObject * sender))

class TMainForm : public TForm {
  T_CLASS(TMainForm, TForm)
 public:
  explicit TMainForm(TComponent* owner);
  // The page from another layout description (tests).
  TMainForm(TComponent* owner, const std::string& layout);

#define X(Type, Name) Type* Name = nullptr;
  MAIN_FORM_FIELDS(X)
#undef X

  // Published handlers, named by the stored layout.
#define X(Name, Params) void Name Params;
  MAIN_FORM_HANDLERS(X)
#undef X

  // The switch sheet: copy, print and reset from the context menus; made
  // when the window is created.
  TBoardSheet* BoardSheet = nullptr;

  // The one dependency between the option groups.
  void RequireType2Stack();
  void RequireMPCIeSlots();

  const TMethodTable* MethodTable() const override;
  const TFieldTable* FieldTable() const override;

 private:
  // Chooses the "&Settings" item titled like a circle, opening its popup
  // pinned unless it is open already.
  void OpenSettingsItem(const std::string& title);
};

extern TMainForm* MainForm;
