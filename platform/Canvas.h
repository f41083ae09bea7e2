#pragma once
// Canvases: drawing with a pen, a brush and a font on a 32-bit surface, exact
// to the pixel at any pixel ratio, and the pixel copy between two canvases'
// surfaces.

#include <cstdint>
#include <memory>
#include <string>

#include "GraphicsObjects.h"
#include "WSHandles.h"

class TGraphic;
class TCanvas;
class TWSCanvasHandle;
using HDC = TCanvas*;

enum TTextFormatFlag { tfLeft, tfCenter, tfRight, tfTop, tfVCenter, tfBottom, tfWordBreak, tfSingleLine, tfNoPrefix };
using TTextFormat = TSet<TTextFormatFlag>;

// Device pixels of a logical coordinate on a surface of the given pixel ratio:
// the nearest one, halves rounded up. At ratio 1 every value is itself.
int DevicePixels(int logical, double ratio);
// The device pixels a drawn rectangle covers: its left and top edges mapped,
// its width and height mapped as lengths, so rectangles of one logical size
// are of one device size wherever they lie.
TRect DeviceRect(const TRect& logical, double ratio);
// The device pixels of an area (a clip, an update area): each edge mapped, so
// areas that meet on the logical grid meet on the device.
TRect DeviceArea(const TRect& logical, double ratio);

// A canvas draws on a surface: a 32-bit image that may carry a pixel ratio
// (device pixels per logical pixel), with an origin (the canvas's (0, 0) in
// the surface's logical pixels) and a clip rectangle in logical pixels too.
// Coordinates are logical; what is drawn lands on the device pixels (see
// DeviceRect), text and images at device resolution. A bitmap's canvas is
// bound to the bitmap for good; a control's canvas is bound to its parent's
// back buffer while the control paints, so it reads what lies beneath. The
// window system draws for it (WSGraphics): one painter serves a binding from
// its first drawing until the binding ends or the surface is handed out.
class TCanvas : public TPersistent {
  T_CLASS(TCanvas, TPersistent)
 public:
  TCanvas();
  ~TCanvas() override;

  TPen* Pen() const { return FPen.get(); }
  TBrush* Brush() const { return FBrush.get(); }
  TFont* Font() const { return FFont.get(); }

  // Outline with the pen, fill the inside with the brush.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  // The keyboard focus mark: a dotted black line over a white one, seen on
  // dark and light ground alike.
  void DrawFocusRect(const TRect& r);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Text with its cell's top-left corner at (x, y); the background is the
  // brush unless the brush is clear.
  void TextOut(int x, int y, const std::string& text);
  // Multi-line, aligned and optionally wrapped text inside r ("&" marks a
  // shortcut unless tfNoPrefix); returns the height used.
  int DrawText(const TRect& r, const std::string& text, TTextFormat format);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;
  TPoint TextExtent(const std::string& text) const;
  // Size that DrawText needs for text wrapped at the given width (0: no wrap).
  TPoint MeasureText(const std::string& text, int wrapWidth, bool prefix) const;

  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const TRect& r, TGraphic* graphic);
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);

  // The first device pixel of the logical pixel, and all its device pixels.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  HDC Handle() { return this; }
  bool HasSurface() const { return FImage != nullptr; }

  // Surface binding.
  void Bind(TWSImage* image, TPoint origin, const TRect& clip);
  void Unbind();
  // Hands the surface out: painting on it ends first, so the taker may paint.
  TWSImage* Image() const;
  TPoint Origin() const { return FOrigin; }
  // The clip rectangle in canvas coordinates.
  TRect ClipRect() const { return FClip.Offset(-FOrigin.X, -FOrigin.Y); }
  // The clip rectangle in the surface's logical and device pixels.
  TRect SurfaceClip() const { return FClip; }
  TRect DeviceClip() const { return FDeviceClip; }
  // Device pixels per logical pixel of the surface (1 without one).
  double PixelRatio() const { return FRatio; }
  // The device pixels of a rectangle in canvas coordinates.
  TRect DeviceRect(const TRect& r) const { return ::DeviceRect(r.Offset(FOrigin.X, FOrigin.Y), FRatio); }

 private:
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TFont> FFont;
  TWSImage* FImage = nullptr;
  TPoint FOrigin;
  TRect FClip;
  TRect FDeviceClip;
  double FRatio = 1.0;
  TPoint FPenPos;
  // The window system's side of the canvas (its painter, its resolved font),
  // made at the first drawing or measuring.
  mutable TWSCanvasHandle* FWSHandle = nullptr;

  bool Drawable() const;
  // The device pixels of an outline of the given logical width.
  int OutlinePixels(int width) const;
  // The surface without ending the painting on it.
  TWSImage* Surface() const { return FImage; }
  friend class TWSGraphics;
  friend class TCanvasBinding;
  friend class TBitmap;
  friend bool BitBlt(HDC, int, int, int, int, HDC, int, int, uint32_t);
};

// Restores a canvas's surface when it goes out of scope.
class TCanvasBinding {
 public:
  TCanvasBinding(TCanvas* canvas, TWSImage* image, TPoint origin, const TRect& clip);
  ~TCanvasBinding();
  TCanvasBinding(const TCanvasBinding&) = delete;
  TCanvasBinding& operator=(const TCanvasBinding&) = delete;

 private:
  TCanvas* FCanvas;
  TWSImage* FImage;
  TPoint FOrigin;
  TRect FClip;
};

// Copies a rectangle of pixels between the surfaces of two canvases, exactly.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, uint32_t rop);
inline constexpr uint32_t SRCCOPY = 0x00CC0020;
