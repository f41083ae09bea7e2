#pragma once
// What the application asks of the window system: its start (with the font
// warm-up beside it) and end, the message loop, the hooks that report idle
// moments and pointer movement to the application, the desktop identity, and
// the one-shot timers and posted calls of the first-paint wait.

#include <functional>

#include "Forms.h"

class TWSApplication {
 public:
  virtual ~TWSApplication() = default;

  // Starts the window system once (later calls keep the running one); the
  // program's windows closing never ends the loop on its own.
  virtual void Start(int& argc, char** argv) = 0;
  // Idle moments go to Application->DoIdle, pointer movement over our
  // windows to Application->UpdateMouseControl. Installed once.
  virtual void InstallHooks() = 0;
  // Waits for the font warm-up that Start began.
  virtual void FinishWarmUp() = 0;
  // Ends the window system that Start made.
  virtual void Stop() = 0;
  // The identity's icon reaches the windows at once when the window system
  // runs already, else at ApplyWindowIcon.
  virtual void SetDesktopIdentity(const TDesktopIdentity& identity) = 0;
  // Gives the windows the identity's icon (once). Decoding it costs the first
  // frame a millisecond, so the application calls this once its main window
  // has painted; the window manager takes the icon as it changes.
  virtual void ApplyWindowIcon() = 0;

  virtual void RunLoop() = 0;
  // Leaves the loop at once, asking no window to close.
  virtual void QuitLoop() = 0;
  virtual void ProcessMessages() = 0;
  // A menu or a modal box is open; it has the pointer to itself.
  virtual bool PopupOrModalOpen() = 0;

  // Runs f once the loop has come round.
  virtual void PostToLoop(std::function<void()> f) = 0;
};

TWSApplication& WSApplication();
