// The application on Qt: the Qt application object (made with the font
// warm-up beside it), its event loop, the idle hook on the event
// dispatcher's about-to-block moment, the desktop identity, and the timers
// of the first-paint wait.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyleFactory>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "platform/NeverDestroyed.h"
#include "platform/WSApplication.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Platforms.h"
#include "platform/qt/PointerTracking.h"
#include "platform/qt/X11.h"

std::string ChooseWindowSystem(const char* chosen, bool platformArgument, const char* waylandDisplay,
                               const char* sessionType) {
  if ((chosen && *chosen) || platformArgument) return {};
  const bool wayland = (waylandDisplay && *waylandDisplay) || (sessionType && std::strcmp(sessionType, "wayland") == 0);
  // Popups are placed at screen positions and the pointer is read in screen
  // coordinates, which a Wayland client can do neither of: on a Wayland
  // session the program runs through XWayland, and natively only where no X
  // server answers (Qt tries the platforms in this order).
  return wayland ? "xcb;wayland" : std::string();
}

bool NeedsXDisplay(const std::string& platforms) {
  if (platforms.empty()) return true;
  // A list falls back on the next platform; options follow a colon.
  if (platforms.find(';') != std::string::npos) return false;
  return platforms.substr(0, platforms.find(':')) == "xcb";
}

namespace {
// Freed by DonePlatform only: a process that ends by exit() without it (Qt's
// own when the X server goes away) leaves it to the process's end, since Qt's
// own statics are gone by the time ours are destroyed.
QApplication* gQtApp = nullptr;

// The font warm-up thread must not be joinable when the process ends without
// DonePlatform (Qt's exit(1) when the X server goes away, any other exit()):
// a joinable std::thread at exit aborts the program. At exit it is joined
// once it has finished, else left to end with the process.
struct TWarmUpThread {
  std::thread Thread;
  std::atomic<bool> Finished{false};
  ~TWarmUpThread() {
    if (!Thread.joinable()) return;
    if (Finished)
      Thread.join();
    else
      Thread.detach();
  }
};
TWarmUpThread gFontWarmUp;
std::vector<std::string> gIconImages;
bool gIconApplied = false;

void ApplyIcon() {
  if (gIconApplied || gIconImages.empty() || !QApplication::instance()) return;
  gIconApplied = true;
  QIcon icon;
  for (const std::string& png : gIconImages) {
    QPixmap pixmap;
    if (pixmap.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<uint>(png.size()), "PNG"))
      icon.addPixmap(pixmap);
  }
  QApplication::setWindowIcon(icon);
}

// The value of Qt's -NAME (or --NAME) argument, or null.
const char* ArgumentValue(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i) {
    const char* a = argv[i];
    if (a[0] == '-' && a[1] == '-') ++a;
    if (a[0] == '-' && std::strcmp(a + 1, name) == 0) return argv[i + 1];
  }
  return nullptr;
}

bool HasPlatformArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
  return false;
}

// Qt aborts (a core dump a crash reporter shows) when its only platform, X,
// cannot open the display: it is tried first, and its absence reported.
void RequireDisplay(int argc, char** argv) {
  const char* argument = ArgumentValue(argc, argv, "platform");
  const char* variable = std::getenv("QT_QPA_PLATFORM");
  const std::string platforms = argument ? argument : variable ? variable : "";
  if (!NeedsXDisplay(platforms)) return;
  std::string tried;
  if (XDisplayOpens(ArgumentValue(argc, argv, "display"), tried)) return;
  throw EDisplayError(tried.empty() ? "no display to open: DISPLAY is not set"
                                    : "cannot open display " + tried + ": no X server answers there");
}

class TQtWSApplication : public TWSApplication {
 public:
  void Start(int& argc, char** argv) override {
    if (!QApplication::instance()) {
      const std::string windowSystem =
          ChooseWindowSystem(std::getenv("QT_QPA_PLATFORM"), HasPlatformArgument(argc, argv),
                             std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
      if (!windowSystem.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(windowSystem));
      RequireDisplay(argc, argv);
      // Menu bars are the window's own (never a desktop's global menu), so Qt
      // need not ask the session bus for one as each menu bar is made.
      QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
      // Reading the system's fonts takes a while. It happens beside the start
      // of the window system and the loading of the main window, which needs
      // them only once it measures text: fontconfig at once, Qt's font list
      // as soon as the application object exists.
      std::promise<void> appReady;
      gFontWarmUp.Finished = false;
      gFontWarmUp.Thread = std::thread([ready = appReady.get_future()]() mutable {
        FcInit();
        ready.wait();
        QFontDatabase::families();
        gFontWarmUp.Finished = true;
      });
      QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
      gQtApp = new QApplication(argc, argv);
      // After the application object: the describer installed last is asked
      // first, before Qt's own.
      InstallAccessibility();
      appReady.set_value();
    }
    QApplication::setQuitOnLastWindowClosed(false);
  }

  void InstallHooks() override {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallPointerTracking();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
      if (Application) Application->DoIdle();
    });
  }

  void FinishWarmUp() override {
    if (gFontWarmUp.Thread.joinable()) gFontWarmUp.Thread.join();
  }

  void Stop() override {
    delete gQtApp;
    gQtApp = nullptr;
  }

  void SetDesktopIdentity(const TDesktopIdentity& identity) override {
    QCoreApplication::setApplicationName(QString::fromStdString(identity.WindowClass));
    QGuiApplication::setDesktopFileName(QString::fromStdString(identity.DesktopEntry));
    gIconImages.assign(identity.IconImages.begin(), identity.IconImages.end());
    gIconApplied = false;
    if (QApplication::instance()) ApplyIcon();
  }
  void ApplyWindowIcon() override { ApplyIcon(); }

  void RunLoop() override { QApplication::exec(); }
  // Qt's quit() would first ask every window to close.
  void QuitLoop() override { QCoreApplication::exit(0); }
  void ProcessMessages() override { QCoreApplication::processEvents(); }
  bool PopupOrModalOpen() override { return QApplication::activePopupWidget() || QApplication::activeModalWidget(); }

  void PostToLoop(std::function<void()> f) override { QTimer::singleShot(0, qApp, std::move(f)); }
};

}  // namespace

TWSApplication& WSApplication() { return NeverDestroyed<TQtWSApplication>(); }
