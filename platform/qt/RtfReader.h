#pragma once
// A reader of RTF, the rich text a rich edit loads, into a Qt text document.
// Qt reads no RTF, so this covers what a viewer needs: groups, the font and
// colour tables, bold, italic, underline, strike-out, size, colour, font,
// alignment, paragraphs, line breaks, tabs, special characters, \'hh bytes in
// the document's code page and \uN characters. Everything else (pictures,
// style sheets, document information, other destinations) is skipped.
//
// Bad input never crashes or hangs: the reader works from an explicit stack of
// group states with a depth cap, clamps numeric parameters, and shows whatever
// text it could read. The one refusal is a document that lists more fonts
// than any real one (1024): EReadError, and the document is left empty.

#include <string>

class QTextDocument;

// Replaces the document's content with the RTF text; EReadError when refused.
void ReadRtf(const std::string& rtf, QTextDocument& document);

// The text of the RTF document as a rich edit holds it: paragraphs separated
// by LF, in UTF-8. EReadError when refused.
std::string RtfPlainText(const std::string& rtf);
