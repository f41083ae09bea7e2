/*
 * Emulates a few Win32 calls on top of the window-system interface. Every TWindowTarget joins a
 * live set when it is built and leaves it when it is destroyed, and messages go only to targets in
 * that set: PostMessageA queues them through WSWinApi, while SendMessageA runs WndProc at once.
 * AllocateHWnd makes a hidden message window whose timers map the caller's ids to system timer
 * numbers, and each tick arrives as a guarded WM_TIMER. Tests can pin the cursor position and
 * refuse new timers through two globals.
 */
#include "WinApi.h"

#include <map>
#include <optional>
#include <unordered_set>

#include "Guard.h"
#include "WSWinApi.h"

namespace {

// A function-local static, so the set exists before the first target registers, whatever order
// static objects are built in.
std::unordered_set<const TWindowTarget*>& LiveTargets() {
  static std::unordered_set<const TWindowTarget*> live;
  return live;
}

std::optional<TPoint> gCursorOverride;
bool gTimersRefused = false;

// The hidden window behind AllocateHWnd.
class TMessageWindow : public TWindowTarget {
 public:
  explicit TMessageWindow(TWndMethod method) : FMethod(std::move(method)) {}
  // System timers still running die with the window, so no tick can reach a freed object.
  ~TMessageWindow() override {
    for (const auto& t : FTimers) WSWinApi().StopTimer(t.second);
  }
  void WndProc(TMessage& m) override {
    if (FMethod)
      FMethod(m);
    else
      m.Result = DefWindowProcA(this, m.Msg, m.WParam, m.LParam);
  }
  // Restarting an id first stops its old system timer, so one id never holds two. Answers 0 when
  // the window system gives no timer, otherwise the caller's own id.
  UINT Start(UINT id, UINT ms) {
    Stop(id);
    // The tick captures this; the destructor's StopTimer calls are what keep it from outliving the
    // window.
    const int timer = WSWinApi().StartTimer(ms, [this, id] {
      TMessage m{WM_TIMER, id, 0, 0};
      Guarded([&] { WndProc(m); });
    });
    if (timer == 0) return 0;
    FTimers[id] = timer;
    return id;
  }
  bool Stop(UINT id) {
    auto it = FTimers.find(id);
    if (it == FTimers.end()) return false;
    WSWinApi().StopTimer(it->second);
    FTimers.erase(it);
    return true;
  }

 private:
  TWndMethod FMethod;
  std::map<UINT, int> FTimers;  // our number -> the system's
};

}  // namespace

TWindowTarget::TWindowTarget() { LiveTargets().insert(this); }
TWindowTarget::~TWindowTarget() { LiveTargets().erase(this); }
// Null counts as not live.
bool TWindowTarget::IsLive(const TWindowTarget* target) { return target && LiveTargets().count(target) > 0; }

bool GetCursorPos(TPoint* point) {
  // A pinned position wins over the real pointer.
  if (!point) return false;
  if (gCursorOverride) {
    *point = *gCursorOverride;
    return true;
  }
  *point = WSWinApi().CursorPos();
  return true;
}

void SetCursorPosOverride(const TPoint* point) {
  if (point)
    gCursorOverride = *point;
  else
    gCursorOverride.reset();
}

bool PtInRect(const TRect& rect, TPoint point) { return rect.Contains(point); }

bool PostMessageA(HWND target, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A dead target fails at once with false; Post also drops the message if the target goes before
  // delivery.
  if (!TWindowTarget::IsLive(target)) return false;
  WSWinApi().Post(target, TMessage{msg, wParam, lParam, 0});
  return true;
}

LRESULT SendMessageA(HWND target, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Runs synchronously on the caller's stack; a dead target answers 0.
  if (!TWindowTarget::IsLive(target)) return 0;
  TMessage m{msg, wParam, lParam, 0};
  target->WndProc(m);
  return m.Result;
}

HWND AllocateHWnd(TWndMethod method) { return new TMessageWindow(std::move(method)); }

void DeallocateHWnd(HWND window) {
  // Only windows made by AllocateHWnd are deleted; any other target passed in is left alone.
  if (auto* w = dynamic_cast<TMessageWindow*>(window)) delete w;
}

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

UINT SetTimer(HWND window, UINT id, UINT milliseconds, void*) {
  auto* w = dynamic_cast<TMessageWindow*>(window);
  // Only hidden message windows own timers; while timers are refused every request answers 0.
  if (!w || gTimersRefused) return 0;
  return w->Start(id, milliseconds);
}

bool KillTimer(HWND window, UINT id) {
  auto* w = dynamic_cast<TMessageWindow*>(window);
  // False when the window is not a message window, is no longer live, or has no timer under that
  // id.
  return w && TWindowTarget::IsLive(window) && w->Stop(id);
}

void SetTimersRefused(bool refused) { gTimersRefused = refused; }
