// The application object: the main window, the message loop, idle moments,
// pointer tracking, message boxes and the exception report; the start and the
// end of the window system.
#include "Forms.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "Guard.h"
#include "Restore.h"
#include "SpokenChanges.h"
#include "WSApplication.h"
#include "WSDialogs.h"
#include "WSWinApi.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

void ControlDestroying(TControl* control) {
  if (Application) Application->ControlDestroying(control);
}

void ReportException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    if (Application)
      Application->HandleException(e);
    else
      std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
    const Exception unknown("An unknown error occurred");
    if (Application)
      Application->HandleException(unknown);
    else
      std::fprintf(stderr, "%s\n", unknown.what());
  }
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
  StopFirstPaintWait();
  Destroying();
  DestroyComponents();
  FMainForm = nullptr;
}

void TApplication::Initialize() {}

void TApplication::FormCreated(TCustomForm* form) {
  form->DoCreate();
  if (!FMainForm) FMainForm = form;
}

void TApplication::Run() {
  FRunning = true;
  if (FMainForm && !FTerminated && !FMainForm->PaintedOnce()) {
    FAwaitingFirstPaint = true;
    FFirstPaintWait = WSWinApi().StartTimer(1000, [this] { Guarded([this] { EndFirstPaintWait(); }); });
  } else {
    WSApplication().ApplyWindowIcon();
  }
  // In its own window state (a stored minimised state included).
  if (FMainForm && !FTerminated) FMainForm->SetVisible(true);
  if (!FTerminated) WSApplication().RunLoop();
  FRunning = false;
}

// Leaves the message loop at once. (A quit that first asks every window to
// close would be refused by windows that hide themselves on close.)
void TApplication::Terminate() {
  FTerminated = true;
  WSApplication().QuitLoop();
}

void TApplication::ProcessMessages() { WSApplication().ProcessMessages(); }

void TApplication::DoIdle() {
  if (FInIdle) return;
  FInIdle = true;
  Guarded([this] { UpdateMouseControl(); });
  Guarded([] { SpokenChanges().ActionEnded(); });
  Guarded([this] {
    if (FAwaitingFirstPaint && FMainForm && FMainForm->Showing() && FMainForm->WindowState() != wsMinimized) return;
    // A copy: the handler may clear the event while it runs.
    if (const TIdleEvent idle = FOnIdle) {
      bool done = true;
      idle(this, done);
    }
  });
  FInIdle = false;
}

void TApplication::MainFormPainted() {
  StopFirstPaintWait();
  // The window's children paint in the same pass, and what they post while
  // they paint runs before the idle moment that follows: the wait ends once
  // the loop has come round after the paint.
  if (FAwaitingFirstPaint) WSApplication().PostToLoop([this] { EndFirstPaintWait(); });
}

void TApplication::StopFirstPaintWait() {
  if (FFirstPaintWait) WSWinApi().StopTimer(std::exchange(FFirstPaintWait, 0));
}

// What waited for the first frame may come now: idle handlers, the icon.
void TApplication::EndFirstPaintWait() {
  StopFirstPaintWait();
  if (!FAwaitingFirstPaint) return;
  FAwaitingFirstPaint = false;
  WSApplication().ApplyWindowIcon();
}

void TApplication::UpdateMouseControl() {
  if (FTracking || !Screen) return;
  // An open menu or message box has the pointer to itself; the controls
  // beneath it hear of the pointer again once it has gone.
  if (WSApplication().PopupOrModalOpen()) return;
  FTracking = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{FTracking};
  TPoint p;
  TControl* target = GetCursorPos(&p) ? Screen->ControlAtScreen(p) : nullptr;
  if (target == FMouseControl) return;
  if (TControl* old = FMouseControl) {
    FMouseControl = nullptr;
    old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave handling may have closed windows; look again.
    target = GetCursorPos(&p) ? Screen->ControlAtScreen(p) : nullptr;
  }
  FMouseControl = target;
  if (target) target->Perform(CM_MOUSEENTER, 0, 0);
}

void TApplication::ControlDestroying(TControl* control) {
  if (FMouseControl == control) FMouseControl = nullptr;
  if (FMainForm == control) FMainForm = nullptr;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  if (FResponder) return FResponder({text, caption, flags});
  std::vector<int> answers;
  switch (flags & 0xF) {
    case MB_OKCANCEL:
      answers = {IDOK, IDCANCEL};
      break;
    case MB_ABORTRETRYIGNORE:
      answers = {IDABORT, IDRETRY, IDIGNORE};
      break;
    case MB_YESNOCANCEL:
      answers = {IDYES, IDNO, IDCANCEL};
      break;
    case MB_YESNO:
      answers = {IDYES, IDNO};
      break;
    case MB_RETRYCANCEL:
      answers = {IDRETRY, IDCANCEL};
      break;
    default:
      answers = {IDOK};
      break;
  }
  const bool hasCancel = std::find(answers.begin(), answers.end(), IDCANCEL) != answers.end();
  TMessageBoxLayout box;
  box.Text = text;
  box.Caption = caption;
  box.Icon = flags & 0xF0;
  box.Answers = answers;
  const size_t def = (flags & MB_DEFBUTTON3) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
  if (def < answers.size()) box.Default = answers[def];
  if (hasCancel) box.Escape = IDCANCEL;
  box.TopMost = (flags & MB_TOPMOST) != 0;
  if (const int answer = WSDialogs().ShowMessageBox(box)) return answer;
  // Closed without a button: Cancel where there is one, else the only answer.
  if (hasCancel) return IDCANCEL;
  return answers.size() == 1 ? answers[0] : IDNO;
}

void TApplication::HandleException(const std::exception& e) {
  if (FOnException) {
    FOnException(this, e);
    return;
  }
  ShowException(e.what());
}

void TApplication::ShowException(const std::string& message) {
  std::string msg = message;
  if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
  // One report at a time: an error raised while a report is open (a paint
  // that fails again under the box) must not stack boxes without end.
  if (FReporting > 0) {
    std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), msg.c_str());
    return;
  }
  TRestore reporting(FReporting, FReporting + 1);
  MessageBox(msg, FTitle, MB_OK | MB_ICONSTOP);
}

// ---------------------------------------------------------------------------

void SetDesktopIdentity(const TDesktopIdentity& identity) { WSApplication().SetDesktopIdentity(identity); }

void InitPlatform(int& argc, char** argv) {
  TWSApplication& ws = WSApplication();
  ws.Start(argc, argv);
  if (!Application) Application = new TApplication(nullptr);
  if (!Screen) Screen = new TScreen(nullptr);
  ws.InstallHooks();
}

void DonePlatform() {
  TWSApplication& ws = WSApplication();
  ws.FinishWarmUp();
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
  ws.Stop();
}
