/*
 * Forwards text reads and writes to the windowing system's clipboard through one never-destroyed
 * TClipboard.
 */
#include "Clipbrd.h"

#include "NeverDestroyed.h"
#include "WSClipboard.h"

std::string TClipboard::AsText() const { return WSClipboard().Text(); }

void TClipboard::SetAsText(const std::string& text) { WSClipboard().SetText(text); }

TClipboard* Clipboard() { return &NeverDestroyed<TClipboard>(); }
