// Fuzz target of the RTF reader: any bytes go into a fresh text document; the
// reader must end without a crash, a hang or a sanitizer report.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "qt/RtfReader.h"

namespace {
// Documents and fonts need the GUI application object; the offscreen
// platform needs no display.
void EnsureApplication() {
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "RtfFuzz";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureApplication();
  const std::string rtf(reinterpret_cast<const char*>(data), size);
  QTextDocument document;
  ReadRtf(rtf, document);
  (void)document.toPlainText();
  return 0;
}
