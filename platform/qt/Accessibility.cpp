// Screen readers through Qt's accessibility bridge: the descriptions of our
// own peers and of windowless controls, read from the model when asked, and
// the model's changes passed on as Qt's accessibility events.
#include "platform/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>
#include <QWidget>
#include <QWindow>
#include <unordered_map>

#include "platform/Guard.h"
#include "platform/NeverDestroyed.h"
#include "platform/WSAccessibility.h"
#include "platform/qt/Peers.h"
#include "platform/qt/StdPeers.h"

namespace {

QAccessible::Role QtRole(TAccessibleRole role) {
  switch (role) {
    case arWindow:
      return QAccessible::Window;
    case arPanel:
      return QAccessible::Pane;
    case arLabel:
      return QAccessible::StaticText;
    case arButton:
      return QAccessible::Button;
    case arImage:
      return QAccessible::Graphic;
    case arStatusBar:
      return QAccessible::StatusBar;
    default:
      return QAccessible::Client;
  }
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Windowless controls have no object of their own for Qt to find them by;
// their descriptions are registered with Qt and found again through the
// control.
std::unordered_map<const TControl*, QAccessible::Id>& Registered() {
  static std::unordered_map<const TControl*, QAccessible::Id> ids;
  return ids;
}

QAccessibleInterface* WindowlessInterface(TControl* control);

// Words that controls carry for a screen reader (TWSAccessibility::Carry):
// a windowless control's are read after its own description; a widget's are
// set as its accessible description, whose own value is kept here meanwhile.
std::unordered_map<const TControl*, QString>& CarriedWords() {
  static std::unordered_map<const TControl*, QString> words;
  return words;
}
struct TWidgetOwn {
  QString Description;  // the widget's own accessible description
  QString Read;         // what a screen reader read of it
};
std::unordered_map<const TControl*, TWidgetOwn>& WidgetsOwnDescription() {
  static std::unordered_map<const TControl*, TWidgetOwn> own;
  return own;
}

QString WithCarried(const TControl* control, const QString& own) {
  auto it = CarriedWords().find(control);
  if (it == CarriedWords().end()) return own;
  return own.isEmpty() ? it->second : own + QStringLiteral(". ") + it->second;
}

// The windowless children a screen reader meets, in the order they came.
std::vector<TControl*> DescribedChildren(const TWinControl* control) {
  std::vector<TControl*> list;
  for (TControl* c : control->WindowlessChildren())
    if (c->AccessibleRole() != arNone) list.push_back(c);
  return list;
}

class TWindowlessAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit TWindowlessAccessible(TControl* control) : FControl(control) {}

  bool isValid() const override { return Host() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QWidget* host = Host();
    return host ? host->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    QWidget* host = Host();
    return host ? QAccessible::queryAccessibleInterface(host) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return Q(FControl->AccessibleName());
      case QAccessible::Description:
        return WithCarried(FControl, Q(FControl->AccessibleDescription()));
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QWidget* host = Host();
    if (!host) return {};
    return {host->mapToGlobal(QPoint(FControl->Left(), FControl->Top())), QSize(FControl->Width(), FControl->Height())};
  }
  QAccessible::Role role() const override { return QtRole(FControl->AccessibleRole()); }
  QAccessible::State state() const override {
    QAccessible::State s;
    QWidget* host = Host();
    s.invisible = !FControl->Visible() || !host || !host->isVisible();
    s.disabled = !FControl->Enabled();
    if (const auto* g = dynamic_cast<const TGraphicControl*>(FControl); g && g->TabStop()) {
      s.focusable = true;
      s.focused = g->Focused();
    }
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (FControl->AccessibleRole() == arButton) names << pressAction();
    if (state().focusable) names << setFocusAction();
    return names;
  }
  void doAction(const QString& name) override {
    if (!isValid() || FControl->AccessibleRole() == arNone) return;
    if (name == pressAction() && FControl->AccessibleRole() == arButton) {
      Guarded([this] { FControl->KeyboardClick(); });
    } else if (name == setFocusAction()) {
      auto* g = dynamic_cast<TGraphicControl*>(FControl);
      Guarded([g] {
        if (!g || !g->TabStop() || !g->Parent()) return;
        g->Parent()->SetFocusedChild(g);
        g->Parent()->SetFocus();
      });
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QWidget* Host() const {
    const TWinControl* parent = FControl->Parent();
    return parent ? parent->ChildContainer() : nullptr;
  }
  TControl* FControl;
};

QAccessibleInterface* WindowlessInterface(TControl* control) {
  auto& ids = Registered();
  if (auto it = ids.find(control); it != ids.end()) return QAccessible::accessibleInterface(it->second);
  auto* iface = new TWindowlessAccessible(control);
  ids[control] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

// Our custom-painted peers, form windows included: role and name from the
// model, the windowless children of the control first, then the widgets.
class TPeerAccessible : public QAccessibleWidget {
 public:
  explicit TPeerAccessible(QWidget* w) : QAccessibleWidget(w) {}

  QAccessible::Role role() const override {
    const TWinControl* c = Control();
    if (widget()->isWindow()) return QAccessible::Window;
    // A form's client area below its menu bar.
    if (!c || c->AccessibleRole() == arWindow) return QAccessible::Client;
    return QtRole(c->AccessibleRole());
  }
  QString text(QAccessible::Text t) const override {
    const TWinControl* c = Control();
    // Words the control carries (TQtWSAccessibility::Carry).
    if (t == QAccessible::Description && !widget()->accessibleDescription().isEmpty())
      return widget()->accessibleDescription();
    if (!c || widget()->isWindow() || role() == QAccessible::Client) return QAccessibleWidget::text(t);
    switch (t) {
      case QAccessible::Name:
        return Q(c->AccessibleName());
      case QAccessible::Description:
        return Q(c->AccessibleDescription());
      default:
        return QAccessibleWidget::text(t);
    }
  }

  int childCount() const override { return Windowless() + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    const auto list = Children();
    if (index < 0) return nullptr;
    if (index < static_cast<int>(list.size())) return WindowlessInterface(list[static_cast<size_t>(index)]);
    return QAccessibleWidget::child(index - static_cast<int>(list.size()));
  }
  int indexOfChild(const QAccessibleInterface* iface) const override {
    const auto list = Children();
    for (size_t i = 0; i < list.size(); ++i)
      if (auto it = Registered().find(list[i]);
          it != Registered().end() && QAccessible::accessibleInterface(it->second) == iface)
        return static_cast<int>(i);
    const int i = QAccessibleWidget::indexOfChild(iface);
    return i < 0 ? -1 : i + static_cast<int>(list.size());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (QAccessibleInterface* w = QAccessibleWidget::childAt(x, y)) return w;
    const auto list = Children();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      QAccessibleInterface* iface = WindowlessInterface(*it);
      if ((*it)->Visible() && iface->rect().contains(x, y)) return iface;
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const TWinControl* c = Control();
    if (c && widget()->hasFocus() && c->FocusedChild()) return WindowlessInterface(c->FocusedChild());
    return QAccessibleWidget::focusChild();
  }

 private:
  TWinControl* Control() const { return OwnControlOf(widget()); }
  // The windowless children live on the widget that hosts the children.
  std::vector<TControl*> Children() const {
    const TWinControl* c = Control();
    if (!c || c->ChildContainer() != widget()) return {};
    return DescribedChildren(c);
  }
  int Windowless() const { return static_cast<int>(Children().size()); }
};

// Radio buttons whose siblings the model unchecks: Qt would call them check
// boxes, since it sees no exclusive group.
class TRadioAccessible : public QAccessibleWidget {
 public:
  explicit TRadioAccessible(QRadioButton* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Q(PlainCaption(Button()->text().toStdString()));
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Button()->isChecked();
    return s;
  }
  QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }
  void doAction(const QString& name) override {
    if (name == pressAction() && Button()->isEnabled())
      Button()->click();
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* Describe(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  if (!OwnControlOf(w)) return nullptr;
  if (auto* radio = dynamic_cast<TRadioButtonPeer*>(w)) return new TRadioAccessible(radio);
  // Plain widgets are ours to describe; Qt's classes Qt describes itself.
  if (w->metaObject() == &QWidget::staticMetaObject) return new TPeerAccessible(w);
  return nullptr;
}

// A windowless control that takes the keyboard as its host takes the focus is
// told after the host, whose own focus event Qt sends once the focus-in has
// been handled: a screen reader then lands on the control, not on its host.
void TellFocusLater(TControl* control) {
  QWidget* host = control->Parent() ? control->Parent()->ChildContainer() : nullptr;
  if (!host) return;
  QMetaObject::invokeMethod(
      host,
      [host, control] {
        const TWinControl* parent = OwnControlOf(host);
        if (!parent || parent->ChildContainer() != host || parent->FocusedChild() != control || !host->hasFocus())
          return;
        QAccessibleEvent e(WindowlessInterface(control), QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
      },
      Qt::QueuedConnection);
}

class TQtWSAccessibility : public TWSAccessibility {
 public:
  void Changed(TControl* control, TAccessibleChange change) override {
    if (!QAccessible::isActive()) return;
    if (change == acFocus && !dynamic_cast<TWinControl*>(control)) {
      if (control->AccessibleRole() != arNone) TellFocusLater(control);
      return;
    }
    QAccessibleInterface* iface = nullptr;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
      if (w->Peer()) iface = QAccessible::queryAccessibleInterface(w->Peer());
    } else if (control->AccessibleRole() != arNone && control->Parent() && control->Parent()->ChildContainer()) {
      iface = WindowlessInterface(control);
    }
    if (!iface) return;
    if (change == acState) {
      QAccessible::State changed;
      changed.invisible = true;
      changed.disabled = true;
      QAccessibleStateChangeEvent e(iface, changed);
      QAccessible::updateAccessibility(&e);
      return;
    }
    QAccessibleEvent e(iface, change == acName          ? QAccessible::NameChanged
                              : change == acDescription ? QAccessible::DescriptionChanged
                                                        : QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
  }

  // A screen reader presents the description of the object that takes the
  // focus, so the words become part of it. A widget's accessible description
  // tells its own change event; a windowless control's is told here.
  void Carry(TControl* carrier, const std::string& words) override {
    if (auto* w = dynamic_cast<TWinControl*>(carrier)) {
      QWidget* peer = w->Peer();
      auto& own = WidgetsOwnDescription();
      auto it = own.find(carrier);
      if (words.empty()) {
        if (it == own.end()) return;
        const QString was = it->second.Description;
        own.erase(it);
        if (peer) peer->setAccessibleDescription(was);
        return;
      }
      if (!peer) return;
      if (it == own.end()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(peer);
        it = own.emplace(carrier, TWidgetOwn{peer->accessibleDescription(),
                                             iface ? iface->text(QAccessible::Description) : QString()})
                 .first;
      }
      const QString& read = it->second.Read;
      peer->setAccessibleDescription(read.isEmpty() ? Q(words) : read + QStringLiteral(". ") + Q(words));
      return;
    }
    if (words.empty()) {
      if (CarriedWords().erase(carrier) == 0) return;
    } else {
      CarriedWords()[carrier] = Q(words);
    }
    if (!QAccessible::isActive() || carrier->AccessibleRole() == arNone || !carrier->Parent() ||
        !carrier->Parent()->ChildContainer())
      return;
    QAccessibleEvent e(WindowlessInterface(carrier), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
  }

  void Forget(const TControl* control) override {
    CarriedWords().erase(control);
    WidgetsOwnDescription().erase(control);
    auto& ids = Registered();
    auto it = ids.find(control);
    if (it == ids.end()) return;
    const QAccessible::Id id = it->second;
    ids.erase(it);
    QAccessible::deleteAccessibleInterface(id);
  }
};

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(Describe); }

TWSAccessibility& WSAccessibility() { return NeverDestroyed<TQtWSAccessibility>(); }
