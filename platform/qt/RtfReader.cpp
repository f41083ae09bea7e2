#include "platform/qt/RtfReader.h"

#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Classes.h"
#include "platform/qt/QtBridge.h"

namespace {

// Deeper groups are read with the state of the deepest one kept.
constexpr size_t kMaxDepth = 512;
// Parameters saturate here; RTF's own are far smaller.
constexpr long long kMaxParameter = 1'000'000'000;
// The colour table stops growing here.
constexpr size_t kMaxTableEntries = 1 << 16;
// More fonts than any real document lists: such a document is refused (each
// font a view shows costs a look-up of its face).
constexpr size_t kMaxFonts = 1024;

// A character format's font number, for Qt's format table (see Format).
constexpr int kFontNumberProperty = QTextFormat::UserProperty + 1;

enum class TDestination { Text, FontTable, ColorTable, Skip };

// Everything a group saves and its closing brace restores.
struct TGroupState {
  TDestination destination = TDestination::Text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int halfPoints = 24;  // 12 point
  int font = -1;        // -1: the document's default font
  int color = 0;        // colour table index; entry 0 is usually "auto"
  int unicodeSkip = 1;  // \ucN: characters that follow a \uN for older readers
  Qt::Alignment alignment = Qt::AlignLeft;

  void PlainCharacters() {
    bold = italic = underline = strikeOut = false;
    halfPoints = 24;
    font = -1;
    color = 0;
  }
};

struct TFontEntry {
  QString face;      // already the installed stand-in
  int codePage = 0;  // 0: the document's
};

enum class TWord {
  FontTable,
  ColorTable,
  SkippedDestination,
  Ansi,
  Mac,
  Pc,
  Pca,
  AnsiCodePage,
  DefaultFont,
  UnicodeSkip,
  Unicode,
  Binary,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  StrikeOut,
  FontSize,
  Color,
  Font,
  Plain,
  Par,
  Pard,
  AlignLeft,
  AlignCenter,
  AlignRight,
  AlignJustify,
  Char,  // a word that stands for one character
  FontCharset,
  FontCodePage,
  Red,
  Green,
  Blue,
};

struct TWordInfo {
  TWord word;
  char16_t character = 0;
};

const std::unordered_map<std::string_view, TWordInfo>& Words() {
  static const std::unordered_map<std::string_view, TWordInfo> words = [] {
    std::unordered_map<std::string_view, TWordInfo> w{
        {"fonttbl", {TWord::FontTable}},
        {"colortbl", {TWord::ColorTable}},
        {"ansi", {TWord::Ansi}},
        {"mac", {TWord::Mac}},
        {"pc", {TWord::Pc}},
        {"pca", {TWord::Pca}},
        {"ansicpg", {TWord::AnsiCodePage}},
        {"deff", {TWord::DefaultFont}},
        {"uc", {TWord::UnicodeSkip}},
        {"u", {TWord::Unicode}},
        {"bin", {TWord::Binary}},
        {"b", {TWord::Bold}},
        {"i", {TWord::Italic}},
        {"ul", {TWord::Underline}},
        {"uld", {TWord::Underline}},
        {"uldb", {TWord::Underline}},
        {"ulw", {TWord::Underline}},
        {"ulnone", {TWord::UnderlineNone}},
        {"strike", {TWord::StrikeOut}},
        {"fs", {TWord::FontSize}},
        {"cf", {TWord::Color}},
        {"f", {TWord::Font}},
        {"plain", {TWord::Plain}},
        {"par", {TWord::Par}},
        {"row", {TWord::Par}},
        {"pard", {TWord::Pard}},
        {"ql", {TWord::AlignLeft}},
        {"qc", {TWord::AlignCenter}},
        {"qr", {TWord::AlignRight}},
        {"qj", {TWord::AlignJustify}},
        {"line", {TWord::Char, 0x2028}},
        {"tab", {TWord::Char, u'\t'}},
        {"cell", {TWord::Char, u'\t'}},
        {"emdash", {TWord::Char, 0x2014}},
        {"endash", {TWord::Char, 0x2013}},
        {"bullet", {TWord::Char, 0x2022}},
        {"lquote", {TWord::Char, 0x2018}},
        {"rquote", {TWord::Char, 0x2019}},
        {"ldblquote", {TWord::Char, 0x201C}},
        {"rdblquote", {TWord::Char, 0x201D}},
        {"emspace", {TWord::Char, 0x2003}},
        {"enspace", {TWord::Char, 0x2002}},
        {"qmspace", {TWord::Char, 0x2005}},
        {"fcharset", {TWord::FontCharset}},
        {"cpg", {TWord::FontCodePage}},
        {"red", {TWord::Red}},
        {"green", {TWord::Green}},
        {"blue", {TWord::Blue}},
    };
    // Destinations whose text is not part of the document.
    for (std::string_view d :
         {"author",  "buptim",  "comment",  "creatim",  "doccomm",   "fldinst",           "footer", "footerf",
          "footerl", "footerr", "footnote", "ftncn",    "ftnsep",    "ftnsepc",           "header", "headerf",
          "headerl", "headerr", "info",     "keywords", "listtable", "listoverridetable", "object", "operator",
          "pict",    "printim", "private",  "revtbl",   "revtim",    "rsidtbl",           "rxe",    "stylesheet",
          "subject", "tc",      "title",    "txe",      "xe",        "xmlnstbl"})
      w.emplace(d, TWordInfo{TWord::SkippedDestination});
    return w;
  }();
  return words;
}

// Windows code page 1252, the default; bytes below 0x80 and from 0xA0 are Latin-1.
char16_t FromCp1252(unsigned char b) {
  static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b);
}

// The code pages a reader meets in practice, by the names Qt's converters know.
const char* CodePageName(int codePage) {
  switch (codePage) {
    case 437:
      return "IBM437";
    case 850:
      return "IBM850";
    case 874:
      return "windows-874";
    case 932:
      return "Shift_JIS";
    case 936:
      return "GBK";
    case 949:
      return "windows-949";
    case 950:
      return "Big5";
    case 1250:
      return "windows-1250";
    case 1251:
      return "windows-1251";
    case 1253:
      return "windows-1253";
    case 1254:
      return "windows-1254";
    case 1255:
      return "windows-1255";
    case 1256:
      return "windows-1256";
    case 1257:
      return "windows-1257";
    case 1258:
      return "windows-1258";
    case 10000:
      return "macintosh";
    case 65001:
      return "UTF-8";
    default:
      return nullptr;
  }
}

// The code page of a font's character set; 0 where the document's applies.
int CharsetCodePage(int charset) {
  switch (charset) {
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
      return 437;
    case 255:
      return 850;
    default:
      return 0;
  }
}

// Lone surrogates (a \uN pair cut apart) become the replacement character.
void MendSurrogates(QString& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      s[i] = QChar::ReplacementCharacter;
    }
  }
}

class TRtfReader {
 public:
  TRtfReader(const std::string& rtf, QTextDocument& document)
      : FPos(rtf.data()), FEnd(rtf.data() + rtf.size()), FCursor(&document) {}

  // Returns false when the document is refused.
  bool Read() {
    while (FPos < FEnd && !FRefused) {
      const char c = *FPos++;
      switch (c) {
        case '{':
          OpenGroup();
          break;
        case '}':
          CloseGroup();
          break;
        case '\\':
          ControlSequence();
          break;
        case '\r':
        case '\n':
          break;
        default:
          Character(static_cast<unsigned char>(c));
          break;
      }
    }
    if (FRefused) return false;
    if (State().destination == TDestination::Text) Flush();
    return true;
  }

 private:
  TGroupState& State() { return FStack.back(); }

  // --- groups ----------------------------------------------------------------

  void OpenGroup() {
    FSkipCount = 0;
    if (FStack.size() >= kMaxDepth) {
      ++FOverflow;
      return;
    }
    FStack.push_back(State());
  }

  void CloseGroup() {
    FSkipCount = 0;
    if (State().destination == TDestination::Text) Flush();
    if (State().destination == TDestination::FontTable) CommitFont();  // an entry without its ';'
    if (FOverflow > 0) {
      --FOverflow;
      return;
    }
    // A stray closing brace ends nothing.
    if (FStack.size() > 1) FStack.pop_back();
  }

  // --- tokens ----------------------------------------------------------------

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // After a backslash: a control word, \'hh or a control symbol.
  void ControlSequence() {
    if (FPos >= FEnd) return;
    if (IsLetter(*FPos)) {
      const char* start = FPos;
      while (FPos < FEnd && IsLetter(*FPos)) ++FPos;
      const std::string_view word(start, static_cast<size_t>(FPos - start));
      bool hasParameter = false;
      long long parameter = 0;
      const bool negative = FPos + 1 < FEnd && *FPos == '-' && IsDigit(FPos[1]);
      if (negative) ++FPos;
      while (FPos < FEnd && IsDigit(*FPos)) {
        hasParameter = true;
        parameter = std::min(kMaxParameter, parameter * 10 + (*FPos - '0'));
        ++FPos;
      }
      if (FPos < FEnd && *FPos == ' ') ++FPos;  // the delimiting space belongs to the word
      if (negative) parameter = -parameter;
      if (FSkipCount > 0) {
        --FSkipCount;
        if (word == "bin") SkipBinary(parameter);
        return;
      }
      ControlWord(word, hasParameter, static_cast<int>(parameter));
      return;
    }
    const char symbol = *FPos++;
    if (symbol == '\'') {
      int value = 0;
      int digits = 0;
      while (digits < 2 && FPos < FEnd && HexValue(*FPos) >= 0) {
        value = value * 16 + HexValue(*FPos++);
        ++digits;
      }
      if (digits == 0) return;
      if (FSkipCount > 0) {
        --FSkipCount;
        return;
      }
      Byte(static_cast<unsigned char>(value));
      return;
    }
    if (FSkipCount > 0) {
      --FSkipCount;
      return;
    }
    ControlSymbol(symbol);
  }

  void SkipBinary(long long count) { FPos += std::clamp<long long>(count, 0, FEnd - FPos); }

  // A literal character of the source.
  void Character(unsigned char c) {
    if (FSkipCount > 0) {
      --FSkipCount;
      return;
    }
    if (c == ';') {
      if (State().destination == TDestination::FontTable) return CommitFont();
      if (State().destination == TDestination::ColorTable) return CommitColor();
    }
    Byte(c);
  }

  // A byte of text in the current code page (literal or \'hh).
  void Byte(unsigned char b) {
    const TDestination d = State().destination;
    if (d != TDestination::Text && d != TDestination::FontTable) return;
    if (b < 0x20 && b != '\t') return;  // control characters are no text
    FBytes.push_back(static_cast<char>(b));
  }

  // A character given by its code (\uN and the character words).
  void Unicode(char16_t c) {
    const TDestination d = State().destination;
    if (d != TDestination::Text && d != TDestination::FontTable) return;
    if (c < 0x20 && c != u'\t') return;
    FlushBytes();
    FText.append(QChar(c));
  }

  void ControlSymbol(char symbol) {
    switch (symbol) {
      case '\\':
      case '{':
      case '}':
        Byte(static_cast<unsigned char>(symbol));
        break;
      case '~':
        Unicode(0x00A0);
        break;  // non-breaking space
      case '-':
        Unicode(0x00AD);
        break;  // optional hyphen
      case '_':
        Unicode(0x2011);
        break;   // non-breaking hyphen
      case '*':  // no \* destination is shown
        if (State().destination == TDestination::Text) Flush();
        State().destination = TDestination::Skip;
        break;
      case '\r':
      case '\n':
        if (State().destination == TDestination::Text) Paragraph();
        break;
      default:
        break;
    }
  }

  void ControlWord(std::string_view word, bool hasParameter, int parameter) {
    const auto found = Words().find(word);
    if (found == Words().end()) return;
    const TWordInfo info = found->second;
    TGroupState& s = State();
    if (info.word == TWord::Binary) return SkipBinary(parameter);
    if (s.destination == TDestination::Skip) return;
    const bool on = !hasParameter || parameter != 0;
    if (s.destination == TDestination::FontTable) {
      switch (info.word) {
        case TWord::Font:
          FFontNumber = parameter;
          break;
        case TWord::FontCharset:
          FFontCodePage = CharsetCodePage(parameter);
          break;
        case TWord::FontCodePage:
          FFontCodePage = CodePageName(parameter) ? parameter : 0;
          break;
        case TWord::Unicode:
          UnicodeCharacter(parameter);
          break;
        case TWord::UnicodeSkip:
          s.unicodeSkip = std::clamp(parameter, 0, 1000);
          break;
        case TWord::SkippedDestination:
          s.destination = TDestination::Skip;
          break;
        default:
          break;
      }
      return;
    }
    if (s.destination == TDestination::ColorTable) {
      int* component = info.word == TWord::Red     ? &FRed
                       : info.word == TWord::Green ? &FGreen
                       : info.word == TWord::Blue  ? &FBlue
                                                   : nullptr;
      if (component) {
        *component = std::clamp(parameter, 0, 255);
        FColorGiven = true;
      } else if (info.word == TWord::SkippedDestination) {
        s.destination = TDestination::Skip;
      }
      return;
    }
    // Text: the characters read so far keep the format they were read with.
    if (info.word != TWord::Unicode && info.word != TWord::Char) Flush();
    switch (info.word) {
      case TWord::FontTable:
        s.destination = TDestination::FontTable;
        FFontNumber = 0;
        FFontCodePage = 0;
        break;
      case TWord::ColorTable:
        s.destination = TDestination::ColorTable;
        FColors.clear();
        FColorGiven = false;
        FRed = FGreen = FBlue = 0;
        break;
      case TWord::SkippedDestination:
        s.destination = TDestination::Skip;
        break;
      case TWord::Ansi:
        FCodePage = 1252;
        break;
      case TWord::Mac:
        FCodePage = 10000;
        break;
      case TWord::Pc:
        FCodePage = 437;
        break;
      case TWord::Pca:
        FCodePage = 850;
        break;
      case TWord::AnsiCodePage:
        FCodePage = CodePageName(parameter) ? parameter : 1252;
        break;
      case TWord::DefaultFont:
        FDefaultFont = parameter;
        break;
      case TWord::UnicodeSkip:
        s.unicodeSkip = std::clamp(parameter, 0, 1000);
        break;
      case TWord::Unicode:
        UnicodeCharacter(parameter);
        break;
      case TWord::Bold:
        s.bold = on;
        break;
      case TWord::Italic:
        s.italic = on;
        break;
      case TWord::Underline:
        s.underline = on;
        break;
      case TWord::UnderlineNone:
        s.underline = false;
        break;
      case TWord::StrikeOut:
        s.strikeOut = on;
        break;
      // Half points; a rich edit's limits are 1 and 1638 points.
      case TWord::FontSize:
        s.halfPoints = hasParameter ? std::clamp(parameter, 2, 3276) : 24;
        break;
      case TWord::Color:
        s.color = parameter;
        break;
      case TWord::Font:
        s.font = parameter;
        break;
      case TWord::Plain:
        s.PlainCharacters();
        break;
      case TWord::Par:
        Paragraph();
        break;
      case TWord::Pard:
        s.alignment = Qt::AlignLeft;
        break;
      case TWord::AlignLeft:
        s.alignment = Qt::AlignLeft;
        break;
      case TWord::AlignCenter:
        s.alignment = Qt::AlignHCenter;
        break;
      case TWord::AlignRight:
        s.alignment = Qt::AlignRight;
        break;
      case TWord::AlignJustify:
        s.alignment = Qt::AlignJustify;
        break;
      case TWord::Char:
        Unicode(info.character);
        break;
      default:
        break;
    }
  }

  // \uN: N is a signed 16-bit value; the next \ucN characters are the
  // stand-in for readers without Unicode and are skipped.
  void UnicodeCharacter(int n) {
    if (n < 0) n += 65536;
    Unicode(n >= 0 && n <= 0xFFFF ? char16_t(n) : char16_t(0xFFFD));
    FSkipCount = State().unicodeSkip;
  }

  // --- tables ----------------------------------------------------------------

  void CommitFont() {
    FlushBytes();
    const QString name = FText.trimmed();
    FText.clear();
    if (name.isEmpty()) return;
    if (FFonts.size() >= kMaxFonts && !FFonts.count(FFontNumber)) {
      FRefused = true;
      return;
    }
    FFonts[FFontNumber] = TFontEntry{SubstituteFace(StdStr(name)), FFontCodePage};
    FFontCodePage = 0;
  }

  void CommitColor() {
    // An entry without components is "auto": the control's text colour.
    if (FColors.size() < kMaxTableEntries) FColors.push_back(FColorGiven ? QColor(FRed, FGreen, FBlue) : QColor());
    FColorGiven = false;
    FRed = FGreen = FBlue = 0;
  }

  const TFontEntry* FontOf(const TGroupState& s) const {
    const auto f = FFonts.find(s.font >= 0 ? s.font : FDefaultFont);
    return f == FFonts.end() ? nullptr : &f->second;
  }

  // --- text ------------------------------------------------------------------

  QStringDecoder* Decoder(int codePage) {
    auto& d = FDecoders[codePage];
    if (!d) d = std::make_unique<QStringDecoder>(CodePageName(codePage));
    return d->isValid() ? d.get() : nullptr;
  }

  // The bytes read so far become characters in the code page of their font.
  void FlushBytes() {
    if (FBytes.empty()) return;
    const TFontEntry* font = State().destination == TDestination::Text ? FontOf(State()) : nullptr;
    const int codePage = font && font->codePage ? font->codePage : FCodePage;
    QStringDecoder* decoder = codePage != 1252 && CodePageName(codePage) ? Decoder(codePage) : nullptr;
    if (decoder) {
      decoder->resetState();
      FText.append(decoder->decode(QByteArrayView(FBytes.data(), static_cast<qsizetype>(FBytes.size()))));
    } else {
      for (char b : FBytes) FText.append(QChar(FromCp1252(static_cast<unsigned char>(b))));
    }
    FBytes.clear();
  }

  QTextCharFormat Format() const {
    const TGroupState& s = FStack.back();
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strikeOut);
    f.setFontPointSize(s.halfPoints / 2.0);
    if (const TFontEntry* font = FontOf(s)) {
      f.setFontFamilies(QStringList{font->face});
      // Qt's table of a document's formats hashes a list of families by its
      // type alone, so formats that differ in their font only would each be
      // compared with all the others: the square of the font count. The
      // font's number, in a property of ours, tells them apart.
      f.setProperty(kFontNumberProperty, s.font >= 0 ? s.font : FDefaultFont);
    }
    // An auto colour, or one the table lacks, leaves the control's text colour.
    if (s.color >= 0 && size_t(s.color) < FColors.size() && FColors[size_t(s.color)].isValid())
      f.setForeground(FColors[size_t(s.color)]);
    return f;
  }

  void ApplyAlignment() {
    if (FCursor.blockFormat().alignment() == State().alignment) return;
    QTextBlockFormat b;
    b.setAlignment(State().alignment);
    FCursor.mergeBlockFormat(b);
  }

  // The text read so far goes into the document in the current format.
  void Flush() {
    FlushBytes();
    if (FText.isEmpty()) return;
    MendSurrogates(FText);
    ApplyAlignment();
    FCursor.insertText(FText, Format());
    FText.clear();
  }

  // \par ends the paragraph with the paragraph properties in effect; the new
  // one starts in the current character format, so an empty paragraph is a
  // line of the current size.
  void Paragraph() {
    Flush();
    ApplyAlignment();
    FCursor.insertBlock(QTextBlockFormat(), Format());
  }

  const char* FPos;
  const char* const FEnd;
  QTextCursor FCursor;
  std::vector<TGroupState> FStack{TGroupState{}};
  size_t FOverflow = 0;  // groups opened beyond the depth cap
  int FSkipCount = 0;
  int FCodePage = 1252;
  int FDefaultFont = 0;
  std::string FBytes;  // text bytes not yet decoded
  QString FText;       // text not yet in the document (or the font name being read)
  std::map<int, TFontEntry> FFonts;
  int FFontNumber = 0;
  int FFontCodePage = 0;
  bool FRefused = false;
  std::vector<QColor> FColors;
  bool FColorGiven = false;
  int FRed = 0, FGreen = 0, FBlue = 0;
  std::map<int, std::unique_ptr<QStringDecoder>> FDecoders;
};

}  // namespace

void ReadRtf(const std::string& rtf, QTextDocument& document) {
  // A load is no edit: nothing to undo, one layout at the end.
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  bool read;
  {
    TRtfReader reader(rtf, document);
    QTextCursor batch(&document);
    batch.beginEditBlock();
    read = reader.Read();
    batch.endEditBlock();
  }
  if (!read) document.clear();
  document.setUndoRedoEnabled(undo);
  if (!read) throw EReadError("RTF document has more than " + std::to_string(kMaxFonts) + " fonts");
}

std::string RtfPlainText(const std::string& rtf) {
  QTextDocument document;
  ReadRtf(rtf, document);
  return StdStr(document.toPlainText());
}
