// The platform's dynamic-library shims, against the fake JALVEX.dll libraries. CTest puts the
// complete fake's directory on the loader's search path; the others are reached by path.

#include "DriverTestSupport.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

using namespace DriverTest;

namespace {

struct TLoadCase
{
  const char* What;
  const char* FileName;
};

struct TLookupCase
{
  const char* Name;
  bool Found;
};

HMODULE LoadSilently(const char* FileName)
{
  TOutputCapture Output;
  HMODULE Module = LoadLibraryA(FileName);
  EXPECT_EQ(Output.Text(), "") << (FileName ? FileName : "(null)");
  EXPECT_EQ(dlerror(), nullptr) << "a stale loader error was left behind";
  return Module;
}

} // namespace

class DynamicLibrary : public testing::Test
{
protected:
  void SetUp() override
  {
    FModule = LoadSilently("JALVEX.dll");
    ASSERT_NE(FModule, nullptr) << "JALVEX.dll was not found on the loader's search path";
  }

  HMODULE FModule = nullptr;
};

TEST_F(DynamicLibrary, FindsALibraryByFileNameOnTheSearchPathAndCallsIntoIt)
{
  auto SetNumCards = reinterpret_cast<void (*)(int)>(GetProcAddress(FModule, "FakeJalvexSetNumCards"));
  auto NumCards = reinterpret_cast<int (*)()>(GetProcAddress(FModule, "GetNumCards"));
  ASSERT_NE(SetNumCards, nullptr);
  ASSERT_NE(NumCards, nullptr);
  SetNumCards(7);
  EXPECT_EQ(NumCards(), 7);
}

TEST_F(DynamicLibrary, LooksUpExactNamesOnly)
{
  const TLookupCase Cases[] = {
      {"GetNumCards", true},  {"RelOutPortDWord", true}, {"getnumcards", false},
      {"GETNUMCARDS", false}, {"GetNumCard", false},     {"GetNumCards ", false},
      {"", false},            {"NoSuchEntryPoint", false},
  };
  for (const TLookupCase& Case : Cases) {
    TOutputCapture Output;
    const FARPROC Proc = GetProcAddress(FModule, Case.Name);
    EXPECT_EQ(Output.Text(), "") << Case.Name;
    EXPECT_EQ(Proc != nullptr, Case.Found) << "'" << Case.Name << "'";
    EXPECT_EQ(dlerror(), nullptr) << "a stale loader error after '" << Case.Name << "'";
  }
}

TEST_F(DynamicLibrary, LooksInNoLibraryButTheOneGiven)
{
  // To the system loader a null handle means every loaded object; here it means none.
  EXPECT_EQ(GetProcAddress(nullptr, "GetNumCards"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "dlopen"), nullptr);
  EXPECT_EQ(GetProcAddress(FModule, nullptr), nullptr);
  // The library's names stay its own and do not join the process's global symbols.
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "FakeJalvexSetNumCards"), nullptr);
}

TEST_F(DynamicLibrary, ReachesALibraryByPathToo)
{
  HMODULE Partial = LoadSilently(FAKE_JALVEX_PARTIAL);
  ASSERT_NE(Partial, nullptr);
  EXPECT_NE(Partial, FModule);
  EXPECT_EQ(GetProcAddress(Partial, FAKE_JALVEX_OMITTED), nullptr);
  EXPECT_NE(GetProcAddress(FModule, FAKE_JALVEX_OMITTED), nullptr);
  const FARPROC PartialCount = GetProcAddress(Partial, "GetNumCards");
  EXPECT_NE(PartialCount, nullptr);
  EXPECT_NE(PartialCount, GetProcAddress(FModule, "GetNumCards"));
}

TEST(DynamicLibraryFailure, AFailedLoadAnswersNullAndSaysNothing)
{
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
struct TScratch
{
  std::filesystem::path Dir;
  TScratch()
  {
    char Template[] = "/tmp/jalvex-test-XXXXXX";
    Dir = mkdtemp(Template);
  }
  ~TScratch() { std::filesystem::remove_all(Dir); }
};

std::vector<char> FileBytes(const char* Path)
{
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& Path, const std::vector<char>& Bytes, size_t Count)
{
  std::ofstream(Path, std::ios::binary).write(Bytes.data(), static_cast<std::streamsize>(Count));
}

// Loads on a thread of its own, so a load that blocks fails the test instead of hanging it; a
// FIFO's reader is then set free by opening and closing its other end.
HMODULE LoadWithin(const std::string& FileName, const std::filesystem::path& Fifo)
{
  auto Load = std::async(std::launch::async, [FileName] { return LoadLibraryA(FileName.c_str()); });
  if (Load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "loading " << FileName << " blocked";
    const int Writer = open(Fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (Writer >= 0)
      close(Writer);
  }
  return Load.get();
}

} // namespace

// A regular, complete-looking library only: anything else counts as one that cannot be loaded,
// by path and on the search path alike, without blocking or harming the process.
TEST(DynamicLibraryFailure, OnlyARegularCompleteLibraryReachesTheLoader)
{
  TScratch Scratch;
  const std::vector<char> Library = FileBytes(FAKE_JALVEX_PARTIAL);
  ASSERT_GT(Library.size(), 4096u);
  struct TBadFile
  {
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
  const char* const SearchPath = std::getenv("LD_LIBRARY_PATH");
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
    setenv("LD_LIBRARY_PATH", Dir.c_str(), 1);
    EXPECT_EQ(LoadWithin("JALVEX.dll", File), nullptr);
    setenv("LD_LIBRARY_PATH", SearchPath ? SearchPath : "", 1);
  }
  // The whole library, copied beside them, still loads.
  WriteBytes(Scratch.Dir / "whole.dll", Library, Library.size());
  EXPECT_NE(LoadLibraryA((Scratch.Dir / "whole.dll").c_str()), nullptr);
}
