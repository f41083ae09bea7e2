// Loads JALVEX.dll by its bare name, as the driver binding does, and prints
// the path of what was loaded, or "null". The search-path tests run it in
// processes of their own, because the loader reads its search path (the
// environment, this executable's RPATH or RUNPATH) when a process starts.
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>

int main() {
  HMODULE Module = LoadLibraryA("JALVEX.dll");
  link_map* Map = nullptr;
  if (Module == nullptr || dlinfo(Module, RTLD_DI_LINKMAP, &Map) != 0 || Map == nullptr) {
    std::puts("null");
    return 0;
  }
  std::printf("%s\n", Map->l_name);
  return 0;
}
