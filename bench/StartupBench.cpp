// Start-up, memory and idle behaviour of the Settings program beside two
// anchors, measured side by side in the same rounds:
//   bare  a bare Qt window that shows the same photograph;
//   menu  a bare Qt main window with the same menu bar (File, Settings, Help)
//         over the same photograph.
//
//   startup_bench compare N     (on an X display: see run-startup.sh)
//   startup_bench stages N      where the time goes, stage by stage
//   startup_bench supporter N   Settings with and without its supporter
//
// Each sample is a fresh process started by this one; it reports the time
// from just before its start to the end of its first paint of the
// photograph, its peak resident memory then, the time to the first paint of
// the help window when one opens, and what it does while idle afterwards.
#include <sys/wait.h>
#include <unistd.h>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SetupCtrls/BoardImage.h"
#include "app/template.h"
#include "platform/Forms.h"
#include "platform/Streaming.h"
#include "platform/qt/Peers.h"
#include "resources/Resources.h"

namespace {

// The help window of the board page opens by itself shortly after start-up.
const char* const HelpWindowTitle = "Instructions for Settings utility";

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

long PeakKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

long CpuTicks() {
  std::ifstream in("/proc/self/stat");
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = s.rfind(')');
  std::vector<std::string> f;
  size_t i = close + 2;
  while (i < s.size()) {
    const size_t j = s.find(' ', i);
    f.push_back(s.substr(i, j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return f.size() > 12 ? std::atol(f[11].c_str()) + std::atol(f[12].c_str()) : -1;
}

std::string Ms(long long fromNs) {
  const long long ms100 = (NowNs() - fromNs) / 10000;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%02lld", ms100 / 100, ms100 % 100);
  return buf;
}

// Stage marks of one sample in the stages mode: key=ms pairs on one line.
long long gStart = 0;
bool gStagesOn = false;
std::string gStages;
void Mark(const char* name) {
  if (gStagesOn) gStages += std::string(" ") + name + "=" + Ms(gStart);
}

// Watches for the first paint of the photograph and of the help window,
// reports each, then watches the idle program for two seconds (event-loop
// wake-ups and CPU time), starting half a second after the last of them.
class TReporter : public QObject {
 public:
  TReporter(long long start, std::function<bool(QObject*)> isPhoto) : FStart(start), FIsPhoto(std::move(isPhoto)) {
    FSettle.setSingleShot(true);
    FSettle.setInterval(500);
    QObject::connect(&FSettle, &QTimer::timeout, this, [this] { MeasureIdle(); });
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (!FShown && e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
      FShown = true;
      Mark("show");
    }
    if (e->type() != QEvent::Paint) return false;
    if (!FPhotoPainted && FIsPhoto(o)) {
      FPhotoPainted = true;
      Mark("paint");
      // After this paint has been handled and flushed.
      QTimer::singleShot(0, this, [this] { PhotoPainted(); });
    } else if (!FHelpPainted && o->isWidgetType() &&
               static_cast<QWidget*>(o)->window()->windowTitle() == QLatin1String(HelpWindowTitle)) {
      FHelpPainted = true;
      QTimer::singleShot(0, this, [this] { HelpPainted(); });
    }
    return false;
  }

 private:
  void PhotoPainted() {
    if (gStagesOn) {
      Mark("frame");
      // CPU time to here, which the load of other programs changes far less.
      timespec ts;
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
      gStages += " cpu_main=" + std::to_string(ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6);
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
      gStages += " cpu_all=" + std::to_string(ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6);
      std::printf("%s\n", gStages.c_str() + 1);
      std::fflush(stdout);
      std::_Exit(0);
    }
    std::printf("first_frame_ms=%s peak_kb=%ld\n", Ms(FStart).c_str(), PeakKb());
    std::fflush(stdout);
    FSettle.start();
  }
  void HelpPainted() {
    std::printf("help_frame_ms=%s\n", Ms(FStart).c_str());
    std::fflush(stdout);
    // The idle watch starts over after the help window has opened.
    if (FWatch) {
      delete FWatch;
      FWatch = nullptr;
    }
    FSettle.start();
  }
  void MeasureIdle() {
    FTicks = CpuTicks();
    FWakeups = 0;
    FWatch = new QObject(this);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, FWatch,
                     [this] { ++FWakeups; });
    QTimer::singleShot(2000, FWatch, [this] {
      std::printf("idle_wakeups=%d idle_cpu_ticks=%ld\n", FWakeups - 1, CpuTicks() - FTicks);
      std::fflush(stdout);
      std::_Exit(0);
    });
  }
  long long FStart;
  std::function<bool(QObject*)> FIsPhoto;
  QTimer FSettle;
  QObject* FWatch = nullptr;
  bool FShown = false, FPhotoPainted = false, FHelpPainted = false;
  int FWakeups = 0;
  long FTicks = 0;
};

int RunSettings(int argc, char** argv, long long start, bool supporter = true) {
  Mark("main");
  // As the program's entry does.
  PreloadLayout(MainFormLayoutText());
  SetDesktopIdentity({SETTINGS_WINDOW_CLASS, SETTINGS_APP_ID, AppIconImages()});
  InitPlatform(argc, argv);
  Mark("app");
  Application->Initialize();
  Application->CreateForm(MainForm);
  // Without its supporter: nothing is built at the first idle moment.
  if (!supporter) Application->SetOnIdle(nullptr);
  Mark("window");
  TReporter reporter(start, [](QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    return w && MainForm && ControlOf(w) == MainForm->BoardImage && w == MainForm->BoardImage->Peer();
  });
  qApp->installEventFilter(&reporter);
  Application->Run();
  return 0;
}

QLabel* PhotoLabel(QWidget* parent) {
  QFile f(SETTINGS_SOURCE_DIR "/resources/board.jpg");
  f.open(QIODevice::ReadOnly);
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet("background: white");
  label->setPixmap(QPixmap::fromImage(QImage::fromData(f.readAll(), "JPEG")));
  return label;
}

int RunBare(int argc, char** argv, long long start) {
  Mark("main");
  QApplication app(argc, argv);
  Mark("app");
  QLabel* window = PhotoLabel(nullptr);
  window->setWindowTitle("Bare");
  Mark("window");
  TReporter reporter(start, [window](QObject* o) { return o == window; });
  app.installEventFilter(&reporter);
  window->showMaximized();
  return app.exec();
}

int RunMenu(int argc, char** argv, long long start) {
  Mark("main");
  QApplication app(argc, argv);
  Mark("app");
  QMainWindow window;
  window.setWindowTitle("Menu");
  QMenuBar* bar = window.menuBar();
  bar->addMenu("&File")->addAction("&Exit", &app, &QApplication::quit);
  QMenu* settings = bar->addMenu("&Settings");
  for (const char* item : {"CPU Ty&pe Selection", "&mPCIe / mSATA Selection", "&Wireless Disable"})
    settings->addAction(item);
  QMenu* help = bar->addMenu("&Help");
  help->addAction("H&ow to use this program");
  help->addAction("&Technical Support");
  QLabel* photo = PhotoLabel(&window);
  window.setCentralWidget(photo);
  Mark("window");
  TReporter reporter(start, [photo](QObject* o) { return o == photo; });
  app.installEventFilter(&reporter);
  window.showMaximized();
  return app.exec();
}

// One sample's report: key=value pairs, one group a line.
using TSample = std::map<std::string, double>;

bool RunChild(const char* self, const char* mode, TSample& out) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return false;
  const long long start = NowNs();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipefd[1], 1);
    close(pipefd[0]);
    const std::string t0 = std::to_string(start);
    execl(self, self, "child", mode, t0.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipefd[1]);
  std::string text;
  char buf[256];
  ssize_t n;
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const auto eq = word.find('=');
    if (eq != std::string::npos) out[word.substr(0, eq)] = std::atof(word.c_str() + eq + 1);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}
double Median(const std::vector<double>& v) { return Quantile(v, 0.5); }

int Stages(const char* self, int rounds) {
  const char* modes[] = {"bare-stages", "menu-stages", "settings-stages"};
  std::map<std::string, std::vector<double>> times[3];
  for (int i = 0; i < rounds; ++i)
    for (int k = 0; k < 3; ++k) {
      const int m = (i + k) % 3;
      TSample s;
      if (!RunChild(self, modes[m], s) || !s.count("frame")) {
        std::fprintf(stderr, "a %s sample failed\n", modes[m]);
        return 1;
      }
      for (const auto& [key, v] : s) times[m][key].push_back(v);
    }
  std::printf("start-up by stage, median of %d, ms from just before the process starts:\n", rounds);
  std::printf("  %-8s %8s %8s %8s\n", "", "bare", "menu", "Settings");
  for (const char* key : {"main", "app", "window", "show", "paint", "frame", "cpu_main", "cpu_all"})
    std::printf("  %-8s %8.1f %8.1f %8.1f\n", key, Median(times[0][key]), Median(times[1][key]), Median(times[2][key]));
  std::printf(
      "  (main: entering main; app: the application object made; window: the main window built;\n"
      "   show: it is shown; paint: its photograph starts painting; frame: that paint is done;\n"
      "   cpu_main, cpu_all: CPU time of the main thread and of all threads at the frame)\n");
  return 0;
}

// Settings with and without its supporter in the same rounds: building the
// supporter's windows at the first idle moment must not delay the first frame.
int SupporterCost(const char* self, int rounds) {
  const char* modes[] = {"settings", "nosupporter"};
  std::vector<double> ms[2], diff;
  for (int i = 0; i < rounds; ++i) {
    double frame[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const int m = (i + k) % 2;
      TSample s;
      if (!RunChild(self, modes[m], s) || !s.count("first_frame_ms")) {
        std::fprintf(stderr, "a %s sample failed\n", modes[m]);
        return 1;
      }
      frame[m] = s["first_frame_ms"];
      ms[m].push_back(frame[m]);
    }
    diff.push_back(100.0 * (frame[0] - frame[1]) / frame[1]);
  }
  std::printf("first painted frame, median of %d rounds: Settings %.1f ms, without its supporter %.1f ms\n", rounds,
              Median(ms[0]), Median(ms[1]));
  std::printf("with against without: %+.1f%% (median of within-round differences; quartiles %+.1f%% %+.1f%%)\n",
              Median(diff), Quantile(diff, 0.25), Quantile(diff, 0.75));
  return 0;
}

struct TSeries {
  const char* Mode;
  const char* Name;
  std::vector<double> Ms, Kb;
};

void PrintDifference(const char* against, const std::vector<double>& pct) {
  std::printf("Settings against %s: %+.1f%% (median of within-round differences; quartiles %+.1f%% %+.1f%%)\n", against,
              Median(pct), Quantile(pct, 0.25), Quantile(pct, 0.75));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "child") == 0) {
    const long long start = std::atoll(argv[3]);
    int qtArgc = 1;
    std::string mode = argv[2];
    gStart = start;
    if (mode.size() > 7 && mode.compare(mode.size() - 7, 7, "-stages") == 0) {
      gStagesOn = true;
      mode.resize(mode.size() - 7);
    }
    if (mode == "bare") return RunBare(qtArgc, argv, start);
    if (mode == "menu") return RunMenu(qtArgc, argv, start);
    return RunSettings(qtArgc, argv, start, mode != "nosupporter");
  }
  if (argc < 2 || (std::strcmp(argv[1], "compare") != 0 && std::strcmp(argv[1], "stages") != 0 &&
                   std::strcmp(argv[1], "supporter") != 0)) {
    std::fprintf(stderr, "usage: %s compare|stages|supporter [N]\n", argv[0]);
    return 2;
  }
  const int rounds = std::max(1, argc > 2 ? std::atoi(argv[2]) : 20);
  if (std::strcmp(argv[1], "stages") == 0) return Stages(argv[0], rounds);
  if (std::strcmp(argv[1], "supporter") == 0) return SupporterCost(argv[0], rounds);

  TSeries series[3] = {{"bare", "the bare photograph window", {}, {}},
                       {"menu", "the main window with menu bar", {}, {}},
                       {"settings", "Settings", {}, {}}};
  std::vector<double> overBare, overMenu, help;
  int maxWakeups = 0;
  long maxTicks = 0;
  for (int i = 0; i < rounds; ++i) {
    // Each one goes first in a third of the rounds, so none always finds a
    // warm cache or a cold one.
    for (int k = 0; k < 3; ++k) {
      TSeries& t = series[(i + k) % 3];
      TSample s;
      if (!RunChild(argv[0], t.Mode, s) || !s.count("first_frame_ms") || !s.count("idle_wakeups")) {
        std::fprintf(stderr, "a %s sample failed\n", t.Mode);
        return 1;
      }
      t.Ms.push_back(s["first_frame_ms"]);
      t.Kb.push_back(s["peak_kb"]);
      if (&t == &series[2]) {
        if (s.count("help_frame_ms")) help.push_back(s["help_frame_ms"]);
        maxWakeups = std::max(maxWakeups, static_cast<int>(s["idle_wakeups"]));
        maxTicks = std::max(maxTicks, static_cast<long>(s["idle_cpu_ticks"]));
      }
    }
    // Each round's samples ran back to back: compare them with each other.
    const double bare = series[0].Ms.back(), menu = series[1].Ms.back(), settings = series[2].Ms.back();
    overBare.push_back(100.0 * (settings - bare) / bare);
    overMenu.push_back(100.0 * (settings - menu) / menu);
  }
  std::printf(
      "first painted frame, median of %d rounds: bare photograph window %.1f ms, "
      "main window with menu bar %.1f ms, Settings %.1f ms\n",
      rounds, Median(series[0].Ms), Median(series[1].Ms), Median(series[2].Ms));
  PrintDifference(series[1].Name, overMenu);
  PrintDifference(series[0].Name, overBare);
  if (help.empty())
    std::printf("help window: did not open in any round\n");
  else
    std::printf("help window first painted: median %.1f ms after start (%zu of %d rounds)\n", Median(help), help.size(),
                rounds);
  const double kb = Median(series[2].Kb);
  std::printf(
      "peak memory at the first frame, median: bare %.0f KiB, menu %.0f KiB, Settings %.0f KiB "
      "(%+.0f KiB over bare, %+.0f KiB over menu)\n",
      Median(series[0].Kb), Median(series[1].Kb), kb, kb - Median(series[0].Kb), kb - Median(series[1].Kb));
  std::printf("Settings while idle for 2 s after start-up%s, worst of %d: %d event-loop wake-ups, %ld CPU ticks\n",
              help.empty() ? "" : " and the help window", rounds, maxWakeups, maxTicks);
  return 0;
}
