// What a settings panel of any board says of itself: the lines PanelChoices
// reads from its controls, and the stored choices put back without a click
// event on the way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SetupCtrls/DipSwitch.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/StoredChoices.h"
#include "SetupCtrls/SwitchSheet.h"
#include "TestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

namespace {

// Tests two helpers over a settings panel. PanelChoices turns the panel's child controls into one
// text line per visible choice. TStoredChoices keeps the choice controls under a root and later
// puts those values back. Make places a control at a fixed left edge, width and height, with the
// given caption and top. TOtherPanel builds a fresh panel for every case, so a change made in one
// case never reaches the next. The first test applies each case's change and compares the whole
// list of lines. The second changes controls after the snapshot, then checks that Restore brings
// them back without firing OnClick and that deleting a control shrinks the snapshot.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const std::string& caption, int top) {
  auto* c = new T(owner);
  c->SetParent(parent);
  c->SetBounds(8, top, 120, 20);
  c->SetCaption(caption);
  return c;
}

// A panel of another board: two drawings (one named by its hint), radio
// buttons on the panel and in a group box, radio groups with and without a
// choice, check boxes in group boxes and on their own, and hidden controls.
struct TOtherPanel {
  // The form owns every control made below, so the unique_ptr frees the whole panel. Members
  // initialise in declaration order, so form must come first.
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  TRadioPanel* panel = new TRadioPanel(form.get());
  TDipSwitch* dips = new TDipSwitch(form.get());
  TDipSwitch* jumper = new TDipSwitch(form.get());
  // The expected line drops the accelerator ampersand: "&Fast" is reported as Fast.
  TRadioButton* fast = Make<TRadioButton>(form.get(), panel, "&Fast", 80);
  TRadioButton* slow = Make<TRadioButton>(form.get(), panel, "Slow", 100);
  TGroupBox* clock = Make<TGroupBox>(form.get(), panel, "Clock", 120);
  TRadioButton* internal = Make<TRadioButton>(form.get(), clock, "Internal", 20);
  TRadioButton* external = Make<TRadioButton>(form.get(), clock, "External", 40);
  TRadioGroup* port = Make<TRadioGroup>(form.get(), panel, "Port A", 200);
  TRadioGroup* unset = Make<TRadioGroup>(form.get(), panel, "Port B", 260);
  TGroupBox* features = Make<TGroupBox>(form.get(), panel, "Features", 320);
  TCheckBox* dma = Make<TCheckBox>(form.get(), features, "DMA", 20);
  // A doubled ampersand is a literal one, so the expected line reads IRQ & timer.
  TCheckBox* irq = Make<TCheckBox>(form.get(), features, "IRQ && timer", 40);
  TCheckBox* logging = Make<TCheckBox>(form.get(), panel, "Logging", 380);
  TCheckBox* hidden = Make<TCheckBox>(form.get(), panel, "Hidden", 400);

  TOtherPanel() {
    dips->SetParent(panel);
    dips->SetNumSwitches(3);
    // Levers read left to right from lever 1, so 101 becomes lever 1 ON, lever 2 OFF, lever 3 ON.
    dips->SetBinaryValueStr("101");
    jumper->SetParent(panel);
    jumper->SetNumSwitches(2);
    jumper->SetBinaryValueStr("01");
    // With a hint, the drawing's line starts with the hint. Without one, as for dips, it starts
    // with DIP switch.
    jumper->SetHint("Jumper J5");
    port->Items()->SetStrings({"&Serial", "Parallel"});
    unset->Items()->SetStrings({"On", "Off"});
    // Index 1 picks Parallel. unset never gets an index, so it yields no line at all.
    port->SetItemIndex(1);
    slow->SetChecked(true);
    internal->SetChecked(true);
    logging->SetChecked(true);
    hidden->SetChecked(true);
    // A hidden control gives no line even though it is checked.
    hidden->SetVisible(false);
  }
};

}  // namespace

TEST(PanelChoices, SayWhatIsChosenInReadingOrder) {
  struct Case {
    const char* name;
    std::function<void(TOtherPanel&)> change;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"as set up",
       [](TOtherPanel&) {},
       {"DIP switch: lever 1 ON, lever 2 OFF, lever 3 ON", "Jumper J5: lever 1 OFF, lever 2 ON", "Slow",
        "Clock: Internal", "Port A: Parallel", "Features: none", "Logging"}},
      {"boxes checked, the other button",
       [](TOtherPanel& t) {
         t.irq->SetChecked(true);
         t.dma->SetChecked(true);
         // Checking fast clears slow, since both sit straight on the panel, and external clears
         // internal inside Clock. Unchecking logging removes its line.
         t.fast->SetChecked(true);
         t.external->SetChecked(true);
         t.logging->SetChecked(false);
       },
       {"DIP switch: lever 1 ON, lever 2 OFF, lever 3 ON", "Jumper J5: lever 1 OFF, lever 2 ON", "Fast",
        "Clock: External", "Port A: Parallel", "Features: DMA, IRQ & timer"}},
      // Windowed controls follow the tab order, not the order they came.
      {"another tab order",
       [](TOtherPanel& t) {
         t.features->SetTabOrder(0);
         t.port->SetTabOrder(1);
       },
       {"DIP switch: lever 1 ON, lever 2 OFF, lever 3 ON", "Jumper J5: lever 1 OFF, lever 2 ON", "Features: none",
        "Port A: Parallel", "Slow", "Clock: Internal", "Logging"}},
      {"nothing chosen, a drawing hidden",
       [](TOtherPanel& t) {
         // With nothing chosen, a radio group, the loose buttons and a group box of buttons all
         // give no line, while a group box of check boxes still says none.
         t.port->SetItemIndex(-1);
         t.slow->SetChecked(false);
         t.internal->SetChecked(false);
         t.jumper->SetVisible(false);
       },
       {"DIP switch: lever 1 ON, lever 2 OFF, lever 3 ON", "Features: none", "Logging"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOtherPanel t;
    c.change(t);
    EXPECT_EQ(PanelChoices(t.panel), c.lines);
  }
}

TEST(StoredChoices, RestoresEveryChoiceAsStoredWithoutAClickAndKeepsTheEventsWired) {
  TForm root(nullptr);
  auto* panel = new TRadioPanel(&root);
  panel->SetParent(&root);
  auto* a = Make<TRadioButton>(&root, panel, "A", 0);
  auto* b = Make<TRadioButton>(&root, panel, "B", 20);
  auto* box = Make<TCheckBox>(&root, panel, "Box", 40);
  auto* group = Make<TRadioGroup>(&root, panel, "Group", 60);
  group->Items()->SetStrings({"One", "Two", "Three"});
  auto* dips = new TDipSwitch(&root);
  dips->SetParent(panel);
  dips->SetNumSwitches(4);
  a->SetChecked(true);
  group->SetItemIndex(2);
  box->SetState(cbGrayed);
  dips->SetBinaryValueStr("1001");
  std::vector<std::string> clicks;
  // Handlers are attached only after the initial values are set, so the set-up above records no
  // clicks.
  for (TControl* c : std::vector<TControl*>{a, b, box, group})
    c->SetOnClick(TNotifyEvent::Lambda([&clicks, c](TObject*) { clicks.push_back(c->Caption()); }));
  auto* stored = new TStoredChoices(&root);
  // The five are a, b, box, group and dips.
  EXPECT_EQ(stored->Count(), 5);  // the group's own buttons are the group's

  b->SetChecked(true);
  box->SetState(cbChecked);
  group->SetItemIndex(0);
  dips->SetBinaryValueStr("0110");
  // Setting values from code does fire OnClick here; dips has no handler to record.
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "Box", "Group"}));
  clicks.clear();
  // Restore must put every value back with OnClick held off, yet leave the handlers wired, as the
  // lines after it check.
  stored->Restore();
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(box->State(), cbGrayed);
  EXPECT_EQ(group->ItemIndex(), 2);
  // Restoring the index also checks the group's button 2 and clears button 0.
  EXPECT_TRUE(group->Buttons(2)->Checked());
  EXPECT_FALSE(group->Buttons(0)->Checked());
  EXPECT_EQ(dips->BinaryValueStr(), "1001");
  // The events are wired again: the user's choices fire them.
  b->SetChecked(true);
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});

  // A control that ends is forgotten.
  delete box;
  // Deleting box drops its entry, and a later Restore still runs over the remaining four.
  EXPECT_EQ(stored->Count(), 4);
  stored->Restore();
  EXPECT_TRUE(a->Checked());
}
