// The board page as a screen reader and a keyboard user meet it: roles, names,
// descriptions and actions through Qt's accessibility interfaces, the circles
// reached by Tab and opened by Enter, Esc in a popup. (The offscreen platform
// has no accessibility bridge, so the announcements themselves are checked
// on a real desktop session, in tests/e2e/Accessibility.sh.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PageSupport.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/DipSwitch.h"
#include "SetupCtrls/HighlightPopup.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/Registration.h"
#include "SetupCtrls/SetupSupporter.h"
#include "TestSupport.h"
#include "app/template.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/SpokenChanges.h"
#include "platform/StdCtrls.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

struct Accessible : ::testing::Test {
  std::unique_ptr<TMainForm> page;

  static void SetUpTestSuite() { RegisterSetupControls(); }

  void SetUp() override { page = ShownPage(); }
  void TearDown() override {
    ReleasePointer();
    page.reset();
  }

  static QAccessibleInterface* Of(TWinControl* c) {
    c->HandleNeeded();
    return QAccessible::queryAccessibleInterface(c->Peer());
  }
  // A windowless control's description, found among its parent's children
  // by its name, as a screen reader walks the tree.
  static QAccessibleInterface* Of(TGraphicControl* c) {
    c->Parent()->HandleNeeded();
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(c->Parent()->ChildContainer());
    for (int i = 0; parent && i < parent->childCount(); ++i)
      if (QAccessibleInterface* child = parent->child(i);
          child && child->text(QAccessible::Name) == QString::fromStdString(c->AccessibleName()))
        return child;
    return nullptr;
  }
  void OpenAllPopups() {
    for (TBoardHighlight* h : {page->StackTypeHighlight, page->ModeHighlight, page->WirelessHighlight})
      h->KeyboardClick();
    PumpEvents();
  }
  TMenuItem* SettingsItem(TBoardHighlight* h) { return MenuItemUnder(page->MainMenu, "&Settings", h->Title()); }
  bool OpenPinned(TBoardHighlight* h) { return h->Popup() && h->Popup()->Visible() && h->Pinned(); }
};

}  // namespace

TEST_F(Accessible, TheMainWindowShowsItsHeadingAndTheNamedPhotographWithItsCircles) {
  page->DoCreate();
  PumpEvents();
  ASSERT_NE(page->SetSup->HeaderLabel, nullptr);

  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(page->Peer()->window());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), Q("Setup"));

  QAccessibleInterface* heading = Of(page->SetSup->HeaderLabel);
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->role(), QAccessible::StaticText);
  EXPECT_EQ(heading->text(QAccessible::Name), Q("Tessaline Series Settings Program"));

  QAccessibleInterface* image = Of(page->BoardImage);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->role(), QAccessible::Graphic);
  EXPECT_EQ(image->text(QAccessible::Name), Q("Board photograph"));
  ASSERT_EQ(image->childCount(), 3);
  const TBoardHighlight* circles[] = {page->StackTypeHighlight, page->ModeHighlight, page->WirelessHighlight};
  const char* names[] = {"CPU Type Selection", "mPCIe / mSATA Selection", "Wireless Disable"};
  for (int i = 0; i < 3; ++i) {
    QAccessibleInterface* circle = image->child(i);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->role(), QAccessible::Button);
    EXPECT_EQ(circle->text(QAccessible::Name), Q(names[i]));
    EXPECT_TRUE(circle->state().focusable);
    EXPECT_EQ(circle->parent(), image);
    EXPECT_EQ(image->indexOfChild(circle), i);
    // Where it lies on the screen, and found there again.
    const QPoint at = page->BoardImage->Peer()->mapToGlobal(QPoint(circles[i]->Left(), circles[i]->Top()));
    EXPECT_EQ(circle->rect(), QRect(at, QSize(circles[i]->Width(), circles[i]->Height())));
    EXPECT_EQ(image->childAt(circle->rect().center().x(), circle->rect().center().y()), circle);
  }
  // Coming to the front (as a circle does when its popup activates) keeps
  // the order a reader walks them in.
  page->WirelessHighlight->SetPopupActive(false);
  page->StackTypeHighlight->SetPopupActive(false);
  EXPECT_EQ(image->child(0)->text(QAccessible::Name), Q(names[0]));
  EXPECT_EQ(image->child(2)->text(QAccessible::Name), Q(names[2]));
}

TEST_F(Accessible, PopupsTellTheirChoicesLabelsAndSwitchesLeverByLever) {
  OpenAllPopups();
  const struct {
    TControl* control;
    QAccessible::Role role;
    const char* name;
    const char* description;
  } cases[] = {
      {page->StackTypeDips, QAccessible::Graphic, "DIP switch", "lever 1 OFF, lever 2 OFF"},
      {page->ModeDips, QAccessible::Graphic, "DIP switch", "lever 1 ON, lever 2 ON"},
      {page->WirelessDips, QAccessible::Graphic, "DIP switch", "lever 1 OFF, lever 2 OFF, lever 3 OFF, lever 4 OFF"},
      {page->Label1, QAccessible::StaticText, "USB & CPU TYPE SELECTION", ""},
      {page->Label2, QAccessible::StaticText, "USB0", ""},
      {page->Label8, QAccessible::StaticText, "SLT1", ""},
      {page->Label11, QAccessible::StaticText, "WIRELESS DISABLE", ""},
      {page->StackType1Radio, QAccessible::RadioButton, "Type 1 PCIe/104 Stack", ""},
      {page->StackType2Radio, QAccessible::RadioButton, "Type 2 PCIe/104 Stack", ""},
      {page->WirelessCheck3, QAccessible::CheckBox, "Slot 3", ""},
  };
  for (const auto& c : cases) {
    QAccessibleInterface* iface = c.control->IsWindowed() ? Of(static_cast<TWinControl*>(c.control))
                                                          : Of(static_cast<TGraphicControl*>(c.control));
    ASSERT_NE(iface, nullptr) << c.control->Name();
    EXPECT_EQ(iface->role(), c.role) << c.control->Name();
    EXPECT_EQ(iface->text(QAccessible::Name), Q(c.name)) << c.control->Name();
    EXPECT_EQ(iface->text(QAccessible::Description), Q(c.description)) << c.control->Name();
    EXPECT_FALSE(iface->state().invisible) << c.control->Name();
  }
  EXPECT_TRUE(Of(page->Label2)->state().disabled);
  EXPECT_FALSE(Of(page->Label4)->state().disabled);
  EXPECT_TRUE(Of(page->StackType1Radio)->state().checked);
  EXPECT_FALSE(Of(page->StackType2Radio)->state().checked);
  // The slot groups' items are radio buttons too.
  int radios = 0;
  for (int i = 0; i < page->ModeRadios1->ControlCount(); ++i)
    if (auto* b = dynamic_cast<TRadioButton*>(page->ModeRadios1->Controls(i))) {
      EXPECT_EQ(Of(b)->role(), QAccessible::RadioButton);
      ++radios;
    }
  EXPECT_EQ(radios, 2);
}

TEST_F(Accessible, AChoicePressedByAScreenReaderRunsItsRuleAndTheSwitchTellsItsNewLevers) {
  OpenAllPopups();
  QAccessibleInterface* type2 = Of(page->StackType2Radio);
  ASSERT_NE(type2->actionInterface(), nullptr);
  type2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  PumpEvents();
  EXPECT_TRUE(page->StackType2Radio->Checked());
  EXPECT_TRUE(type2->state().checked);
  EXPECT_FALSE(Of(page->StackType1Radio)->state().checked);
  EXPECT_EQ(Of(page->StackTypeDips)->text(QAccessible::Description), Q("lever 1 OFF, lever 2 ON"));
  // mSATA for slot 2, then a press on the drawing: both slots turn.
  page->ModeRadios2->SetItemIndex(1);
  EXPECT_EQ(Of(page->ModeDips)->text(QAccessible::Description), Q("lever 1 ON, lever 2 OFF"));
}

TEST_F(Accessible, ACirclePressedByAScreenReaderOpensItsPopupPinned) {
  QAccessibleInterface* circle = Of(page->ModeHighlight);
  ASSERT_NE(circle, nullptr);
  ASSERT_NE(circle->actionInterface(), nullptr);
  EXPECT_TRUE(circle->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  circle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  PumpEvents();
  EXPECT_TRUE(OpenPinned(page->ModeHighlight));
  EXPECT_TRUE(SettingsItem(page->ModeHighlight)->Checked());
}

TEST_F(Accessible, AFreedWindowlessControlLeavesNoDescriptionBehind) {
  OpenAllPopups();
  QAccessibleInterface* label = Of(page->Label13);
  ASSERT_NE(label, nullptr);
  const QAccessible::Id id = QAccessible::uniqueId(label);
  QAccessibleInterface* panel = Of(page->WirelessPanel);
  const int before = panel->childCount();
  delete page->Label13;
  page->Label13 = nullptr;
  EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
  EXPECT_EQ(panel->childCount(), before - 1);
  for (int i = 0; i < panel->childCount(); ++i) EXPECT_NE(panel->child(i)->text(QAccessible::Name), Q("SLT3"));
}

TEST_F(Accessible, TabReachesTheCirclesInTurnAndEnterOpensOne) {
  TBoardImage* image = page->BoardImage;
  std::unique_ptr<TBitmap> before(RenderControl(image));
  image->SetFocus();
  PumpEvents();
  ASSERT_TRUE(image->Focused());
  EXPECT_EQ(image->FocusedChild(), page->StackTypeHighlight);
  EXPECT_TRUE(page->StackTypeHighlight->Focused());
  EXPECT_TRUE(image->FocusMarked());
  // The mark: a dotted frame on the circle's bounds, over the photograph.
  std::unique_ptr<TBitmap> marked(RenderControl(image));
  const TBoardHighlight* h = page->StackTypeHighlight;
  int framed = 0;
  for (int x = h->Left(); x < h->Left() + h->Width(); ++x) {
    const uint32_t c = PixelRGB(*marked, x, h->Top());
    framed += (c == 0x000000 || c == 0xFFFFFF) && c != PixelRGB(*before, x, h->Top());
  }
  EXPECT_EQ(framed, h->Width());

  KeyToFocus(Qt::Key_Tab);
  EXPECT_EQ(image->FocusedChild(), page->ModeHighlight);
  EXPECT_TRUE(Of(page->ModeHighlight)->state().focused);
  EXPECT_FALSE(Of(page->StackTypeHighlight)->state().focused);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(image->Peer())->focusChild(), Of(page->ModeHighlight));
  KeyToFocus(Qt::Key_Right);
  EXPECT_EQ(image->FocusedChild(), page->WirelessHighlight);
  KeyToFocus(Qt::Key_Right);  // the arrows go round
  EXPECT_EQ(image->FocusedChild(), page->StackTypeHighlight);
  KeyToFocus(Qt::Key_Left);
  EXPECT_EQ(image->FocusedChild(), page->WirelessHighlight);
  // Tab past the last leaves the picture; the main window has nothing else
  // to focus, so it comes back to the first circle.
  KeyToFocus(Qt::Key_Tab);
  EXPECT_EQ(image->FocusedChild(), page->StackTypeHighlight);
  KeyToFocus(Qt::Key_Backtab);
  EXPECT_EQ(image->FocusedChild(), page->WirelessHighlight);

  KeyToFocus(Qt::Key_Return);
  EXPECT_TRUE(OpenPinned(page->WirelessHighlight));
  EXPECT_TRUE(SettingsItem(page->WirelessHighlight)->Checked());
  EXPECT_FALSE(page->StackTypeHighlight->Popup());
}

TEST_F(Accessible, AnOpeningPopupMarksItsFocusAndEscClosesItAsDoneDoes) {
  SettingsItem(page->StackTypeHighlight)->Click();
  PumpEvents();
  ASSERT_TRUE(OpenPinned(page->StackTypeHighlight));
  TPopupForm* popup = page->StackTypeHighlight->Popup();
  EXPECT_TRUE(page->StackType1Radio->Focused());
  EXPECT_TRUE(page->StackType1Radio->FocusMarked());
  // The arrows choose, and the rules run.
  KeyToFocus(Qt::Key_Down);
  EXPECT_TRUE(page->StackType2Radio->Checked());
  EXPECT_EQ(page->StackTypeDips->BinaryValueStr(), "01");

  KeyToFocus(Qt::Key_Escape);
  EXPECT_FALSE(popup->Visible());
  EXPECT_FALSE(SettingsItem(page->StackTypeHighlight)->Checked());
  EXPECT_FALSE(page->StackTypeHighlight->Entered());
}

// --- what a screen reader says as the keyboard works the popups --------------
// A reader presents the description of the control that the focus lands on;
// the control with the keyboard carries the words of the user's last action
// there (platform/SpokenChanges.h).

namespace {

struct Spoken : Accessible {
  std::vector<std::string> carried;  // every change of what a control carries

  void SetUp() override {
    Accessible::SetUp();
    SpokenChanges().SetListener([this](TControl* carrier, const std::string& words) {
      carried.push_back(carrier->Name() + ": " + (words.empty() ? "-" : words));
    });
  }
  void TearDown() override {
    SpokenChanges().SetListener(nullptr);
    Accessible::TearDown();
  }
  QString Described(TControl* c) {
    QAccessibleInterface* iface =
        c->IsWindowed() ? Of(static_cast<TWinControl*>(c)) : Of(static_cast<TGraphicControl*>(c));
    return iface ? iface->text(QAccessible::Description) : QStringLiteral("<none>");
  }
  // The focus lands on slot 1's mPCIe, as the popup opens.
  TRadioButton* SlotButton(TRadioGroup* slot, int item) {
    int seen = 0;
    for (int i = 0; i < slot->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TRadioButton*>(slot->Controls(i)); b && seen++ == item) return b;
    return nullptr;
  }
  // Each step ends with the program idle, as a person's keys arrive: the
  // words of an action are its own.
  void Open(TBoardHighlight* h) {
    SettingsItem(h)->Click();
    PumpEvents();
    AwaitIdle();
    ASSERT_TRUE(OpenPinned(h));
  }
  void Key(Qt::Key key) {
    KeyToFocus(key);
    AwaitIdle();
  }
};

}  // namespace

TEST_F(Spoken, APopupThatOpensSaysItsLeversAndEachChoiceByTheArrowsSaysTheNewOnes) {
  Open(page->StackTypeHighlight);
  ASSERT_TRUE(page->StackType1Radio->Focused());
  EXPECT_EQ(Described(page->StackType1Radio), "lever 1 OFF, lever 2 OFF");

  Key(Qt::Key_Down);
  ASSERT_TRUE(page->StackType2Radio->Focused());
  EXPECT_EQ(Described(page->StackType2Radio), "lever 1 OFF, lever 2 ON");
  EXPECT_EQ(Described(page->StackType1Radio), "");
  // The drawing says the same words in the tree.
  EXPECT_EQ(Described(page->StackTypeDips), "lever 1 OFF, lever 2 ON");

  Key(Qt::Key_Up);
  EXPECT_EQ(Described(page->StackType1Radio), "lever 1 OFF, lever 2 OFF");
  EXPECT_EQ(Described(page->StackType2Radio), "");

  Key(Qt::Key_Escape);
  EXPECT_EQ(Described(page->StackType1Radio), "");
  EXPECT_EQ(carried, (std::vector<std::string>{"StackType1Radio: lever 1 OFF, lever 2 OFF", "StackType1Radio: -",
                                               "StackType2Radio: lever 1 OFF, lever 2 ON", "StackType2Radio: -",
                                               "StackType1Radio: lever 1 OFF, lever 2 OFF", "StackType1Radio: -"}));
}

TEST_F(Spoken, ARuleThatOpensTheOtherPopupTellsThereWhatChangedAndWhy) {
  Open(page->ModeHighlight);
  TRadioButton* mpcie = SlotButton(page->ModeRadios1, 0);
  TRadioButton* msata = SlotButton(page->ModeRadios1, 1);
  ASSERT_TRUE(mpcie->Focused());
  EXPECT_EQ(Described(mpcie), "lever 1 ON, lever 2 ON");

  Key(Qt::Key_Down);  // mSATA for slot 1, with Type 1 chosen
  PumpEvents();
  ASSERT_TRUE(OpenPinned(page->StackTypeHighlight));
  ASSERT_TRUE(page->StackType2Radio->Focused());
  const char* told =
      "mPCIe / mSATA Selection: lever 1 OFF, lever 2 ON. Type 2 PCIe/104 Stack chosen because Slot #1 is mSATA. "
      "lever 1 OFF, lever 2 ON";
  EXPECT_EQ(Described(page->StackType2Radio), told);
  // Told once: the choice the focus left carries nothing of it.
  EXPECT_EQ(Described(msata), "");
  EXPECT_EQ(std::count(carried.begin(), carried.end(), std::string("StackType2Radio: ") + told), 1);
}

TEST_F(Spoken, TheOtherRuleTellsItsReasonTooAndAnOpenPopupsLeversInItsWindowsName) {
  // Both popups pinned open, slot 1 in mSATA mode, the focus on Type 2.
  Open(page->ModeHighlight);
  page->ModeRadios1->SetItemIndex(1);
  PumpEvents();
  ASSERT_TRUE(page->StackType2Radio->Focused());
  carried.clear();

  Key(Qt::Key_Up);  // Type 1: both slots must be mPCIe, whose popup is open already
  ASSERT_TRUE(page->StackType1Radio->Focused());
  EXPECT_EQ(page->ModeRadios1->ItemIndex(), 0);
  EXPECT_EQ(Described(page->StackType1Radio),
            "lever 1 OFF, lever 2 OFF. mPCIe / mSATA Selection: Slot #1 set to mPCIe because Type 1 PCIe/104 Stack "
            "is chosen. mPCIe / mSATA Selection: lever 1 ON, lever 2 ON");

  // With the slot-mode popup closed, the rule opens it and tells it there.
  page->ModeHighlight->Popup()->Close();
  page->StackType2Radio->SetFocus();
  PumpEvents();
  page->ModeRadios2->SetItemIndex(1);
  PumpEvents();
  ASSERT_TRUE(page->StackType2Radio->Focused());
  Key(Qt::Key_Up);
  PumpEvents();
  ASSERT_TRUE(OpenPinned(page->ModeHighlight));
  TRadioButton* slot1 = SlotButton(page->ModeRadios1, 0);
  ASSERT_TRUE(slot1->Focused());
  EXPECT_EQ(Described(slot1),
            "CPU Type Selection: lever 1 OFF, lever 2 OFF. Slot #2 set to mPCIe because Type 1 PCIe/104 Stack is "
            "chosen. lever 1 ON, lever 2 ON");
}

TEST_F(Spoken, ASwitchOutOfViewSaysNothingAndOneInViewSaysOnlyHowAnActionLeftIt) {
  page->BoardImage->SetFocus();
  PumpEvents();
  page->WirelessCheck3->SetChecked(false);
  PumpEvents();
  EXPECT_TRUE(carried.empty());

  // A press on the slot-mode drawing turns both slots (its levers move twice
  // in one action) and chooses Type 2 in the open stack popup.
  Open(page->StackTypeHighlight);
  Open(page->ModeHighlight);
  carried.clear();
  ClickAt(page->ModeDips, {5, 5});
  PumpEvents();
  ASSERT_EQ(page->ModeDips->BinaryValueStr(), "00");
  // Whatever has the keyboard reads how the action left the levers, and why
  // the other group changed.
  TControl* carrier = SpokenChanges().Carrier();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(Described(carrier),
            "lever 1 OFF, lever 2 OFF. CPU Type Selection: Type 2 PCIe/104 Stack chosen because Slot #1 is mSATA. "
            "CPU Type Selection: lever 1 OFF, lever 2 ON");
  // The first lever move of the press is not what a reader finds.
  EXPECT_EQ(Described(page->ModeDips), "lever 1 OFF, lever 2 OFF");
}

TEST_F(Spoken, TheKeyboardReachesTheDrawingInItsPopupWhichReadsItsLevers) {
  Open(page->StackTypeHighlight);
  ASSERT_TRUE(page->StackType1Radio->Focused());
  Key(Qt::Key_Backtab);
  EXPECT_TRUE(page->StackTypeDips->Focused());
  QAccessibleInterface* drawing = Of(page->StackTypeDips);
  ASSERT_NE(drawing, nullptr);
  EXPECT_TRUE(drawing->state().focusable);
  EXPECT_TRUE(drawing->state().focused);
  EXPECT_EQ(drawing->text(QAccessible::Description), "lever 1 OFF, lever 2 OFF");
  // Its own change is its description's: not carried as words besides.
  ClickAt(page->StackTypeDips, {5, 5});
  PumpEvents();
  ASSERT_EQ(page->StackTypeDips->BinaryValueStr(), "01");
  EXPECT_EQ(drawing->text(QAccessible::Description), "lever 1 OFF, lever 2 ON");
  EXPECT_EQ(SpokenChanges().Carrier(), nullptr);
  Key(Qt::Key_Tab);
  EXPECT_TRUE(page->StackType2Radio->Focused());
}
