/*
 * Maps logical coordinates to device pixels and draws through a canvas bound to a window-system
 * surface. Bind records the surface, its ratio and the clip in logical and device pixels. Each
 * drawing call checks Drawable, converts its rectangle with DeviceRect (origin added, then scaled)
 * and hands device pixels to WSGraphics. BitBlt copies exactly at one ratio and scales between
 * two.
 */
#include "Canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Bitmap.h"
#include "WSGraphics.h"

// Halves round up, also below zero: 3 at ratio 1.5 is 4.5, giving 5, and -1 is -1.5, giving -1.
// Results stay within half the int range, so a sum or difference of two still fits an int.
int DevicePixels(int logical, double ratio) {
  if (ratio == 1.0) return logical;
  const double v = std::floor(static_cast<double>(logical) * ratio + 0.5);
  return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

TRect DeviceRect(const TRect& logical, double ratio) {
  if (ratio == 1.0) return logical;
  return Bounds(DevicePixels(logical.Left, ratio), DevicePixels(logical.Top, ratio),
                DevicePixels(logical.Width(), ratio), DevicePixels(logical.Height(), ratio));
}

// Here the right and bottom edges are mapped as positions, not the sizes as lengths: at 1.5,
// DeviceRect maps Rect(1, 1, 2, 2) to 2 to 4, but this maps it to 2 to 3, meeting Rect(0, 0, 1,
// 1)'s 0 to 2 exactly.
TRect DeviceArea(const TRect& logical, double ratio) {
  if (ratio == 1.0) return logical;
  return Rect(DevicePixels(logical.Left, ratio), DevicePixels(logical.Top, ratio), DevicePixels(logical.Right, ratio),
              DevicePixels(logical.Bottom, ratio));
}

namespace {
// The logical extent of a device length: every logical pixel that has a
// device pixel on the surface.
int LogicalExtent(int device, double ratio) {
  if (ratio == 1.0) return device;
  // A surface 5 device pixels wide at 1.5 holds 3.33 logical, rounded up to 4; the 1e-9 keeps a
  // quotient that is whole but for rounding error, such as 6 at 1.5, from going one higher.
  return static_cast<int>(std::ceil(static_cast<double>(device) / ratio - 1e-9));
}
}  // namespace

TCanvas::TCanvas() : FPen(new TPen), FBrush(new TBrush), FFont(new TFont) {}

TCanvas::~TCanvas() {
  if (FWSHandle) WSGraphics().FreeCanvas(*this);
}

void TCanvas::Bind(TWSImage* image, TPoint origin, const TRect& clip) {
  if (FWSHandle) WSGraphics().EndPaint(*this);
  FImage = image;
  FOrigin = origin;
  if (image) {
    TWSGraphics& ws = WSGraphics();
    FRatio = ws.SurfaceRatio(*image);
    const TPoint size = ws.SurfaceSize(*image);
    // Rounding up can carry the logical clip past the surface: 5 device pixels at 1.5 give 4
    // logical, whose DeviceArea ends at 6, so the device clip is cut back to 5.
    FClip = clip.Intersect(Rect(0, 0, LogicalExtent(size.X, FRatio), LogicalExtent(size.Y, FRatio)));
    FDeviceClip = DeviceArea(FClip, FRatio).Intersect(Rect(0, 0, size.X, size.Y));
  } else {
    FClip = {};
    FDeviceClip = {};
    FRatio = 1.0;
  }
}

void TCanvas::Unbind() {
  if (FWSHandle) WSGraphics().EndPaint(*this);
  FImage = nullptr;
  FOrigin = {};
  FClip = {};
  FDeviceClip = {};
  FRatio = 1.0;
}

TWSImage* TCanvas::Image() const {
  if (FImage) WSGraphics().EndPaintingOn(*FImage);
  return FImage;
}

// Saves the surface through Surface, not Image, so its painting is not ended, and the clip in
// surface pixels, the form Bind takes back in the destructor.
TCanvasBinding::TCanvasBinding(TCanvas* canvas, TWSImage* image, TPoint origin, const TRect& clip)
    : FCanvas(canvas), FImage(canvas->Surface()), FOrigin(canvas->Origin()), FClip(canvas->SurfaceClip()) {
  canvas->Bind(image, origin, clip);
}

TCanvasBinding::~TCanvasBinding() {
  if (FImage)
    FCanvas->Bind(FImage, FOrigin, FClip);
  else
    FCanvas->Unbind();
}

// No surface, a zero-sized surface or an empty device clip means no drawing call draws.
bool TCanvas::Drawable() const {
  if (!FImage) return false;
  const TPoint size = WSGraphics().SurfaceSize(*FImage);
  return size.X > 0 && size.Y > 0 && !FDeviceClip.IsEmpty();
}

// Outlines and fills are worked out on the device pixels: the outer rectangle
// by DeviceRect, a line of the outline as many device pixels as its logical
// width (at least one), so equal rectangles are drawn alike anywhere. At
// ratio 1 that is the logical drawing itself.

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (!Drawable() || x2 <= x1 || y2 <= y1) return;
  TWSGraphics& ws = WSGraphics();
  const bool pen = FPen->Style() != psClear;
  const TRect outer = DeviceRect(Rect(x1, y1, x2, y2));
  if (FBrush->Style() != bsClear) {
    // With a pen, the fill leaves a border of one logical pixel, at least one device pixel, for
    // the outline drawn over it.
    const int in = pen ? OutlinePixels(1) : 0;
    const TRect inside = Rect(outer.Left + in, outer.Top + in, outer.Right - in, outer.Bottom - in);
    if (inside.Width() > 0 && inside.Height() > 0) ws.FillRect(*this, inside, FBrush->Color());
  }
  if (!pen) return;
  const TColor pc = FPen->Color();
  if (FPen->Style() == psSolid || FPen->Style() == psInsideFrame) {
    // A solid outline is four filled bands, exact at any width.
    const int w = std::min({OutlinePixels(FPen->Width()), (outer.Width() + 1) / 2, (outer.Height() + 1) / 2});
    ws.FillRect(*this, Rect(outer.Left, outer.Top, outer.Right, outer.Top + w), pc);
    ws.FillRect(*this, Rect(outer.Left, outer.Bottom - w, outer.Right, outer.Bottom), pc);
    ws.FillRect(*this, Rect(outer.Left, outer.Top, outer.Left + w, outer.Bottom), pc);
    ws.FillRect(*this, Rect(outer.Right - w, outer.Top, outer.Right, outer.Bottom), pc);
  } else {
    ws.StyledFrame(*this, Rect(x1, y1, x2, y2), pc, FPen->Style());
  }
}

void TCanvas::FillRect(const TRect& r) {
  if (!Drawable() || r.IsEmpty() || FBrush->Style() == bsClear) return;
  WSGraphics().FillRect(*this, DeviceRect(r), FBrush->Color());
}

void TCanvas::FrameRect(const TRect& r) {
  if (!Drawable() || r.IsEmpty()) return;
  TWSGraphics& ws = WSGraphics();
  const TColor c = FBrush->Color();
  const TRect d = DeviceRect(r);
  // One logical pixel wide, in the brush's colour, not the pen's.
  const int w = OutlinePixels(1);
  ws.FillRect(*this, Rect(d.Left, d.Top, d.Right, d.Top + w), c);
  ws.FillRect(*this, Rect(d.Left, d.Bottom - w, d.Right, d.Bottom), c);
  ws.FillRect(*this, Rect(d.Left, d.Top, d.Left + w, d.Bottom), c);
  ws.FillRect(*this, Rect(d.Right - w, d.Top, d.Right, d.Bottom), c);
}

// Widths of zero or less pass through unscaled; positive ones give at least one device pixel:
// width 1 gives 1 at ratio 1.25 and 2 at 1.5.
int TCanvas::OutlinePixels(int width) const { return width <= 0 ? width : std::max(1, DevicePixels(width, FRatio)); }

void TCanvas::DrawFocusRect(const TRect& r) {
  if (!Drawable() || r.IsEmpty()) return;
  TWSGraphics& ws = WSGraphics();
  ws.StyledFrame(*this, r, clWhite, psSolid);
  ws.StyledFrame(*this, r, clBlack, psDot);
}

void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  if (Drawable() && FPen->Style() != psClear)
    WSGraphics().Line(*this, FPenPos, {x, y}, FPen->Color(), FPen->Style(), FPen->Width());
  // The pen position moves even when nothing is drawn, so the next LineTo starts here.
  FPenPos = {x, y};
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (!Drawable()) return;
  const bool opaque = FBrush->Style() != bsClear;
  const int advance = WSGraphics().TextOut(*this, x, y, text, opaque, FBrush->Color());
  FPenPos = {x + advance, y};
}

int TCanvas::DrawText(const TRect& r, const std::string& text, TTextFormat format) {
  TWSGraphics& ws = WSGraphics();
  // Without a drawable surface the height is still measured, so layout works before painting.
  if (!Drawable()) return ws.TextHeight(*this, r, text, format);
  if (FBrush->Style() != bsClear) ws.FillRect(*this, r, FBrush->Color());
  return ws.DrawText(*this, r, text, format);
}

TPoint TCanvas::MeasureText(const std::string& text, int wrapWidth, bool prefix) const {
  return WSGraphics().MeasureText(*this, text, wrapWidth, prefix);
}

int TCanvas::TextWidth(const std::string& text) const { return TextExtent(text).X; }
int TCanvas::TextHeight(const std::string& text) const { return TextExtent(text).Y; }

TPoint TCanvas::TextExtent(const std::string& text) const { return WSGraphics().TextExtent(*this, text); }

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (graphic && !graphic->Empty()) graphic->Draw(this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
  if (graphic && !graphic->Empty()) graphic->Draw(this, r);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
  if (!source) return;
  // Equal sizes go through BitBlt, which copies exactly or scales between ratios; only unequal
  // sizes are stretched here, each side mapped by its own origin and ratio.
  if (dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height()) {
    BitBlt(this, dest.Left, dest.Top, dest.Width(), dest.Height(), source, sourceRect.Left, sourceRect.Top, SRCCOPY);
    return;
  }
  if (!Drawable() || !source->FImage) return;
  WSGraphics().StretchCopy(*this, DeviceRect(dest), *source->FImage, source->DeviceRect(sourceRect));
}

TColor TCanvas::Pixel(int x, int y) const {
  if (!FImage) return -1;
  const TRect r = DeviceRect(Rect(x, y, x + 1, y + 1));
  const TPoint d{r.Left, r.Top};
  if (!FDeviceClip.Contains(d)) return -1;
  return WSGraphics().SurfacePixel(*FImage, d);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (!FImage) return;
  // At ratio 2, pixel (3, 4) covers device columns 6 and 7 and rows 8 and 9: four pixels, each set
  // only inside the clip.
  const TRect r = DeviceRect(Rect(x, y, x + 1, y + 1)).Intersect(FDeviceClip);
  TWSGraphics& ws = WSGraphics();
  for (int dy = r.Top; dy < r.Bottom; ++dy)
    for (int dx = r.Left; dx < r.Right; ++dx) ws.SetSurfacePixel(*FImage, {dx, dy}, color);
}

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, uint32_t rop) {
  // False only for a copy mode other than SRCCOPY or a missing canvas or surface; past this it
  // returns true even when nothing lies in the clip.
  if (!dest || !source || rop != SRCCOPY || !dest->FImage || !source->FImage) return false;
  if (dest->PixelRatio() != source->PixelRatio()) {
    // Surfaces of different densities: the source's part is scaled onto the
    // destination's device pixels.
    if (dest->Drawable() && width > 0 && height > 0)
      WSGraphics().StretchCopy(*dest, dest->DeviceRect(Bounds(x, y, width, height)), *source->FImage,
                               source->DeviceRect(Bounds(sx, sy, width, height)));
    return true;
  }
  // Work in device pixels; clip the destination and the source alike.
  TRect d = dest->DeviceRect(Bounds(x, y, width, height));
  const TRect s = source->DeviceRect(Bounds(sx, sy, width, height));
  // At one ratio both rectangles have the same device size, so one offset maps every destination
  // pixel to its source; it is taken before clipping so clipping keeps that mapping.
  const int offX = s.Left - d.Left;
  const int offY = s.Top - d.Top;
  d = d.Intersect(dest->DeviceClip());
  // The source clip moves into destination pixels: destination at 10 and source at 0 give offX
  // -10, so a source clip from 0 to 50 becomes 10 to 60.
  const TRect srcClip = source->DeviceClip().Offset(-offX, -offY);
  d = d.Intersect(srcClip);
  if (d.IsEmpty()) return true;
  WSGraphics().CopyPixels(*dest->FImage, d, *source->FImage, {offX, offY});
  return true;
}
