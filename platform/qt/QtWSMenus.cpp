// Menus on Qt: a menu bar's entries are Qt actions, one per item, with a
// Qt menu for an item that has items of its own; a context menu is a Qt menu
// of its root item.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <unordered_map>

#include "platform/Guard.h"
#include "platform/Menus.h"
#include "platform/NeverDestroyed.h"
#include "platform/WSMenus.h"
#include "platform/qt/Keys.h"
#include "platform/qt/MenuPeers.h"
#include "platform/qt/QtBridge.h"

namespace {

const char* const kItemProperty = "tmenuitem";

// What shows an item: its action, and its menu when it has items.
struct TItemPeers {
  QAction* Action = nullptr;
  QMenu* Menu = nullptr;
};

std::unordered_map<const TMenuItem*, TItemPeers>& ItemPeers() {
  return NeverDestroyed<std::unordered_map<const TMenuItem*, TItemPeers>>();
}

// The item's menu, made on demand.
QMenu* MenuFor(TMenuItem* item) {
  QMenu*& menu = ItemPeers()[item].Menu;
  if (!menu) menu = new QMenu();
  return menu;
}

TMenuItem* ItemOf(const QAction* action) {
  return reinterpret_cast<TMenuItem*>(action->property(kItemProperty).value<quintptr>());
}

void SyncItem(TMenuItem* item);

QAction* ActionFor(TMenuItem* item) {
  QAction*& slot = ItemPeers()[item].Action;
  if (slot) return slot;
  auto* action = new QAction(nullptr);
  action->setProperty(kItemProperty, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
  QObject::connect(action, &QAction::triggered, action, [action]() {
    TMenuItem* target = ItemOf(action);
    if (!target) return;
    // The model decides the check mark, not Qt's toggle.
    Guarded([target] { target->Click(); });
    if (TMenuItem* still = ItemOf(action)) SyncItem(still);
  });
  slot = action;
  return action;
}

void SyncList(QWidget* host, TMenuItem* parent) {
  QList<QAction*> wanted;
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* child = parent->Items(i);
    SyncItem(child);
    wanted.append(ActionFor(child));
  }
  if (host->actions() == wanted) return;
  for (QAction* a : host->actions()) host->removeAction(a);
  host->addActions(wanted);
}

void SyncItem(TMenuItem* item) {
  QAction* a = ActionFor(item);
  a->setText(QStr(item->Caption()));
  a->setEnabled(item->Enabled());
  a->setVisible(item->Visible());
  if (item->Count() > 0) {
    QMenu* menu = MenuFor(item);
    menu->setTitle(QStr(item->Caption()));
    a->setMenu(menu);
    SyncList(menu, item);
  } else if (a->menu()) {
    a->setMenu(nullptr);
  }
  a->setCheckable(item->Checked());
  a->setChecked(item->Checked());
  // Shown beside the caption; the model dispatches the key itself, so Qt
  // takes it only while the menu showing the item has the keyboard.
  a->setShortcut(ToQKeySequence(item->ShortCut()));
  a->setShortcutContext(Qt::WidgetShortcut);
}

class TQtWSMenus : public TWSMenus {
 public:
  void Popup(TPopupMenu* menu, TPoint screen) override {
    TMenuItem* root = menu->Items();
    QMenu* q = MenuFor(root);
    SyncList(q, root);
    q->popup(QPoint(screen.X, screen.Y));
  }

  void ReleaseItem(TMenuItem* item) override {
    auto& peers = ItemPeers();
    const auto it = peers.find(item);
    if (it == peers.end()) return;
    if (QAction* a = it->second.Action) {
      a->setProperty(kItemProperty, QVariant::fromValue(quintptr{0}));
      a->deleteLater();
    }
    if (QMenu* m = it->second.Menu) m->deleteLater();
    peers.erase(it);
  }
};

}  // namespace

void SyncMenuBarItems(QMenuBar* bar, TMenu* menu) {
  if (bar && menu) SyncList(bar, menu->Items());
}

TWSMenus& WSMenus() { return NeverDestroyed<TQtWSMenus>(); }
