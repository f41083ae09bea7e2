// The board page as a screen reader and a keyboard user meet it: roles, names,
// descriptions and actions through Qt's accessibility interfaces, the circles
// reached by Tab and opened by Enter, Esc in a popup. (The offscreen platform
// has no accessibility bridge, so the announcements themselves are checked
// on a real desktop session, in tests/e2e/Accessibility.sh.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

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
#include "platform/StdCtrls.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

struct Accessible : ::testing::Test {
  std::unique_ptr<TMainForm> page;

  static void SetUpTestSuite() { RegisterSetupControls(); }

  void SetUp() override {
    page = std::make_unique<TMainForm>(nullptr);
    page->Show();
    PumpEvents();
    page->Repaint();
    PumpEvents();
  }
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
