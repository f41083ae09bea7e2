// The part of printing that needs Qt's print support: the printer itself and
// the standard print dialog. Built as a module of its own and loaded by the
// platform at the first print.
#include "platform/qt/PrintModule.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

QPrinter* PrinterOf(QPagedPaintDevice* device) { return static_cast<QPrinter*>(device); }

class TQtPrintModule : public TPrintModule {
 public:
  QPagedPaintDevice* NewPrinter() override { return new QPrinter(QPrinter::HighResolution); }

  void SetOutputFile(QPagedPaintDevice* device, const QString& file) override {
    QPrinter* printer = PrinterOf(device);
    printer->setOutputFileName(file);
    printer->setOutputFormat(file.isEmpty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
  }

  void SetDocName(QPagedPaintDevice* device, const QString& name) override { PrinterOf(device)->setDocName(name); }

  bool ExecDialog(QPagedPaintDevice* device, QWidget* parent) override {
    QPrintDialog dialog(PrinterOf(device), parent);
    // The sheet is printed whole; there are no pages or selection to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
  }

  void Abort(QPagedPaintDevice* device) override { PrinterOf(device)->abort(); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) TPrintModule* SettingsPrintModule() {
  // Lives as long as the process: the module is never unloaded.
  static TQtPrintModule module;
  return &module;
}
