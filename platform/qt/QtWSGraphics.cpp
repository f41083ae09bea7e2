// The Qt side of colours, fonts and canvases: the palette's system colours,
// and a canvas's painter, font and text on its bound image.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTransform>
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/NeverDestroyed.h"
#include "platform/WSGraphics.h"
#include "platform/qt/QtBridge.h"

// What Qt keeps of a canvas: its painter while it paints, and its font and
// last texts resolved once, so repeated drawing allocates nothing new.
class TWSCanvasHandle {
 public:
  QPainter Painter;
  // The image the painter works on. At ratio 1 the painter is on it and keeps
  // the canvas's origin; at another ratio it is on View, the same pixels at
  // ratio 1, on device pixels for fills and images and scaled to the canvas
  // (Logical) for outlines, lines and text.
  QImage* Target = nullptr;
  QImage View;
  double Ratio = 1.0;
  TPoint Origin;
  bool Logical = false;
  // The pen the painter holds (colour, style, width), so an equal one is not
  // set again; PenSet is false after begin.
  bool PenSet = false;
  QRgb PenColor = 0;
  Qt::PenStyle PenStyle = Qt::SolidLine;
  int PenWidth = 1;
  bool FontSet = false;  // the painter holds Font

  TFont FontKey;  // the canvas's font as Font and Metrics were made from it
  bool FontValid = false;
  QFont Font;
  std::optional<QFontMetrics> Metrics;

  std::string PlainKey, CaptionKey;
  QString Plain, Caption;
};

namespace {

// At most one canvas paints at a time: Qt allows one painter per image, and
// painting is single-threaded.
TWSCanvasHandle* gPainting = nullptr;

QColor SystemQColor(int index) {
  const QPalette pal = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
  switch (index) {
    case 1:
      return pal.color(QPalette::Window);
    case 2:
      return pal.color(QPalette::Highlight);
    case 3:
      return pal.color(QPalette::Mid);
    case 4:
      return pal.color(QPalette::Window);
    case 5:
      return pal.color(QPalette::Base);
    case 6:
      return pal.color(QPalette::Shadow);
    case 7:
      return pal.color(QPalette::WindowText);
    case 8:
      return pal.color(QPalette::Text);
    case 9:
      return pal.color(QPalette::HighlightedText);
    case 12:
      return pal.color(QPalette::Dark);
    case 13:
      return pal.color(QPalette::Highlight);
    case 14:
      return pal.color(QPalette::HighlightedText);
    case 15:
      return pal.color(QPalette::Button);
    case 16:
      return pal.color(QPalette::Dark);
    case 17:
      return pal.color(QPalette::Disabled, QPalette::Text);
    case 18:
      return pal.color(QPalette::ButtonText);
    case 19:
      return pal.color(QPalette::Disabled, QPalette::WindowText);
    case 20:
      return pal.color(QPalette::Light);
    case 21:
      return pal.color(QPalette::Shadow);
    case 22:
      return pal.color(QPalette::Midlight);
    case 23:
      return pal.color(QPalette::ToolTipText);
    case 24:
      return pal.color(QPalette::ToolTipBase);
    default:
      return pal.color(QPalette::Window);
  }
}

Qt::PenStyle ToQtPenStyle(TPenStyle s) {
  switch (s) {
    case psDash:
      return Qt::DashLine;
    case psDot:
      return Qt::DotLine;
    case psDashDot:
      return Qt::DashDotLine;
    case psDashDotDot:
      return Qt::DashDotDotLine;
    case psClear:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

}  // namespace

class TQtWSGraphics : public TWSGraphics {
 public:
  TColor PaletteColor(int index) override {
    const QColor c = SystemQColor(index);
    return RGB(c.red(), c.green(), c.blue());
  }

  TPoint SurfaceSize(const QImage& image) override { return {image.width(), image.height()}; }
  double SurfaceRatio(const QImage& image) override { return RatioOf(image); }
  TColor SurfacePixel(const QImage& image, TPoint p) override { return FromQRgb(image.pixel(p.X, p.Y)); }
  void SetSurfacePixel(QImage& image, TPoint p, TColor color) override { image.setPixel(p.X, p.Y, ToQRgb(color)); }

  void CopyPixels(QImage& di, const TRect& d, const QImage& si, TPoint off) override {
    if (&di == &si) {
      const QImage copy = si.copy();
      for (int row = d.Top; row < d.Bottom; ++row)
        std::memcpy(di.scanLine(row) + d.Left * 4, copy.constScanLine(row + off.Y) + (d.Left + off.X) * 4,
                    static_cast<size_t>(d.Width()) * 4);
      return;
    }
    for (int row = d.Top; row < d.Bottom; ++row)
      std::memcpy(di.scanLine(row) + d.Left * 4, si.constScanLine(row + off.Y) + (d.Left + off.X) * 4,
                  static_cast<size_t>(d.Width()) * 4);
  }

  void FillRect(TCanvas& canvas, const TRect& r, TColor color) override {
    QPainter& p = Painting(canvas);
    p.fillRect(OnDevice(canvas, r), ToQColor(color));
  }

  void StyledFrame(TCanvas& canvas, const TRect& r, TColor color, TPenStyle style) override {
    QPainter& p = Painting(canvas);
    InCanvas(canvas);
    UsePen(canvas, ToQRgb(color), ToQtPenStyle(style), 1);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
  }

  void Line(TCanvas& canvas, TPoint from, TPoint to, TColor color, TPenStyle style, int width) override {
    QPainter& p = Painting(canvas);
    InCanvas(canvas);
    UsePen(canvas, ToQRgb(color), ToQtPenStyle(style), width);
    p.drawLine(from.X, from.Y, to.X, to.Y);
  }

  int TextOut(TCanvas& canvas, int x, int y, const std::string& text, bool opaque, TColor background) override {
    TWSCanvasHandle& h = Fonted(canvas);
    const QString& s = Plain(h, text);
    const QFontMetrics& fm = *h.Metrics;
    const int advance = fm.horizontalAdvance(s);
    QPainter& p = Painting(canvas);
    if (opaque)
      p.fillRect(OnDevice(canvas, canvas.DeviceRect(Rect(x, y, x + advance, y + fm.height()))), ToQColor(background));
    InCanvas(canvas);
    UseTextPen(canvas);
    p.drawText(QPoint(x, y + fm.ascent()), s);
    return advance;
  }

  int DrawText(TCanvas& canvas, const TRect& r, const std::string& text, TTextFormat format) override {
    TWSCanvasHandle& h = Fonted(canvas);
    const int flags = QtTextFlags(format);
    const QString& s = Caption(h, text);
    const QRect used = h.Metrics->boundingRect(ToQRect(r), flags, s);
    QPainter& p = Painting(canvas);
    InCanvas(canvas);
    UseTextPen(canvas);
    p.drawText(ToQRect(r), flags, s);
    return used.height();
  }

  void StretchImage(TCanvas& canvas, const TRect& dest, const QImage& image) override {
    QPainter& p = Painting(canvas);
    p.drawImage(OnDevice(canvas, dest), image);
  }

  void StretchCopy(TCanvas& canvas, const TRect& dest, const QImage& source, const TRect& part) override {
    const QImage copy = source.copy(ToQRect(part));
    QPainter& p = Painting(canvas);
    p.drawImage(OnDevice(canvas, dest), copy);
  }

  void EndPaint(const TCanvas& canvas) override {
    if (gPainting && gPainting == Handle(canvas)) End();
  }

  void EndPaintingOn(const QImage& image) override {
    if (gPainting && gPainting->Target == &image) End();
  }

  void FreeCanvas(const TCanvas& canvas) override {
    EndPaint(canvas);
    delete Handle(canvas);
    Handle(canvas) = nullptr;
  }

  TPoint TextExtent(const TCanvas& canvas, const std::string& text) override {
    TWSCanvasHandle& h = Fonted(canvas);
    return {h.Metrics->horizontalAdvance(Plain(h, text)), h.Metrics->height()};
  }

  int TextHeight(const TCanvas& canvas, const TRect& r, const std::string& text, TTextFormat format) override {
    TWSCanvasHandle& h = Fonted(canvas);
    return h.Metrics->boundingRect(ToQRect(r), QtTextFlags(format), Caption(h, text)).height();
  }

  TPoint MeasureText(const TCanvas& canvas, const std::string& text, int wrapWidth, bool prefix) override {
    TWSCanvasHandle& h = Fonted(canvas);
    int flags = Qt::AlignLeft | Qt::AlignTop | (prefix ? Qt::TextShowMnemonic : 0);
    QRect bounds(0, 0, wrapWidth > 0 ? wrapWidth : 100000, 100000);
    if (wrapWidth > 0) flags |= Qt::TextWordWrap;
    const QRect r = h.Metrics->boundingRect(bounds, flags, Caption(h, text));
    return {r.width(), std::max(r.height(), h.Metrics->height())};
  }

 private:
  static TWSCanvasHandle& Of(const TCanvas& canvas) {
    TWSCanvasHandle*& h = Handle(canvas);
    if (!h) h = new TWSCanvasHandle;
    return *h;
  }

  static void End() {
    gPainting->Painter.end();
    gPainting->View = QImage();
    gPainting->Target = nullptr;
    gPainting = nullptr;
  }

  // The canvas's painter, begun at its first drawing on the bound image with
  // the canvas's device clip, and no antialiasing, so rectangles and pixels
  // are exact. An image of another ratio than 1 is painted through a view of
  // its device pixels, where images are stretched smoothly.
  static QPainter& Painting(TCanvas& canvas) {
    TWSCanvasHandle& h = Of(canvas);
    if (gPainting == &h) return h.Painter;
    if (gPainting) End();
    QPainter& p = h.Painter;
    QImage* target = Surface(canvas);
    const double ratio = canvas.PixelRatio();
    QImage* device = target;
    if (ratio != 1.0) {
      h.View = DeviceView(*target);
      device = &h.View;
    }
    if (p.begin(device)) {
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setClipRect(ToQRect(canvas.DeviceClip()));
      if (ratio == 1.0)
        p.translate(canvas.Origin().X, canvas.Origin().Y);
      else
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
      h.Target = target;
      h.Ratio = ratio;
      h.Origin = canvas.Origin();
      h.Logical = false;
      h.PenSet = false;
      h.FontSet = false;
      gPainting = &h;
    } else {
      h.View = QImage();
    }
    return p;
  }

  // A device rectangle of the surface in the painting canvas's painter: at
  // ratio 1 the painter keeps the canvas's origin, elsewhere it is put back
  // on device pixels.
  static QRect OnDevice(TCanvas& canvas, const TRect& r) {
    TWSCanvasHandle& h = Of(canvas);
    if (h.Ratio == 1.0) return ToQRect(r.Offset(-h.Origin.X, -h.Origin.Y));
    if (h.Logical) {
      h.Painter.setWorldTransform(QTransform());
      h.Logical = false;
    }
    return ToQRect(r);
  }

  // The painter in canvas coordinates, scaled to the device, so outlines,
  // lines and text are drawn at device resolution.
  static void InCanvas(TCanvas& canvas) {
    TWSCanvasHandle& h = Of(canvas);
    if (h.Ratio == 1.0 || h.Logical) return;
    const double s = h.Ratio;
    h.Painter.setWorldTransform(QTransform(s, 0, 0, s, h.Origin.X * s, h.Origin.Y * s));
    h.Logical = true;
  }

  static void UsePen(TCanvas& canvas, QRgb color, Qt::PenStyle style, int width) {
    TWSCanvasHandle& h = Of(canvas);
    if (h.PenSet && h.PenColor == color && h.PenStyle == style && h.PenWidth == width) return;
    QPen pen{QColor::fromRgb(color)};
    pen.setStyle(style);
    pen.setWidth(width);
    h.Painter.setPen(pen);
    h.PenSet = true;
    h.PenColor = color;
    h.PenStyle = style;
    h.PenWidth = width;
  }

  // The font and a solid one-pixel pen of the font's colour.
  static void UseTextPen(TCanvas& canvas) {
    TWSCanvasHandle& h = Of(canvas);
    if (!h.FontSet) {
      h.Painter.setFont(h.Font);
      h.FontSet = true;
    }
    UsePen(canvas, ToQRgb(canvas.Font()->Color()), Qt::SolidLine, 1);
  }

  // The handle with the canvas's current font resolved.
  static TWSCanvasHandle& Fonted(const TCanvas& canvas) {
    TWSCanvasHandle& h = Of(canvas);
    if (!h.FontValid || !h.FontKey.SameAs(*canvas.Font())) {
      h.FontKey.Assign(canvas.Font());
      h.Font = ToQFont(*canvas.Font());
      h.Metrics.emplace(h.Font);
      h.FontValid = true;
      h.FontSet = false;
    }
    return h;
  }

  static const QString& Plain(TWSCanvasHandle& h, const std::string& text) {
    if (h.PlainKey != text || h.Plain.isNull()) {
      h.PlainKey = text;
      h.Plain = QStr(text);
    }
    return h.Plain;
  }

  static const QString& Caption(TWSCanvasHandle& h, const std::string& text) {
    if (h.CaptionKey != text || h.Caption.isNull()) {
      h.CaptionKey = text;
      h.Caption = QCaption(text);
    }
    return h.Caption;
  }
};

TWSGraphics& WSGraphics() { return NeverDestroyed<TQtWSGraphics>(); }
