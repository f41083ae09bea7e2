#pragma once
// What colours, fonts and canvases ask of the window system: the palette's
// system colours, text metrics, and drawing and pixel copies on the surface a
// canvas is bound to. The model calls WSGraphics(); only the implementation
// in qt/ knows Qt. Bitmaps and pictures are Qt images by design and are not
// behind this interface, but their canvases are.

#include <string>

#include "Graphics.h"

class TWSGraphics {
 public:
  virtual ~TWSGraphics() = default;

  // The RGB value (0x00BBGGRR) of a system colour's index in the palette.
  virtual TColor PaletteColor(int index) = 0;

  // --- surfaces, in device pixels -----------------------------------------
  // Width and height of an image; 0 x 0 for a null one.
  virtual TPoint SurfaceSize(const TWSImage& image) = 0;
  // Device pixels per logical pixel of an image (its device pixel ratio; 1
  // when it has none that makes sense).
  virtual double SurfaceRatio(const TWSImage& image) = 0;
  virtual TColor SurfacePixel(const TWSImage& image, TPoint p) = 0;
  virtual void SetSurfacePixel(TWSImage& image, TPoint p, TColor color) = 0;
  // Copies the pixels of dest (already clipped to both surfaces) from the
  // source at dest's place plus offset. The source may be the destination.
  virtual void CopyPixels(TWSImage& dest, const TRect& destRect, const TWSImage& source, TPoint offset) = 0;

  // --- drawing on a canvas's surface, clipped to the canvas ---------------
  // One painter serves a canvas from its first drawing until its binding
  // changes or its image is handed out; at most one is open at a time, so a
  // canvas that draws ends another's painting. Fills and images take device
  // rectangles of the surface (the canvas has snapped them); outlines, lines
  // and text take canvas coordinates and are drawn at device resolution.
  virtual void FillRect(TCanvas& canvas, const TRect& device, TColor color) = 0;
  // A one-pixel outline of a dashed or dotted pen around r.
  virtual void StyledFrame(TCanvas& canvas, const TRect& r, TColor color, TPenStyle style) = 0;
  virtual void Line(TCanvas& canvas, TPoint from, TPoint to, TColor color, TPenStyle style, int width) = 0;
  // Text in the canvas's font with its cell's top-left at (x, y), on the
  // background colour when opaque; returns the advance.
  virtual int TextOut(TCanvas& canvas, int x, int y, const std::string& text, bool opaque, TColor background) = 0;
  // Draws text in the canvas's font inside r; returns the height it uses.
  virtual int DrawText(TCanvas& canvas, const TRect& r, const std::string& text, TTextFormat format) = 0;
  // Stretches a whole image into the device rectangle dest.
  virtual void StretchImage(TCanvas& canvas, const TRect& dest, const TWSImage& image) = 0;
  // Stretches the part of source (in its device pixels) into the device
  // rectangle dest.
  virtual void StretchCopy(TCanvas& canvas, const TRect& dest, const TWSImage& source, const TRect& part) = 0;
  // Ends the canvas's painting, before its binding changes.
  virtual void EndPaint(const TCanvas& canvas) = 0;
  // Ends the painting open on an image, before it is handed out, replaced or
  // freed.
  virtual void EndPaintingOn(const TWSImage& image) = 0;
  // Lets go of what the window system keeps of a canvas that is freed.
  virtual void FreeCanvas(const TCanvas& canvas) = 0;

  // --- text metrics of the canvas's font ----------------------------------
  // The advance and the line height of one line of text.
  virtual TPoint TextExtent(const TCanvas& canvas, const std::string& text) = 0;
  // The height DrawText would use for text in r.
  virtual int TextHeight(const TCanvas& canvas, const TRect& r, const std::string& text, TTextFormat format) = 0;
  // The size of text wrapped at wrapWidth (0: no wrap), at least a line high.
  virtual TPoint MeasureText(const TCanvas& canvas, const std::string& text, int wrapWidth, bool prefix) = 0;

 protected:
  // What the implementation keeps of a canvas, and the surface it draws on.
  static TWSCanvasHandle*& Handle(const TCanvas& canvas) { return canvas.FWSHandle; }
  static TWSImage* Surface(const TCanvas& canvas) { return canvas.Surface(); }
};

TWSGraphics& WSGraphics();
