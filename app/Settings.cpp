// The Settings program: one main window, the board page, until it closes.
#include <cstdio>
#include <exception>

#include "platform/Forms.h"
#include "platform/Streaming.h"
#include "resources/Resources.h"
#include "template.h"

int main(int argc, char** argv) {
  // Reading the page and decoding its photograph go on while the window
  // system starts.
  PreloadLayout(MainFormLayoutText());
  // The windows' class and icon match the installed desktop entry.
  SetDesktopIdentity({SETTINGS_WINDOW_CLASS, SETTINGS_APP_ID, AppIconImages()});
  try {
    InitPlatform(argc, argv);
  } catch (const EDisplayError& e) {
    // As when the display goes away later: one line, status 1.
    std::fprintf(stderr, "%s: %s\n", SETTINGS_WINDOW_CLASS, e.what());
    return 1;
  }
  Application->Initialize();
  try {
    Application->CreateForm(MainForm);
  } catch (const std::exception& e) {
    // A page that cannot be built is not shown half-built.
    Application->MessageBox(std::string("The Settings program cannot start.\r\n\r\n") + e.what(), Application->Title(),
                            MB_OK | MB_ICONSTOP);
    DonePlatform();
    return 1;
  }
  Application->Run();
  DonePlatform();
  return 0;
}
