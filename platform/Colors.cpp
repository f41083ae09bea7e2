/*
 * Resolves colors: ColorToRGB turns palette references into plain RGB values through the windowing
 * system, and ColorFromIdent maps a color identifier from a layout to its TColor.
 */
#include "Colors.h"

#include "Classes.h"
#include "WSGraphics.h"

TColor ColorToRGB(TColor color) {
  // A negative color is a palette reference: its low byte is an index into the system palette,
  // which the windowing system turns into an RGB value.
  if (color < 0) return WSGraphics().PaletteColor(static_cast<int>(static_cast<uint32_t>(color) & 0xFF));
  // A non-negative color keeps only its low 24 bits, so any high byte is dropped.
  return color & 0xFFFFFF;
}

bool ColorFromIdent(const std::string& ident, TColor& color) {
  static const struct {
    const char* name;
    TColor value;
  } table[] = {
      {"clBlack", clBlack},
      {"clMaroon", clMaroon},
      {"clGreen", clGreen},
      {"clOlive", clOlive},
      {"clNavy", clNavy},
      {"clPurple", clPurple},
      {"clTeal", clTeal},
      {"clGray", clGray},
      {"clSilver", clSilver},
      {"clRed", clRed},
      {"clLime", clLime},
      {"clYellow", clYellow},
      {"clBlue", clBlue},
      {"clFuchsia", clFuchsia},
      {"clAqua", clAqua},
      {"clWhite", clWhite},
      {"clNone", clNone},
      {"clDefault", clDefault},
      {"clScrollBar", clScrollBar},
      {"clBackground", clBackground},
      {"clActiveCaption", clActiveCaption},
      {"clInactiveCaption", clInactiveCaption},
      {"clMenu", clMenu},
      {"clWindow", clWindow},
      {"clWindowFrame", clWindowFrame},
      {"clMenuText", clMenuText},
      {"clWindowText", clWindowText},
      {"clCaptionText", clCaptionText},
      {"clActiveBorder", clActiveBorder},
      {"clInactiveBorder", clInactiveBorder},
      {"clAppWorkSpace", clAppWorkSpace},
      {"clHighlight", clHighlight},
      {"clHighlightText", clHighlightText},
      {"clBtnFace", clBtnFace},
      {"clBtnShadow", clBtnShadow},
      {"clGrayText", clGrayText},
      {"clBtnText", clBtnText},
      {"clInactiveCaptionText", clInactiveCaptionText},
      {"clBtnHighlight", clBtnHighlight},
      {"cl3DDkShadow", cl3DDkShadow},
      {"cl3DLight", cl3DLight},
      {"clInfoText", clInfoText},
      {"clInfoBk", clInfoBk},
  };
  // A linear search with letter case ignored, so "CLRED" finds clRed; on no match, color is left
  // untouched and false is returned.
  for (const auto& e : table)
    if (SameText(ident, e.name)) {
      color = e.value;
      return true;
    }
  return false;
}
