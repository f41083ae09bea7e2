#pragma once
// The printer, the classic way: Printer() is the one printer of the program;
// a document is BeginDoc, pages drawn on its canvas (NewPage between them),
// EndDoc. Drawing is in logical pixels, 96 to the inch, as on the screen, and
// lands at the printer's resolution: text as text, a bitmap that carries the
// page's pixel ratio with its device pixels one to one. The print support is
// loaded at the printer's first use.

#include <memory>
#include <string>

#include "Bitmap.h"
#include "Graphics.h"

class TWSPrinterHandle;
class TPrinter;

T_EXCEPTION(EPrinter, Exception)

class TPrinterCanvas {
 public:
  explicit TPrinterCanvas(TPrinter* printer);
  ~TPrinterCanvas();
  TPrinterCanvas(const TPrinterCanvas&) = delete;
  TPrinterCanvas& operator=(const TPrinterCanvas&) = delete;

  // The font of text drawn from now on.
  TFont* Font() const { return FFont.get(); }
  // FillRect fills with its colour.
  TBrush* Brush() const { return FBrush.get(); }
  // Text inside r (tfWordBreak wraps it, "&" marks a shortcut unless
  // tfNoPrefix); returns the height it uses.
  int DrawText(const TRect& r, const std::string& text, TTextFormat format);
  // One line of text with its cell's top-left corner at (x, y).
  void TextOut(int x, int y, const std::string& text);
  // The size text needs, wrapped at wrapWidth (0: not wrapped).
  TPoint MeasureText(const std::string& text, int wrapWidth = 0) const;
  void FillRect(const TRect& r);
  // The bitmap with its top-left corner at (x, y), at its logical size.
  void Draw(int x, int y, TBitmap* bitmap);

 private:
  TWSPrinterHandle* Printing() const;
  TPrinter* FPrinter;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TBrush> FBrush;
};

class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The document's name, as the print queue and a PDF's metadata show it.
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& title) { FTitle = title; }
  // A PDF file to print into instead of the printer; empty: the printer (as
  // the print dialog last set it up).
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& file) { FFileName = file; }
  // The margin on every side of the page, in logical pixels (half an inch
  // unless set); a printer that cannot print that close to the edge keeps
  // its own.
  int Margin() const { return FMargin; }
  void SetMargin(int margin);

  // Raise EPrinter when the printer cannot do it; BeginDoc while printing,
  // and the others while not, raise it too.
  void BeginDoc();
  void NewPage();
  void EndDoc();
  // Cancels the document being printed.
  void Abort();
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }
  // 1 on the first page of the document.
  int PageNumber() const { return FPageNumber; }

  // The printable area of a page in logical pixels, and how many of the
  // printer's pixels make a logical one (its resolution / 96).
  int PageWidth();
  int PageHeight();
  double PixelRatio();
  int Resolution();
  // The printable area's top-left corner on the paper, in device pixels.
  TPoint PageOffset();

  TPrinterCanvas* Canvas() const { return FCanvas.get(); }

  // The window system's printer, made at first use.
  TWSPrinterHandle* Handle();

 private:
  std::string FTitle;
  std::string FFileName;
  int FMargin = 48;
  TWSPrinterHandle* FHandle = nullptr;
  bool FPrinting = false;
  bool FAborted = false;
  int FPageNumber = 0;
  std::unique_ptr<TPrinterCanvas> FCanvas;
};

// The one printer, made at first use.
TPrinter* Printer();
