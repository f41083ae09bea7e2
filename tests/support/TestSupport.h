#pragma once
// Helpers shared by the test suites: the application object, event pumping,
// the pointer, real mouse input through the Qt peers, and message boxes that
// a test answers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/WinApi.h"

#include <QImage>
#include <QPoint>
#include <Qt>

class QWidget;

// Runs the event loop for a while (0: until the queue is empty).
void PumpEvents(int milliseconds = 0);
// Runs the event loop until it next waits for events, so the program's idle
// moment follows whatever PumpEvents handled last (it may end on events that
// arrived after the loop's last wait, on a slow build).
void AwaitIdle();

// Puts the pointer at a screen position (without moving the real one) and
// lets the application track it, as it does on every mouse message.
void MovePointer(TPoint screen);
void MovePointerTo(const TControl* control, TPoint inside = {1, 1});
void ReleasePointer();

// Real mouse input delivered to the peer widget under a control's point.
void ClickAt(TControl* control, TPoint inside, Qt::MouseButton button = Qt::LeftButton);
void PressAt(TControl* control, TPoint inside, Qt::MouseButton button = Qt::LeftButton);
void ReleaseAt(TControl* control, TPoint inside, Qt::MouseButton button = Qt::LeftButton);
void DoubleClickAt(TControl* control, TPoint inside);
// The widget that receives input for a point of the control, and that point.
QWidget* InputWidget(TControl* control, TPoint inside, QPoint& local);

// Whether a numbered timer of the window runs (it runs on when it does).
bool TimerRuns(HWND window, UINT id = 1);

// Records the message boxes shown while it lives and answers them.
class TBoxRecorder {
 public:
  explicit TBoxRecorder(int answer = IDOK);
  ~TBoxRecorder();
  TBoxRecorder(const TBoxRecorder&) = delete;
  TBoxRecorder& operator=(const TBoxRecorder&) = delete;
  std::vector<TMessageBoxRequest> Boxes;
  int Answer;
};

// A key pressed and released on the widget that has the focus, then the
// events it caused.
void KeyToFocus(Qt::Key key);

// The columns and rows of a rectangle holding text-coloured ink: pixels
// darker than the threshold in all three channels.
struct TInk {
  int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1, Count = 0;
};
TInk InkIn(TBitmap& bitmap, TRect r, int darkerThan = 0x60);

// The item captioned caption under the menu bar's item captioned top (the
// first of each), or nullptr.
TMenuItem* MenuItemUnder(TMainMenu* menu, const std::string& top, const std::string& caption);

// The bytes of the board photograph in resources/.
std::vector<uint8_t> BoardPhotoBytes();

// The ring of a highlight blended into one channel of a pixel, written out
// again from its description, independently of the component: over the
// ellipse inscribed in (0, 0)..(maxX, maxY). changed tells whether the pixel
// lies inside it.
uint8_t ExpectedRingChannel(float background, float ring, int x, int y, int maxX, int maxY, float strength, bool bright,
                            bool* changed = nullptr);

// Renders a windowed control into a new bitmap of its size.
TBitmap* RenderControl(TWinControl* control);
// The colour of a bitmap pixel as 0x00RRGGBB for readable failures.
uint32_t PixelRGB(TBitmap& bitmap, int x, int y);

// A path for a scratch file that does not exist yet, ending in suffix.
std::string TempFilePath(const std::string& suffix);
// What a shell command writes to its standard output.
std::string CommandOutput(const std::string& command);
// A part of a PDF's page rendered at a resolution by poppler's pdftoppm or
// pdftocairo: the device pixels of the paper in that rectangle. (pdftoppm
// stretches a picture placed pixel for pixel by one pixel each way; pdftocairo
// places it as it is.)
QImage RenderPdfPart(const std::string& renderer, const std::string& pdf, int page, int dpi, const TRect& part);
