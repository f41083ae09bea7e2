#pragma once
// What needs Qt's print support, kept in a module of its own
// (qt/print/PrintModule.cpp) that the platform loads at the first print, so a
// program that never prints never maps the print support library. The rest
// of printing works on the printer as the paged paint device it is in QtGui.

#include <QString>

class QPagedPaintDevice;
class QWidget;

class TPrintModule {
 public:
  virtual ~TPrintModule() = default;
  // A printer at its own resolution, set to the system's default printer.
  virtual QPagedPaintDevice* NewPrinter() = 0;
  // Where the next document goes: a PDF file, or (empty) the printer.
  virtual void SetOutputFile(QPagedPaintDevice* printer, const QString& file) = 0;
  virtual void SetDocName(QPagedPaintDevice* printer, const QString& name) = 0;
  // The standard print dialog, modal over parent; true when the user chose
  // to print. It sets the printer up as the user chose.
  virtual bool ExecDialog(QPagedPaintDevice* printer, QWidget* parent) = 0;
  // Cancels the job being printed.
  virtual void Abort(QPagedPaintDevice* printer) = 0;
};

// The module's one export, found by name.
#define SETTINGS_PRINT_MODULE_ENTRY "SettingsPrintModule"
extern "C" TPrintModule* SettingsPrintModule();
