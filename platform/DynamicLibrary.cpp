#include "DynamicLibrary.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Whether the file looks like a complete library for this process: a regular file (a FIFO or a
// device would block the loader or feed it without end) whose ELF header, program headers,
// loaded segments and section headers all lie inside it (the loader maps segments past the end
// of a cut file, and touching them kills the process with SIGBUS).
bool LooksLoadable(const std::string& Path)
{
  const int Fd = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (Fd < 0)
    return false;
  struct Closer {
    int Fd;
    ~Closer() { close(Fd); }
  } Close{Fd};
  struct stat Info;
  if (fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode))
    return false;
  const auto Size = static_cast<unsigned long long>(Info.st_size);
  auto Read = [Fd, Size](void* Into, unsigned long long Offset, unsigned long long Count) {
    if (Offset > Size || Count > Size - Offset)
      return false;
    return pread(Fd, Into, Count, static_cast<off_t>(Offset)) == static_cast<ssize_t>(Count);
  };
  auto Inside = [Size](unsigned long long Offset, unsigned long long Count) {
    return Offset <= Size && Count <= Size - Offset;
  };

  ElfW(Ehdr) Header;
  if (!Read(&Header, 0, sizeof Header))
    return false;
  if (std::memcmp(Header.e_ident, ELFMAG, SELFMAG) != 0 || Header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32))
    return false;
  if (Header.e_phentsize != sizeof(ElfW(Phdr)) || Header.e_phnum == 0)
    return false;
  for (unsigned I = 0; I < Header.e_phnum; ++I) {
    ElfW(Phdr) Segment;
    if (!Read(&Segment, Header.e_phoff + static_cast<unsigned long long>(I) * sizeof Segment, sizeof Segment))
      return false;
    if (Segment.p_type == PT_LOAD && !Inside(Segment.p_offset, Segment.p_filesz))
      return false;
  }
  if (Header.e_shoff != 0 && !Inside(Header.e_shoff, static_cast<unsigned long long>(Header.e_shnum) * Header.e_shentsize))
    return false;
  return true;
}

// The file the loader would take for a bare name from the directories of LD_LIBRARY_PATH (which
// the loader ignores in a secure-execution process), or "" when none holds it; the loader's
// other places are the system's own directories.
std::string FindOnLibraryPath(const char* FileName)
{
  const char* List = std::getenv("LD_LIBRARY_PATH");
  if (List == nullptr || getauxval(AT_SECURE) != 0)
    return {};
  std::string Dirs(List);
  size_t Start = 0;
  for (;;) {
    const size_t End = Dirs.find_first_of(":;", Start);
    std::string Path(Dirs, Start, End == std::string::npos ? std::string::npos : End - Start);
    if (Path.empty())
      Path = '.';
    Path += '/';
    Path += FileName;
    struct stat Info;
    if (stat(Path.c_str(), &Info) == 0)
      return Path;
    if (End == std::string::npos)
      return {};
    Start = End + 1;
  }
}

} // namespace

HMODULE LoadLibraryA(const char* FileName)
{
  if (FileName == nullptr || *FileName == '\0')
    return nullptr;
  // Only a file that looks whole reaches the loader; the one checked is the one loaded, by its
  // path, so the loader does not search on past it.
  std::string Path = std::strchr(FileName, '/') ? std::string(FileName) : FindOnLibraryPath(FileName);
  if (!Path.empty() && !LooksLoadable(Path))
    return nullptr;
  // Resolve everything now, so a library with unresolvable imports fails here instead of at a
  // later call; keep its symbols to itself so it cannot satisfy or shadow anyone else's.
  void* Handle = dlopen(Path.empty() ? FileName : Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // The loader keeps its last error text until asked; drop it so nobody reads a stale one.
  dlerror();
  return static_cast<HMODULE>(Handle);
}

FARPROC GetProcAddress(HMODULE Module, const char* ProcName)
{
  // A null handle means "search everything" to dlsym; here it means no library at all.
  if (Module == nullptr || ProcName == nullptr)
    return nullptr;
  dlerror();
  void* Address = dlsym(static_cast<void*>(Module), ProcName);
  dlerror();
  return reinterpret_cast<FARPROC>(Address);
}
