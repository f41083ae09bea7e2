#pragma once
// What the system shims ask of the window system: posted messages carried
// through its event queue, timers that tick on the loop's thread, and the
// pointer's position.

#include <functional>

#include "WinApi.h"

class TWSWinApi {
 public:
  virtual ~TWSWinApi() = default;
  // Queues the message; at delivery it goes to the target's window procedure
  // inside the exception guard, or is dropped when the target has gone.
  virtual void Post(HWND target, const TMessage& message) = 0;
  // A repeating timer; each tick calls onTick on the loop's thread. Answers
  // the system's timer number, 0 when no timer could be started.
  virtual int StartTimer(UINT milliseconds, std::function<void()> onTick) = 0;
  virtual void StopTimer(int timer) = 0;
  virtual TPoint CursorPos() = 0;
};

TWSWinApi& WSWinApi();
