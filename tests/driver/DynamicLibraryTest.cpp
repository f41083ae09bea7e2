// The platform's dynamic-library shims, against the fake JALVEX.dll libraries. CTest puts the
// complete fake's directory on the loader's search path; the others are reached by path.

#include "DriverTestSupport.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

using namespace DriverTest;

namespace {

struct TLoadCase {
  const char* What;
  const char* FileName;
};

struct TLookupCase {
  const char* Name;
  bool Found;
};

HMODULE LoadSilently(const char* FileName) {
  TOutputCapture Output;
  HMODULE Module = LoadLibraryA(FileName);
  EXPECT_EQ(Output.Text(), "") << (FileName ? FileName : "(null)");
  EXPECT_EQ(dlerror(), nullptr) << "a stale loader error was left behind";
  return Module;
}

}  // namespace

class DynamicLibrary : public testing::Test {
 protected:
  void SetUp() override {
    FModule = LoadSilently("JALVEX.dll");
    ASSERT_NE(FModule, nullptr) << "JALVEX.dll was not found on the loader's search path";
  }

  HMODULE FModule = nullptr;
};

TEST_F(DynamicLibrary, FindsALibraryByFileNameOnTheSearchPathAndCallsIntoIt) {
  auto SetNumCards = reinterpret_cast<void (*)(int)>(GetProcAddress(FModule, "FakeJalvexSetNumCards"));
  auto NumCards = reinterpret_cast<int (*)()>(GetProcAddress(FModule, "GetNumCards"));
  ASSERT_NE(SetNumCards, nullptr);
  ASSERT_NE(NumCards, nullptr);
  SetNumCards(7);
  EXPECT_EQ(NumCards(), 7);
}

TEST_F(DynamicLibrary, LooksUpExactNamesOnly) {
  const TLookupCase Cases[] = {
      {"GetNumCards", true},
      {"RelOutPortDWord", true},
      {"getnumcards", false},
      {"GETNUMCARDS", false},
      {"GetNumCard", false},
      {"GetNumCards ", false},
      {"", false},
      {"NoSuchEntryPoint", false},
  };
  for (const TLookupCase& Case : Cases) {
    TOutputCapture Output;
    const FARPROC Proc = GetProcAddress(FModule, Case.Name);
    EXPECT_EQ(Output.Text(), "") << Case.Name;
    EXPECT_EQ(Proc != nullptr, Case.Found) << "'" << Case.Name << "'";
    EXPECT_EQ(dlerror(), nullptr) << "a stale loader error after '" << Case.Name << "'";
  }
}

TEST_F(DynamicLibrary, LooksInNoLibraryButTheOneGiven) {
  // To the system loader a null handle means every loaded object; here it means none.
  EXPECT_EQ(GetProcAddress(nullptr, "GetNumCards"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "dlopen"), nullptr);
  EXPECT_EQ(GetProcAddress(FModule, nullptr), nullptr);
  // The library's names stay its own and do not join the process's global symbols.
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "FakeJalvexSetNumCards"), nullptr);
}

TEST_F(DynamicLibrary, ReachesALibraryByPathToo) {
  HMODULE Partial = LoadSilently(FAKE_JALVEX_PARTIAL);
  ASSERT_NE(Partial, nullptr);
  EXPECT_NE(Partial, FModule);
  EXPECT_EQ(GetProcAddress(Partial, FAKE_JALVEX_OMITTED), nullptr);
  EXPECT_NE(GetProcAddress(FModule, FAKE_JALVEX_OMITTED), nullptr);
  const FARPROC PartialCount = GetProcAddress(Partial, "GetNumCards");
  EXPECT_NE(PartialCount, nullptr);
  EXPECT_NE(PartialCount, GetProcAddress(FModule, "GetNumCards"));
}

TEST(DynamicLibraryFailure, AFailedLoadAnswersNullAndSaysNothing) {
  const TLoadCase Cases[] = {
      {"a name found nowhere", "NoSuchLibrary.dll"},
      {"a file that is not a library", FAKE_JALVEX_NOT_A_LIBRARY},
      {"a directory", FAKE_JALVEX_DIR},
      {"an empty name", ""},
      {"no name", nullptr},
  };
  for (const TLoadCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    EXPECT_EQ(LoadSilently(Case.FileName), nullptr);
  }
}

namespace {

// A scratch directory of its own, removed at the end.
struct TScratch {
  std::filesystem::path Dir;
  TScratch() {
    char Template[] = "/tmp/jalvex-test-XXXXXX";
    Dir = mkdtemp(Template);
  }
  ~TScratch() { std::filesystem::remove_all(Dir); }
};

std::vector<char> FileBytes(const char* Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& Path, const std::vector<char>& Bytes, size_t Count) {
  std::ofstream(Path, std::ios::binary).write(Bytes.data(), static_cast<std::streamsize>(Count));
}

// Loads on a thread of its own, so a load that blocks fails the test instead of hanging it; a
// FIFO's reader is then set free by opening and closing its other end.
HMODULE LoadWithin(const std::string& FileName, const std::filesystem::path& Fifo) {
  auto Load = std::async(std::launch::async, [FileName] { return LoadLibraryA(FileName.c_str()); });
  if (Load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "loading " << FileName << " blocked";
    const int Writer = open(Fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (Writer >= 0) close(Writer);
  }
  return Load.get();
}

}  // namespace

// A regular, complete-looking library only: anything else given by path counts as one that cannot
// be loaded, without blocking or harming the process. (On the search path: below.)
TEST(DynamicLibraryFailure, OnlyARegularCompleteLibraryReachesTheLoader) {
  TScratch Scratch;
  const std::vector<char> Library = FileBytes(FAKE_JALVEX_PARTIAL);
  ASSERT_GT(Library.size(), 4096u);
  struct TBadFile {
    const char* What;
    long Keep;  // bytes of the real library kept; -1 for a FIFO
  };
  const TBadFile Cases[] = {
      {"a FIFO", -1},
      {"half a library", static_cast<long>(Library.size() / 2)},
      {"all but its last byte", static_cast<long>(Library.size()) - 1},
      {"the ELF header alone", 64},
      {"an empty file", 0},
  };
  for (const TBadFile& Case : Cases) {
    SCOPED_TRACE(Case.What);
    const std::filesystem::path Dir = Scratch.Dir / std::to_string(&Case - Cases);
    std::filesystem::create_directory(Dir);
    const std::filesystem::path File = Dir / "JALVEX.dll";
    if (Case.Keep < 0)
      ASSERT_EQ(mkfifo(File.c_str(), 0600), 0);
    else
      WriteBytes(File, Library, static_cast<size_t>(Case.Keep));
    EXPECT_EQ(LoadWithin(File.string(), File), nullptr);
  }
  // The whole library, copied beside them, still loads.
  WriteBytes(Scratch.Dir / "whole.dll", Library, Library.size());
  EXPECT_NE(LoadLibraryA((Scratch.Dir / "whole.dll").c_str()), nullptr);
}

// --- the loader's search, in processes of their own ---------------------------------------------

namespace {

enum class TFixture { Fifo, Cut, Text, Elf32, AArch64, Device, Good };

struct TPlaced {
  const char* Dir;  // relative to the scratch directory, where the probe is copied
  TFixture Kind;
};

struct TSearchCase {
  const char* What;
  const char* Probe;        // the probe with a RUNPATH or with an RPATH
  const char* LibraryPath;  // LD_LIBRARY_PATH, "@" for the scratch directory; null: unset
  std::vector<TPlaced> Files;
  const char* Loaded;  // the directory whose JALVEX.dll is loaded; null: none
};

void Place(const std::filesystem::path& Dir, TFixture Kind, const std::vector<char>& Library) {
  std::filesystem::create_directories(Dir);
  const std::filesystem::path File = Dir / "JALVEX.dll";
  std::vector<char> Bytes = Library;
  switch (Kind) {
    case TFixture::Fifo:
      ASSERT_EQ(mkfifo(File.c_str(), 0600), 0);
      return;
    case TFixture::Device:
      std::filesystem::create_symlink("/dev/zero", File);
      return;
    case TFixture::Text:
      Bytes.assign({'M', 'Z', ' ', 'n', 'o', ' ', 'E', 'L', 'F'});
      break;
    case TFixture::Cut:
      Bytes.resize(Bytes.size() / 2);
      break;
    case TFixture::Elf32:
      Bytes[EI_CLASS] = ELFCLASS32;
      break;  // what the loader reads first
    case TFixture::AArch64: {
      const uint16_t Machine = EM_AARCH64;
      std::memcpy(Bytes.data() + offsetof(Elf64_Ehdr, e_machine), &Machine, sizeof Machine);
      break;
    }
    case TFixture::Good:
      break;
  }
  WriteBytes(File, Bytes, Bytes.size());
}

// Runs the probe copied into Dir with the given LD_LIBRARY_PATH; answers its output, or what
// went wrong: "blocked" when it did not end within 10 s (it is killed), "signal N".
std::string RunProbe(const std::filesystem::path& Probe, const char* LibraryPath) {
  int Out[2];
  if (pipe(Out) != 0) return "no pipe";
  const pid_t Child = fork();
  if (Child == 0) {
    dup2(Out[1], STDOUT_FILENO);
    close(Out[0]);
    close(Out[1]);
    if (LibraryPath != nullptr)
      setenv("LD_LIBRARY_PATH", LibraryPath, 1);
    else
      unsetenv("LD_LIBRARY_PATH");
    execl(Probe.c_str(), Probe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(Out[1]);
  int Status = 0;
  bool Ended = false;
  for (int Tick = 0; Tick < 1000 && !Ended; ++Tick) {
    Ended = waitpid(Child, &Status, WNOHANG) == Child;
    if (!Ended) usleep(10000);
  }
  std::string Text;
  if (!Ended) {
    kill(Child, SIGKILL);
    waitpid(Child, &Status, 0);
    Text = "blocked";
  } else if (WIFSIGNALED(Status)) {
    Text = "signal " + std::to_string(WTERMSIG(Status));
  } else {
    char Buffer[4096];
    for (ssize_t N; (N = read(Out[0], Buffer, sizeof Buffer)) > 0;) Text.append(Buffer, static_cast<size_t>(N));
    if (!Text.empty() && Text.back() == '\n') Text.pop_back();
  }
  close(Out[0]);
  return Text;
}

}  // namespace

// Wherever the loader's search for a bare name leads (LD_LIBRARY_PATH with $ORIGIN, the host's
// RUNPATH or RPATH, the subdirectories it tries for this processor), a FIFO, a device, a cut file
// or a file that is no ELF never reaches the loader, and the load fails there as the loader's would;
// an ELF file of another class or machine is passed over, as the loader passes it over, so it does
// not hide the library further on; the loader's order decides which is loaded.
TEST(DynamicLibrarySearch, FollowsTheLoadersOrderAndHandsItOnlyAGoodLibrary) {
  using enum TFixture;
  std::vector<TSearchCase> Cases = {
      {"$ORIGIN in LD_LIBRARY_PATH to a FIFO", "runpath", "$ORIGIN/a:$ORIGIN/b", {{"a", Fifo}, {"b", Good}}, nullptr},
      {"$ORIGIN in LD_LIBRARY_PATH to half a library",
       "runpath",
       "$ORIGIN/a:$ORIGIN/b",
       {{"a", Cut}, {"b", Good}},
       nullptr},
      {"the host's RUNPATH to a FIFO", "runpath", nullptr, {{"runpath", Fifo}}, nullptr},
      {"the host's RUNPATH to half a library", "runpath", nullptr, {{"runpath", Cut}}, nullptr},
      {"the host's RPATH to a FIFO", "rpath", nullptr, {{"rpath", Fifo}}, nullptr},
      {"a device", "runpath", "@/a:@/b", {{"a", Device}, {"b", Good}}, nullptr},
      {"a file that is no ELF", "runpath", "@/a:@/b", {{"a", Text}, {"b", Good}}, nullptr},
      {"nothing anywhere", "runpath", "@/a", {}, nullptr},
      {"$ORIGIN in LD_LIBRARY_PATH to a library", "runpath", "$ORIGIN/b", {{"b", Good}}, "b"},
      {"a 32-bit file before the library", "runpath", "@/a:@/b", {{"a", Elf32}, {"b", Good}}, "b"},
      {"an AArch64 file before the library", "runpath", "@/a:@/b", {{"a", AArch64}, {"b", Good}}, "b"},
      {"a 32-bit file, then the host's RUNPATH", "runpath", "@/a", {{"a", Elf32}, {"runpath", Good}}, "runpath"},
      {"RPATH before LD_LIBRARY_PATH", "rpath", "@/a", {{"rpath", Good}, {"a", Fifo}}, "rpath"},
      {"LD_LIBRARY_PATH before RUNPATH", "runpath", "@/a", {{"a", Good}, {"runpath", Fifo}}, "a"},
  };
  // The loader says itself which glibc-hwcaps subdirectories it searches.
  std::string LoaderHelp;
  if (std::FILE* Help = popen("ld.so --help 2>/dev/null", "r")) {
    char Buffer[4096];
    for (size_t N; (N = std::fread(Buffer, 1, sizeof Buffer, Help)) > 0;) LoaderHelp.append(Buffer, N);
    pclose(Help);
  }
  // A library in the subdirectory of each x86-64 level is taken exactly where the loader searches
  // it, before the one in the directory itself; a FIFO there stops the search.
  std::deque<std::string> Names;
  for (int Level = 2; Level <= 4; ++Level) {
    const std::string Subdir = "a/glibc-hwcaps/x86-64-v" + std::to_string(Level);
    const bool Searched =
        LoaderHelp.find("x86-64-v" + std::to_string(Level) + " (supported, searched)") != std::string::npos;
    const char* Dir = Names.emplace_back(Subdir).c_str();
    Cases.push_back({Names.emplace_back("a library in " + Subdir).c_str(),
                     "runpath",
                     "@/a",
                     {{"a", Good}, {Dir, Good}},
                     Searched ? Dir : "a"});
    if (Searched)
      Cases.push_back(
          {Names.emplace_back("a FIFO in " + Subdir).c_str(), "runpath", "@/a", {{Dir, Fifo}, {"a", Good}}, nullptr});
  }
  const std::vector<char> Library = FileBytes(FAKE_JALVEX_COMPLETE);
  ASSERT_GT(Library.size(), 4096u);
  for (const TSearchCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TScratch Scratch;
    const std::filesystem::path Probe = Scratch.Dir / "probe";
    std::filesystem::copy_file(std::string(Case.Probe) == "rpath" ? JALVEX_PROBE_RPATH : JALVEX_PROBE_RUNPATH, Probe);
    for (const TPlaced& File : Case.Files) Place(Scratch.Dir / File.Dir, File.Kind, Library);
    std::string LibraryPath = Case.LibraryPath ? Case.LibraryPath : "";
    for (size_t At; (At = LibraryPath.find('@')) != std::string::npos;)
      LibraryPath.replace(At, 1, Scratch.Dir.string());
    const std::string Result = RunProbe(Probe, Case.LibraryPath ? LibraryPath.c_str() : nullptr);
    if (Case.Loaded == nullptr)
      EXPECT_EQ(Result, "null");
    else
      EXPECT_EQ(std::filesystem::weakly_canonical(Result),
                std::filesystem::canonical(Scratch.Dir / Case.Loaded / "JALVEX.dll"))
          << Result;
  }
}
