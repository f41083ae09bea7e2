#include "Canvas.h"

#include <algorithm>

#include "Bitmap.h"
#include "WSGraphics.h"

TCanvas::TCanvas() : FPen(new TPen), FBrush(new TBrush), FFont(new TFont) {}

TCanvas::~TCanvas() {
  if (FWSHandle) WSGraphics().FreeCanvas(*this);
}

void TCanvas::Bind(QImage* image, TPoint origin, const TRect& clip) {
  if (FWSHandle) WSGraphics().EndPaint(*this);
  FImage = image;
  FOrigin = origin;
  if (image) {
    const TPoint size = WSGraphics().SurfaceSize(*image);
    FClip = clip.Intersect(Rect(0, 0, size.X, size.Y));
  } else {
    FClip = {};
  }
}

void TCanvas::Unbind() {
  if (FWSHandle) WSGraphics().EndPaint(*this);
  FImage = nullptr;
  FOrigin = {};
  FClip = {};
}

QImage* TCanvas::Image() const {
  if (FImage) WSGraphics().EndPaintingOn(*FImage);
  return FImage;
}

TCanvasBinding::TCanvasBinding(TCanvas* canvas, QImage* image, TPoint origin, const TRect& clip)
    : FCanvas(canvas), FImage(canvas->Surface()), FOrigin(canvas->Origin()), FClip(canvas->DeviceClip()) {
  canvas->Bind(image, origin, clip);
}

TCanvasBinding::~TCanvasBinding() {
  if (FImage)
    FCanvas->Bind(FImage, FOrigin, FClip);
  else
    FCanvas->Unbind();
}

bool TCanvas::Drawable() const {
  if (!FImage) return false;
  const TPoint size = WSGraphics().SurfaceSize(*FImage);
  return size.X > 0 && size.Y > 0 && !FClip.IsEmpty();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (!Drawable() || x2 <= x1 || y2 <= y1) return;
  TWSGraphics& ws = WSGraphics();
  const bool pen = FPen->Style() != psClear;
  if (FBrush->Style() != bsClear) {
    const TRect inside = pen ? Rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1) : Rect(x1, y1, x2, y2);
    if (inside.Width() > 0 && inside.Height() > 0) ws.FillRect(*this, inside, FBrush->Color());
  }
  if (!pen) return;
  const TColor pc = FPen->Color();
  if (FPen->Style() == psSolid || FPen->Style() == psInsideFrame) {
    // A solid outline is four filled bands, exact at any width.
    const int w = std::min({FPen->Width(), (x2 - x1 + 1) / 2, (y2 - y1 + 1) / 2});
    ws.FillRect(*this, Rect(x1, y1, x2, y1 + w), pc);
    ws.FillRect(*this, Rect(x1, y2 - w, x2, y2), pc);
    ws.FillRect(*this, Rect(x1, y1, x1 + w, y2), pc);
    ws.FillRect(*this, Rect(x2 - w, y1, x2, y2), pc);
  } else {
    ws.StyledFrame(*this, Rect(x1, y1, x2, y2), pc, FPen->Style());
  }
}

void TCanvas::FillRect(const TRect& r) {
  if (!Drawable() || r.IsEmpty() || FBrush->Style() == bsClear) return;
  WSGraphics().FillRect(*this, r, FBrush->Color());
}

void TCanvas::FrameRect(const TRect& r) {
  if (!Drawable() || r.IsEmpty()) return;
  TWSGraphics& ws = WSGraphics();
  const TColor c = FBrush->Color();
  ws.FillRect(*this, Rect(r.Left, r.Top, r.Right, r.Top + 1), c);
  ws.FillRect(*this, Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), c);
  ws.FillRect(*this, Rect(r.Left, r.Top, r.Left + 1, r.Bottom), c);
  ws.FillRect(*this, Rect(r.Right - 1, r.Top, r.Right, r.Bottom), c);
}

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
  if (dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height()) {
    BitBlt(this, dest.Left, dest.Top, dest.Width(), dest.Height(), source, sourceRect.Left, sourceRect.Top,
           SRCCOPY);
    return;
  }
  if (!Drawable() || !source->FImage) return;
  WSGraphics().StretchCopy(*this, dest, *source->FImage, sourceRect.Offset(source->Origin().X, source->Origin().Y));
}

TColor TCanvas::Pixel(int x, int y) const {
  const TPoint d{x + FOrigin.X, y + FOrigin.Y};
  if (!FImage || !FClip.Contains(d)) return -1;
  return WSGraphics().SurfacePixel(*FImage, d);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  const TPoint d{x + FOrigin.X, y + FOrigin.Y};
  if (!FImage || !FClip.Contains(d)) return;
  WSGraphics().SetSurfacePixel(*FImage, d, color);
}

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, uint32_t rop) {
  if (!dest || !source || rop != SRCCOPY || !dest->FImage || !source->FImage) return false;
  // Work in device pixels; clip the destination and the source alike.
  TRect d = Bounds(x + dest->Origin().X, y + dest->Origin().Y, width, height);
  const int offX = sx + source->Origin().X - d.Left;
  const int offY = sy + source->Origin().Y - d.Top;
  d = d.Intersect(dest->DeviceClip());
  const TRect srcClip = source->DeviceClip().Offset(-offX, -offY);
  d = d.Intersect(srcClip);
  if (d.IsEmpty()) return true;
  WSGraphics().CopyPixels(*dest->FImage, d, *source->FImage, {offX, offY});
  return true;
}
