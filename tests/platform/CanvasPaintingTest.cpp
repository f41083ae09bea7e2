// A canvas keeps its painter from its first drawing until its binding ends:
// other painters, other canvases on the same image, resizes, rebinding and
// freed images must all still see and make the right pixels, and changed
// fonts and pens must reach the drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "TestSupport.h"
#include "platform/Graphics.h"

TEST(CanvasPainting, AForeignPainterWorksOnABitmapItsCanvasDrewOn) {
  TBitmap b(20, 20);
  b.Canvas()->Brush()->SetColor(clRed);
  b.Canvas()->FillRect(Rect(0, 0, 20, 20));
  // The canvas has already drawn on its image, yet a separate QPainter on that image must still
  // become active.
  QPainter p(b.Canvas()->Image());
  ASSERT_TRUE(p.isActive());
  p.fillRect(QRect(5, 5, 1, 1), QColor(0, 0, 255));
  p.end();
  // The foreign painter's blue pixel lands at (5,5), and the neighbouring pixel keeps the canvas's
  // red.
  EXPECT_EQ(PixelRGB(b, 5, 5), 0x0000FFu);
  EXPECT_EQ(PixelRGB(b, 4, 4), 0xFF0000u);
  // After the foreign painter ends, a painter on the bitmap's image, reached by reference, must
  // become active too.
  QPainter q(&b.Image());
  ASSERT_TRUE(q.isActive());
}

TEST(CanvasPainting, TwoCanvasesOnOneImageTakeTurns) {
  TBitmap b(10, 10);
  TCanvas c;
  c.Bind(&b.Image(), {0, 0}, Rect(0, 0, 10, 10));
  const TColor colors[] = {clRed, clLime, clBlue, clYellow, clAqua, clFuchsia};
  for (int i = 0; i < 6; ++i) {
    // Odd steps draw through c and even steps through the bitmap's own canvas. Each fills one
    // pixel of row 0, so the alternation only passes if each canvas sees the other's work.
    TCanvas* cv = i % 2 ? &c : b.Canvas();
    cv->Brush()->SetColor(colors[i]);
    cv->FillRect(Rect(i, 0, i + 1, 1));
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b.Canvas()->Pixel(i, 0), colors[i]) << i;
}

TEST(CanvasPainting, AResizedOrReassignedBitmapDrawsOn) {
  TBitmap b(4, 4);
  b.Canvas()->Brush()->SetColor(clRed);
  b.Canvas()->FillRect(Rect(0, 0, 4, 4));
  // The bitmap grows from 4x4 to 8x8. The old red at (1,1) survives, and the canvas can draw in
  // the new area.
  b.SetSize(8, 8);
  b.Canvas()->Brush()->SetColor(clBlue);
  b.Canvas()->FillRect(Rect(6, 6, 8, 8));
  EXPECT_EQ(PixelRGB(b, 7, 7), 0x0000FFu);
  EXPECT_EQ(PixelRGB(b, 1, 1), 0xFF0000u);
  TBitmap other(3, 3);
  other.Canvas()->Brush()->SetColor(clLime);
  other.Canvas()->FillRect(Rect(0, 0, 3, 3));
  // The bitmap takes other's 3x3 lime image. The canvas then draws white onto the new image, while
  // (1,1) stays lime.
  b.Assign(&other);
  b.Canvas()->Brush()->SetColor(clWhite);
  b.Canvas()->FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(PixelRGB(b, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(PixelRGB(b, 1, 1), 0x00FF00u);
}

TEST(CanvasPainting, ABitmapFreedUnderAnotherCanvasPaintingOnIt) {
  TCanvas c;
  {
    TBitmap b(10, 10);
    c.Bind(&b.Image(), {0, 0}, Rect(0, 0, 10, 10));
    // Still bound to c, the bitmap ends at the close of this block, before c is unbound.
    c.FillRect(Rect(0, 0, 5, 5));
  }
  c.Unbind();
  TBitmap d(5, 5);
  d.Canvas()->Brush()->SetColor(clRed);
  d.Canvas()->FillRect(Rect(0, 0, 5, 5));
  EXPECT_EQ(PixelRGB(d, 2, 2), 0xFF0000u);
}

TEST(CanvasPainting, FontChangesReachTextAndMetrics) {
  TBitmap b(200, 60);
  TCanvas* c = b.Canvas();
  c->Font()->SetSize(8);
  // This is the extent at size 8, taken as the baseline for the larger font.
  const TPoint small = c->TextExtent("Wide text");
  c->TextOut(0, 0, "Wide text");
  c->Font()->SetSize(20);
  const TPoint big = c->TextExtent("Wide text");
  EXPECT_GT(big.X, small.X);
  EXPECT_GT(big.Y, small.Y);
  c->Brush()->SetColor(clBlack);
  c->FillRect(Rect(0, 0, 200, 60));
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetColor(clWhite);
  c->TextOut(0, 0, "Wide text");
  // Holds the rightmost non-black column of white text drawn at size 20. It must lie beyond the
  // width measured at size 8.
  int right = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (PixelRGB(b, x, y) != 0) right = std::max(right, x);
  EXPECT_GT(right, small.X);
  TFont f;
  f.SetSize(8);
  // Assigning a size-8 font must bring the measured width back to the baseline.
  c->Font()->Assign(&f);
  EXPECT_EQ(c->TextExtent("Wide text").X, small.X);
}

TEST(CanvasPainting, PenChangesReachLines) {
  TBitmap b(30, 3);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clBlack);
  c->FillRect(Rect(0, 0, 30, 3));
  c->Pen()->SetColor(clWhite);
  c->Pen()->SetStyle(psDot);
  c->MoveTo(0, 0);
  c->LineTo(30, 0);
  c->Pen()->SetStyle(psSolid);
  c->MoveTo(0, 2);
  c->LineTo(29, 2);
  // Only the first 29 columns are counted. The dotted row must leave gaps (fewer than 25 lit),
  // while the solid row lights all 29.
  int dots = 0, solid = 0;
  for (int x = 0; x < 29; ++x) {
    dots += PixelRGB(b, x, 0) != 0;
    solid += PixelRGB(b, x, 2) != 0;
  }
  EXPECT_LT(dots, 25);
  EXPECT_EQ(solid, 29);
}

TEST(CanvasPainting, ABindingElsewhereAndBackKeepsTheBitmapDrawable) {
  TBitmap a(5, 5), other(5, 5);
  a.Canvas()->Brush()->SetColor(clRed);
  a.Canvas()->FillRect(Rect(0, 0, 5, 5));
  {
    TCanvas* ac = a.Canvas();
    // The binding points the canvas at other's image with a {1,1} offset, so FillRect(0,0,1,1)
    // lands at other's (1,1). When the binding ends, the canvas draws on a again.
    TCanvasBinding bind(ac, &other.Image(), {1, 1}, Rect(0, 0, 5, 5));
    ac->Brush()->SetColor(clBlue);
    ac->FillRect(Rect(0, 0, 1, 1));
  }
  a.Canvas()->Brush()->SetColor(clLime);
  a.Canvas()->FillRect(Rect(4, 4, 5, 5));
  EXPECT_EQ(PixelRGB(other, 1, 1), 0x0000FFu);
  // Pixel (0,0) of the other bitmap is still black, proving the offset was applied.
  EXPECT_EQ(PixelRGB(other, 0, 0), 0x000000u);
  EXPECT_EQ(PixelRGB(a, 4, 4), 0x00FF00u);
  EXPECT_EQ(PixelRGB(a, 0, 0), 0xFF0000u);
}
