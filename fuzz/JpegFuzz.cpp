// JPEG pictures as a layout carries them: any bytes either decode to a picture
// of a sane size or raise EInvalidGraphic and leave the picture as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Jpeg.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  TJPEGImage jpeg;
  try {
    jpeg.LoadFromBytes(bytes);
  } catch (const EInvalidGraphic&) {
    if (jpeg.Width() != 0 || jpeg.Height() != 0) std::abort();  // a failed load changed the picture
    return 0;
  }
  if (jpeg.Width() <= 0 || jpeg.Height() <= 0) std::abort();
  // Every pixel row can be read, and the picture draws onto a small canvas.
  volatile uint32_t sum = 0;
  for (int y = 0; y < jpeg.Height(); ++y) sum = sum + jpeg.Bitmap().ScanLine(y)[0];
  TBitmap target(16, 16);
  jpeg.Draw(target.Canvas(), Rect(0, 0, 16, 16));
  return 0;
}
