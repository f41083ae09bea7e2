// Calibration passes on the supporter's real 100 ms timer, run by a small
// demonstration host: a window with a lines memo, a Start button and a
// control that a pass hides, and the user answering the message boxes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SetupCtrls/SetupSupporter.h"
#include "TestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

namespace {

// Drives the setup supporter's calibration through a small host form and a fixture that stands in
// for the user at every message box. The fixture records each box, its time since Start and the
// answer it gave. Each test assigns a channel handler with Channels, lists the host's controls
// with List and calls Start. It then pumps events until a box or enough passes appear, and checks
// the passes, the control captions and whether the supporter's timer window still runs. The two
// flag constants are the exact Flags each kind of box is expected to carry.
constexpr UINT kNotAssignedFlags = 0x50030;
constexpr UINT kFailureFlags = 0x50135;

// A host as a board page with a calibration circle would have it.
class TCalibHost : public TForm {
  T_CLASS(TCalibHost, TForm)
 public:
  // Lays out the memo, the Start button and the Hint panel that a running calibration is expected
  // to hide; see the check that Hint is not visible during a pass.
  explicit TCalibHost(TComponent* owner) : TForm(owner) {
    SetBounds(100, 100, 400, 300);
    Lines = NewLines(this);
    StartButton = new TButton(this);
    StartButton->SetParent(this);
    StartButton->SetCaption("Start");
    StartButton->SetBounds(300, 8, 75, 25);
    Hint = new TPanel(this);
    Hint->SetParent(this);
    Hint->SetBounds(300, 40, 75, 25);
  }
  // Fills the memo with count empty lines, since the supporter writes each channel's line by
  // index; a memo with fewer lines than channels is expected to produce an error instead of a
  // write past its end.
  static TMemo* NewLines(TCalibHost* host, int count = 8) {
    auto* m = new TMemo(host);
    m->SetParent(host);
    m->SetBounds(8, 8, 280, 200);
    for (int i = 0; i < count; ++i) m->Lines()->Add("");
    return m;
  }
  TMemo* Lines = nullptr;
  TButton* StartButton = nullptr;
  TPanel* Hint = nullptr;
  // Counts clicks that reach the host, which the supporter should pass on only while the button is
  // a Start button and not a Stop button.
  int Starts = 0;
  void StartClick(TObject*) { ++Starts; }
};

// The supporter is created with the host as its owner; passes counts begin events, and boxes,
// boxTimes and answers stay index-aligned, one entry per box.
struct Calibration : ::testing::Test {
  std::unique_ptr<TCalibHost> host{new TCalibHost(nullptr)};
  TSetupSupporter* sup = new TSetupSupporter(host.get());
  int passes = 0;
  std::vector<TMessageBoxRequest> boxes;
  std::vector<qint64> boxTimes;  // ms since the calibration began
  std::vector<int> answers;      // given in order; Cancel once they run out
  QElapsedTimer clock;

  Calibration() {
    // Each pass starts with the begin event, so passes counts passes; the sender must be the
    // supporter itself.
    sup->SetOnBeginCalib(TNotifyEvent::Lambda([this](TObject* s) {
      EXPECT_EQ(s, sup);
      ++passes;
    }));
    // Assigns the host's handler for Start clicks; the tests check that the supporter calls it
    // once calibration has ended and the button reads Start again.
    sup->OnStartButtonClick = TNotifyEvent(host.get(), &TCalibHost::StartClick);
    // Replaces the real message box. It records the request and the time, then pumps events for
    // 250 ms to prove that the timer holds off passes while a box is open. It returns the next
    // scripted answer, or IDCANCEL once the list is empty. For example, answers {IDRETRY} gives
    // Retry to the first box and Cancel to the second.
    Application->SetMessageBoxResponder([this](const TMessageBoxRequest& r) {
      boxes.push_back(r);
      boxTimes.push_back(clock.elapsed());
      // While the box is open no pass runs.
      const int before = passes;
      PumpEvents(250);
      EXPECT_EQ(passes, before) << "a pass ran while a box was open";
      if (answers.empty()) return int(IDCANCEL);
      const int a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
    host->Show();
  }
  // Clears the responder so that no later box calls into this destroyed fixture.
  ~Calibration() override { Application->SetMessageBoxResponder(nullptr); }

  // A channel handler: texts "v<channel>", and the given channels work.
  void Channels(std::vector<int> good) {
    // good is captured by copy. bad is only ever cleared for listed channels and is otherwise left
    // as the supporter set it. The text returned for channel 3, "v3", is expected after the tab in
    // "Channel 3\tv3".
    sup->OnGetCalibString = TCalibEvent::Lambda([good](TObject*, uint8_t channel, bool& bad) {
      for (int g : good)
        if (g == channel) bad = false;
      return "v" + std::to_string(channel);
    });
  }
  // Passes the addresses of the host's pointer members, not the controls, so a pass serves
  // whatever the members point to at that moment.
  void List() { sup->AddCalibEntry(&host->Lines, &host->StartButton, &host->Hint); }
  void Start() {
    // Restarts the clock first, so each entry in boxTimes is measured from this calibration's
    // start.
    clock.start();
    sup->StartCalibration();
  }
};

}  // namespace

// No channel is good, so every pass ends in the failure box. The single Retry answer lets the
// second pass run; the empty answer list then cancels at the second box.
TEST_F(Calibration, EveryChannelBadAsksRetryOrCancelAndRetryGoesOnAfterATick) {
  Channels({});
  List();
  answers = {IDRETRY};
  Start();
  EXPECT_EQ(host->StartButton->Caption(), "Stop");
  // Waits at most 40 × 50 = 2000 ms for the two boxes.
  for (int i = 0; i < 40 && boxes.size() < 2; ++i) PumpEvents(50);
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& b : boxes) {
    EXPECT_EQ(b.Text,
              "Total A/D failure. The card may not be installed, or it may be installed at a different base address.");
    EXPECT_EQ(b.Caption, "Total A/D failure");
    EXPECT_EQ(b.Flags, kFailureFlags);
  }
  // One pass per box: the retried pass and the one that was cancelled.
  EXPECT_EQ(passes, 2);
  // Retry waits for the next tick: the second box comes a period after the
  // first one closed (the responder held it open for 250 ms).
  EXPECT_GE(boxTimes[1] - boxTimes[0], 250 + 90);

  // Cancel ended it: the buttons are Start buttons again and nothing runs.
  EXPECT_FALSE(sup->Calibrating());
  // After Cancel the timer window has no timer running, so no further tick can start a pass.
  EXPECT_FALSE(TimerRuns(sup->TimerWindow()));
  EXPECT_EQ(host->StartButton->Caption(), "Start");
  // With calibration over, the click goes to the host's own Start handler and starts no pass.
  host->StartButton->Click();
  EXPECT_EQ(host->Starts, 1);
  PumpEvents(300);
  EXPECT_EQ(passes, 2);
}

// The second display has no Start button and no hint control, so the supporter must accept null
// pointers in a listed entry.
TEST_F(Calibration, OneGoodChannelPassesAndEveryDisplayShowsTheChannelLines) {
  TMemo* second = TCalibHost::NewLines(host.get());
  TButton* secondStart = nullptr;
  TControl* nothing = nullptr;
  Channels({3});
  List();
  sup->AddCalibEntry(&second, &secondStart, &nothing);
  Start();
  // Waits at most about 1000 ms for two passes; with channel 3 good, no box may appear.
  for (int i = 0; i < 20 && passes < 2; ++i) PumpEvents(50);
  EXPECT_GE(passes, 2);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(sup->Calibrating());
  EXPECT_FALSE(host->Hint->Visible());
  for (TMemo* m : {host->Lines, second}) {
    // Each display must keep exactly its 8 lines, one per channel, rewritten in place.
    ASSERT_EQ(m->Lines()->Count(), 8);
    for (int ch = 0; ch < 8; ++ch)
      EXPECT_EQ(m->Lines()->Get(ch), "Channel " + std::to_string(ch) + "\tv" + std::to_string(ch));
  }
  sup->StopCalibration();
  EXPECT_FALSE(TimerRuns(sup->TimerWindow()));
}

// Covers two cases: zero channels with no display listed, then eight channels still with no
// display listed.
TEST_F(Calibration, NoChannelsOrNoDisplaysStillRunTheFailureCheck) {
  // No channel: nothing can clear the flag.
  int asked = 0;
  sup->OnGetCalibString = TCalibEvent::Lambda([&asked](TObject*, uint8_t, bool& bad) {
    ++asked;
    // Clears bad on every call, so a box here can only mean the handler was never asked.
    bad = false;
    return std::string("x");
  });
  // With zero channels the handler is never called, so bad is never cleared and the pass fails.
  sup->Channels = 0;
  Start();
  for (int i = 0; i < 20 && boxes.empty(); ++i) PumpEvents(50);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Caption, "Total A/D failure");
  EXPECT_EQ(asked, 0);

  // No display listed: the events run and a bad pass still asks.
  sup->Channels = 8;
  // Still no List call, so no display is served; Hint was never handed over and stays visible.
  Channels({});
  boxes.clear();
  Start();
  for (int i = 0; i < 20 && boxes.empty(); ++i) PumpEvents(50);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Caption, "Total A/D failure");
  EXPECT_TRUE(host->Hint->Visible());
}

// No channel handler is assigned. The begin event still runs once, then the missing handler is
// reported and calibration stops.
TEST_F(Calibration, AMissingChannelHandlerIsReportedAfterTheBeginEventAndEndsIt) {
  List();
  Start();
  for (int i = 0; i < 20 && boxes.empty(); ++i) PumpEvents(50);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Error: calibration begun, but OnGetCalibString isn't assigned.");
  EXPECT_EQ(boxes[0].Caption, "OnGetCalibString Not Assigned");
  EXPECT_EQ(boxes[0].Flags, kNotAssignedFlags);
  EXPECT_EQ(passes, 1);
  EXPECT_FALSE(sup->Calibrating());
  EXPECT_EQ(host->StartButton->Caption(), "Start");
  // Hint is restored when calibration ends because of the missing handler.
  EXPECT_TRUE(host->Hint->Visible());
}

TEST_F(Calibration, WithoutChangeButtonsTheButtonsAreLeftAlone) {
  // With ChangeButtons off, the supporter must leave both the caption and the click handler as the
  // host set them.
  sup->ChangeButtons = false;
  Channels({});
  List();
  TNotifyEvent own = TNotifyEvent::Lambda([](TObject*) {});
  host->StartButton->SetOnClick(own);
  host->StartButton->SetCaption("Measure");
  Start();
  EXPECT_EQ(host->StartButton->Caption(), "Measure");
  for (int i = 0; i < 20 && boxes.empty(); ++i) PumpEvents(50);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(sup->Calibrating());
  EXPECT_EQ(host->StartButton->Caption(), "Measure");
  // The host's own handler stays assigned, compared by event identity.
  EXPECT_TRUE(host->StartButton->OnClick() == own);
}

// During calibration the Start button acts as Stop: one click calls OnStopButtonClick once and
// ends calibration.
TEST_F(Calibration, TheStopButtonTellsTheHostAndEndsTheCalibration) {
  Channels({0});
  List();
  int stops = 0;
  sup->OnStopButtonClick = TNotifyEvent::Lambda([&stops](TObject*) { ++stops; });
  Start();
  host->StartButton->Click();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(sup->Calibrating());
  EXPECT_EQ(host->StartButton->Caption(), "Start");
  EXPECT_FALSE(TimerRuns(sup->TimerWindow()));
}

// An exception from the begin event is reported in a box, but calibration and the timer keep
// running; the test stops calibration itself.
TEST_F(Calibration, AnExceptionInAHandlerIsReportedAndTheStateStaysAsItWas) {
  Channels({0});
  List();
  sup->SetOnBeginCalib(TNotifyEvent::Lambda([this](TObject*) {
    ++passes;
    throw std::runtime_error("probe lost");
  }));
  Start();
  for (int i = 0; i < 20 && boxes.empty(); ++i) PumpEvents(50);
  // More than one box may come, since later passes throw too; only the first box's text is
  // checked.
  ASSERT_GE(boxes.size(), 1u);
  EXPECT_NE(boxes[0].Text.find("probe lost"), std::string::npos);
  EXPECT_TRUE(sup->Calibrating());
  EXPECT_TRUE(TimerRuns(sup->TimerWindow()));
  sup->StopCalibration();
}

// Whatever a handler throws, std::exception or not, is reported while the
// tick still holds off the next one, and the ticks after it run their passes.
TEST_F(Calibration, AnyExceptionFromATickIsReportedAndLaterTicksStillRun) {
  // Three kinds of thrown value. Only a std::exception keeps its own message; the other two are
  // expected to be reported with the generic text.
  struct TNotAnError {};
  const struct {
    const char* Name;
    std::function<void()> Throw;
    const char* Reported;
  } cases[] = {
      {"std", [] { throw std::runtime_error("probe lost"); }, "probe lost"},
      {"int", [] { throw 42; }, "An unknown error occurred"},
      {"struct", [] { throw TNotAnError{}; }, "An unknown error occurred"},
  };
  Channels({0});
  List();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    passes = 0;
    boxes.clear();
    host->Lines->Lines()->Put(0, "");
    sup->SetOnBeginCalib(TNotifyEvent::Lambda([this, &c](TObject*) {
      // Throws only on the first pass; the following passes must complete normally.
      if (++passes == 1) c.Throw();
    }));
    Start();
    // Waits up to 100 × 50 = 5000 ms for the thrown pass and two good ones.
    for (int i = 0; i < 100 && passes < 3; ++i) PumpEvents(50);
    // Exactly one box: the single throw is reported once and the good passes raise none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find(c.Reported), std::string::npos) << boxes[0].Text;
    EXPECT_GE(passes, 3);
    EXPECT_EQ(host->Lines->Lines()->Get(0), "Channel 0\tv0");
    EXPECT_TRUE(sup->Calibrating());
    sup->StopCalibration();
  }
}

TEST_F(Calibration, ADisplayWithTooFewLinesGetsAClearErrorNotAWriteOutsideIt) {
  host->Lines = TCalibHost::NewLines(host.get(), 5);
  Channels({0});
  List();
  Start();
  for (int i = 0; i < 20 && boxes.empty(); ++i) PumpEvents(50);
  ASSERT_GE(boxes.size(), 1u);
  EXPECT_NE(boxes[0].Text.find("has no line 5"), std::string::npos) << boxes[0].Text;
  EXPECT_EQ(host->Lines->Lines()->Count(), 5);
  EXPECT_EQ(host->Lines->Lines()->Get(4), "Channel 4\tv4");
  sup->StopCalibration();
}

// The memo is replaced after List, so the pass must write to the new one and leave the old one
// untouched.
TEST_F(Calibration, ControlsReplacedAfterListingAreTheOnesServed) {
  Channels({0});
  List();
  TMemo* old = host->Lines;
  host->Lines = TCalibHost::NewLines(host.get());
  Start();
  for (int i = 0; i < 20 && passes < 1; ++i) PumpEvents(50);
  EXPECT_EQ(host->Lines->Lines()->Get(0), "Channel 0\tv0");
  EXPECT_EQ(old->Lines()->Get(0), "");
  sup->StopCalibration();
}

// Deleting the supporter mid-calibration must destroy its timer window; 300 ms of pumping then
// runs no pass.
TEST_F(Calibration, DestroyingTheSupporterStopsTheCalibration) {
  Channels({0});
  List();
  Start();
  HWND window = sup->TimerWindow();
  delete sup;
  EXPECT_FALSE(TWindowTarget::IsLive(window));
  const int before = passes;
  PumpEvents(300);
  EXPECT_EQ(passes, before);
}

// The timer follows SetCalibrating alone: off at rest, on while calibrating, off again.
TEST_F(Calibration, NoTimerRunsWhileNothingIsPendingOrCalibrating) {
  EXPECT_FALSE(TimerRuns(sup->TimerWindow()));
  sup->SetCalibrating(true);
  EXPECT_TRUE(TimerRuns(sup->TimerWindow()));
  sup->SetCalibrating(false);
  EXPECT_FALSE(TimerRuns(sup->TimerWindow()));
}
