/*
 * Test helpers that drive the program's Qt peers the way a user would. They pump real event loops,
 * move a pretend pointer through the cursor override, send mouse events to the widget behind a
 * control, and answer message boxes while a TBoxRecorder lives. They also read ink and pixels from
 * rendered bitmaps and shell out to PDF renderers through scratch files. MovePointer leaves its
 * override installed until ReleasePointer clears it.
 */
#include "TestSupport.h"

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/qt/Peers.h"

// A real event loop that blocks when the queue is empty, so idle moments
// happen as they do in the program.
void PumpEvents(int milliseconds) {
  QEventLoop loop;
  // A zero request still gets a 1 ms timer, so the loop waits once; the two calls after exec then
  // handle what was posted while it was quitting.
  QTimer::singleShot(std::max(1, milliseconds), &loop, &QEventLoop::quit);
  loop.exec();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

void AwaitIdle() {
  QEventLoop loop;
  // The application's idle hook was connected first, so it runs before this.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                   &QEventLoop::quit);
  // The timeout keeps a loop that never reaches a wait from hanging the test.
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  loop.exec();
}

void MovePointer(TPoint screen) {
  SetCursorPosOverride(&screen);
  Application->UpdateMouseControl();
}

void MovePointerTo(const TControl* control, TPoint inside) { MovePointer(control->ClientToScreen(inside)); }

void ReleasePointer() {
  // The pointer is moved off every control before the override is removed, so the application sees
  // it leave.
  MovePointer({-10000, -10000});
  SetCursorPosOverride(nullptr);
}

QWidget* InputWidget(TControl* control, TPoint inside, QPoint& local) {
  TPoint p = inside;
  TControl* c = control;
  // Controls without their own window have no widget, so their offsets are added up to the first
  // windowed ancestor: a point (3, 4) in a control at Left 10, Top 5 becomes (13, 9) there.
  while (c && !c->IsWindowed()) {
    p = {p.X + c->Left(), p.Y + c->Top()};
    c = c->Parent();
  }
  auto* w = static_cast<TWinControl*>(c);
  // The handle is created first so that its child container exists.
  w->HandleNeeded();
  local = QPoint(p.X, p.Y);
  return w->ChildContainer();
}

namespace {
void Send(TControl* control, TPoint inside, QEvent::Type type, Qt::MouseButton button) {
  QPoint local;
  QWidget* w = InputWidget(control, inside, local);
  // The tracked pointer is moved before the event, so the application's hover state agrees with
  // it.
  MovePointer(control->ClientToScreen(inside));
  // A release reports no buttons held; a press or double click reports the button itself.
  Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(local), w->mapToGlobal(QPointF(local)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
}  // namespace

void PressAt(TControl* control, TPoint inside, Qt::MouseButton button) {
  Send(control, inside, QEvent::MouseButtonPress, button);
}

void ReleaseAt(TControl* control, TPoint inside, Qt::MouseButton button) {
  Send(control, inside, QEvent::MouseButtonRelease, button);
}

void ClickAt(TControl* control, TPoint inside, Qt::MouseButton button) {
  PressAt(control, inside, button);
  ReleaseAt(control, inside, button);
}

void DoubleClickAt(TControl* control, TPoint inside) {
  PressAt(control, inside);
  ReleaseAt(control, inside);
  // The double click comes after a full click, followed by its own release.
  Send(control, inside, QEvent::MouseButtonDblClick, Qt::LeftButton);
  ReleaseAt(control, inside);
}

bool TimerRuns(HWND window, UINT id) {
  // Stopping tells whether there was a timer; one that ran is started again.
  const bool ran = KillTimer(window, id);
  // A timer that ran is restarted at 100 ms, whatever its interval was.
  if (ran) SetTimer(window, id, 100);
  return ran;
}

TBoxRecorder::TBoxRecorder(int answer) : Answer(answer) {
  // The responder captures this, which is why the destructor clears it and copying is deleted.
  Application->SetMessageBoxResponder([this](const TMessageBoxRequest& r) {
    Boxes.push_back(r);
    return Answer;
  });
}

TBoxRecorder::~TBoxRecorder() { Application->SetMessageBoxResponder(nullptr); }

void KeyToFocus(Qt::Key key) {
  QWidget* w = QApplication::focusWidget();
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w, key);
  PumpEvents();
}

TInk InkIn(TBitmap& bitmap, TRect r, int darkerThan) {
  TInk ink;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const QRgb p = bitmap.Image().pixel(x, y);
      // A pixel is ink only when all three channels are below the threshold; Right and Bottom are
      // exclusive, so ink at x = 5 gives Right 6, and none leaves Count 0.
      if (qRed(p) >= darkerThan || qGreen(p) >= darkerThan || qBlue(p) >= darkerThan) continue;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x + 1);
      ink.Top = std::min(ink.Top, y);
      ink.Bottom = std::max(ink.Bottom, y + 1);
      ++ink.Count;
    }
  return ink;
}

TBitmap* RenderControl(TWinControl* control) {
  // Held until the paint has gone through: a paint may throw.
  auto b = std::make_unique<TBitmap>(control->ClientWidth(), control->ClientHeight());
  b->SetPixelFormat(pf32bit);
  control->PaintTo(b->Canvas(), 0, 0);
  // The caller owns the bitmap.
  return b.release();
}

// The mask drops the alpha byte.
uint32_t PixelRGB(TBitmap& bitmap, int x, int y) { return bitmap.Image().pixel(x, y) & 0xFFFFFF; }

TMenuItem* MenuItemUnder(TMainMenu* menu, const std::string& top, const std::string& caption) {
  TMenuItem* bar = menu->Items();
  for (int i = 0; i < bar->Count(); ++i)
    if (bar->Items(i)->Caption() == top)
      for (int j = 0; j < bar->Items(i)->Count(); ++j)
        if (bar->Items(i)->Items(j)->Caption() == caption) return bar->Items(i)->Items(j);
  return nullptr;
}

uint8_t ExpectedRingChannel(float background, float ring, int x, int y, int maxX, int maxY, float strength, bool bright,
                            bool* changed) {
  // Pixels are mapped to -1..1 on each axis (x = maxX / 2 gives 0), so d2 < 1 is the inscribed
  // ellipse.
  const float dx = x * (2.0f / maxX) - 1.0f, dy = y * (2.0f / maxY) - 1.0f;
  const float d2 = dx * dx + dy * dy;
  if (changed) *changed = d2 < 1.0f;
  if (d2 >= 1.0f) return static_cast<uint8_t>(background);
  float h = 0.16f;
  // In the outer band h peaks at 1 at radius 0.875, falls to 0 at the edge, and equals the flat
  // 0.16 at radius 0.77, so the two parts meet. When bright, a doubled h above 1 folds back toward
  // white.
  if (d2 >= 0.77f * 0.77f) {
    h = 1.0f - 8.0f * std::fabs(std::sqrt(d2) - 0.875f);
    if (bright) {
      h *= 2.0f;
      if (h > 1.0f) {
        background = 255.0f;
        h = 2.0f - h;
      }
    }
  }
  h *= strength;
  return static_cast<uint8_t>(std::nearbyint(background * (1.0f - h) + ring * h));
}

std::vector<uint8_t> BoardPhotoBytes() {
  std::ifstream in(SETTINGS_TEST_DIR "/../resources/board.jpg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TempFilePath(const std::string& suffix) {
  char name[] = "/tmp/settings-test-XXXXXX";
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  // The unique name is kept by the file with the suffix.
  const std::string path = std::string(name) + suffix;
  // The unique name stays reserved by the suffixed path; an empty suffix keeps the file mkstemp
  // made.
  if (!suffix.empty()) std::remove(name);
  return path;
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

QImage RenderPdfPart(const std::string& renderer, const std::string& pdf, int page, int dpi, const TRect& part) {
  const std::string stem = TempFilePath(".render");
  const std::string p = std::to_string(page);
  // The page is cropped to the part with -x, -y, -W and -H at -r dots per inch, and -singlefile
  // writes exactly stem.png.
  CommandOutput(renderer + " -r " + std::to_string(dpi) + " -x " + std::to_string(part.Left) + " -y " +
                std::to_string(part.Top) + " -W " + std::to_string(part.Width()) + " -H " +
                std::to_string(part.Height()) + " -f " + p + " -l " + p + " -png -singlefile '" + pdf + "' '" + stem +
                "'");
  QImage image(QString::fromStdString(stem + ".png"));
  std::remove((stem + ".png").c_str());
  // A missing output file gives a null image.
  return image.convertToFormat(QImage::Format_RGB32);
}
