// Menus: the item tree, clicks, and the Qt menu bar that shows it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "TestSupport.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/qt/FormPeer.h"

namespace {
// Makes an item with the given owner and caption; it belongs to no menu until a test adds it with
// Add or Insert.
TMenuItem* Item(TComponent* owner, const std::string& caption) {
  auto* i = new TMenuItem(owner);
  i->SetCaption(caption);
  return i;
}

// Collects the action texts in the bar's order. Captions keep their ampersands, so "&File" is
// compared as written.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList t;
  for (QAction* a : actions) t << a->text();
  return t;
}
}  // namespace

TEST(MenuItems, AddInsertDeleteAndParents) {
  TMainMenu menu(nullptr);
  TMenuItem* file = Item(&menu, "&File");
  TMenuItem* help = Item(&menu, "&Help");
  menu.Items()->Add(file);
  menu.Items()->Add(help);
  TMenuItem* settings = Item(&menu, "&Settings");
  // Inserting at 1 puts Settings between File and Help, so Help moves from index 1 to 2.
  menu.Items()->Insert(1, settings);
  ASSERT_EQ(menu.Items()->Count(), 3);
  EXPECT_EQ(menu.Items()->Items(1), settings);
  EXPECT_EQ(help->MenuIndex(), 2);
  EXPECT_EQ(settings->GetParentMenu(), &menu);
  EXPECT_EQ(settings->GetParentComponent(), &menu);
  // An item already in the menu cannot be added again. An index past the count (9 with 3 items) is
  // a list error instead.
  EXPECT_THROW(menu.Items()->Add(settings), EComponentError);
  EXPECT_THROW(menu.Items()->Insert(9, Item(&menu, "x")), EListError);
  // Deleting an item takes it out of its parent's list, so Help returns to index 1.
  delete settings;
  EXPECT_EQ(menu.Items()->Count(), 2);
  EXPECT_EQ(help->MenuIndex(), 1);
}

TEST(MenuItems, ClickFiresOnClickOnlyWhenEnabled) {
  TMainMenu menu(nullptr);
  TMenuItem* item = Item(&menu, "&Exit");
  int clicks = 0;
  TObject* sender = nullptr;
  item->SetOnClick(TNotifyEvent::Lambda([&](TObject* s) {
    ++clicks;
    sender = s;
  }));
  // The handler receives the item itself as sender. Once the item is disabled, Click skips the
  // handler and the count stays 1.
  item->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sender, item);
  item->SetEnabled(false);
  item->Click();
  EXPECT_EQ(clicks, 1);
}

TEST(MenuBar, ShowsItemsMadeAtRunTimeAtOnceAndTheModelsCheckMarks) {
  TForm form(nullptr);
  auto* menu = new TMainMenu(&form);
  TMenuItem* file = Item(&form, "&File");
  TMenuItem* exit = Item(&form, "&Exit");
  TMenuItem* help = Item(&form, "&Help");
  menu->Items()->Add(file);
  file->Add(exit);
  menu->Items()->Add(help);
  form.SetMenu(menu);
  form.Show();
  // The bar is looked up only after the shown form's events are pumped. The checks after the
  // insert below pump nothing, so the bar must follow the model at once.
  PumpEvents();
  QMenuBar* bar = FormMenuBar(&form);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Texts(bar->actions()), (QStringList{"&File", "&Help"}));

  TMenuItem* settings = Item(&form, "&Settings");
  menu->Items()->Insert(1, settings);
  TMenuItem* cpu = Item(&form, "CPU Ty&pe Selection");
  settings->Add(cpu);
  EXPECT_EQ(Texts(bar->actions()), (QStringList{"&File", "&Settings", "&Help"}));
  QAction* settingsAction = bar->actions()[1];
  ASSERT_NE(settingsAction->menu(), nullptr);
  EXPECT_EQ(Texts(settingsAction->menu()->actions()), QStringList{"CPU Ty&pe Selection"});

  // Triggering the action runs the model's click; the check mark is the model's.
  int clicks = 0;
  cpu->SetOnClick(TNotifyEvent::Lambda([&](TObject*) { ++clicks; }));
  QAction* cpuAction = settingsAction->menu()->actions()[0];
  // A handler that leaves Checked alone leaves the action unchecked too, so triggering does not
  // toggle the Qt action by itself.
  cpuAction->trigger();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(cpu->Checked());
  EXPECT_FALSE(cpuAction->isChecked());
  // With a handler that flips Checked, each trigger toggles the model and the action together:
  // false, then true, then false.
  cpu->SetOnClick(TNotifyEvent::Lambda([&](TObject*) { cpu->SetChecked(!cpu->Checked()); }));
  cpuAction->trigger();
  EXPECT_TRUE(cpu->Checked());
  EXPECT_TRUE(cpuAction->isChecked());
  cpuAction->trigger();
  EXPECT_FALSE(cpuAction->isChecked());

  delete cpu;
  // After its only child is deleted, the Settings action has either no submenu or an empty one.
  EXPECT_TRUE(settingsAction->menu() == nullptr || settingsAction->menu()->actions().isEmpty());
}

TEST(MenuBar, AnExceptionInAMenuHandlerIsReportedAndTheMenuWorksOn) {
  TBoxRecorder boxes;
  TForm form(nullptr);
  auto* menu = new TMainMenu(&form);
  TMenuItem* file = Item(&form, "&File");
  TMenuItem* broken = Item(&form, "&Broken");
  menu->Items()->Add(file);
  file->Add(broken);
  form.SetMenu(menu);
  form.Show();
  PumpEvents();
  int calls = 0;
  broken->SetOnClick(TNotifyEvent::Lambda([&](TObject*) {
    ++calls;
    throw EInvalidOperation("The handler failed");
  }));
  // The bar's first action is File; its submenu's first action is Broken.
  QAction* action = FormMenuBar(&form)->actions()[0]->menu()->actions()[0];
  action->trigger();
  // The exception becomes one recorded box whose text gains a full stop. A second trigger still
  // reaches the handler and adds a second box, and the form stays shown.
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "The handler failed.");
  action->trigger();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_TRUE(form.Visible());
}
