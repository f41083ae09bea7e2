// The DIP switch drawing driven through its setters by a byte program: after
// every step its state must hold together (a lever count of 1 to 32, one '0'
// or '1' a lever, Value the levers read as a binary number), and painting at
// any size either draws or refuses a size it cannot have (EOutOfResources).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "SetupCtrls/DipSwitch.h"

namespace {

struct TReader {
  const uint8_t* Data;
  size_t Size;
  size_t Pos = 0;
  bool More() const { return Pos < Size; }
  uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
  uint32_t Word() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return v;
  }
};

void CheckInvariant(const TDipSwitch& d) {
  const int n = d.NumSwitches();
  const std::string& s = d.BinaryValueStr();
  if (n < 1 || n > TDipSwitch::MaxSwitches || s.size() != static_cast<size_t>(n)) std::abort();
  uint64_t value = 0;
  for (char c : s) {
    if (c != '0' && c != '1') std::abort();
    value = value << 1 | static_cast<uint64_t>(c == '1');
  }
  if (value != d.Value()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TReader in{data, size};
  TDipSwitch dips(nullptr);
  TBitmap surface(64, 64);
  CheckInvariant(dips);
  for (int steps = 0; in.More() && steps < 64; ++steps) {
    switch (in.Byte() % 7) {
      case 0:
        dips.SetNumSwitches(in.Byte());
        break;
      case 1:
        dips.SetValue(in.Word());
        break;
      case 2: {
        std::string s;
        for (int n = in.Byte() % 48; n > 0; --n) s += static_cast<char>(in.Byte());
        dips.SetBinaryValueStr(s);
        break;
      }
      case 3:
        dips.SetOrientation(static_cast<TOrientationType>(in.Byte() % 4));
        break;
      case 4:
        dips.SetSwitchColor(static_cast<TColor>(in.Word()));
        break;
      case 5: {
        // Up to 511 a side, or now and then one no bitmap can have (both
        // sides 16384 or more).
        const uint32_t w = in.Word(), h = in.Word();
        if (w & 0x80000000u)
          dips.SetBounds(0, 0, static_cast<int>((w & 0x7FFFFFFF) | 0x4000),
                         static_cast<int>((h & 0x7FFFFFFF) | 0x4000));
        else
          dips.SetBounds(0, 0, static_cast<int>(w % 512), static_cast<int>(h % 512));
        break;
      }
      case 6:
        try {
          TCanvasBinding bind(dips.Canvas(), &surface.Image(), {0, 0}, Rect(0, 0, 64, 64));
          dips.Paint();
        } catch (const EOutOfResources&) {
        }
        break;
    }
    CheckInvariant(dips);
  }
  return 0;
}
