// The clipboard on Qt: the application's clipboard (on X11 the CLIPBOARD
// selection, which the program serves while it runs).
#include <QClipboard>
#include <QGuiApplication>

#include "platform/NeverDestroyed.h"
#include "platform/WSClipboard.h"
#include "platform/qt/QtBridge.h"

namespace {

class TQtClipboard : public TWSClipboard {
 public:
  std::string Text() override {
    const QClipboard* c = QGuiApplication::clipboard();
    return c ? StdStr(c->text()) : std::string();
  }
  void SetText(const std::string& text) override {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(QStr(text));
  }
};

}  // namespace

TWSClipboard& WSClipboard() { return NeverDestroyed<TQtClipboard>(); }
