// Calibration passes of the supporter: while a calibration runs, every tick
// asks the host for one text per channel, shows the texts as numbered lines
// in every listed display, and asks the user what to do when every channel
// failed.
#include <algorithm>

#include "SetupSupporter.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace {
// The passes count displays with an 8-bit counter.
constexpr size_t kMaxEntries = 256;
// These flags are for the message shown when no text handler is assigned: one OK button, kept in
// front of other windows.
constexpr UINT kNotAssignedFlags = MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND | MB_TOPMOST;
// The failure box offers Retry and Cancel with Cancel as the default button, so a bare Enter stops
// the calibration.
constexpr UINT kFailureFlags = MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST;
}  // namespace

// UpdateTimer runs only when the flag really changes.
void TSetupSupporter::SetCalibrating(bool value) {
  if (value == FCalibrating) return;
  FCalibrating = value;
  UpdateTimer();
}

void TSetupSupporter::StopCalibration() {
  // With ChangeButtons set, the start controls get the Start caption and the user's start handler
  // back.
  if (ChangeButtons) SetStartButtons("Start", OnStartButtonClick);
  SetCalibrating(false);
}

void TSetupSupporter::SetStartButtons(const std::string& caption, const TNotifyEvent& click) {
  for (const TCalibEntry& e : FCalibEntries) {
    TControl* start = e.StartControl();
    if (!start) continue;
    start->SetOnClick(click);
    start->SetCaption(caption);
  }
}

void TSetupSupporter::ShowChannelLine(uint8_t channel, const std::string& text) {
  const std::string line = "Channel " + std::to_string(channel) + "\t" + text;
  // Only the first kMaxEntries displays are written; further entries are ignored.
  const size_t served = std::min(FCalibEntries.size(), kMaxEntries);
  for (size_t i = 0; i < served; ++i) {
    TCustomMemo* lines = FCalibEntries[i].LinesControl();
    if (!lines) continue;
    // Line numbers equal channel numbers, so each memo needs at least Channels lines. A shorter
    // memo throws, leaving the displays before it already written.
    if (channel >= lines->Lines()->Count())
      throw EListError("The calibration display " + (lines->Name().empty() ? std::string("") : lines->Name() + " ") +
                       "has no line " + std::to_string(channel) + " for channel " + std::to_string(channel));
    lines->Lines()->Put(channel, line);
  }
}

void TSetupSupporter::CalibrationPass() {
  if (FOnBeginCalib) FOnBeginCalib(this);
  // Without the handler, calibrating is turned off before the modal box, and the buttons are
  // restored afterwards.
  if (!OnGetCalibString) {
    SetCalibrating(false);
    Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                            "OnGetCalibString Not Assigned", kNotAssignedFlags);
    StopCalibration();
    return;
  }
  const size_t served = std::min(FCalibEntries.size(), kMaxEntries);
  for (size_t i = 0; i < served; ++i) {
    TControl* hide = FCalibEntries[i].HideControl();
    if (hide) hide->Hide();
  }
  // The flag starts true and is handed to the host with each channel. If it is still true after
  // every channel, or when there are no channels, the pass reports a total failure.
  bool itsAllBad = true;
  for (int channel = 0; channel < Channels; ++channel) {
    const auto ch = static_cast<uint8_t>(channel);
    const std::string text = OnGetCalibString(this, ch, itsAllBad);
    ShowChannelLine(ch, text);
  }
  if (!itsAllBad) return;
  SetCalibrating(false);
  const int answer = Application->MessageBox(
      "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
      "Total A/D failure", kFailureFlags);
  // Retry turns calibrating back on; any other answer restores the buttons as Stop does.
  if (answer == IDRETRY)
    SetCalibrating(true);
  else
    StopCalibration();
}

void TSetupSupporter::StartCalibration() {
  // The Stop handler is this class's own, which runs the user's OnStopButtonClick before stopping.
  if (ChangeButtons) SetStartButtons("Stop", TNotifyEvent(this, &TSetupSupporter::StopButtonClick));
  SetCalibrating(true);
}

void TSetupSupporter::StopButtonClick(TObject* sender) {
  if (OnStopButtonClick) OnStopButtonClick(sender);
  StopCalibration();
}
