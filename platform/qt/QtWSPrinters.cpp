// Printing on Qt. The printer is a paged paint device of QtGui, painted with
// a painter scaled from logical pixels to the printer's; only making it and
// the print dialog need Qt's print support, which comes from the print
// module (PrintModule.h), loaded from the program's module folder the first
// time a printer is needed.
#include <unistd.h>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QWidget>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/DynamicLibrary.h"
#include "platform/Forms.h"
#include "platform/NeverDestroyed.h"
#include "platform/Printers.h"
#include "platform/WSPrinters.h"
#include "platform/qt/PrintModule.h"
#include "platform/qt/QtBridge.h"

class TWSPrinterHandle {
 public:
  QPagedPaintDevice* Device = nullptr;
  QPainter Painter;
  double Ratio = 1.0;
  int Margin = 0;
  // The model named the PDF file of the last document: the printer goes
  // back to printing once it names none (a file chosen in the dialog stays).
  bool FileFromModel = false;
};

namespace {

// The module's path: named relative to the folder of the running executable,
// each "../" going up a folder (bin/ to the prefix).
std::string ModulePath() {
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
  size_t end = dir.rfind('/');
  const char* relative = SETTINGS_PRINT_MODULE;
  while (std::strncmp(relative, "../", 3) == 0 && end != std::string::npos && end > 0) {
    relative += 3;
    end = dir.rfind('/', end - 1);
  }
  return (end == std::string::npos ? std::string(".") : dir.substr(0, end)) + "/" + relative;
}

TPrintModule& Module() {
  static TPrintModule* module = nullptr;
  if (module) return *module;
  const std::string path = ModulePath();
  HMODULE library = LoadLibraryA(path.c_str());
  if (!library) {
    if (access(path.c_str(), F_OK) != 0) throw EPrinter("The print support is not installed (" + path + " is missing)");
    throw EPrinter("The print support (" + path + ") cannot be loaded");
  }
  using TEntry = TPrintModule* (*)();
  const auto entry = reinterpret_cast<TEntry>(GetProcAddress(library, SETTINGS_PRINT_MODULE_ENTRY));
  if (!entry || !(module = entry())) throw EPrinter("The print support (" + path + ") is not the program's own");
  return *module;
}

int Resolution(const QPagedPaintDevice* device) { return std::max(1, device->logicalDpiX()); }

class TQtWSPrinters : public TWSPrinters {
 public:
  TWSPrinterHandle* NewPrinter() override {
    TPrintModule& module = Module();
    auto* h = new TWSPrinterHandle;
    h->Device = module.NewPrinter();
    return h;
  }

  void FreePrinter(TWSPrinterHandle* h) override {
    if (h->Painter.isActive()) h->Painter.end();
    delete h->Device;
    delete h;
  }

  bool ExecuteDialog(TWSPrinterHandle* h, const std::string& title, TCustomForm* parent) override {
    TPrintModule& module = Module();
    module.SetDocName(h->Device, QStr(title));
    const bool chosen = module.ExecDialog(h->Device, parent ? parent->Peer() : nullptr);
    // Another printer or paper has margins of its own; the document's stay.
    SetMargin(h, h->Margin);
    return chosen;
  }

  // In whole points, which a PDF states exactly: the page then starts on a
  // whole device pixel of the paper.
  void SetMargin(TWSPrinterHandle* h, int margin) override {
    h->Margin = margin;
    const double points = std::round(margin * 72.0 / 96.0);
    if (!h->Device->setPageMargins(QMarginsF(points, points, points, points), QPageLayout::Point)) {
      // Closer than the printer can print: as close as it can.
      const QMarginsF least = h->Device->pageLayout().minimumMargins();
      h->Device->setPageMargins(least, h->Device->pageLayout().units());
    }
  }

  bool BeginDoc(TWSPrinterHandle* h, const std::string& title, const std::string& file, std::string& error) override {
    TPrintModule& module = Module();
    module.SetDocName(h->Device, QStr(title));
    if (!file.empty()) {
      module.SetOutputFile(h->Device, QStr(file));
      h->FileFromModel = true;
    } else if (h->FileFromModel) {
      module.SetOutputFile(h->Device, QString());
      h->FileFromModel = false;
    }
    if (!h->Painter.begin(h->Device)) {
      error = file.empty() ? "the printer did not answer" : "the file " + file + " cannot be written";
      return false;
    }
    h->Ratio = Resolution(h->Device) / 96.0;
    h->Painter.scale(h->Ratio, h->Ratio);
    // Pictures go into a PDF as they are, not as JPEG.
    h->Painter.setRenderHint(QPainter::LosslessImageRendering, true);
    return true;
  }

  bool NewPage(TWSPrinterHandle* h) override { return h->Device->newPage(); }

  bool EndDoc(TWSPrinterHandle* h) override { return h->Painter.end(); }

  void Abort(TWSPrinterHandle* h) override {
    Module().Abort(h->Device);
    if (h->Painter.isActive()) h->Painter.end();
  }

  TPrinterPage Page(TWSPrinterHandle* h) override {
    const int dpi = Resolution(h->Device);
    const QRect paint = h->Device->pageLayout().paintRectPixels(dpi);
    return {h->Device->width(), h->Device->height(), dpi, {paint.left(), paint.top()}};
  }

  int DrawText(TWSPrinterHandle* h, const TRect& r, const std::string& text, TTextFormat format,
               const TFont& font) override {
    QPainter& p = h->Painter;
    p.setFont(ToQFont(font));
    p.setPen(ToQColor(font.Color()));
    QRectF used;
    p.drawText(QRectF(ToQRect(r)), QtTextFlags(format), QCaption(text), &used);
    return static_cast<int>(std::ceil(used.height()));
  }

  TPoint MeasureText(TWSPrinterHandle* h, const std::string& text, int wrapWidth, const TFont& font) override {
    QPainter& p = h->Painter;
    p.setFont(ToQFont(font));
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (wrapWidth > 0) flags |= Qt::TextWordWrap;
    const QRectF bounds(0, 0, wrapWidth > 0 ? wrapWidth : 1e6, 1e6);
    const QRectF used = p.boundingRect(bounds, flags, QCaption(text));
    return {static_cast<int>(std::ceil(used.width())), static_cast<int>(std::ceil(used.height()))};
  }

  void FillRect(TWSPrinterHandle* h, const TRect& r, TColor color) override {
    h->Painter.fillRect(QRectF(ToQRect(r)), ToQColor(color));
  }

  void DrawImage(TWSPrinterHandle* h, TPoint at, const QImage& image) override {
    QPainter& p = h->Painter;
    const double ratio = RatioOf(image);
    if (std::fabs(ratio - h->Ratio) > 1e-9) {
      p.drawImage(QRectF(at.X, at.Y, image.width() / ratio, image.height() / ratio), image);
      return;
    }
    // On the printer's own pixels, where the image's were composed.
    QImage pixels = image;
    pixels.setDevicePixelRatio(1.0);
    p.save();
    p.resetTransform();
    p.drawImage(QPoint(DevicePixels(at.X, h->Ratio), DevicePixels(at.Y, h->Ratio)), pixels);
    p.restore();
  }
};

}  // namespace

TWSPrinters& WSPrinters() { return NeverDestroyed<TQtWSPrinters>(); }
