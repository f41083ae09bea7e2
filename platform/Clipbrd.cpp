#include "Clipbrd.h"

#include "WSClipboard.h"

std::string TClipboard::AsText() const { return WSClipboard().Text(); }

void TClipboard::SetAsText(const std::string& text) { WSClipboard().SetText(text); }

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}
