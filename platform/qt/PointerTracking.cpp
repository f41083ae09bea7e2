/*
 * Installs one application-wide event filter. On each mouse move, press, release, double click,
 * enter or leave aimed at a widget, the filter asks Application, if it exists, to update its mouse
 * control inside the exception guard. The filter never consumes an event.
 */
#include "platform/qt/PointerTracking.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

#include "platform/Forms.h"
#include "platform/Guard.h"

namespace {

class TAppFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Enter:
      case QEvent::Leave:
        if (Application && watched->isWidgetType()) Guarded([] { Application->UpdateMouseControl(); });
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

// The filter is parented to qApp, so it lives as long as qApp does; each call adds another filter.
void InstallPointerTracking() { qApp->installEventFilter(new TAppFilter(qApp)); }
