/*
 * Exposes byte arrays defined elsewhere as the page's layout text and its icon images. The layout
 * is copied into a string that the caller owns. The icons are views into the static arrays
 * themselves, so they stay valid for the whole run.
 */
#include "Resources.h"

#include <cstddef>

extern const unsigned char MainFormLayoutData[];
extern const std::size_t MainFormLayoutDataSize;
extern const unsigned char AppIcon16Data[], AppIcon32Data[], AppIcon48Data[], AppIcon64Data[];
extern const std::size_t AppIcon16DataSize, AppIcon32DataSize, AppIcon48DataSize, AppIcon64DataSize;

namespace {
std::string_view View(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
}  // namespace

std::string MainFormLayoutText() {
  return std::string(reinterpret_cast<const char*>(MainFormLayoutData), MainFormLayoutDataSize);
}

// The views come back in the order of the arrays' names: 16, 32, 48, then 64.
std::vector<std::string_view> AppIconImages() {
  return {View(AppIcon16Data, AppIcon16DataSize), View(AppIcon32Data, AppIcon32DataSize),
          View(AppIcon48Data, AppIcon48DataSize), View(AppIcon64Data, AppIcon64DataSize)};
}
