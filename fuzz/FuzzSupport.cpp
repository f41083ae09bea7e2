#include "FuzzSupport.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Forms.h"

namespace {
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
std::string gRuntime;
}  // namespace

void StartFuzzPlatform(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    char dir[] = "/tmp/settings-fuzz-XXXXXX";
    if (mkdtemp(dir)) {
      gRuntime = dir;
      setenv("XDG_RUNTIME_DIR", dir, 1);
      std::atexit([] { std::filesystem::remove_all(gRuntime); });
    }
  }
  qInstallMessageHandler(Quiet);
  InitPlatform(*argc, *argv);
  // A report would wait for the user; the input is judged by what it throws.
  Application->SetMessageBoxResponder([](const TMessageBoxRequest&) { return IDOK; });
}
