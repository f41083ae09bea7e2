// Menus on Qt: a menu bar's entries are Qt actions, one per item, with a
// Qt menu for an item that has items of its own; a context menu is a Qt menu
// of its root item.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "platform/Guard.h"
#include "platform/Menus.h"
#include "platform/WSMenus.h"
#include "platform/qt/Keys.h"
#include "platform/qt/QtBridge.h"

namespace {

const char* const kItemProperty = "tmenuitem";

TMenuItem* ItemOf(const QAction* action) {
  return reinterpret_cast<TMenuItem*>(action->property(kItemProperty).value<quintptr>());
}

void SyncItem(TMenuItem* item);

QAction* ActionFor(TMenuItem* item) {
  if (QAction* a = item->PeerAction()) return a;
  auto* action = new QAction(nullptr);
  action->setProperty(kItemProperty, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
  QObject::connect(action, &QAction::triggered, action, [action]() {
    TMenuItem* target = ItemOf(action);
    if (!target) return;
    // The model decides the check mark, not Qt's toggle.
    Guarded([target] { target->Click(); });
    if (TMenuItem* still = ItemOf(action)) SyncItem(still);
  });
  item->SetPeerAction(action);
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
    QMenu* menu = item->PeerMenu();
    if (!menu) {
      menu = new QMenu();
      item->SetPeerMenu(menu);
    }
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
  void SyncMenuBar(QMenuBar* bar, TMenu* menu) override {
    if (!bar || !menu) return;
    SyncList(bar, menu->Items());
  }

  void Popup(TPopupMenu* menu, TPoint screen) override {
    TMenuItem* root = menu->Items();
    QMenu* q = root->PeerMenu();
    if (!q) {
      q = new QMenu();
      root->SetPeerMenu(q);
    }
    SyncList(q, root);
    q->popup(QPoint(screen.X, screen.Y));
  }

  void ReleaseItem(TMenuItem* item) override {
    if (QAction* a = item->PeerAction()) {
      a->setProperty(kItemProperty, QVariant::fromValue(quintptr{0}));
      a->deleteLater();
      item->SetPeerAction(nullptr);
    }
    if (QMenu* m = item->PeerMenu()) {
      m->deleteLater();
      item->SetPeerMenu(nullptr);
    }
  }
};

}  // namespace

TWSMenus& WSMenus() {
  // Never destroyed: what ends during the process's exit still reaches it.
  static auto* ws = new TQtWSMenus;
  return *ws;
}
