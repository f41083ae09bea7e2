// Surfaces with a pixel ratio: bitmaps keep logical sizes with device-sized
// images, and a canvas snaps what it draws to device pixels by one rule, so
// equal rectangles are equal on the device; at ratio 1 nothing changes.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Graphics.h"

namespace {

// The device columns of one row that hold the colour, as runs [first, last].
std::vector<std::pair<int, int>> Runs(const QImage& image, int row, QRgb colour) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < image.width(); ++x) {
    if ((image.pixel(x, row) & 0xFFFFFF) != (colour & 0xFFFFFF)) continue;
    if (!runs.empty() && runs.back().second == x - 1)
      runs.back().second = x;
    else
      runs.push_back({x, x});
  }
  return runs;
}

}  // namespace

TEST(PixelRatio, TheRuleMapsLogicalToDevicePixels) {
  const struct {
    double ratio;
    int logical, device;
  } points[] = {{1.0, 7, 7}, {1.0, -3, -3}, {2.0, 7, 14}, {1.5, 1, 2}, {1.5, 2, 3}, {1.5, 13, 20}, {1.25, 2, 3}};
  for (const auto& p : points) EXPECT_EQ(DevicePixels(p.logical, p.ratio), p.device) << p.logical << " at " << p.ratio;
  // Rectangles of one size are of one device size; areas meet edge to edge.
  for (int left = 0; left < 6; ++left) {
    EXPECT_EQ(DeviceRect(Bounds(left, 0, 9, 3), 1.5).Width(), 14) << left;
    EXPECT_EQ(DeviceArea(Rect(0, 0, left, 1), 1.5).Right, DeviceArea(Rect(left, 0, 9, 1), 1.5).Left) << left;
  }
  EXPECT_EQ(DeviceRect(Bounds(3, 4, 5, 6), 1.0), Bounds(3, 4, 5, 6));
  EXPECT_EQ(DeviceArea(Rect(3, 4, 5, 6), 1.0), Rect(3, 4, 5, 6));
}

TEST(PixelRatio, ABitmapKeepsItsLogicalSizeAndHasDevicePixels) {
  const struct {
    double ratio;
    int w, h, dw, dh;
  } cases[] = {{1.0, 53, 43, 53, 43}, {2.0, 53, 43, 106, 86}, {1.5, 53, 43, 80, 65}, {1.5, 48, 32, 72, 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ratio));
    TBitmap b;
    b.SetPixelRatio(c.ratio);
    b.SetSize(c.w, c.h);
    EXPECT_EQ(b.PixelRatio(), c.ratio);
    EXPECT_EQ(b.Width(), c.w);
    EXPECT_EQ(b.Height(), c.h);
    EXPECT_EQ(b.DeviceWidth(), c.dw);
    EXPECT_EQ(b.DeviceHeight(), c.dh);
    EXPECT_EQ(b.Image().width(), c.dw);
    EXPECT_NO_THROW(b.ScanLine(c.dh - 1));
    EXPECT_THROW(b.ScanLine(c.dh), EInvalidGraphic);
    // The canvas fills every device pixel of the logical area.
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(Rect(0, 0, c.w, c.h));
    EXPECT_EQ(PixelRGB(b, c.dw - 1, c.dh - 1), 0xFF0000u);
    // A copy keeps the ratio; a resize keeps it and the pixels.
    std::unique_ptr<TGraphic> copy = b.Clone();
    EXPECT_EQ(static_cast<TBitmap*>(copy.get())->DeviceWidth(), c.dw);
    b.SetSize(c.w + 2, c.h);
    EXPECT_EQ(b.Width(), c.w + 2);
    EXPECT_EQ(b.DeviceWidth(), DevicePixels(c.w + 2, c.ratio));
    EXPECT_EQ(PixelRGB(b, 0, 0), 0xFF0000u);
  }
  // Ratios below 1 or not numbers are taken as 1, large ones as the largest.
  TBitmap b(4, 4);
  b.SetPixelRatio(0.0);
  EXPECT_EQ(b.PixelRatio(), 1.0);
  b.SetPixelRatio(1000.0);
  EXPECT_EQ(b.PixelRatio(), TBitmap::MaxPixelRatio);
  EXPECT_EQ(b.Width(), 4);
}

TEST(PixelRatio, TheDeviceSizeCountsForTheLimitAndARefusalKeepsTheBitmap) {
  // 5000 x 5000 logical is within the limit at ratio 1, not at ratio 2.
  TBitmap b(3, 2);
  b.SetPixelRatio(2.0);
  b.ScanLine(3)[4] = 0x44;
  EXPECT_THROW(b.SetSize(5000, 5000), EOutOfResources);
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.DeviceWidth(), 6);
  EXPECT_EQ(b.ScanLine(3)[4], 0x44);
  TBitmap large(5000, 5000);
  EXPECT_THROW(large.SetPixelRatio(2.0), EOutOfResources);
  EXPECT_EQ(large.PixelRatio(), 1.0);
  EXPECT_EQ(large.DeviceWidth(), 5000);
}

// A row of equal rectangles at every phase of the device grid: each is the
// same number of device pixels wide, outline and inside alike.
TEST(PixelRatio, EqualRectanglesAreEqualOnTheDeviceAndAtRatioOneAsBefore) {
  const struct {
    double ratio;
    int outer, outline;
  } cases[] = {{1.0, 9, 1}, {1.5, 14, 2}, {2.0, 18, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ratio));
    TBitmap b;
    b.SetPixelRatio(c.ratio);
    b.SetSize(80, 12);
    TCanvas* cv = b.Canvas();
    cv->Brush()->SetColor(clWhite);
    cv->FillRect(Rect(0, 0, 80, 12));
    cv->Pen()->SetColor(clBlack);
    cv->Brush()->SetColor(clRed);
    for (int i = 0; i < 6; ++i) cv->Rectangle(1 + i * 13, 2, 10 + i * 13, 10);  // 9 wide, left edges of both parities
    const int row = DevicePixels(6, c.ratio);
    const auto red = Runs(b.Image(), row, qRgb(255, 0, 0));
    ASSERT_EQ(red.size(), 6u);
    for (size_t i = 0; i < red.size(); ++i) {
      EXPECT_EQ(red[i].second - red[i].first + 1, c.outer - 2 * c.outline) << i;
      // The outline: black on both sides of the inside, then white.
      const int left = red[i].first - c.outline, right = red[i].second + c.outline;
      EXPECT_EQ(PixelRGB(b, left, row), 0x000000u) << i;
      EXPECT_EQ(PixelRGB(b, right, row), 0x000000u) << i;
      EXPECT_EQ(PixelRGB(b, left - 1, row), 0xFFFFFFu) << i;
      EXPECT_EQ(PixelRGB(b, right + 1, row), 0xFFFFFFu) << i;
      EXPECT_EQ(left, DevicePixels(1 + static_cast<int>(i) * 13, c.ratio)) << i;
    }
  }
}

TEST(PixelRatio, PixelOperationsActOnTheDevicePixelsOfALogicalPixel) {
  TBitmap b;
  b.SetPixelRatio(2.0);
  b.SetSize(6, 6);
  TCanvas* c = b.Canvas();
  c->SetPixel(1, 2, clRed);
  for (int y = 3; y <= 6; ++y)
    for (int x = 1; x <= 4; ++x)
      EXPECT_EQ(PixelRGB(b, x, y), (x >= 2 && x <= 3 && y >= 4 && y <= 5) ? 0xFF0000u : 0u) << x << "," << y;
  EXPECT_EQ(c->Pixel(1, 2), clRed);
  EXPECT_EQ(c->Pixel(2, 2), clBlack);
  EXPECT_EQ(c->Pixel(6, 0), -1);  // outside the surface
  // A copy between surfaces of one ratio is exact, device pixel for pixel.
  TBitmap target;
  target.SetPixelRatio(2.0);
  target.SetSize(10, 10);
  b.ScanLine(5)[4 * 3] = 0x11;  // a device pixel that no logical pixel shows alone
  BitBlt(target.Canvas()->Handle(), 3, 1, 6, 6, c->Handle(), 0, 0, SRCCOPY);
  EXPECT_EQ(target.ScanLine(2 + 5)[4 * (6 + 3)], 0x11);
  EXPECT_EQ(PixelRGB(target, 6 + 2, 2 + 4), 0xFF0000u);
  EXPECT_EQ(PixelRGB(target, 6 + 2, 2 + 3), 0x000000u);
  // Between ratios the part is stretched: a logical pixel stays a logical pixel.
  TBitmap plain(6, 6);
  BitBlt(plain.Canvas()->Handle(), 0, 0, 6, 6, c->Handle(), 0, 0, SRCCOPY);
  const uint32_t shrunk = PixelRGB(plain, 1, 2);
  EXPECT_GT(shrunk >> 16, 0x80u) << std::hex << shrunk;
  EXPECT_LT(shrunk & 0xFFFFu, 0x4040u) << std::hex << shrunk;
  EXPECT_EQ(PixelRGB(plain, 4, 4), 0x000000u);
}

TEST(PixelRatio, TextIsDrawnAtDeviceResolutionInTheLogicalPlace) {
  // "ON" in its crisp face: at ratio 2 its device ink is not the ratio-1 ink
  // doubled, and it lies where the logical text lies.
  auto draw = [](double ratio) {
    auto b = std::make_unique<TBitmap>();
    b->SetPixelRatio(ratio);
    b->SetSize(40, 20);
    TCanvas* c = b->Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 40, 20));
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetName("MS Sans Serif");
    c->Font()->SetSize(8);
    c->Font()->SetQuality(fqNonAntialiased);
    c->TextOut(3, 2, "ON");
    return b;
  };
  auto one = draw(1.0), two = draw(2.0);
  const TInk small = InkIn(*one, Rect(0, 0, 40, 20)), big = InkIn(*two, Rect(0, 0, 80, 40));
  ASSERT_GT(small.Count, 10);
  // Glyphs hinted at twice the size differ a little from doubled ones.
  EXPECT_NEAR(big.Left, 2 * small.Left, 4);
  EXPECT_NEAR(big.Right, 2 * small.Right, 4);
  EXPECT_NEAR(big.Top, 2 * small.Top, 4);
  EXPECT_NEAR(big.Bottom, 2 * small.Bottom, 4);
  int split = 0;
  for (int y = 0; y < 40; y += 2)
    for (int x = 0; x < 80; x += 2) {
      const uint32_t p = PixelRGB(*two, x, y);
      split += PixelRGB(*two, x + 1, y) != p || PixelRGB(*two, x, y + 1) != p || PixelRGB(*two, x + 1, y + 1) != p;
    }
  EXPECT_GT(split, 5);
}
