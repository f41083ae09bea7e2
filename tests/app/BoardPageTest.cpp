// The board page: the stored layout as it loads, and the option rules driven
// by real input on the real page, with the order of their effects.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PageSupport.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/DipSwitch.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/Registration.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/SetupWindows.h"
#include "TestSupport.h"
#include "app/template.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/qt/QtBridge.h"
#include "resources/Resources.h"

namespace {

// The registry's factory builds TLoggedDips with no link to a fixture, so it finds the running
// test's effect list through this pointer; while the pointer is null, nothing is logged.
std::vector<std::string>* gEffects = nullptr;

// A switch drawing that reports each new switch string.
class TLoggedDips : public TDipSwitch {
  T_CLASS(TLoggedDips, TDipSwitch)
 public:
  using TDipSwitch::TDipSwitch;
  // Logs only a real change of the switch string, so a repaint with the same levers adds nothing.
  // Nothing is logged while the layout loads, but FLast is still updated then, so the first change
  // is compared with the loaded value. For example, loaded "00" and then pressed gives
  // "StackTypeDips 01".
  void Invalidate() override {
    if (gEffects && BinaryValueStr() != FLast && !ComponentState().contains(csLoading))
      gEffects->push_back(Name() + " " + BinaryValueStr());
    FLast = BinaryValueStr();
    TDipSwitch::Invalidate();
  }

 private:
  std::string FLast;
};

struct BoardPage : ::testing::Test {
  std::vector<std::string> effects;
  std::unique_ptr<TMainForm> page;
  std::map<TMenuItem*, bool> checks;

  // Replaces the factory for the name TDipSwitch, so every switch the layout builds is a
  // TLoggedDips. The factory reuses the registered property list, so stored properties still load.
  // RegisterSetupControls must run first, because the lookup's result is dereferenced unchecked.
  static void SetUpTestSuite() {
    RegisterSetupControls();
    const TRegisteredClass* dips = FindRegisteredClass("TDipSwitch");
    RegisterComponentClass(
        TDipSwitch::StaticClass(), [](TComponent* o) { return new TLoggedDips(o); }, dips->Properties);
  }

  // gEffects is set only after the page is built and shown, and the list is then cleared. Anything
  // the hooks caught while the page was created and shown is therefore dropped.
  void SetUp() override {
    page = ShownPage();
    // Every handler of a choice reports that it ran, then runs.
    ReportChoiceClicks(page.get(), [this](const std::string& name) { effects.push_back(name + " click"); });
    // Reports only a change of an item's checked state. The map holds false for an item not seen
    // before, so an item first seen checked reports "checked", and one first seen unchecked
    // reports nothing.
    page->MainMenu->AddListener([this](TMenuItem* item, bool) {
      if (!item || checks[item] == item->Checked()) return;
      checks[item] = item->Checked();
      effects.push_back(item->Name() + (item->Checked() ? " checked" : " unchecked"));
    });
    gEffects = &effects;
    effects.clear();
  }

  // Also called by the worked-sequences loop before each row's SetUp. Between rows it rebuilds the
  // page, and after the last row the framework's own call follows.
  void TearDown() override {
    gEffects = nullptr;
    ReleasePointer();
    page.reset();
  }

  // The user opens a circle's popup: onto the circle, then into the popup.
  TPopupForm* OpenByPointer(TBoardHighlight* h) {
    // The first move goes to the circle's centre, which is expected to open its popup. The second
    // lands inside that popup, centred across it and 40 pixels below its top edge.
    MovePointerTo(h, {h->Width() / 2, h->Height() / 2});
    TPopupForm* p = h->Popup();
    EXPECT_NE(p, nullptr);
    if (p) MovePointer({p->Left() + p->Width() / 2, p->Top() + 40});
    return p;
  }
  // Only radio-button children are counted, so other controls inside the group do not shift the
  // index. Returns null when the group has no button at that index.
  TRadioButton* GroupButton(TRadioGroup* group, int index) {
    int n = 0;
    for (int i = 0; i < group->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TRadioButton*>(group->Controls(i)))
        if (n++ == index) return b;
    return nullptr;
  }
  TMenuItem* SettingsItem(TBoardHighlight* h) { return MenuItemUnder(page->MainMenu, "&Settings", h->Title()); }
  bool OpenPinned(TBoardHighlight* h) { return h->Popup() && h->Popup()->Visible() && h->Pinned(); }
  // Fields: the checked stack choices ("T1", "T2", both or neither), the stack levers, the two
  // slot indexes, the slot-mode levers, and the wireless levers. The loaded page reads "T1 00 00
  // 11 0000".
  std::string State() {
    return std::string(page->StackType1Radio->Checked() ? "T1" : "") + (page->StackType2Radio->Checked() ? "T2" : "") +
           " " + page->StackTypeDips->BinaryValueStr() + " " + std::to_string(page->ModeRadios1->ItemIndex()) +
           std::to_string(page->ModeRadios2->ItemIndex()) + " " + page->ModeDips->BinaryValueStr() + " " +
           page->WirelessDips->BinaryValueStr();
  }

  // The actions of the worked sequences, as a user performs them.
  void ChooseSlot1Msata() {
    // The popup is opened only when it is not already showing, so a row can repeat this action.
    // Effects are cleared after opening, so only the click is compared.
    if (!page->ModeHighlight->Popup() || !page->ModeHighlight->Popup()->Visible()) OpenByPointer(page->ModeHighlight);
    effects.clear();
    ClickAt(GroupButton(page->ModeRadios1, 1), {5, 5});
  }
  void ChooseType(TRadioButton* radio) {
    OpenByPointer(page->StackTypeHighlight);
    effects.clear();
    ClickAt(radio, {5, 5});
  }
  // When the popup is already up, the pointer moves onto the drawing instead of reopening it. Both
  // the move and the press use point (10, 10) of the drawing.
  void PressDips(TBoardHighlight* h, TDipSwitch* dips) {
    if (!h->Popup() || !h->Popup()->Visible())
      OpenByPointer(h);
    else
      MovePointerTo(dips, {10, 10});
    effects.clear();
    ClickAt(dips, {10, 10});
  }
  void ToggleWireless3() {
    if (!page->WirelessHighlight->Popup() || !page->WirelessHighlight->Popup()->Visible())
      OpenByPointer(page->WirelessHighlight);
    effects.clear();
    ClickAt(page->WirelessCheck3, {5, 5});
  }
};

}  // namespace

TEST_F(BoardPage, StartsWithTheStoredChoicesAndNoPanelOnTheMainWindow) {
  EXPECT_EQ(State(), "T1 00 00 11 0000");
  for (TCheckBox* c : {page->WirelessCheck1, page->WirelessCheck2, page->WirelessCheck3, page->WirelessCheck4})
    EXPECT_TRUE(c->Checked()) << c->Name();
  for (TRadioPanel* p : {page->StackTypePanel, page->ModePanel, page->WirelessPanel}) {
    EXPECT_FALSE(p->Visible()) << p->Name();
    EXPECT_EQ(p->Parent(), page.get());
  }
  // The photograph's stored position in the layout, unscaled by the maximized window.
  EXPECT_EQ(page->BoardImage->FLayoutLeft, 88);
  EXPECT_EQ(page->BoardImage->FLayoutTop, 202);
  EXPECT_EQ(page->Caption(), "Setup");
  EXPECT_EQ(page->WindowState(), wsMaximized);
  EXPECT_EQ(page->Color(), clWhite);
  EXPECT_TRUE(effects.empty());  // loading and showing ran no rule
}

TEST_F(BoardPage, TheThreeLineHeadingsShowOnTwoCentredLinesWithOneAmpersand) {
  for (TLabel* label : {page->Label1, page->Label6, page->Label11}) {
    auto* panel = static_cast<TRadioPanel*>(label->Parent());
    std::unique_ptr<TBitmap> shot(RenderControl(panel));
    const uint32_t background = PixelRGB(*shot, 1, 1);
    // Rows with ink, gathered into bands of text lines.
    std::vector<std::pair<int, int>> lines, spans;
    int left = 0, right = 0;
    bool inLine = false;
    // A band ends at its first blank row, and its span is stored then. A band that reaches the
    // label's bottom edge is closed after the loop.
    for (int y = 0; y < label->Height(); ++y) {
      int l = -1, r = -1;
      for (int x = 0; x < label->Width(); ++x)
        if (PixelRGB(*shot, label->Left() + x, label->Top() + y) != background) {
          if (l < 0) l = x;
          r = x;
        }
      if (l >= 0 && !inLine) {
        lines.push_back({y, y});
        left = l;
        right = r;
        inLine = true;
      } else if (l >= 0) {
        lines.back().second = y;
        left = std::min(left, l);
        right = std::max(right, r);
      } else if (inLine) {
        spans.push_back({left, right});
        inLine = false;
      }
    }
    if (inLine) spans.push_back({left, right});
    ASSERT_EQ(lines.size(), 2u) << label->Name();
    const QFontMetrics fm(ToQFont(*label->Font()));
    // The first line is the caption up to '\r'. A doubled ampersand is drawn as one, so "A&&B"
    // becomes "A&B" before its width is measured. A lone '&' is kept as it is.
    const std::string first = label->Caption().substr(0, label->Caption().find('\r'));
    std::string shown;
    for (size_t i = 0; i < first.size(); ++i) {
      if (first[i] == '&' && i + 1 < first.size() && first[i + 1] == '&') ++i;
      shown += first[i];
    }
    for (size_t k = 0; k < 2; ++k) {
      // The centre rounds up: a span from 10 to 29 gives (10+29+1)/2 = 20. That value must lie
      // within 3 pixels of half the label's width.
      const int centre = (spans[k].first + spans[k].second + 1) / 2;
      EXPECT_NEAR(centre, label->Width() / 2, 3) << label->Name() << " line " << k;
    }
    // The first line is as wide as its text with a single ampersand.
    EXPECT_NEAR(spans[0].second - spans[0].first + 1, fm.horizontalAdvance(QStr(shown)), 3) << label->Name();
  }
}

// One worked sequence. start sets up the page, action is the step whose effects are compared, and
// end is the expected State() string.
struct Row {
  const char* name;
  std::function<void(BoardPage&)> start;
  std::function<void(BoardPage&)> action;
  std::vector<std::string> effects;
  const char* end;
  std::vector<const char*> pinned;  // circles whose popup is open and pinned afterwards
};

TEST_F(BoardPage, TheWorkedSequencesHoldWithTheirOrderOfEffects) {
  // No start step: the row begins from the page as loaded.
  auto stored = [](BoardPage&) {};
  auto rowA = [](BoardPage& t) { t.ChooseSlot1Msata(); };
  auto rowD = [](BoardPage& t) { t.PressDips(t.page->ModeHighlight, t.page->ModeDips); };
  // Row a: mSATA for slot 1 while Type 1 is chosen. The rule picks Type 2 and opens the stack
  // popup pinned, which checks its menu item, all after the slot's own lever change.
  const std::vector<Row> rows = {
      {"a",
       stored,
       rowA,
       {"ModeRadios1 click", "ModeDips 01", "StackType2Radio click", "StackTypeDips 01", "CPUTypeSelection1 checked"},
       "T2 01 10 01 0000",
       {"StackTypeHighlight"}},
      {"b",
       stored,
       [](BoardPage& t) { t.ChooseType(t.page->StackType2Radio); },
       {"StackType2Radio click", "StackTypeDips 01"},
       "T2 01 00 11 0000",
       {}},
      {"c",
       stored,
       [](BoardPage& t) { t.PressDips(t.page->StackTypeHighlight, t.page->StackTypeDips); },
       {"StackType2Radio click", "StackTypeDips 01"},
       "T2 01 00 11 0000",
       {}},
      {"d",
       stored,
       rowD,
       {"ModeRadios1 click", "ModeDips 01", "StackType2Radio click", "StackTypeDips 01", "CPUTypeSelection1 checked",
        "ModeRadios2 click", "ModeDips 00"},
       "T2 01 11 00 0000",
       {"StackTypeHighlight"}},
      {"e",
       rowA,
       [](BoardPage& t) { t.ChooseType(t.page->StackType1Radio); },
       {"StackType1Radio click", "StackTypeDips 00", "ModeRadios1 click", "ModeDips 11",
        "mPCIemSATASelection1 checked"},
       "T1 00 00 11 0000",
       {"ModeHighlight"}},
      {"f",
       rowA,
       [](BoardPage& t) {
         // The stack popup is opened by the pointer first, since the start left only the slot-mode
         // popup open. Pressing from Type 2 back to Type 1 then forces slot 1 to mPCIe, and that
         // opens the slot-mode popup.
         t.OpenByPointer(t.page->StackTypeHighlight);
         t.PressDips(t.page->StackTypeHighlight, t.page->StackTypeDips);
       },
       {"StackType1Radio click", "StackTypeDips 00", "ModeRadios1 click", "ModeDips 11",
        "mPCIemSATASelection1 checked"},
       "T1 00 00 11 0000",
       {"ModeHighlight"}},
      {"g",
       rowD,
       [](BoardPage& t) { t.PressDips(t.page->ModeHighlight, t.page->ModeDips); },
       {"ModeRadios1 click", "ModeDips 10", "ModeRadios2 click", "ModeDips 11"},
       "T2 01 00 11 0000",
       {}},
      {"h",
       stored,
       [](BoardPage& t) { t.ToggleWireless3(); },
       {"WirelessCheck3 click", "WirelessDips 0010"},
       "T1 00 00 11 0010",
       {}},
      {"i",
       [](BoardPage& t) { t.ToggleWireless3(); },
       [](BoardPage& t) { t.ToggleWireless3(); },
       {"WirelessCheck3 click", "WirelessDips 0000"},
       "T1 00 00 11 0000",
       {}},
  };
  // Every row gets a freshly built page, so no row sees another's choices or open popups. The
  // helpers clear effects just before the compared click, so effects from start are not compared.
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("row ") + row.name);
    TearDown();
    SetUp();
    row.start(*this);
    row.action(*this);
    EXPECT_EQ(effects, row.effects);
    EXPECT_EQ(State(), row.end);
    for (const char* name : row.pinned) {
      // Circles are found by component name, and each name is assumed to be a TBoardHighlight.
      auto* h = static_cast<TBoardHighlight*>(page->FindComponent(name));
      EXPECT_TRUE(OpenPinned(h)) << name;
      EXPECT_TRUE(SettingsItem(h)->Checked()) << name;
    }
  }
}

// Right and middle presses change nothing. A double click counts as two left presses: Type 2, then
// back to Type 1.
TEST_F(BoardPage, RightAndMiddlePressesAndDoubleClicksOnTheDrawings) {
  OpenByPointer(page->StackTypeHighlight);
  effects.clear();
  ClickAt(page->StackTypeDips, {10, 10}, Qt::RightButton);
  ClickAt(page->StackTypeDips, {10, 10}, Qt::MiddleButton);
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(State(), "T1 00 00 11 0000");
  DoubleClickAt(page->StackTypeDips, {10, 10});
  EXPECT_EQ(State(), "T1 00 00 11 0000");  // two presses: there and back
  EXPECT_EQ(effects, (std::vector<std::string>{"StackType2Radio click", "StackTypeDips 01", "StackType1Radio click",
                                               "StackTypeDips 00"}));
  // The wireless drawing has no press rule.
  OpenByPointer(page->WirelessHighlight);
  effects.clear();
  // The press reaches the drawing, yet no rule and no lever change follows.
  ClickAt(page->WirelessDips, {10, 10});
  EXPECT_TRUE(effects.empty());
}

// Choices are set directly, without the pointer, so no popup is opened by hand. Each expectation
// shows that a rule with nothing else to change adds only its own group's effects.
TEST_F(BoardPage, RulesOpenNoPopupWhenNothingElseChanges) {
  // Type 2 first; then mSATA opens no popup.
  page->StackType2Radio->SetChecked(true);
  effects.clear();
  page->ModeRadios1->SetItemIndex(1);
  EXPECT_EQ(effects, (std::vector<std::string>{"ModeRadios1 click", "ModeDips 01"}));
  // mPCIe for one slot while the other is mSATA: the stack stays at Type 2.
  page->ModeRadios2->SetItemIndex(1);
  effects.clear();
  page->ModeRadios1->SetItemIndex(0);
  EXPECT_EQ(effects, (std::vector<std::string>{"ModeRadios1 click", "ModeDips 10"}));
  EXPECT_TRUE(page->StackType2Radio->Checked());
  // Type 1 while both slots are mPCIe changes only the stack drawing.
  page->ModeRadios2->SetItemIndex(0);
  effects.clear();
  page->StackType1Radio->SetChecked(true);
  EXPECT_EQ(effects, (std::vector<std::string>{"StackType1Radio click", "StackTypeDips 00"}));
  // Type 2 never changes the slots; the checked button runs no rule.
  effects.clear();
  page->StackType2Radio->SetChecked(true);
  EXPECT_EQ(effects, (std::vector<std::string>{"StackType2Radio click", "StackTypeDips 01"}));
  effects.clear();
  OpenByPointer(page->StackTypeHighlight);
  effects.clear();
  // Clicking the button that is already checked produces no click and no lever change.
  ClickAt(page->StackType2Radio, {5, 5});
  EXPECT_TRUE(effects.empty());
}

// "CPUTypeSelection1 checked" is missing from the expected effects. The item was already checked
// by the menu click, and the listener reports only changes of state.
TEST_F(BoardPage, APinnedPopupThatARuleWouldOpenStaysOpen) {
  SettingsItem(page->StackTypeHighlight)->Click();
  ASSERT_TRUE(OpenPinned(page->StackTypeHighlight));
  ChooseSlot1Msata();
  EXPECT_EQ(effects, (std::vector<std::string>{"ModeRadios1 click", "ModeDips 01", "StackType2Radio click",
                                               "StackTypeDips 01"}));
  EXPECT_TRUE(OpenPinned(page->StackTypeHighlight));
  EXPECT_TRUE(SettingsItem(page->StackTypeHighlight)->Checked());
}

TEST(BoardPageLayout, AMalformedDescriptionNamesItsLineAndNoPageIsBuilt) {
  RegisterSetupControls();
  std::string layout = MainFormLayoutText();
  const size_t at = layout.find("object Label7: TLabel");
  ASSERT_NE(at, std::string::npos);
  // The layout line is one plus the number of newlines before the object's start. The unknown
  // class name is then put in place of the known one.
  const int line = 1 + static_cast<int>(std::count(layout.begin(), layout.begin() + static_cast<long>(at), '\n'));
  layout.replace(at, std::string("object Label7: TLabel").size(), "object Label7: TLabell");
  const int forms = Screen->FormCount();
  try {
    TMainForm page(nullptr, layout);
    FAIL() << "a broken layout was accepted";
  } catch (const EReadError& e) {
    EXPECT_EQ(std::string(e.what()), "Layout line " + std::to_string(line) + ": unknown class TLabell");
  }
  // An equal form count shows that the failed construction left no form registered on the screen.
  EXPECT_EQ(Screen->FormCount(), forms);
}

TEST_F(BoardPage, TheSupporterNamesThisBoardAndTheHelpCommandsShowItsWindows) {
  TSetupSupporter* sup = page->SetSup;
  ASSERT_NE(sup, nullptr);
  EXPECT_EQ(sup->CompanyName, "Quorvel");
  EXPECT_EQ(sup->CardNameA, "Tessaline");
  EXPECT_EQ(sup->CardNameB, "Tessaline");
  EXPECT_EQ(sup->CallHow.rfind("between 8 am and 5 pm Pacific Time at ", 0), 0u);
  EXPECT_TRUE(sup->MultiPort);
  EXPECT_FALSE(sup->UseCardNameB);
  EXPECT_TRUE(sup->bSeries);
  EXPECT_EQ(sup->Channels, 8);
  EXPECT_FALSE(sup->OnGetCardString.Assigned());
  // Creating the window, as the application does, hooks the idle event; the
  // first idle moment builds the windows.
  page->DoCreate();
  EXPECT_TRUE(Application->OnIdle().Assigned());
  EXPECT_EQ(sup->HelpForm, nullptr);
  PumpEvents();
  ASSERT_NE(sup->HelpForm, nullptr);
  EXPECT_FALSE(Application->OnIdle().Assigned());
  EXPECT_EQ(sup->HeaderLabel->Caption(), "Tessaline Series Settings Program");
  EXPECT_EQ(sup->PCIForm, nullptr);
  ASSERT_EQ(page->File1->Count(), 1);
  EXPECT_EQ(page->File1->Items(0)->Caption(), "&Exit");

  const std::string help = sup->HelpForm->HelpRich->Lines()->Join("\n");
  EXPECT_EQ(help.rfind("Quorvel Tessaline Series Settings Program\n", 0), 0u) << help;
  EXPECT_NE(help.find("Note: Make sure to set the jumpers"), std::string::npos);
  EXPECT_EQ(help.find("To see a list of"), std::string::npos);

  // The Help commands show the windows; choosing one twice makes no copy.
  sup->HelpForm->Hide();
  // Clicking each Help command twice leaves the form count unchanged, so the existing windows are
  // reused rather than copied.
  const int forms = Screen->FormCount();
  page->Howtousethisprogram1->Click();
  page->Howtousethisprogram1->Click();
  EXPECT_TRUE(sup->HelpForm->Visible());
  page->TechnicalSupport1->Click();
  page->TechnicalSupport1->Click();
  EXPECT_TRUE(sup->TechForm->Visible());
  EXPECT_EQ(Screen->FormCount(), forms);

  // Start leads into the first circle: its popup opens pinned, its item checked.
  sup->HelpForm->StartButton->Click();
  EXPECT_FALSE(sup->HelpForm->Visible());
  ASSERT_NE(page->StackTypeHighlight->Popup(), nullptr);
  EXPECT_TRUE(page->StackTypeHighlight->Popup()->Visible());
  EXPECT_TRUE(SettingsItem(page->StackTypeHighlight)->Checked());
}
