#include "DynamicLibrary.h"

#include <dlfcn.h>
#if defined(__x86_64__)
#include <cpuid.h>
#endif
#include <elf.h>
#include <fcntl.h>
#include <gnu/libc-version.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What a file that the loader would meet at one place of its search is to it.
enum class TCandidate {
  Absent,   // nothing there (or nothing it may open): the loader looks on
  Foreign,  // an ELF file of another class or machine: the loader skips it and looks on
  Broken,   // anything else that is not a complete library of this process's kind
  Good,
};

// The object this code is part of (the executable: the platform is linked
// statically): its header names the process's machine, and its search path is
// the one the loader follows for a dlopen from here.
const void* OwnObject(link_map** Map = nullptr) {
  Dl_info Info{};
  link_map* Found = nullptr;
  if (dladdr1(reinterpret_cast<const void*>(&LoadLibraryA), &Info, reinterpret_cast<void**>(&Found), RTLD_DL_LINKMAP) ==
      0)
    return nullptr;
  if (Map != nullptr) *Map = Found;
  return Info.dli_fbase;
}

// A FIFO or a device would block the loader or feed it without end; a cut
// file has segments that the loader maps past its end, and touching them
// kills the process with SIGBUS. Only a regular file whose ELF header,
// program headers, loaded segments and section headers all lie inside it is
// good.
TCandidate Classify(const std::string& Path) {
  const int Fd = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (Fd < 0) return TCandidate::Absent;
  struct Closer {
    int Fd;
    ~Closer() { close(Fd); }
  } Close{Fd};
  struct stat Info;
  if (fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode)) return TCandidate::Broken;
  const auto Size = static_cast<unsigned long long>(Info.st_size);
  auto Read = [Fd, Size](void* Into, unsigned long long Offset, unsigned long long Count) {
    if (Offset > Size || Count > Size - Offset) return false;
    return pread(Fd, Into, Count, static_cast<off_t>(Offset)) == static_cast<ssize_t>(Count);
  };
  auto Inside = [Size](unsigned long long Offset, unsigned long long Count) {
    return Offset <= Size && Count <= Size - Offset;
  };

  // As the loader reads it: another class is not its kind and it looks on,
  // and so it does for another machine; anything else wrong stops it.
  unsigned char Ident[EI_NIDENT];
  if (!Read(Ident, 0, sizeof Ident) || std::memcmp(Ident, ELFMAG, SELFMAG) != 0) return TCandidate::Broken;
  if (Ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32)) return TCandidate::Foreign;
  ElfW(Ehdr) Header;
  if (!Read(&Header, 0, sizeof Header)) return TCandidate::Broken;
  if (Header.e_ident[EI_DATA] != (std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB))
    return TCandidate::Broken;
  const auto* Own = static_cast<const ElfW(Ehdr)*>(OwnObject());
  if (Own == nullptr) return TCandidate::Broken;
  if (Header.e_machine != Own->e_machine) return TCandidate::Foreign;
  if (Header.e_phentsize != sizeof(ElfW(Phdr)) || Header.e_phnum == 0) return TCandidate::Broken;
  for (unsigned I = 0; I < Header.e_phnum; ++I) {
    ElfW(Phdr) Segment;
    if (!Read(&Segment, Header.e_phoff + static_cast<unsigned long long>(I) * sizeof Segment, sizeof Segment))
      return TCandidate::Broken;
    if (Segment.p_type == PT_LOAD && !Inside(Segment.p_offset, Segment.p_filesz)) return TCandidate::Broken;
  }
  if (Header.e_shoff != 0 &&
      !Inside(Header.e_shoff, static_cast<unsigned long long>(Header.e_shnum) * Header.e_shentsize))
    return TCandidate::Broken;
  return TCandidate::Good;
}

// The directories the loader searches for a bare name from this object, in
// its order, as it reports them: the caller's and the executable's DT_RPATH
// (when the caller has no DT_RUNPATH), LD_LIBRARY_PATH (not in a
// secure-execution process), DT_RUNPATH, then the system's directories; with
// $ORIGIN, $LIB and $PLATFORM expanded and paths it found missing dropped.
// (Between RUNPATH and the system's directories it also asks its cache,
// which ldconfig fills with lib*.so* and ld-*.so* files only.)
std::vector<std::string> SearchDirectories() {
  link_map* Map = nullptr;
  if (OwnObject(&Map) == nullptr || Map == nullptr) return {};
  Dl_serinfo Size;
  if (dlinfo(Map, RTLD_DI_SERINFOSIZE, &Size) != 0) {
    dlerror();
    return {};
  }
  std::vector<std::max_align_t> Storage(Size.dls_size / sizeof(std::max_align_t) + 1);
  auto* Paths = reinterpret_cast<Dl_serinfo*>(Storage.data());
  *Paths = Size;
  if (dlinfo(Map, RTLD_DI_SERINFO, Paths) != 0) {
    dlerror();
    return {};
  }
  std::vector<std::string> Dirs;
  for (unsigned I = 0; I < Paths->dls_cnt; ++I) Dirs.emplace_back(Paths->dls_serpath[I].dls_name);
  return Dirs;
}

#if defined(__x86_64__)
// The x86-64 level of this processor (1 to 4) as the loader tells it: the
// instructions of each level, and for AVX and AVX-512 the system saving
// their registers.
int X86Level() {
  unsigned A, B, C, D;
  if (!__get_cpuid(1, &A, &B, &C, &D)) return 1;
  const unsigned Basic = C;
  unsigned ExtC = 0;
  if (__get_cpuid(0x80000001, &A, &B, &C, &D)) ExtC = C;
  const unsigned V2 = bit_SSE3 | bit_SSSE3 | bit_SSE4_1 | bit_SSE4_2 | bit_CMPXCHG16B | bit_POPCNT;
  if ((Basic & V2) != V2 || !(ExtC & bit_LAHF_LM)) return 1;
  unsigned long long Saved = 0;
  if (Basic & bit_OSXSAVE) {
    unsigned Low, High;
    __asm__("xgetbv" : "=a"(Low), "=d"(High) : "c"(0));
    Saved = (static_cast<unsigned long long>(High) << 32) | Low;
  }
  unsigned Leaf7B = 0;
  if (__get_cpuid_count(7, 0, &A, &B, &C, &D)) Leaf7B = B;
  const unsigned V3Basic = bit_AVX | bit_F16C | bit_FMA | bit_MOVBE | bit_OSXSAVE;
  const unsigned V3Leaf7 = bit_AVX2 | bit_BMI | bit_BMI2;
  if ((Basic & V3Basic) != V3Basic || (Leaf7B & V3Leaf7) != V3Leaf7 || !(ExtC & bit_LZCNT) || (Saved & 0x6) != 0x6)
    return 2;
  const unsigned V4Leaf7 = bit_AVX512F | bit_AVX512BW | bit_AVX512CD | bit_AVX512DQ | bit_AVX512VL;
  return (Leaf7B & V4Leaf7) == V4Leaf7 && (Saved & 0xE6) == 0xE6 ? 4 : 3;
}
#endif

// Inside each directory the loader first tries subdirectories for this
// processor: glibc-hwcaps/<level> for each level it supports, best first,
// and (before glibc 2.37) the legacy tls and platform subdirectories.
std::vector<std::string> Subdirectories() {
  std::vector<std::string> Subdirs;
#if defined(__x86_64__)
  for (int Level = X86Level(); Level >= 2; --Level)
    Subdirs.push_back("glibc-hwcaps/x86-64-v" + std::to_string(Level) + "/");
#endif
  int Major = 0, Minor = 0;
  const bool Legacy =
      std::sscanf(gnu_get_libc_version(), "%d.%d", &Major, &Minor) == 2 && (Major < 2 || (Major == 2 && Minor < 37));
  const char* Platform = reinterpret_cast<const char*>(getauxval(AT_PLATFORM));
  if (Legacy && Platform != nullptr && *Platform != '\0' && std::strchr(Platform, '/') == nullptr) {
    const std::string P(Platform);
    for (const std::string& Subdir :
         {"tls/" + P + "/" + P + "/", "tls/" + P + "/", std::string("tls/"), P + "/" + P + "/", P + "/"})
      Subdirs.push_back(Subdir);
  }
  Subdirs.push_back("");
  return Subdirs;
}

// The file the loader would load for a bare name, if it is good; "" when the
// search ends without one, or at a file that must not reach the loader.
std::string FindOnSearchPath(const char* FileName) {
  const std::vector<std::string> Subdirs = Subdirectories();
  for (std::string Dir : SearchDirectories()) {
    if (Dir.empty()) Dir = ".";
    if (Dir.back() != '/') Dir += '/';
    for (const std::string& Subdir : Subdirs) {
      const std::string Path = Dir + Subdir + FileName;
      switch (Classify(Path)) {
        case TCandidate::Absent:
        case TCandidate::Foreign:
          continue;
        case TCandidate::Broken:
          return {};
        case TCandidate::Good:
          return Path;
      }
    }
  }
  return {};
}

}  // namespace

HMODULE LoadLibraryA(const char* FileName) {
  if (FileName == nullptr || *FileName == '\0') return nullptr;
  // The loader gets only a file checked here, by its path, so it does not
  // search on past it; a bare name never reaches it.
  std::string Path;
  if (std::strchr(FileName, '/') != nullptr) {
    if (Classify(FileName) == TCandidate::Good) Path = FileName;
  } else {
    Path = FindOnSearchPath(FileName);
  }
  if (Path.empty()) return nullptr;
  // Resolve everything now, so a library with unresolvable imports fails here instead of at a
  // later call; keep its symbols to itself so it cannot satisfy or shadow anyone else's.
  void* Handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // The loader keeps its last error text until asked; drop it so nobody reads a stale one.
  dlerror();
  return static_cast<HMODULE>(Handle);
}

FARPROC GetProcAddress(HMODULE Module, const char* ProcName) {
  // A null handle means "search everything" to dlsym; here it means no library at all.
  if (Module == nullptr || ProcName == nullptr) return nullptr;
  dlerror();
  void* Address = dlsym(static_cast<void*>(Module), ProcName);
  dlerror();
  return reinterpret_cast<FARPROC>(Address);
}
