#pragma once
// The clipboard, the classic way: Clipboard()->SetAsText(text) puts plain
// text on the desktop's clipboard, where other programs paste it from.

#include <string>

class TClipboard {
 public:
  // The clipboard's plain text; empty when it holds none.
  std::string AsText() const;
  // Replaces the clipboard's content with the text (UTF-8).
  void SetAsText(const std::string& text);
  bool HasText() const { return !AsText().empty(); }
};

// The one clipboard of the program.
TClipboard* Clipboard();
