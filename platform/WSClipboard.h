#pragma once
// What the clipboard asks of the window system: its plain text read and
// replaced.

#include <string>

class TWSClipboard {
 public:
  virtual ~TWSClipboard() = default;
  virtual std::string Text() = 0;
  virtual void SetText(const std::string& text) = 0;
};

TWSClipboard& WSClipboard();
