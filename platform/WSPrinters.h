#pragma once
// What the printer asks of the window system: the printer made (the print
// support loaded), the standard print dialog, a document's pages, and drawing
// on the page at the printer's resolution.

#include <string>

#include "Graphics.h"
#include "WSHandles.h"

class TCustomForm;
class TWSPrinterHandle;

// The printable area of a page.
struct TPrinterPage {
  int Width = 0, Height = 0;  // device pixels
  int Resolution = 96;        // device pixels per inch
  TPoint Offset;              // its top-left corner on the paper, in device pixels
};

class TWSPrinters {
 public:
  virtual ~TWSPrinters() = default;

  // The window system's printer, set to the system's default one; loads the
  // print support. Raises EPrinter when it cannot.
  virtual TWSPrinterHandle* NewPrinter() = 0;
  // Ends a document still open and lets go of the printer.
  virtual void FreePrinter(TWSPrinterHandle* printer) = 0;
  // The standard print dialog for a document of that title (which names the
  // file it proposes), modal over the form's window (nullptr: none); true
  // when the user chose to print. The printer keeps the choices.
  virtual bool ExecuteDialog(TWSPrinterHandle* printer, const std::string& title, TCustomForm* parent) = 0;
  // The margin on every side of the page, in logical pixels; the printer's
  // own minimum where that is larger.
  virtual void SetMargin(TWSPrinterHandle* printer, int margin) = 0;

  // Starts a document of that title, into the PDF file when one is named,
  // otherwise on the printer as last chosen; false with the reason when it
  // cannot start.
  virtual bool BeginDoc(TWSPrinterHandle* printer, const std::string& title, const std::string& file,
                        std::string& error) = 0;
  virtual bool NewPage(TWSPrinterHandle* printer) = 0;
  // Ends the document; false when the printer failed it.
  virtual bool EndDoc(TWSPrinterHandle* printer) = 0;
  virtual void Abort(TWSPrinterHandle* printer) = 0;
  virtual TPrinterPage Page(TWSPrinterHandle* printer) = 0;

  // --- on the page of the document being printed, in logical pixels (96 per
  // inch) from the printable area's top-left corner ---------------------------
  // Text in the font inside r; returns the height it uses.
  virtual int DrawText(TWSPrinterHandle* printer, const TRect& r, const std::string& text, TTextFormat format,
                       const TFont& font) = 0;
  // The size text needs wrapped at wrapWidth (0: not wrapped).
  virtual TPoint MeasureText(TWSPrinterHandle* printer, const std::string& text, int wrapWidth, const TFont& font) = 0;
  virtual void FillRect(TWSPrinterHandle* printer, const TRect& r, TColor color) = 0;
  // An image with its top-left corner at a logical point: its device pixels
  // one to one on the printer's when it carries the page's pixel ratio,
  // otherwise stretched to its logical size.
  virtual void DrawImage(TWSPrinterHandle* printer, TPoint at, const TWSImage& image) = 0;
};

TWSPrinters& WSPrinters();
