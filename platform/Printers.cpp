/*
 * TPrinter holds a window-system printer handle made on first need, plus the document state.
 * BeginDoc, then NewPage any number of times, then EndDoc or Abort must come in that order;
 * Require throws EPrinter when a call comes with printing in the wrong state. TPrinterCanvas draws
 * through the same handle and refuses to draw outside a document. Page sizes come from the window
 * system in device units and are scaled to 96 per inch. Printer() returns the one process-wide
 * printer, which is never destroyed.
 */
#include "Printers.h"

#include <algorithm>

#include "NeverDestroyed.h"
#include "WSPrinters.h"

namespace {
void Require(bool printing, bool wanted) {
  if (printing != wanted) throw EPrinter(wanted ? "Printing is not in progress" : "Printing is already in progress");
}
}  // namespace

// The canvas has its own font and brush. The brush starts black, so FillRect paints black until it
// is changed.
TPrinterCanvas::TPrinterCanvas(TPrinter* printer) : FPrinter(printer), FFont(new TFont), FBrush(new TBrush) {
  FFont->SetName("Arial");
  FFont->SetSize(10);
  FFont->SetColor(clBlack);
  FBrush->SetColor(clBlack);
}

TPrinterCanvas::~TPrinterCanvas() = default;

TWSPrinterHandle* TPrinterCanvas::Printing() const {
  Require(FPrinter->Printing(), true);
  return FPrinter->Handle();
}

int TPrinterCanvas::DrawText(const TRect& r, const std::string& text, TTextFormat format) {
  return WSPrinters().DrawText(Printing(), r, text, format, *FFont);
}

void TPrinterCanvas::TextOut(int x, int y, const std::string& text) {
  // The text is drawn on one line in a box one pixel wider than its measured size, with "&" shown
  // literally.
  const TPoint size = MeasureText(text);
  WSPrinters().DrawText(Printing(), Bounds(x, y, size.X + 1, size.Y), text, {tfNoPrefix, tfSingleLine}, *FFont);
}

TPoint TPrinterCanvas::MeasureText(const std::string& text, int wrapWidth) const {
  return WSPrinters().MeasureText(Printing(), text, wrapWidth, *FFont);
}

void TPrinterCanvas::FillRect(const TRect& r) {
  // An empty rectangle returns before the printing check, so this call does not throw outside a
  // document.
  if (r.IsEmpty()) return;
  WSPrinters().FillRect(Printing(), r, FBrush->Color());
}

void TPrinterCanvas::Draw(int x, int y, TBitmap* bitmap) {
  // Printing() is called first, so drawing outside a document throws even for a null or empty
  // bitmap.
  TWSPrinterHandle* printer = Printing();
  if (bitmap && !bitmap->Empty()) WSPrinters().DrawImage(printer, {x, y}, bitmap->Image());
}

// ---------------------------------------------------------------------------

TPrinter::TPrinter() : FCanvas(new TPrinterCanvas(this)) {}

TPrinter::~TPrinter() {
  if (FHandle) WSPrinters().FreePrinter(FHandle);
}

TWSPrinterHandle* TPrinter::Handle() {
  // The handle is made on first need and given the margin set so far; later SetMargin calls pass
  // straight to it.
  if (!FHandle) {
    FHandle = WSPrinters().NewPrinter();
    WSPrinters().SetMargin(FHandle, FMargin);
  }
  return FHandle;
}

void TPrinter::SetMargin(int margin) {
  // Negative margins become 0.
  margin = std::max(0, margin);
  if (margin == FMargin) return;
  FMargin = margin;
  if (FHandle) WSPrinters().SetMargin(FHandle, FMargin);
}

void TPrinter::BeginDoc() {
  Require(FPrinting, false);
  std::string error;
  if (!WSPrinters().BeginDoc(Handle(), FTitle, FFileName, error))
    throw EPrinter("Printing could not start" + (error.empty() ? std::string() : ": " + error));
  // The flags change only after the window system accepts the document, so a failed BeginDoc
  // leaves the printer idle.
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
}

void TPrinter::NewPage() {
  Require(FPrinting, true);
  // A refused page aborts the document before throwing, so the printer is not left printing.
  if (!WSPrinters().NewPage(FHandle)) {
    Abort();
    throw EPrinter("The printer did not take another page");
  }
  ++FPageNumber;
}

void TPrinter::EndDoc() {
  Require(FPrinting, true);
  // FPrinting is cleared before the window system ends the document, so even when that fails and
  // this throws, no document stays in progress.
  FPrinting = false;
  if (!WSPrinters().EndDoc(FHandle)) throw EPrinter("The printer could not finish the document");
}

void TPrinter::Abort() {
  Require(FPrinting, true);
  FPrinting = false;
  FAborted = true;
  WSPrinters().Abort(FHandle);
}

int TPrinter::PageWidth() {
  const TPrinterPage p = WSPrinters().Page(Handle());
  // Device units are scaled to 96 per inch: 4960 units at 600 dpi give 4960 * 96 / 600 = 793. The
  // product is taken in long long so it does not overflow int.
  return static_cast<int>(static_cast<long long>(p.Width) * 96 / p.Resolution);
}

int TPrinter::PageHeight() {
  const TPrinterPage p = WSPrinters().Page(Handle());
  return static_cast<int>(static_cast<long long>(p.Height) * 96 / p.Resolution);
}

double TPrinter::PixelRatio() { return Resolution() / 96.0; }

int TPrinter::Resolution() { return WSPrinters().Page(Handle()).Resolution; }

TPoint TPrinter::PageOffset() { return WSPrinters().Page(Handle()).Offset; }

TPrinter* Printer() { return &NeverDestroyed<TPrinter>(); }
