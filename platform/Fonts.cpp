/*
 * Font attributes kept as fields whose setters store a new value and call Changed only when it
 * differs. Point size is derived from the pixel height, and Assign copies every attribute from
 * another font with a single Changed.
 */
#include "GraphicsObjects.h"

#include "Published.h"

TFont::TFont() = default;

void TFont::SetName(const std::string& name) {
  if (name != FName) {
    FName = name;
    Changed();
  }
}

void TFont::SetHeight(int height) {
  if (height != FHeight) {
    FHeight = height;
    Changed();
  }
}

int TFont::Size() const {
  // Size = -Height * 72 / 96, rounded the classic way.
  const int h = -FHeight;
  // Adding half of PixelsPerInch rounds half away from zero: at 96, Height -13 gives (936 + 48) /
  // 96 = 10.
  return (h * 72 + (h >= 0 ? PixelsPerInch / 2 : -PixelsPerInch / 2)) / PixelsPerInch;
}

void TFont::SetSize(int points) {
  // The same rounding back: 10 points at 96 gives (960 + 36) / 72 = 13, so Height -13.
  const int px = (points * PixelsPerInch + (points >= 0 ? 36 : -36)) / 72;
  SetHeight(-px);
}

void TFont::SetColor(TColor color) {
  if (color != FColor) {
    FColor = color;
    Changed();
  }
}

void TFont::SetStyle(TFontStyles style) {
  if (!(style == FStyle)) {
    FStyle = style;
    Changed();
  }
}

void TFont::SetQuality(TFontQuality quality) {
  if (quality != FQuality) {
    FQuality = quality;
    Changed();
  }
}

void TFont::SetCharset(TFontCharset charset) {
  if (charset != FCharset) {
    FCharset = charset;
    Changed();
  }
}

bool TFont::SameAs(const TFont& o) const {
  return FName == o.FName && FHeight == o.FHeight && FColor == o.FColor && FStyle == o.FStyle &&
         FCharset == o.FCharset && FQuality == o.FQuality;
}

void TFont::Assign(TPersistent* source) {
  if (auto* f = dynamic_cast<TFont*>(source)) {
    // An identical font returns before Changed, so nothing is notified.
    if (SameAs(*f)) return;
    FName = f->FName;
    FHeight = f->FHeight;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FCharset = f->FCharset;
    FQuality = f->FQuality;
    Changed();
    return;
  }
  // Sources that are not fonts go to the base class.
  TGraphicsObject::Assign(source);
}

// --- published properties ---------------------------------------------------

const TEnumNames& FontStyleNames() {
  static const TEnumNames n{{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
  return n;
}
const TEnumNames& FontCharsetNames() {
  static const TEnumNames n{{"ANSI_CHARSET", "DEFAULT_CHARSET", "SYMBOL_CHARSET"}};
  return n;
}
