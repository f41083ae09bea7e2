#pragma once
// The setup supporter: a non-visual component on a board page's main window.
// It carries the texts that differ from board to board and turns them, once,
// at the first idle moment, into the heading line, the help and
// technical-support windows and, when the host describes cards, the card
// list with its File menu entry. Its timer opens the help window a moment
// after start-up and runs the calibration passes of boards that calibrate.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/WinApi.h"

class TControl;
class TCustomForm;
class TCustomMemo;
class TLabel;
class THelpForm;
class TTechForm;
class TPCIForm;

// The card-list line of card CardIndex.
using TPCIEvent = TEvent<std::string(TObject*, int)>;
// One channel's text in a calibration pass; a handler clears ItsAllBad when
// its channel works.
using TCalibEvent = TEvent<std::string(TObject*, uint8_t, bool&)>;

// One calibration display of the host. Each member reads the host's own
// reference to its control at every use, so the host may make or replace its
// controls after listing the display.
struct TCalibEntry {
  std::function<TCustomMemo*()> LinesControl;  // one line per channel
  std::function<TControl*()> StartControl;     // gets "Start" and its handler back
  std::function<TControl*()> HideControl;      // hidden at every pass
};

class TSetupSupporter : public TComponent {
  T_CLASS(TSetupSupporter, TComponent)
 public:
  explicit TSetupSupporter(TComponent* owner);
  ~TSetupSupporter() override;

  std::string CompanyName;
  std::string CardNameA;
  std::string CardNameB;
  bool UseCardNameB = false;
  std::string CallHow;
  bool MultiPort = false;
  uint8_t Channels = 8;
  bool ChangeButtons = true;
  bool bSeries = true;
  TPCIEvent OnGetCardString;
  TCalibEvent OnGetCalibString;
  TNotifyEvent OnStopButtonClick;
  TNotifyEvent OnStartButtonClick;

  TNotifyEvent OnBeginCalib() const { return FOnBeginCalib; }
  // Restarts the timer's period.
  void SetOnBeginCalib(TNotifyEvent value);

  TLabel* HeaderLabel = nullptr;
  TPCIForm* PCIForm = nullptr;
  THelpForm* HelpForm = nullptr;
  TTechForm* TechForm = nullptr;

  // The application's idle handler: unhooks itself and builds, once.
  void ApplicationIdle(TObject* sender, bool& done);
  void BuildWindows();
  void DisplayPCIClick(TObject* sender);
  // Hides the window of the Close button that was clicked.
  void CloseButtonClick(TObject* sender);

  // The card name and series word of the built windows.
  std::string CardName() const { return UseCardNameB ? CardNameB : CardNameA; }
  std::string SeriesWord() const { return bSeries ? " Series" : ""; }

  // --- calibration -------------------------------------------------------
  bool Calibrating() const { return FCalibrating; }
  void SetCalibrating(bool value);
  void StopCalibration();
  void ShowChannelLine(uint8_t channel, const std::string& text);
  void CalibrationPass();
  // Lists a display with the supporter, by the places where the host keeps
  // its lines control, Start button and control to hide (any may hold none).
  template <class L, class S, class H>
  void AddCalibEntry(L** lines, S** startButton, H** hideControl) {
    FCalibEntries.push_back({[lines]() -> TCustomMemo* { return lines ? *lines : nullptr; },
                             [startButton]() -> TControl* { return startButton ? *startButton : nullptr; },
                             [hideControl]() -> TControl* { return hideControl ? *hideControl : nullptr; }});
  }
  int CalibEntryCount() const { return static_cast<int>(FCalibEntries.size()); }
  // Starts a calibration: the Start buttons become Stop buttons (when
  // ChangeButtons) and the passes follow from the next tick.
  void StartCalibration();
  // A Stop button's click: the host hears of it, then the calibration ends.
  void StopButtonClick(TObject* sender);

  bool HelpPending() const { return FHelpPending; }
  HWND TimerWindow() const { return FTimerWindow; }

 protected:
  void UpdateTimer();
  void TimerWndProc(TMessage& message);
  void TimerTick();
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // Every listed display's Start button gets the caption and click handler.
  void SetStartButtons(const std::string& caption, const TNotifyEvent& click);
  // The window that the supporter builds for: the application's main window,
  // or the form that owns the supporter when there is none yet.
  TCustomForm* HostForm() const;

  bool FHelpPending = false;
  bool FCalibrating = false;
  // A tick that arrives while one is still running (its report box open) is
  // dropped: no pass runs while a box is open.
  bool FInTick = false;
  HWND FTimerWindow = nullptr;
  TNotifyEvent FOnBeginCalib;
  std::vector<TCalibEntry> FCalibEntries;
};
