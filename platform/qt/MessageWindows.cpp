// The system shims on Qt: posted messages travel as Qt events to one post
// office, the timers of the hidden message windows are Qt timers of one host
// object, and the pointer's position is Qt's cursor position.
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QObject>
#include <QTimerEvent>
#include <map>

#include "platform/Guard.h"
#include "platform/NeverDestroyed.h"
#include "platform/WSWinApi.h"

namespace {

class TPostedMessage : public QEvent {
 public:
  static QEvent::Type Kind() {
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
  }
  TPostedMessage(HWND target, const TMessage& m) : QEvent(Kind()), Target(target), Message(m) {}
  HWND Target;
  TMessage Message;
};

class TPostOffice : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != TPostedMessage::Kind()) return QObject::event(e);
    auto* pm = static_cast<TPostedMessage*>(e);
    if (TWindowTarget::IsLive(pm->Target)) {
      TMessage m = pm->Message;
      Guarded([&] { pm->Target->WndProc(m); });
    }
    return true;
  }
};

TPostOffice& PostOffice() { return NeverDestroyed<TPostOffice>(); }

class TTimerHost : public QObject {
 public:
  int Start(int ms, std::function<void()> onTick) {
    const int id = startTimer(ms, Qt::PreciseTimer);
    if (id != 0) FTicks[id] = std::move(onTick);
    return id;
  }
  void Stop(int id) {
    killTimer(id);
    FTicks.erase(id);
  }

 protected:
  void timerEvent(QTimerEvent* e) override {
    auto it = FTicks.find(e->timerId());
    if (it == FTicks.end()) return;
    // A copy: the tick may stop its timer or free its window.
    const std::function<void()> tick = it->second;
    tick();
  }

 private:
  std::map<int, std::function<void()>> FTicks;
};

TTimerHost& TimerHost() { return NeverDestroyed<TTimerHost>(); }

class TQtWSWinApi : public TWSWinApi {
 public:
  void Post(HWND target, const TMessage& message) override {
    QCoreApplication::postEvent(&PostOffice(), new TPostedMessage(target, message));
  }
  int StartTimer(UINT milliseconds, std::function<void()> onTick) override {
    return TimerHost().Start(static_cast<int>(milliseconds), std::move(onTick));
  }
  void StopTimer(int timer) override { TimerHost().Stop(timer); }
  TPoint CursorPos() override {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
  }
};

}  // namespace

TWSWinApi& WSWinApi() { return NeverDestroyed<TQtWSWinApi>(); }
