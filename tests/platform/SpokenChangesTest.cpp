// Words for a screen reader, carried by the control that has the keyboard:
// which control carries which words, when, and that the words of one action
// are carried once. What a reader reads is checked through Qt's accessibility
// interfaces, which the offscreen platform has although it has no bridge.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/SpokenChanges.h"
#include "platform/StdCtrls.h"

namespace {

// A windowless tab stop that a reader meets as a button described by its hint.
class TKey : public TGraphicControl {
  T_CLASS(TKey, TGraphicControl)
 public:
  explicit TKey(TComponent* owner) : TGraphicControl(owner) { SetTabStop(true); }
  TAccessibleRole AccessibleRole() const override { return arButton; }
};

QString Described(TWinControl* c) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c->Peer());
  return iface ? iface->text(QAccessible::Description) : QStringLiteral("<none>");
}

QString Described(TGraphicControl* c) {
  QAccessibleInterface* host = QAccessible::queryAccessibleInterface(c->Parent()->ChildContainer());
  for (int i = 0; host && i < host->childCount(); ++i)
    if (QAccessibleInterface* child = host->child(i); child && child->text(QAccessible::Name) == "key")
      return child->text(QAccessible::Description);
  return QStringLiteral("<none>");
}

struct Spoken : ::testing::Test {
  std::unique_ptr<TForm> form, other;
  TButton *first = nullptr, *second = nullptr, *elsewhere = nullptr;
  TLabel *here = nullptr, *there = nullptr;
  std::vector<std::string> heard;  // "carrier: words", "carrier: -" once it carries nothing

  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Main");
    form->SetBounds(10, 10, 300, 200);
    first = Button(form.get(), "First", 10);
    second = Button(form.get(), "Second", 40);
    here = new TLabel(form.get());
    here->SetParent(form.get());
    other = std::make_unique<TForm>(nullptr);
    other->SetCaption("&Other Window");
    other->SetBounds(400, 10, 300, 200);
    elsewhere = Button(other.get(), "Elsewhere", 10);
    there = new TLabel(other.get());
    there->SetParent(other.get());
    SpokenChanges().SetListener([this](TControl* carrier, const std::string& words) {
      heard.push_back(carrier->Name() + ": " + (words.empty() ? "-" : words));
    });
    form->Show();
    first->SetFocus();
    PumpEvents();
    ASSERT_TRUE(first->Focused());
  }
  void TearDown() override {
    SpokenChanges().SetListener(nullptr);
    other.reset();
    form.reset();
  }
  static TButton* Button(TForm* on, const char* name, int top) {
    auto* b = new TButton(on);
    b->SetName(name);
    b->SetParent(on);
    b->SetBounds(10, top, 80, 25);
    return b;
  }
};

}  // namespace

TEST_F(Spoken, TheControlWithTheKeyboardCarriesTheWordsUntilTheFocusMovesOn) {
  here->SpeakChange("lever 1 ON");
  EXPECT_EQ(SpokenChanges().Carrier(), first);
  EXPECT_EQ(Described(first), "lever 1 ON");
  PumpEvents();  // the action ends; the focus has not moved, the words stay
  EXPECT_EQ(Described(first), "lever 1 ON");

  second->SetFocus();
  PumpEvents();
  EXPECT_EQ(Described(first), "");
  EXPECT_EQ(Described(second), "") << "words of an earlier action do not follow the focus";
  here->SpeakChange("lever 1 OFF");
  EXPECT_EQ(Described(second), "lever 1 OFF");
  EXPECT_EQ(heard, (std::vector<std::string>{"First: lever 1 ON", "First: -", "Second: lever 1 OFF"}));
}

TEST_F(Spoken, OneActionTellsEachControlsLastWordsOnceInTheOrderTheyCame) {
  auto* another = new TLabel(form.get());
  another->SetParent(form.get());
  here->SpeakChange("lever 1 ON, lever 2 ON");
  another->SpeakChange("Type 2 chosen");
  here->SpeakChange("lever 1 OFF, lever 2 ON");
  EXPECT_EQ(SpokenChanges().Carried(), "lever 1 OFF, lever 2 ON. Type 2 chosen");
  EXPECT_EQ(Described(first), "lever 1 OFF, lever 2 ON. Type 2 chosen");
  // The next action starts afresh.
  PumpEvents();
  another->SpeakChange("Type 1 chosen");
  EXPECT_EQ(Described(first), "Type 1 chosen");
  // Words that change nothing are not told again.
  const size_t before = heard.size();
  another->SpeakChange("Type 1 chosen");
  EXPECT_EQ(heard.size(), before);
}

TEST_F(Spoken, WordsOfAControlInAnotherWindowAreHeadedByThatWindowsCaption) {
  there->SpeakChange("lever 2 ON");
  here->SpeakChange("lever 1 ON");
  EXPECT_EQ(Described(first), "Other Window: lever 2 ON. lever 1 ON");
}

TEST_F(Spoken, WordsWaitForTheFocusTheProgramGaveAndGoWithIt) {
  // Told in this action, then a window opens whose focus comes once the
  // window system has activated it: the words go with that focus.
  here->SpeakChange("lever 1 ON");
  ASSERT_EQ(Described(first), "lever 1 ON");
  other->Show();
  ASSERT_FALSE(elsewhere->Focused());
  EXPECT_EQ(Described(first), "");
  there->SpeakChange("lever 2 OFF");
  EXPECT_EQ(SpokenChanges().Carrier(), nullptr);
  PumpEvents();
  ASSERT_TRUE(elsewhere->Focused());
  EXPECT_EQ(Described(elsewhere), "Main: lever 1 ON. lever 2 OFF");
  EXPECT_EQ(heard,
            (std::vector<std::string>{"First: lever 1 ON", "First: -", "Elsewhere: Main: lever 1 ON. lever 2 OFF"}));

  // Words told in an earlier action stay where they were read.
  form->Show();
  first->SetFocus();
  PumpEvents();
  ASSERT_TRUE(first->Focused());
  EXPECT_EQ(Described(elsewhere), "");
  EXPECT_EQ(Described(first), "");
}

TEST_F(Spoken, AWindowThatClosesBeforeItTakesTheFocusTakesItsWordsAlong) {
  other->Show();
  there->SpeakChange("lever 2 OFF");
  other->Close();
  PumpEvents();
  second->SetFocus();
  PumpEvents();
  EXPECT_EQ(Described(second), "");
  EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                          [](const std::string& h) { return h.find("lever 2") != std::string::npos; }),
            0);
}

TEST_F(Spoken, AWindowlessControlCarriesWordsAfterItsOwnDescriptionButNotWhatItSaysOfItself) {
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(100, 10, 100, 100);
  auto* key = new TKey(form.get());
  key->SetName("key");
  key->SetHint("own");
  key->SetParent(panel);
  key->SetBounds(10, 10, 20, 20);
  panel->SetFocus();
  PumpEvents();
  ASSERT_EQ(panel->FocusedChild(), key);
  ASSERT_TRUE(key->Focused());

  key->SpeakChange("own");
  EXPECT_EQ(SpokenChanges().Carrier(), nullptr) << "a reader speaks the focused control's own description";
  here->SpeakChange("lever 1 ON");
  EXPECT_EQ(SpokenChanges().Carrier(), key);
  EXPECT_EQ(Described(key), "own. lever 1 ON");
  first->SetFocus();
  PumpEvents();
  EXPECT_EQ(Described(key), "own");
}

TEST_F(Spoken, AFreedSourceOrCarrierLeavesNothingBehind) {
  other->Show();
  there->SpeakChange("gone");
  delete there;
  there = nullptr;
  PumpEvents();
  ASSERT_TRUE(elsewhere->Focused());
  EXPECT_EQ(Described(elsewhere), "");

  here->SpeakChange("lever 1 ON");
  ASSERT_EQ(SpokenChanges().Carrier(), elsewhere);
  delete elsewhere;
  elsewhere = nullptr;
  EXPECT_EQ(SpokenChanges().Carrier(), nullptr);
  form->Show();
  first->SetFocus();
  PumpEvents();
  here->SpeakChange("lever 1 OFF");
  EXPECT_EQ(Described(first), "lever 1 OFF");
}

TEST_F(Spoken, AKeyThatClosesAWindowHandsTheKeyboardOnOnlyWhereItsActionGaveTheFocusNowhere) {
  // A dialog whose default button closes it; one way it also opens the other
  // window with the focus given there and a change told. The window activated
  // next (the window manager's choice) marks its focus only when the key gave
  // the focus nowhere: else it would take the focus, and the words with it.
  TForm dialog(nullptr);
  dialog.SetBounds(10, 300, 200, 100);
  TButton* start = Button(&dialog, "Start", 10);
  start->SetDefault(true);
  bool opens = true;
  start->SetOnClick(TNotifyEvent::Lambda([&](TObject*) {
    if (opens) {
      other->Show();
      elsewhere->SetFocus();
      there->SpeakChange("lever 1 OFF");
    }
    dialog.Hide();
  }));
  for (bool opening : {true, false}) {
    SCOPED_TRACE(opening ? "the key opens a window" : "the key only closes");
    opens = opening;
    dialog.Show();
    start->SetFocus();
    PumpEvents();
    ASSERT_TRUE(start->Focused());
    ASSERT_TRUE(dialog.PeerDialogKey(VK_RETURN));
    EXPECT_EQ(Screen->TakeFocusHandedOn(), !opening);
    PumpEvents();
    EXPECT_EQ(elsewhere->Focused(), opening);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"Elsewhere: lever 1 OFF", "Elsewhere: -"}));
}
