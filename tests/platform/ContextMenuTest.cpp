// Context menus and shortcuts: a control's PopupMenu shown by the right
// button, the Menu key and Shift+F10 (the request going up to the nearest
// control that has one), its items chosen, and their shortcuts found from the
// focused control up to the form.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/StdRegistration.h"
#include "platform/Streaming.h"

namespace {

// A windowless control that takes the keyboard as a tab stop of its parent.
class TSpot : public TGraphicControl {
  T_CLASS(TSpot, TGraphicControl)
 public:
  explicit TSpot(TComponent* owner) : TGraphicControl(owner) { SetTabStop(true); }
};

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QStringList Texts(const QMenu* menu) {
  QStringList t;
  for (const QAction* a : menu->actions()) t << a->text();
  return t;
}

void CloseMenus() {
  while (QWidget* w = QApplication::activePopupWidget()) w->close();
  PumpEvents();
}

// The right button pressed and released over a control through its window,
// as the window system delivers it (Qt makes the context-menu request).
void RightClickAt(TControl* control, TPoint inside) {
  QPoint local;
  QWidget* w = InputWidget(control, inside, local);
  QWindow* window = w->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPoint at = w->mapTo(w->window(), local);
  MovePointer(control->ClientToScreen(inside));
  QTest::mouseClick(window, Qt::RightButton, Qt::KeyboardModifiers(), at);
  PumpEvents();
}

// Where the window system has a control's point on the screen.
TPoint ScreenPointOf(TControl* control, TPoint inside) {
  QPoint local;
  const QPoint global = InputWidget(control, inside, local)->mapToGlobal(local);
  return {global.x(), global.y()};
}

void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* w = QApplication::focusWidget();
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w, key, modifiers);
  PumpEvents();
}

struct ContextMenus : ::testing::Test {
  // The form holds a panel (with a windowless spot and a button) and, beside
  // it, a button and a memo. The panel and the form have menus of their own.
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  TPanel* panel = new TPanel(form.get());
  TSpot* spot = new TSpot(form.get());
  TButton* inside = new TButton(form.get());
  TButton* outside = new TButton(form.get());
  TMemo* memo = new TMemo(form.get());
  TPopupMenu* panelMenu = new TPopupMenu(form.get());
  TPopupMenu* formMenu = new TPopupMenu(form.get());
  TMenuItem* copy = Add(panelMenu, "Copy", scCtrl | 'C');
  TMenuItem* print = Add(panelMenu, "Print", scCtrl | 'P');
  TMenuItem* formCopy = Add(formMenu, "Copy all", scCtrl | 'C');
  std::vector<std::string> log;

  TMenuItem* Add(TPopupMenu* menu, const std::string& caption, TShortCut key) {
    auto* item = new TMenuItem(form.get());
    item->SetCaption(caption);
    item->SetShortCut(key);
    item->SetOnClick(TNotifyEvent::Lambda([this, caption](TObject*) { log.push_back(caption); }));
    menu->Items()->Add(item);
    return item;
  }

  void SetUp() override {
    form->SetBounds(100, 100, 400, 300);
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 200, 120);
    spot->SetParent(panel);
    spot->SetBounds(10, 10, 40, 30);
    inside->SetParent(panel);
    inside->SetBounds(60, 60, 80, 25);
    outside->SetParent(form.get());
    outside->SetBounds(250, 20, 80, 25);
    memo->SetParent(form.get());
    memo->SetBounds(10, 150, 200, 80);
    panel->SetPopupMenu(panelMenu);
    form->SetPopupMenu(formMenu);
    panelMenu->SetOnPopup(TNotifyEvent::Lambda([this](TObject*) { log.push_back("panel menu"); }));
    formMenu->SetOnPopup(TNotifyEvent::Lambda([this](TObject*) { log.push_back("form menu"); }));
    form->Show();
    PumpEvents();
  }
  void TearDown() override { CloseMenus(); }
};

}  // namespace

TEST_F(ContextMenus, TheRightButtonShowsTheMenuOfTheNearestControlThatHasOne) {
  // Over the windowless spot: it has no menu, its panel has.
  RightClickAt(spot, {5, 5});
  QMenu* shown = OpenMenu();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(Texts(shown), (QStringList{"Copy", "Print"}));
  EXPECT_EQ(log, std::vector<std::string>{"panel menu"});
  EXPECT_EQ(panelMenu->PopupComponent(), panel);
  EXPECT_EQ(panelMenu->PopupPoint(), ScreenPointOf(spot, {5, 5}));
  CloseMenus();

  // Over the native button inside the panel, and over the one beside it.
  RightClickAt(inside, {4, 4});
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(Texts(OpenMenu()), (QStringList{"Copy", "Print"}));
  CloseMenus();
  RightClickAt(outside, {4, 4});
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(Texts(OpenMenu()), QStringList{"Copy all"});
  EXPECT_EQ(formMenu->PopupComponent(), form.get());
  CloseMenus();

  // A menu of the control's own wins; one that does not pop up by itself is
  // passed over; without any menu up to the form nothing shows.
  auto* own = new TPopupMenu(form.get());
  Add(own, "Spot", scNone);
  spot->SetPopupMenu(own);
  RightClickAt(spot, {5, 5});
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(Texts(OpenMenu()), QStringList{"Spot"});
  CloseMenus();
  own->SetAutoPopup(false);
  RightClickAt(spot, {5, 5});
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(Texts(OpenMenu()), (QStringList{"Copy", "Print"}));
  CloseMenus();
  form->SetPopupMenu(nullptr);
  log.clear();
  RightClickAt(outside, {4, 4});
  EXPECT_EQ(OpenMenu(), nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(ContextMenus, TheMenuKeyAndShiftF10ShowItInTheMiddleOfWhatHasTheKeyboard) {
  inside->SetFocus();
  PumpEvents();
  KeyToFocus(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(Texts(OpenMenu()), (QStringList{"Copy", "Print"}));
  EXPECT_EQ(panelMenu->PopupPoint(), inside->ClientToScreen({40, 12}));
  CloseMenus();

  // F10 alone asks for nothing.
  inside->SetFocus();
  PumpEvents();
  KeyToFocus(Qt::Key_F10, Qt::NoModifier);
  EXPECT_EQ(OpenMenu(), nullptr);

  // The spot has the keyboard on its panel: the menu opens over the spot.
  panel->SetTabStop(true);
  panel->SetFocus();
  PumpEvents();
  ASSERT_EQ(panel->FocusedChild(), spot);
  KeyToFocus(Qt::Key_Menu, Qt::NoModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(panelMenu->PopupPoint(), spot->ClientToScreen({20, 15}));
  CloseMenus();

  // A memo keeps the window system's edit menu: the form's is not shown.
  memo->SetFocus();
  PumpEvents();
  log.clear();
  KeyToFocus(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(log.empty());
}

TEST_F(ContextMenus, AChosenItemRunsItsClickAndShowsItsShortcut) {
  RightClickAt(spot, {5, 5});
  QMenu* shown = OpenMenu();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->actions().size(), 2);
  EXPECT_EQ(shown->actions()[0]->shortcut().toString(), "Ctrl+C");
  EXPECT_EQ(shown->actions()[1]->shortcut().toString(), "Ctrl+P");
  log.clear();
  shown->actions()[1]->trigger();
  EXPECT_EQ(log, std::vector<std::string>{"Print"});
}

TEST_F(ContextMenus, ShortcutsAreLookedForFromTheFocusedControlUpToTheForm) {
  struct Case {
    TWinControl* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> ran;
  };
  const std::vector<Case> cases = {
      {inside, Qt::Key_C, Qt::ControlModifier, {"Copy"}},
      {inside, Qt::Key_P, Qt::ControlModifier, {"Print"}},
      {outside, Qt::Key_C, Qt::ControlModifier, {"Copy all"}},
      {outside, Qt::Key_P, Qt::ControlModifier, {}},
      {inside, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, {}},
      {inside, Qt::Key_C, Qt::NoModifier, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus == inside ? "inside" : "outside");
    c.focus->SetFocus();
    PumpEvents();
    log.clear();
    KeyToFocus(c.key, c.modifiers);
    EXPECT_EQ(log, c.ran);
  }
  // A disabled item's key is passed on to the form's menu; an item in a
  // submenu is found.
  copy->SetEnabled(false);
  inside->SetFocus();
  PumpEvents();
  log.clear();
  KeyToFocus(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(log, std::vector<std::string>{"Copy all"});
  auto* sub = new TMenuItem(form.get());
  sub->SetCaption("More");
  panelMenu->Items()->Add(sub);
  panelMenu->Items()->Remove(print);
  sub->Add(print);
  log.clear();
  EXPECT_TRUE(form->PeerMenuKey(scCtrl | 'P'));
  EXPECT_EQ(log, std::vector<std::string>{"Print"});
  EXPECT_FALSE(form->PeerMenuKey(scCtrl | 'Q'));
}

TEST_F(ContextMenus, AMenuOrAControlThatEndsIsLetGo) {
  RightClickAt(outside, {4, 4});
  ASSERT_EQ(formMenu->PopupComponent(), form.get());
  CloseMenus();
  // A menu owned by another component ends first; the control lets go.
  auto elsewhere = std::make_unique<TComponent>(nullptr);
  auto* menu = new TPopupMenu(elsewhere.get());
  outside->SetPopupMenu(menu);
  RightClickAt(outside, {4, 4});
  EXPECT_EQ(menu->PopupComponent(), outside);
  CloseMenus();
  elsewhere.reset();
  EXPECT_EQ(outside->PopupMenu(), nullptr);
  RightClickAt(outside, {4, 4});
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(Texts(OpenMenu()), QStringList{"Copy all"});
  CloseMenus();
  // The control the menu was shown for ends before the menu.
  auto other = std::make_unique<TComponent>(nullptr);
  auto* held = new TPopupMenu(other.get());
  auto* box = new TButton(nullptr);
  box->SetParent(form.get());
  box->SetBounds(250, 60, 80, 25);
  box->SetPopupMenu(held);
  RightClickAt(box, {3, 3});
  EXPECT_EQ(held->PopupComponent(), box);
  CloseMenus();
  delete box;
  EXPECT_EQ(held->PopupComponent(), nullptr);
}

TEST(PopupMenuLayout, APopupMenuWithShortcutsLoadsAndAControlNamesIt) {
  RegisterPlatformClasses();
  TForm form(nullptr);
  LoadLayout(&form, R"(object Sheet: TForm
  PopupMenu = SheetMenu
  object SheetMenu: TPopupMenu
    AutoPopup = False
    object Copy1: TMenuItem
      Caption = 'Copy'
      ShortCut = 16451
    end
  end
end
)");
  auto* menu = dynamic_cast<TPopupMenu*>(form.FindComponent("SheetMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(form.PopupMenu(), menu);
  EXPECT_FALSE(menu->AutoPopup());
  ASSERT_EQ(menu->Items()->Count(), 1);
  EXPECT_EQ(menu->Items()->Items(0)->ShortCut(), scCtrl | 'C');
}
