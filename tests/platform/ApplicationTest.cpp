// The application object: idle moments, message boxes, the exception report,
// posted messages and timers; the window system it starts on and how the
// desktop knows its windows.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "TestSupport.h"
#include "platform/Forms.h"
#include "platform/Guard.h"
#include "platform/WinApi.h"
#include "platform/qt/Platforms.h"

namespace {
struct TIdleCounter : TObject {
  int Calls = 0;
  bool DoneSeen = false;
  void Idle(TObject* sender, bool& done) {
    EXPECT_EQ(sender, Application);
    ++Calls;
    DoneSeen = done;
  }
};
}  // namespace

// OnIdle handlers take the sender and a done flag by reference. The first pump must produce at
// least one idle call, and the flag handed in is expected to be true.
TEST(Idle, RunsEachTimeTheQueueEmpties) {
  TIdleCounter counter;
  // The event is bound to a local counter, so the handler is cleared at the end of the test,
  // before the counter goes out of scope.
  Application->SetOnIdle(TIdleEvent(&counter, &TIdleCounter::Idle));
  PumpEvents();
  const int first = counter.Calls;
  EXPECT_GE(first, 1);
  EXPECT_TRUE(counter.DoneSeen);
  // New work, then the queue empties again: another idle moment.
  HWND window = AllocateHWnd([](TMessage&) {});
  PostMessageA(window, WM_USER, 0, 0);
  PumpEvents();
  EXPECT_GT(counter.Calls, first);
  DeallocateHWnd(window);
  // After clearing, a further pump must leave Calls unchanged. This proves that SetOnIdle(nullptr)
  // detaches the handler rather than merely replacing it.
  Application->SetOnIdle(nullptr);
  const int last = counter.Calls;
  PumpEvents();
  EXPECT_EQ(counter.Calls, last);
}

TEST(MessageBoxes, TheResponderSeesTextCaptionAndFlagsAndAnswers) {
  // The recorder is built with IDRETRY. MessageBox returns that code, and the recorder stores each
  // box's text, caption and flags.
  TBoxRecorder boxes(IDRETRY);
  const int answer = Application->MessageBox("Total failure", "Caption", MB_RETRYCANCEL | MB_ICONEXCLAMATION);
  EXPECT_EQ(answer, IDRETRY);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Total failure");
  EXPECT_EQ(boxes.Boxes[0].Caption, "Caption");
  // The expected number is the two flags passed above, combined into one value. The responder must
  // see them unchanged.
  EXPECT_EQ(boxes.Boxes[0].Flags, 0x35u);
}

TEST(ExceptionReport, AMessageBoxWithTheMessageAndTheProgramRunsOn) {
  TBoxRecorder boxes;
  // Guarded catches the throw and reports it as a box, so the second call still runs. A
  // std::runtime_error is reported just like a framework Exception.
  Guarded([] { throw EInvalidOperation("Something went wrong"); });
  Guarded([] { throw std::runtime_error("ends with a dot."); });
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  // A full stop is added to a message that lacks one. The second box shows that a message already
  // ending in a dot gets no second dot.
  EXPECT_EQ(boxes.Boxes[0].Text, "Something went wrong.");
  EXPECT_EQ(boxes.Boxes[0].Caption, Application->Title());
  EXPECT_EQ(boxes.Boxes[0].Flags, static_cast<UINT>(MB_OK | MB_ICONSTOP));
  EXPECT_EQ(boxes.Boxes[1].Text, "ends with a dot.");
}

TEST(ExceptionReport, AnExceptionFromAHandlerOfRealInputIsReported) {
  TBoxRecorder boxes;
  TForm form(nullptr);
  form.SetBounds(10, 10, 200, 150);
  form.SetOnClick(TNotifyEvent::Lambda([](TObject*) { throw Exception("Handler failed"); }));
  form.Show();
  // The form is pumped once after Show so that it is on screen before the simulated click reaches
  // it.
  PumpEvents();
  ClickAt(&form, {20, 20});
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Handler failed.");
  // Still alive and answering.
  form.SetOnClick(nullptr);
  ClickAt(&form, {20, 20});
  EXPECT_EQ(boxes.Boxes.size(), 1u);
}

TEST(PostedMessages, ArriveLaterAtLiveWindowsOnly) {
  std::vector<UINT> got;
  HWND window = AllocateHWnd([&](TMessage& m) { got.push_back(m.Msg); });
  // PostMessageA succeeds for a live window but only queues the message. The handler has not run
  // until the next pump.
  EXPECT_TRUE(PostMessageA(window, WM_USER + 1, 0, 0));
  EXPECT_TRUE(got.empty());
  PumpEvents();
  EXPECT_EQ(got, std::vector<UINT>{WM_USER + 1});
  PostMessageA(window, WM_USER + 2, 0, 0);
  // The window is freed between posting and pumping, so its queued message must never reach the
  // handler.
  DeallocateHWnd(window);
  PumpEvents();  // the message to the window that has gone is dropped
  EXPECT_EQ(got.size(), 1u);
  // Posting to a handle that is already freed fails outright.
  EXPECT_FALSE(PostMessageA(window, WM_USER + 3, 0, 0));
}

TEST(Timers, TickAsNumberedTimerMessagesUntilKilled) {
  std::vector<WPARAM> ticks;
  HWND window = AllocateHWnd([&](TMessage& m) {
    if (m.Msg == WM_TIMER) ticks.push_back(m.WParam);
  });
  // On success SetTimer returns the id it was given.
  ASSERT_EQ(SetTimer(window, 7, 10), 7u);
  QElapsedTimer t;
  t.start();
  while (ticks.size() < 2 && t.elapsed() < 2000) PumpEvents(5);
  ASSERT_GE(ticks.size(), 2u);
  // Each WM_TIMER message carries its timer's id in WParam.
  EXPECT_EQ(ticks[0], 7u);
  EXPECT_TRUE(KillTimer(window, 7));
  // Killing an id that is already gone reports false.
  EXPECT_FALSE(KillTimer(window, 7));
  const size_t count = ticks.size();
  // Pumping again after the kill must deliver no further ticks.
  PumpEvents(40);
  EXPECT_EQ(ticks.size(), count);
  DeallocateHWnd(window);
}

TEST(Timers, ARefusingSystemStartsNone) {
  HWND window = AllocateHWnd([](TMessage&) {});
  // Timers are refused, so SetTimer returns 0. The refusal must be switched back off, or later
  // timers in the run would fail.
  SetTimersRefused(true);
  EXPECT_EQ(SetTimer(window, 1, 100), 0u);
  SetTimersRefused(false);
  EXPECT_EQ(SetTimer(window, 1, 100), 1u);
  DeallocateHWnd(window);
}

TEST(Timers, AnExceptionInATickIsReportedAndTheTimerGoesOn) {
  TBoxRecorder boxes;
  int ticks = 0;
  HWND window = AllocateHWnd([&](TMessage& m) {
    if (m.Msg != WM_TIMER) return;
    ++ticks;
    // Every tick throws, so the timer has to survive repeated reports.
    throw Exception("Tick failed");
  });
  SetTimer(window, 1, 5);
  QElapsedTimer t;
  t.start();
  while (ticks < 2 && t.elapsed() < 2000) PumpEvents(5);
  // The window is freed before any assertion can return early, which also stops the throwing
  // timer.
  DeallocateHWnd(window);
  EXPECT_GE(ticks, 2);
  // At least two boxes: each failing tick was reported, and the timer kept firing after the first
  // report.
  ASSERT_GE(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Tick failed.");
}

// On the classic desktop the main window's first paint comes before the first
// idle moment; what an idle handler builds must not delay that frame.
TEST(Idle, TheFirstIdleMomentOfARunComesAfterTheMainWindowsFirstPaint) {
  TForm* main = nullptr;
  Application->CreateForm(main);
  main->SetBounds(10, 10, 300, 200);
  bool paintedAtIdle = false;
  int calls = 0;
  Application->SetOnIdle(TIdleEvent::Lambda([&](TObject*, bool&) {
    // Only the first idle call samples PaintedOnce. Every call terminates, so Run returns.
    if (calls++ == 0) paintedAtIdle = main->PaintedOnce();
    Application->Terminate();
  }));
  Application->Run();
  // The lambda captures locals of this test, so the handler is removed once Run has returned.
  Application->SetOnIdle(nullptr);
  EXPECT_GE(calls, 1);
  EXPECT_TRUE(paintedAtIdle);
}

// The expected result is "xcb;wayland" only when nothing is chosen (unset or empty), there is no
// platform argument, and either WAYLAND_DISPLAY is non-empty or XDG_SESSION_TYPE is "wayland".
// Every other case leaves the choice empty.
TEST(WindowSystem, AWaylandSessionRunsThroughXWaylandUnlessTheUserChoseAPlatform) {
  struct TCase {
    const char* chosen;
    bool platformArgument;
    const char* waylandDisplay;
    const char* sessionType;
    const char* expected;
  } cases[] = {
      {nullptr, false, "wayland-0", "wayland", "xcb;wayland"},
      {nullptr, false, nullptr, "wayland", "xcb;wayland"},
      {nullptr, false, "wayland-0", nullptr, "xcb;wayland"},
      {"", false, "wayland-0", "wayland", "xcb;wayland"},  // set but empty: nothing chosen
      {"wayland", false, "wayland-0", "wayland", ""},
      {"offscreen", false, nullptr, nullptr, ""},
      {nullptr, true, "wayland-0", "wayland", ""},
      {nullptr, false, nullptr, "x11", ""},
      {nullptr, false, "", "tty", ""},
      {nullptr, false, nullptr, nullptr, ""},
  };
  // Unset values are printed as "(unset)" so that a failure shows them apart from empty strings.
  for (const TCase& c : cases)
    EXPECT_EQ(ChooseWindowSystem(c.chosen, c.platformArgument, c.waylandDisplay, c.sessionType), c.expected)
        << "chosen=" << (c.chosen ? c.chosen : "(unset)") << " argument=" << c.platformArgument
        << " WAYLAND_DISPLAY=" << (c.waylandDisplay ? c.waylandDisplay : "(unset)")
        << " XDG_SESSION_TYPE=" << (c.sessionType ? c.sessionType : "(unset)");
}

// Only an empty choice or xcb alone needs the X display up front; options after a colon do not
// count. A list with a fallback, or any other platform, does not need it.
TEST(WindowSystem, XAloneNeedsItsDisplayBeforeItStarts) {
  const struct {
    const char* platforms;
    bool needs;
  } cases[] = {
      {"", true},                                                        // Qt's own choice here
      {"xcb", true},      {"xcb:nograb", true}, {"xcb;wayland", false},  // falls back on Wayland
      {"wayland", false}, {"offscreen", false}, {"offscreen:configfile=x.json", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NeedsXDisplay(c.platforms), c.needs) << c.platforms;
}

namespace {
// Encodes a square, filled ARGB image as PNG in memory and returns the bytes.
std::string Png(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}
}  // namespace

TEST(DesktopIdentity, WindowsCarryTheClassTheEntryAndTheIconsThatDecode) {
  const std::string small = Png(16), large = Png(32), broken = "\x89PNG\r\n\x1a\n not a picture";
  // Sets the application name, the desktop entry name and the icons. The expected sizes below show
  // that the undecodable icon is dropped while the two real ones keep their sizes.
  SetDesktopIdentity({"tessaline-test", "com.example.Test", {small, broken, large}});
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "tessaline-test");
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "com.example.Test");

  // The form is owned by Application but deleted here explicitly, so it is gone before the test
  // ends.
  TForm* form = new TForm(Application);
  form->Show();
  ASSERT_NE(form->Peer(), nullptr);
  const QList<QSize> sizes = form->Peer()->windowIcon().availableSizes();
  EXPECT_EQ(sizes, (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
  delete form;
}

// An exit() that skips DonePlatform (Qt's own when the X server goes away)
// ends the process with its status, whether or not the start-up threads have
// finished, and not with an abort.
TEST(Shutdown, AnExitThatSkipsThePlatformsShutdownKeepsItsStatus) {
  // The threadsafe style runs each death statement in a freshly started child process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(3), ::testing::ExitedWithCode(3), "");
  // The first case exits at once; this one exits only after sleeping 1.5 s. Between them they
  // cover exiting both early in start-up and well after it.
  EXPECT_EXIT(
      {
        QThread::msleep(1500);
        std::exit(4);
      },
      ::testing::ExitedWithCode(4), "");
}
