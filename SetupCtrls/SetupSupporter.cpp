/*
 * Builds, once, the parts of the host window that depend on the board, and drives them from a 100
 * ms timer on a hidden window of its own. The application's first idle moment unhooks the idle
 * handler and calls BuildWindows. That adds the heading, the help and technical-support windows
 * and, when OnGetCardString is set, the card list and its File menu entry. It then sets the help
 * flag and starts the timer. The first tick shows help. Later ticks run calibration passes for as
 * long as calibration is on. Notification forgets any built window that is freed.
 */
#include "SetupSupporter.h"

#include "Registration.h"
#include "SetupWindows.h"
#include "platform/Forms.h"
#include "platform/Guard.h"
#include "platform/Menus.h"
#include "platform/Published.h"
#include "platform/Restore.h"
#include "platform/StdCtrls.h"

namespace {
constexpr UINT kTimerId = 1;
constexpr UINT kTimerPeriod = 100;  // milliseconds
}  // namespace

TSetupSupporter::TSetupSupporter(TComponent* owner) : TComponent(owner) {
  // The window's handler captures this, so the destructor frees the window before the supporter
  // goes.
  FTimerWindow = AllocateHWnd([this](TMessage& m) { TimerWndProc(m); });
}

TSetupSupporter::~TSetupSupporter() {
  // With both flags clear, UpdateTimer kills the timer and does not restart it, so no tick can
  // reach the supporter once it is being destroyed.
  FCalibrating = false;
  // A refused timer cannot happen here: the timer is only stopped.
  FHelpPending = false;
  UpdateTimer();
  DeallocateHWnd(FTimerWindow);
  FTimerWindow = nullptr;
}

TCustomForm* TSetupSupporter::HostForm() const {
  if (Application && Application->MainForm()) return Application->MainForm();
  return dynamic_cast<TCustomForm*>(Owner());
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent value) {
  FOnBeginCalib = std::move(value);
  // UpdateTimer kills a running timer and sets it again, so the next tick comes a full period
  // later; a stopped timer stays stopped.
  UpdateTimer();
}

void TSetupSupporter::ApplicationIdle(TObject* sender, bool&) {
  // Clearing OnIdle keeps the build from running again at the next idle moment.
  if (auto* app = dynamic_cast<TApplication*>(sender)) app->SetOnIdle(TIdleEvent());
  BuildWindows();
}

void TSetupSupporter::BuildWindows() {
  TCustomForm* host = HostForm();
  // With no host nothing is built, and the help timer never starts.
  if (!host) return;

  auto* header = new TLabel(host);
  header->SetName("HeaderLabel");
  header->SetAlign(alTop);
  header->SetAlignment(taCenter);
  header->Font()->SetName("Tahoma");
  header->Font()->SetSize(18);
  header->Font()->SetStyle({fsBold});
  header->Font()->SetColor(clBlack);
  header->SetParent(host);
  HeaderLabel = header;

  HelpForm = BuildHelpForm(*this, host);
  TechForm = BuildTechForm(*this, host);

  // Without OnGetCardString no card list is built, and the heading names the settings program.
  bool found = true;
  if (OnGetCardString) {
    if (TMainMenu* menu = host->Menu()) {
      TMenuItem* bar = menu->Items();
      for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem* file = bar->Items(i);
        if (file->Caption() != "&File") continue;
        // The entry goes first in the File menu, and only the first "&File" item gets one.
        auto* item = new TMenuItem(file);
        item->SetName("DisplayPCI");
        item->SetCaption("Display " + CardName() + " Cards Installed");
        item->SetOnClick(TNotifyEvent(this, &TSetupSupporter::DisplayPCIClick));
        file->Insert(0, item);
        break;
      }
    }
    PCIForm = BuildPCIForm(*this, host, found);
  }

  // For example, with CardNameA "X", UseCardNameB false and bSeries true, the heading reads "X
  // Series Settings Program"; when no card is found, it reads "No X Series Card Found".
  if (found)
    header->SetCaption(CardName() + SeriesWord() + " Settings Program");
  else
    header->SetCaption("No " + CardName() + (bSeries ? " Series Card" : "") + " Found");

  // Help opens at the first tick, about one period after the build.
  FHelpPending = true;
  UpdateTimer();
}

void TSetupSupporter::DisplayPCIClick(TObject*) {
  if (PCIForm) PCIForm->Show();
}

void TSetupSupporter::CloseButtonClick(TObject* sender) {
  auto* control = dynamic_cast<TControl*>(sender);
  if (!control) return;
  // Only the Close button's direct parent is hidden.
  if (TWinControl* window = control->Parent()) window->Hide();
}

void TSetupSupporter::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  // Clearing these pointers keeps the supporter from using a window that has been freed.
  if (component == HeaderLabel) HeaderLabel = nullptr;
  if (component == HelpForm) HelpForm = nullptr;
  if (component == TechForm) TechForm = nullptr;
  if (component == PCIForm) PCIForm = nullptr;
}

// --- the timer -----------------------------------------------------------------

void TSetupSupporter::UpdateTimer() {
  // Killing first leaves at most one timer and starts its period anew.
  KillTimer(FTimerWindow, kTimerId);
  if (!FCalibrating && !FHelpPending) return;
  // A return of zero from SetTimer means it failed, so the failure becomes an exception.
  if (SetTimer(FTimerWindow, kTimerId, kTimerPeriod) == 0) throw EOutOfResources("Not enough timers available");
}

void TSetupSupporter::TimerWndProc(TMessage& message) {
  if (message.Msg != WM_TIMER) {
    message.Result = DefWindowProcA(FTimerWindow, message.Msg, message.WParam, message.LParam);
    return;
  }
  message.Result = 0;
  // A tick that arrives while another is still running returns without doing anything.
  if (FInTick) return;
  // The report is shown inside the tick, so no pass runs while it is open.
  TRestore inTick(FInTick, true);
  Guarded([this] { TimerTick(); });
}

void TSetupSupporter::TimerTick() {
  // The help tick clears its flag, so UpdateTimer stops the timer unless calibration is on; passes
  // then start from the next tick.
  if (FHelpPending) {
    if (HelpForm) HelpForm->Show();
    FHelpPending = false;
    UpdateTimer();
    return;
  }
  CalibrationPass();
}

// --- published properties ---

namespace {

const TPropTable& SetupSupporterProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ComponentProperties());
    using S = TSetupSupporter;
    TPublisher<S>(t)
        .String("CompanyName", &S::CompanyName)
        .String("CardNameA", &S::CardNameA)
        .String("CardNameB", &S::CardNameB)
        .Bool("UseCardNameB", &S::UseCardNameB)
        .String("CallHow", &S::CallHow)
        .Bool("MultiPort", &S::MultiPort)
        .Integer("Channels", &S::Channels, 0, 255)
        .Bool("ChangeButtons", &S::ChangeButtons)
        .Bool("bSeries", &S::bSeries)
        .Event("OnBeginCalib", &S::SetOnBeginCalib)
        .Event("OnGetCardString", &S::OnGetCardString)
        .Event("OnGetCalibString", &S::OnGetCalibString)
        .Event("OnStopButtonClick", &S::OnStopButtonClick)
        .Event("OnStartButtonClick", &S::OnStartButtonClick);
    return t;
  }();
  return table;
}

}  // namespace

void RegisterSetupSupporter() { RegisterComponent<TSetupSupporter>(SetupSupporterProperties()); }
