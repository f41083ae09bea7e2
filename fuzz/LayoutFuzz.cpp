// The layout reader as the program uses it: the main window built from a
// description. Bad input must end in a clear EReadError ("Layout line N: ...")
// and nothing else: no crash, no other exception, nothing left behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "app/template.h"
#include "platform/Forms.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int forms = Screen->FormCount();
  try {
    TMainForm page(nullptr, text);
  } catch (const EReadError& e) {
    if (std::string(e.what()).rfind("Layout", 0) != 0) std::abort();  // an error that names no place
  }
  if (Screen->FormCount() != forms) std::abort();  // a window outlived its load
  return 0;
}
