// The printer: a document printed into a PDF file without a dialog carries
// its text as text (pdftotext reads it) and a bitmap of the page's pixel
// ratio on the printer's own pixels (pdftoppm at the printer's resolution
// shows it pixel for pixel); calls out of order and a file that cannot be
// written are refused with a clear error; the print support is loaded only
// when a printer is first needed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Printers.h"

namespace {
bool Mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream s;
  s << maps.rdbuf();
  return s.str().find(library) != std::string::npos;
}
}  // namespace

TEST(Printer, ThePrintSupportIsLoadedWhenAPrinterIsFirstNeeded) {
  EXPECT_FALSE(Mapped("libQt6PrintSupport"));
  TPrinter printer;
  EXPECT_FALSE(Mapped("libQt6PrintSupport"));
  EXPECT_GT(printer.Resolution(), 96);
  EXPECT_TRUE(Mapped("libQt6PrintSupport"));
}

TEST(Printer, PrintsTextAsTextAndABitmapOnThePrintersOwnPixels) {
  const std::string pdf = TempFilePath(".pdf");
  TPrinter printer;
  printer.SetTitle("Printer test");
  printer.SetFileName(pdf);
  const double ratio = printer.PixelRatio();
  EXPECT_DOUBLE_EQ(ratio, printer.Resolution() / 96.0);
  // An A4 or Letter sheet less its margins: between 6 and 9 inches wide.
  EXPECT_GT(printer.PageWidth(), 6 * 96);
  EXPECT_LT(printer.PageWidth(), 9 * 96);

  // Stripes one device pixel wide, which any scaling would blur.
  TBitmap stripes;
  stripes.SetPixelFormat(pf32bit);
  stripes.SetPixelRatio(ratio);
  stripes.SetSize(40, 30);
  for (int y = 0; y < stripes.DeviceHeight(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(stripes.ScanLine(y));
    for (int x = 0; x < stripes.DeviceWidth(); ++x) row[x] = (x + y / 3) % 2 ? 0xFF1060C0u : 0xFFF0E020u;
  }

  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  EXPECT_EQ(printer.PageNumber(), 1);
  printer.Canvas()->Font()->SetSize(14);
  printer.Canvas()->TextOut(0, 0, "Stripes on the printer");
  printer.Canvas()->Draw(100, 50, &stripes);
  printer.NewPage();
  EXPECT_EQ(printer.PageNumber(), 2);
  printer.Canvas()->TextOut(0, 0, "The second page");
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());

  const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Stripes on the printer"), std::string::npos) << text;
  EXPECT_NE(text.find("The second page"), std::string::npos) << text;
  const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Title:           Printer test"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;

  const TPoint offset = printer.PageOffset();
  const TRect part = Bounds(offset.X + DevicePixels(100, ratio), offset.Y + DevicePixels(50, ratio),
                            stripes.DeviceWidth(), stripes.DeviceHeight());
  const QImage shown = RenderPdfPart("pdftocairo", pdf, 1, printer.Resolution(), part);
  ASSERT_EQ(shown.width(), stripes.DeviceWidth());
  ASSERT_EQ(shown.height(), stripes.DeviceHeight());
  int different = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if ((shown.pixel(x, y) & 0xFFFFFF) != (stripes.Image().pixel(x, y) & 0xFFFFFF)) ++different;
  EXPECT_EQ(different, 0);
  std::remove(pdf.c_str());
}

TEST(Printer, CallsOutOfOrderAndAFileThatCannotBeWrittenAreRefused) {
  TPrinter printer;
  EXPECT_THROW(printer.EndDoc(), EPrinter);
  EXPECT_THROW(printer.NewPage(), EPrinter);
  EXPECT_THROW(printer.Canvas()->TextOut(0, 0, "nowhere"), EPrinter);
  printer.SetFileName("/nonexistent-folder/sheet.pdf");
  try {
    printer.BeginDoc();
    ADD_FAILURE() << "a document began in a folder that does not exist";
  } catch (const EPrinter& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/sheet.pdf"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(printer.Printing());

  const std::string pdf = TempFilePath(".pdf");
  printer.SetFileName(pdf);
  printer.BeginDoc();
  EXPECT_THROW(printer.BeginDoc(), EPrinter);
  printer.Abort();
  EXPECT_TRUE(printer.Aborted());
  EXPECT_FALSE(printer.Printing());
  std::remove(pdf.c_str());
}

TEST(PrintDialog, TheStandardDialogOpensOverTheActiveWindowAndAnswersAsTheUserChose) {
  TForm form(nullptr);
  form.SetCaption("Sheet");
  form.Show();
  PumpEvents();
  for (const bool accept : {false, true}) {
    form.Peer()->activateWindow();
    PumpEvents();
    ASSERT_EQ(Screen->ActiveForm(), &form);
    QString title;
    QWidget* parent = nullptr;
    QTimer::singleShot(200, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      title = dialog->windowTitle();
      parent = dialog->parentWidget();
      accept ? dialog->accept() : dialog->reject();
    });
    EXPECT_EQ(TPrintDialog().Execute(), accept);
    EXPECT_EQ(title, "Print");
    EXPECT_EQ(parent, form.Peer());
  }
}
