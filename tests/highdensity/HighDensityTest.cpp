// On a screen of pixel ratio 2 or 1.5 (CTest runs this suite at both, each
// with an offscreen screen of that ratio): text, switch drawings and rings
// are drawn at device resolution, the levers alike, the rings blended per
// device pixel over the photograph as it is shown, and the screen's paint
// path and PaintTo agree pixel for pixel.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/DipSwitch.h"
#include "TestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/Jpeg.h"
#include "platform/StdCtrls.h"

namespace {

double ScreenRatio() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }

class THost : public TCustomControl {
  T_CLASS(THost, TCustomControl)
 public:
  explicit THost(TComponent* owner, TColor color = clWhite) : TCustomControl(owner) {
    SetColor(color);
    SetBounds(0, 0, 240, 120);
  }
};

// What the screen shows of a control: its peer painted by Qt at the screen's
// ratio (through the peer's paint event, as a window paints it).
QImage PaintedByPeer(TWinControl* control) {
  control->HandleNeeded();
  QWidget* w = control->Peer();
  const double ratio = w->devicePixelRatio();
  QImage image(DevicePixels(w->width(), ratio), DevicePixels(w->height(), ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::magenta);
  QPainter p(&image);
  w->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  p.end();
  return image;
}

// PaintTo into a bitmap of the given ratio.
std::unique_ptr<TBitmap> PaintedAt(TWinControl* control, double ratio) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelRatio(ratio);
  b->SetSize(control->ClientWidth(), control->ClientHeight());
  control->PaintTo(b->Canvas(), 0, 0);
  return b;
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Neighbouring device pixels of one logical pixel that differ, counted in a
// device area, for the logical pixel a device pixel belongs to either by its
// left edge or by its centre (the two ways of blowing up a ratio-1 drawing):
// a drawing made at ratio 1 and scaled has none for its own way.
int SplitLogicalPixels(const QImage& image, const TRect& area, double ratio) {
  int fewest = 1 << 30;
  for (double centre : {0.0, 0.5}) {
    auto logical = [&](int d) { return static_cast<int>(std::floor((d + centre) / ratio)); };
    int split = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) {
        if (x + 1 < area.Right && logical(x + 1) == logical(x) && At(image, x + 1, y) != At(image, x, y)) ++split;
        if (y + 1 < area.Bottom && logical(y + 1) == logical(y) && At(image, x, y + 1) != At(image, x, y)) ++split;
      }
    fewest = std::min(fewest, split);
  }
  return fewest;
}

// The bounding box and pixel count of each 4-connected area of one colour.
struct TBlob {
  TRect Box{1 << 20, 1 << 20, -1, -1};
  int Count = 0;
  bool Solid() const { return Count == Box.Width() * Box.Height(); }
};

std::vector<TBlob> Blobs(const QImage& image, const TRect& area, QRgb colour) {
  std::vector<TBlob> blobs;
  std::vector<char> seen(static_cast<size_t>(image.width() * image.height()), 0);
  for (int y0 = area.Top; y0 < area.Bottom; ++y0)
    for (int x0 = area.Left; x0 < area.Right; ++x0) {
      if (seen[static_cast<size_t>(y0 * image.width() + x0)] || At(image, x0, y0) != colour) continue;
      TBlob b;
      std::vector<TPoint> stack{{x0, y0}};
      seen[static_cast<size_t>(y0 * image.width() + x0)] = 1;
      while (!stack.empty()) {
        const TPoint p = stack.back();
        stack.pop_back();
        ++b.Count;
        b.Box = Rect(std::min(b.Box.Left, p.X), std::min(b.Box.Top, p.Y), std::max(b.Box.Right, p.X + 1),
                     std::max(b.Box.Bottom, p.Y + 1));
        for (TPoint n : {TPoint{p.X + 1, p.Y}, TPoint{p.X - 1, p.Y}, TPoint{p.X, p.Y + 1}, TPoint{p.X, p.Y - 1}}) {
          if (!area.Contains(n)) continue;
          char& s = seen[static_cast<size_t>(n.Y * image.width() + n.X)];
          if (s || At(image, n.X, n.Y) != colour) continue;
          s = 1;
          stack.push_back(n);
        }
      }
      blobs.push_back(b);
    }
  return blobs;
}

}  // namespace

// CTest names the offscreen screen's configuration; its ratio is the one
// every other test here draws at, and never 1.
TEST(HighDensity, TheScreenHasTheRatioOfItsConfiguration) {
  const QString platform = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
  const int at = platform.indexOf(QLatin1String("configfile="));
  ASSERT_GE(at, 0) << platform.toStdString();
  QFile file(platform.mid(at + 11).section(QLatin1Char(':'), 0, 0));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QJsonArray screens = QJsonDocument::fromJson(file.readAll()).object()[QLatin1String("screens")].toArray();
  const QJsonObject screen = screens[0].toObject();
  EXPECT_DOUBLE_EQ(ScreenRatio(), screen[QLatin1String("dpr")].toDouble());
  EXPECT_NE(ScreenRatio(), 1.0);
}

// --- text --------------------------------------------------------------------

struct TextCase {
  const char* name;
  std::function<TControl*(THost*)> make;
  TRect area;  // logical, in the host, where the text lies
};

TEST(HighDensity, TextOnTheScreenIsDrawnAtDeviceResolutionWhereItsLogicalTextIs) {
  const TextCase cases[] = {
      {"label",
       [](THost* h) {
         auto* l = new TLabel(h);
         l->SetParent(h);
         l->SetAutoSize(false);
         l->SetBounds(4, 4, 224, 32);
         l->SetAlignment(taCenter);
         l->SetCaption("USB && CPU TYPE\r\nSELECTION");
         return l;
       },
       Rect(4, 4, 228, 36)},
      {"heading",
       [](THost* h) {
         auto* l = new TLabel(h);
         l->SetParent(h);
         l->Font()->SetName("Tahoma");
         l->Font()->SetSize(18);
         l->Font()->SetStyle({fsBold});
         l->SetAutoSize(false);
         l->SetBounds(6, 40, 230, 40);
         l->SetCaption("Tessaline Settings");
         return l;
       },
       Rect(6, 40, 236, 80)},
      {"switch label",
       [](THost* h) {
         auto* d = new TDipSwitch(h);
         d->SetParent(h);
         d->SetBounds(9, 7, 53, 43);
         return d;
       },
       Rect(9, 7, 9 + 14, 7 + 12)},
  };
  const double ratio = ScreenRatio();
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    THost host(nullptr);
    c.make(&host);
    const QImage screen = PaintedByPeer(&host);
    ASSERT_EQ(screen.width(), DevicePixels(host.Width(), ratio));
    const TRect area = DeviceArea(c.area, ratio);
    // Ink (dark on the white host, light on the black switch) in its place.
    std::unique_ptr<TBitmap> plain(RenderControl(&host));
    auto inkBox = [](auto pixel, TRect r, bool light) {
      TRect box{1 << 20, 1 << 20, -1, -1};
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
          const QRgb p = pixel(x, y);
          const bool ink = light ? qRed(p) > 0xA0 && qGreen(p) > 0xA0 : qRed(p) < 0x60 && qGreen(p) < 0x60;
          if (ink)
            box = Rect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1));
        }
      return box;
    };
    const bool light = std::string(c.name) == "switch label";
    const TRect logicalInk = inkBox([&](int x, int y) { return plain->Image().pixel(x, y); }, c.area, light);
    const TRect deviceInk = inkBox([&](int x, int y) { return screen.pixel(x, y); }, area, light);
    ASSERT_GT(logicalInk.Width(), 3);
    const double slack = 2.5 * ratio;  // glyphs hinted at their device size
    EXPECT_NEAR(deviceInk.Left, logicalInk.Left * ratio, slack);
    EXPECT_NEAR(deviceInk.Top, logicalInk.Top * ratio, slack);
    EXPECT_NEAR(deviceInk.Right, logicalInk.Right * ratio, slack);
    EXPECT_NEAR(deviceInk.Bottom, logicalInk.Bottom * ratio, slack);
    // Not a blow-up of the logical drawing: edges fall inside logical pixels.
    EXPECT_GT(SplitLogicalPixels(screen, area, ratio), 20);
  }
}

// --- the switch drawings -------------------------------------------------------

struct SwitchCase {
  const char* name;
  int width, height, n;
  TOrientationType orientation;
  const char* value;
};

// The stored switches (and a new one) drawn on the screen: every lever has
// the same device width and length, every free part of a slot the same size,
// each lever and the free part of its slot as wide as each other.
TEST(HighDensity, EveryLeverOfTheStoredSwitchesHasTheSameDeviceSize) {
  const SwitchCase cases[] = {
      {"stack type", 48, 32, 2, otRight, "10"},
      {"slot mode", 48, 32, 2, otLeft, "10"},
      {"wireless", 48, 64, 4, otLeft, "1010"},
      {"new switch", 53, 43, 3, otUp, "101"},
  };
  const double ratio = ScreenRatio();
  const QRgb red = 0xFF0000, grey = 0x808080;
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int left : {20, 21}) {  // both phases of a fractional device grid
      SCOPED_TRACE(left);
      THost host(nullptr);
      auto* d = new TDipSwitch(&host);
      d->SetParent(&host);
      d->SetOrientation(c.orientation);
      d->SetNumSwitches(static_cast<uint8_t>(c.n));
      d->SetBounds(left, 11, c.width, c.height);
      d->SetBinaryValueStr(c.value);
      d->SetSwitchColor(0x0000FF);  // red levers, apart from the white label
      const QImage screen = PaintedByPeer(&host);
      const TRect area = DeviceArea(d->BoundsRect(), ratio);
      const std::vector<TBlob> levers = Blobs(screen, area, red), free = Blobs(screen, area, grey);
      ASSERT_EQ(levers.size(), static_cast<size_t>(c.n));
      ASSERT_EQ(free.size(), static_cast<size_t>(c.n));
      const bool across = c.orientation == otLeft || c.orientation == otRight;
      for (int i = 0; i < c.n; ++i) {
        const TBlob &lever = levers[static_cast<size_t>(i)], &slot = free[static_cast<size_t>(i)];
        EXPECT_TRUE(lever.Solid()) << i;
        EXPECT_TRUE(slot.Solid()) << i;
        EXPECT_EQ(lever.Box.Width(), levers[0].Box.Width()) << i;
        EXPECT_EQ(lever.Box.Height(), levers[0].Box.Height()) << i;
        EXPECT_EQ(slot.Box.Width(), free[0].Box.Width()) << i;
        EXPECT_EQ(slot.Box.Height(), free[0].Box.Height()) << i;
      }
      // Each lever lies in a slot: its free part has the lever's cross extent.
      for (const TBlob& lever : levers) {
        int sharing = 0;
        for (const TBlob& slot : free)
          sharing += across ? slot.Box.Top == lever.Box.Top && slot.Box.Bottom == lever.Box.Bottom
                            : slot.Box.Left == lever.Box.Left && slot.Box.Right == lever.Box.Right;
        EXPECT_EQ(sharing, 1);
      }
      // As large as the logical lever at this ratio, within its outline's rounding.
      std::unique_ptr<TBitmap> plain(RenderControl(&host));
      const std::vector<TBlob> logical = Blobs(plain->Image(), d->BoundsRect(), red);
      ASSERT_EQ(logical.size(), static_cast<size_t>(c.n));
      EXPECT_NEAR(levers[0].Box.Width(), logical[0].Box.Width() * ratio, 2.0);
      EXPECT_NEAR(levers[0].Box.Height(), logical[0].Box.Height() * ratio, 2.0);
    }
  }
}

// 6000 x 6000 logical pixels are within the bitmaps' limit at ratio 1, not
// at 1.5 or 2: the drawing's device size is refused before it is allocated.
TEST(HighDensity, ASwitchWhoseDevicePixelsAreTooManyIsRefusedAtPaintTime) {
  const double ratio = ScreenRatio();
  ASSERT_GT(static_cast<long long>(DevicePixels(6000, ratio)) * DevicePixels(6000, ratio), TBitmap::MaxBitmapPixels);
  THost host(nullptr);
  auto* d = new TDipSwitch(&host);
  d->SetParent(&host);
  d->SetBounds(0, 0, 6000, 6000);
  auto surface = std::make_unique<TBitmap>();
  surface->SetPixelRatio(ratio);
  surface->SetSize(host.Width(), host.Height());
  EXPECT_THROW(host.PaintTo(surface->Canvas(), 0, 0), EOutOfResources);
  EXPECT_EQ(d->DrawBitmap().DeviceWidth(), 0);
  // The same switch at a sane size paints on.
  d->SetBounds(0, 0, 53, 43);
  host.PaintTo(surface->Canvas(), 0, 0);
  EXPECT_EQ(d->DrawBitmap().DeviceWidth(), DevicePixels(53, ratio));
}

// --- the rings -------------------------------------------------------------------

namespace {

struct Board : ::testing::Test {
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  TMainMenu* menu = new TMainMenu(form.get());
  TBoardImage* image = new TBoardImage(form.get());
  Board() {
    form->SetBounds(0, 0, 812, 740);
    form->SetMenu(menu);
    image->SetParent(form.get());
    image->SetBounds(88, 202, 600, 300);
    image->SetMenu(menu);
    image->Picture()->LoadFromData("TJPEGImage", BoardPhotoBytes());
  }
  TBoardHighlight* Circle(TRect bounds, const char* title) {
    auto* h = new TBoardHighlight(form.get());
    h->SetParent(image);
    h->SetBoundsRect(bounds);
    h->SetTitle(title);
    h->SetCreatePopup(false);
    return h;
  }
};

}  // namespace

TEST_F(Board, ARingIsTheBlendPerDevicePixelOverThePhotographAsShown) {
  const double ratio = ScreenRatio();
  const struct {
    TRect bounds;
    const char* title;
  } circles[] = {{Bounds(0, 179, 33, 33), "&Wireless Disable"},
                 {Bounds(256, 126, 25, 33), "CPU Ty&pe Selection"},
                 {Bounds(1, 74, 24, 33), "&mPCIe / mSATA Selection"}};
  std::vector<TBoardHighlight*> made;
  for (const auto& c : circles) made.push_back(Circle(c.bounds, c.title));
  // The photograph as it is shown at this ratio, without the circles.
  for (TBoardHighlight* h : made) h->SetVisible(false);
  std::unique_ptr<TBitmap> photo = PaintedAt(image, ratio);
  for (TBoardHighlight* h : made) h->SetVisible(true);
  std::unique_ptr<TBitmap> shot = PaintedAt(image, ratio);
  const QImage& beneath = photo->Image();
  for (TBoardHighlight* h : made) {
    SCOPED_TRACE(h->Title());
    ASSERT_TRUE(h->FirstPaintDone());
    const TRect device = DeviceRect(h->BoundsRect(), ratio), shown = DeviceArea(h->BoundsRect(), ratio);
    EXPECT_LE(std::abs(shown.Width() - device.Width()) + std::abs(shown.Height() - device.Height()), 2);
    const int maxX = device.Width() - 1, maxY = device.Height() - 1;
    const struct {
      TBitmap* look;
      float strength;
      bool bright;
    } looks[] = {{h->IdleLook(), 0.5f, false}, {h->HalfLook(), 0.75f, false}, {h->FullLook(), 1.0f, true}};
    for (const auto& l : looks) {
      ASSERT_EQ(l.look->DeviceWidth(), device.Width());
      ASSERT_EQ(l.look->DeviceHeight(), device.Height());
      int changed = 0;
      for (int y = 0; y <= maxY; ++y)
        for (int x = 0; x <= maxX; ++x) {
          const QRgb under = beneath.pixel(device.Left + x, device.Top + y);
          const QRgb want = qRgb(ExpectedRingChannel(qRed(under), 255, x, y, maxX, maxY, l.strength, l.bright),
                                 ExpectedRingChannel(qGreen(under), 255, x, y, maxX, maxY, l.strength, l.bright),
                                 ExpectedRingChannel(qBlue(under), 0, x, y, maxX, maxY, l.strength, l.bright));
          changed += (want & 0xFFFFFF) != (under & 0xFFFFFF);
          // A row or column past the circle's device area (its edges rounded
          // the other way) is never shown.
          if (!shown.Contains({device.Left + x, device.Top + y})) continue;
          ASSERT_EQ(l.look->Image().pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
          // The idle look is what the image shows there.
          if (l.look == h->IdleLook()) {
            ASSERT_EQ(At(shot->Image(), device.Left + x, device.Top + y), want & 0xFFFFFF) << x << "," << y;
          }
        }
      EXPECT_GT(changed, device.Width() * device.Height() / 2);
    }
    // Smooth, not a blown-up ring.
    EXPECT_GT(SplitLogicalPixels(shot->Image(), shown, ratio), 40);
  }
}

TEST_F(Board, TheLooksAreMadeOncePerDeviceGrid) {
  const double ratio = ScreenRatio();
  TBoardHighlight* h = Circle(Bounds(0, 179, 33, 33), "&Wireless Disable");
  PaintedAt(image, ratio);
  ASSERT_EQ(h->IdleLook()->DeviceWidth(), DevicePixels(33, ratio));
  // Painted again on the same grid: the looks stay, whatever changed beneath.
  const QImage before = h->IdleLook()->Image().copy();
  image->Picture()->Bitmap()->SetSize(600, 300);
  std::unique_ptr<TBitmap> shot = PaintedAt(image, ratio);
  EXPECT_EQ(h->IdleLook()->Image(), before);
  // On a surface of another ratio they are made again for it, and back.
  PaintedAt(image, 1.0);
  EXPECT_EQ(h->IdleLook()->PixelRatio(), 1.0);
  EXPECT_EQ(h->IdleLook()->DeviceWidth(), 33);
  PaintedAt(image, ratio);
  EXPECT_EQ(h->IdleLook()->PixelRatio(), ratio);
  EXPECT_EQ(h->IdleLook()->DeviceWidth(), DevicePixels(33, ratio));
}

// --- the paint path ------------------------------------------------------------

// A windowed panel at an odd place with a label and a switch, beside the
// host's own: the peers' paint and PaintTo draw the same device pixels.
TEST(HighDensity, ThePeersPaintAndPaintToAgreePixelForPixel) {
  const double ratio = ScreenRatio();
  THost host(nullptr);
  auto* panel = new TPanel(&host);
  panel->SetParent(&host);
  panel->SetBounds(7, 5, 121, 71);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clSilver);
  auto* label = new TLabel(&host);
  label->SetParent(panel);
  label->SetBounds(3, 3, 0, 0);
  label->SetCaption("TYPE1");
  auto* dips = new TDipSwitch(&host);
  dips->SetParent(panel);
  dips->SetBounds(41, 13, 48, 32);
  dips->SetOrientation(otRight);
  dips->SetNumSwitches(2);
  auto* outer = new TDipSwitch(&host);
  outer->SetParent(&host);
  outer->SetBounds(151, 33, 53, 43);
  const QImage screen = PaintedByPeer(&host);
  std::unique_ptr<TBitmap> painted = PaintedAt(&host, ratio);
  ASSERT_EQ(screen.size(), painted->Image().size());
  int differing = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) differing += At(screen, x, y) != At(painted->Image(), x, y);
  EXPECT_EQ(differing, 0);
  // And what they draw is the controls, not the background.
  EXPECT_EQ(At(screen, DevicePixels(8, ratio), DevicePixels(70, ratio)), 0xC0C0C0u);
  EXPECT_EQ(At(screen, DevicePixels(152, ratio), DevicePixels(34, ratio)), 0x000000u);
}
