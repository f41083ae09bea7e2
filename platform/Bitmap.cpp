/*
 * SetTransparent fires the change event only when the flag really changes; CreateByClassName makes
 * an empty TBitmap or TJPEGImage by case-insensitive name, else null.
 */
#include "Bitmap.h"

#include "Jpeg.h"

void TGraphic::SetTransparent(bool value) {
  if (value != FTransparent) {
    FTransparent = value;
    Changed();
  }
}

void TGraphic::Changed() {
  if (FOnChange) FOnChange(this);
}

std::unique_ptr<TGraphic> TGraphic::CreateByClassName(const std::string& className) {
  if (SameText(className, "TBitmap")) return std::make_unique<TBitmap>();
  if (SameText(className, "TJPEGImage")) return std::make_unique<TJPEGImage>();
  return nullptr;
}
