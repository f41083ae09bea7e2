// Rich edits and the RTF reader behind them: the text and character formats
// that RTF documents give, bad RTF that still shows what it can, and the
// control with its native peer: read-only for the user, its colours, scroll
// bars, lines and what it draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Published.h"
#include "platform/StdRegistration.h"
#include "platform/Streaming.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/RtfReader.h"

namespace {

// The help window's document, as the program composes it for a board with
// several ports.
const std::string kHelpDocument =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
    "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
    "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\cf0\r\n"
    "\\fs32 {\\b Quorvel Tessaline Series Settings Program}\\fs24\r\n"
    "\\par\\par This program will help you.\r\n"
    "\\par\\par {\\cf1\\fs24\\b Yellow circles} provide information.\r\n"
    "\\par\\par {\\fs32\\b Note:} Make sure \\emdash  the configuration options; this program shows it once.}";

// The document's characters, paragraphs separated by LF (non-breaking spaces
// and soft hyphens kept, unlike Qt's plain text).
std::string Text(const QTextDocument& d) {
  // Raw text keeps U+00A0 and U+00AD and marks paragraph ends with U+2029, which becomes LF here.
  // A \line stays U+2028, as the tab and line break case expects.
  QString raw = d.toRawText();
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return raw.toStdString();
}

// Each call parses into a fresh document, so no format carries over from an earlier case. The
// pointer lets a test reassign d to another parse.
std::unique_ptr<QTextDocument> Read(const std::string& rtf) {
  auto d = std::make_unique<QTextDocument>();
  ReadRtf(rtf, *d);
  return d;
}

// The runs of text whose format satisfies a test, in document order; a
// paragraph break ends a run.
std::vector<std::string> Runs(const QTextDocument& d, const std::function<bool(const QTextCharFormat&)>& test) {
  // The fragment loop walks each block's format runs in order.
  std::vector<std::string> runs;
  bool open = false;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // A fragment that fails the test closes the run. The next matching fragment then starts a
      // new entry.
      if (!test(f.charFormat())) {
        open = false;
        continue;
      }
      if (!open) runs.emplace_back();
      runs.back() += f.text().toStdString();
      open = true;
    }
    // A block end closes any open run, so matching text on both sides of a \par gives two entries.
    open = false;
  }
  return runs;
}

// The format of the first character of a piece of text.
QTextCharFormat FormatOf(const QTextDocument& d, const QString& text) {
  // A missing piece of text is recorded as a test failure, with the text in the message.
  const QTextCursor found = d.find(text);
  EXPECT_FALSE(found.isNull()) << text.toStdString();
  // QTextCursor takes a non-const document; this cursor only reads.
  QTextCursor c(const_cast<QTextDocument*>(&d));
  // A cursor's charFormat is that of the character before it, so one past the match start gives
  // the first matched character. For " auto", that is the space before \cf0.
  c.setPosition(found.selectionStart() + 1);
  return c.charFormat();
}

QString FamilyOf(const QTextCharFormat& f) {
  // Gives the first family, or an empty string when the format names none.
  const QStringList families = f.fontFamilies().toStringList();
  return families.isEmpty() ? QString() : families.first();
}

// Counts only the exact weight QFont::Bold; any other weight is not bold.
bool Bold(const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }

// A named parse case. The description is printed when the text differs.
struct TextCase {
  const char* what;
  std::string rtf;
  std::string text;
};

TEST(RtfReader, GivesTheTextOfTheDocument) {
  const TextCase cases[] = {
      {"plain words", "{\\rtf1 Hello world}", "Hello world"},
      {"the space after a word is its delimiter", "{\\rtf1\\b Bold\\b0  plain}", "Bold plain"},
      {"other characters end a word and stay", "{\\rtf1 a\\b0,b\\fs20-c}", "a,b-c"},
      {"CR and LF in the source are no text", "{\\rtf1 one\r\ntwo\nthree\r}", "onetwothree"},
      {"paragraphs", "{\\rtf1 a\\par b\\par\\par c}", "a\nb\n\nc"},
      {"backslash and CR LF is a paragraph", "{\\rtf1 a\\\r\nb}", "a\nb"},
      {"escaped braces and backslash", "{\\rtf1 \\{x\\} \\\\}", "{x} \\"},
      {"non-breaking space", "{\\rtf1 a\\~b}", "a\u00a0b"},
      {"optional hyphen", "{\\rtf1 hy\\-phen}", "hy\u00adphen"},
      {"tab, line break, dashes", "{\\rtf1 a\\tab b\\line c\\emdash d\\endash e}", "a\tb\u2028c\u2014d\u2013e"},
      {"quotes and bullet", "{\\rtf1 \\lquote q\\rquote  \\ldblquote d\\rdblquote \\bullet}",
       "\u2018q\u2019 \u201cd\u201d\u2022"},
      {"hex bytes in code page 1252", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80\\'93\\'9f}",
       "caf\u00e9 \u20ac\u201c\u0178"},
      {"literal high bytes too", "{\\rtf1\\ansi caf\xe9}", "caf\u00e9"},
      {"another code page", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", "\u0410\u0431"},
      {"an unknown code page is 1252", "{\\rtf1\\ansi\\ansicpg4242 \\'e9}", "\u00e9"},
      {"a font's character set decides its bytes",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial;}}\\f0\\'e9\\f1\\'e9}",
       "\u00e9\u0439"},
      {"double-byte code page", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}", "\u3042"},
      {"\\u with its stand-in skipped", "{\\rtf1\\uc1 a\\u8212?b}", "a\u2014b"},
      {"\\uc2 skips two", "{\\rtf1\\uc2 \\u233 ??x}", "\u00e9x"},
      {"a hex byte is one skipped character", "{\\rtf1\\uc1\\u8212\\'97x}", "\u2014x"},
      {"a control word is one skipped character", "{\\rtf1\\uc1\\u8212\\emdash x}", "\u2014x"},
      {"\\uc0 skips nothing", "{\\rtf1\\uc0\\u233 x}", "\u00e9x"},
      {"negative \\u counts from 65536", "{\\rtf1\\u-223?}", "\uff21"},
      {"a surrogate pair", "{\\rtf1\\u-10179?\\u-8694?}", "\U0001f60a"},
      {"a lone surrogate is replaced", "{\\rtf1\\u-10179? x}", "\ufffd x"},
      {"skipping ends at a group's end", "{\\rtf1\\uc3{\\u233 a}b}", "\u00e9b"},
      {"\\uc is kept per group", "{\\rtf1{\\uc2}\\u233 ab}", "\u00e9b"},
      {"unknown words are ignored", "{\\rtf1\\qwerty42 x\\zz-3 y}", "xy"},
      {"document information and other destinations are skipped",
       "{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}{\\header H}{\\footer F}"
       "{\\pict\\pngblip 89504e47}Body}",
       "Body"},
      {"\\* destinations are skipped", "{\\rtf1 a{\\*\\generator Gen 1.0;}{\\*\\unknown x{y}z}b}", "ab"},
      {"a field shows its result", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
      {"binary data is skipped as bytes", "{\\rtf1 a{\\*\\blob\\bin4 }}{{}b}", "ab"},
      {"tables are not shown in the text", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}x}", "x"},
      {"the help document", kHelpDocument,
       "Quorvel Tessaline Series Settings Program\n\nThis program will help you.\n\n"
       "Yellow circles provide information.\n\n"
       "Note: Make sure \u2014 the configuration options; this program shows it once."},
  };
  // Each case is parsed on its own and compared with Text's LF-separated form.
  for (const TextCase& c : cases) EXPECT_EQ(Text(*Read(c.rtf)), c.text) << c.what;
}

TEST(RtfReader, GroupsSaveAndRestoreTheCharacterFormat) {
  auto d = Read("{\\rtf1 a{\\b b{\\i c\\ul d}e}f\\ul g\\ul0 h\\ul i\\ulnone j\\strike k\\strike0}");
  EXPECT_EQ(Text(*d), "abcdefghijk");
  EXPECT_EQ(Runs(*d, Bold), (std::vector<std::string>{"bcde"}));
  EXPECT_EQ(Runs(*d, [](const QTextCharFormat& f) { return f.fontItalic(); }), (std::vector<std::string>{"cd"}));
  EXPECT_EQ(Runs(*d, [](const QTextCharFormat& f) { return f.fontUnderline(); }),
            (std::vector<std::string>{"d", "g", "i"}));
  EXPECT_EQ(Runs(*d, [](const QTextCharFormat& f) { return f.fontStrikeOut(); }), (std::vector<std::string>{"k"}));

  // \plain resets the characters, not the paragraph.
  d = Read("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\qc\\f1\\b\\i\\fs40 big\\plain  small}");
  EXPECT_TRUE(Bold(FormatOf(*d, "big")));
  // \fs counts half-points, so \fs40 is 20 points.
  EXPECT_EQ(FormatOf(*d, "big").fontPointSize(), 20);
  // Courier New reaches the document as the face the platform substitutes for it.
  EXPECT_EQ(FamilyOf(FormatOf(*d, "big")), "Liberation Mono");
  EXPECT_FALSE(Bold(FormatOf(*d, "small")));
  EXPECT_FALSE(FormatOf(*d, "small").fontItalic());
  // After \plain the size is the default 12 points, and the face is the \deff0 font, Arial,
  // substituted.
  EXPECT_EQ(FormatOf(*d, "small").fontPointSize(), 12);
  EXPECT_EQ(FamilyOf(FormatOf(*d, "small")), "Liberation Sans");  // the default font, \deff0
  EXPECT_EQ(d->begin().blockFormat().alignment(), Qt::AlignHCenter);
}

TEST(RtfReader, SizesColoursFontsAndAlignment) {
  auto d = Read(
      "{\\rtf1\\deff1{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Verdana;}{\\f2 Frutiger Pro;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}"
      "default \\fs17 half \\fs\\cf1 red {\\cf2 blue} \\cf0 auto \\cf9 none \\f0 times \\f2 other "
      "\\par\\qr right\\par\\pard left\\par\\qj\\qc centre}");
  // \deff1 makes Verdana the starting face, and the starting size is 12 points.
  EXPECT_EQ(FormatOf(*d, "default").fontPointSize(), 12);
  // An odd half-point count keeps its half: \fs17 is 8.5 points.
  EXPECT_EQ(FormatOf(*d, "half").fontPointSize(), 8.5);
  EXPECT_EQ(FormatOf(*d, "red").fontPointSize(), 12);  // \fs alone: the default size
  EXPECT_EQ(FormatOf(*d, "red").foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatOf(*d, "blue").foreground().color(), QColor(0, 128, 255));
  // The space before \cf0 follows the blue group's close, so it is back in colour 1, red.
  EXPECT_EQ(FormatOf(*d, " auto").foreground().color(), QColor(255, 0, 0));  // the space before \cf0
  // Entry 0 is empty ("auto") and 9 does not exist: the control's colour.
  EXPECT_FALSE(FormatOf(*d, "auto").hasProperty(QTextFormat::ForegroundBrush));
  // \cf9 points past the three-entry table and, like the empty entry 0, leaves no foreground.
  EXPECT_FALSE(FormatOf(*d, "none").hasProperty(QTextFormat::ForegroundBrush));
  // Faces go through the platform's substitution; unknown ones stand as named.
  EXPECT_EQ(FamilyOf(FormatOf(*d, "default")), "DejaVu Sans");
  EXPECT_EQ(FamilyOf(FormatOf(*d, "times")), "Liberation Serif");
  EXPECT_EQ(FamilyOf(FormatOf(*d, "other")), "Frutiger Pro");
  std::vector<Qt::Alignment> alignments;
  for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) alignments.push_back(b.blockFormat().alignment());
  // Alignment by paragraph: the default is left; \qr gives right; \pard resets to left; of \qj
  // then \qc, the later \qc wins.
  EXPECT_EQ(alignments, (std::vector<Qt::Alignment>{Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter}));
}

TEST(RtfReader, TheHelpDocumentKeepsItsTitleColoursAndFont) {
  // The help document's table has a real colour at entry 0, unlike the empty entry 0 above.
  auto d = Read(kHelpDocument);
  std::vector<std::string> paragraphs;
  for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) paragraphs.push_back(b.text().toStdString());
  // Each \par\par pair yields an empty paragraph between the text paragraphs.
  EXPECT_EQ(paragraphs,
            (std::vector<std::string>{"Quorvel Tessaline Series Settings Program", "", "This program will help you.",
                                      "", "Yellow circles provide information.", "",
                                      "Note: Make sure \u2014 the configuration options; this program "
                                      "shows it once."}));
  // Each bold group is its own run, because unbold text or a paragraph end lies between them.
  EXPECT_EQ(Runs(*d, Bold),
            (std::vector<std::string>{"Quorvel Tessaline Series Settings Program", "Yellow circles", "Note:"}));
  const QTextCharFormat title = FormatOf(*d, "Quorvel");
  // \fs32 makes the title 16 points; the following \fs24 brings the body to 12.
  EXPECT_EQ(title.fontPointSize(), 16);
  EXPECT_EQ(FamilyOf(title), "DejaVu Sans");
  // Colour 0 of this table is a real colour: the body's dark grey.
  EXPECT_EQ(title.foreground().color(), QColor(64, 64, 64));
  const QTextCharFormat body = FormatOf(*d, "This program");
  EXPECT_EQ(body.fontPointSize(), 12);
  EXPECT_FALSE(Bold(body));
  EXPECT_EQ(body.foreground().color(), QColor(64, 64, 64));
  const QTextCharFormat yellow = FormatOf(*d, "Yellow");
  EXPECT_EQ(yellow.foreground().color(), QColor(255, 255, 64));
  EXPECT_EQ(yellow.fontPointSize(), 12);
  // The yellow group's close restores colour 0, so " provide" is dark grey again.
  EXPECT_EQ(FormatOf(*d, " provide").foreground().color(), QColor(64, 64, 64));
  EXPECT_EQ(FormatOf(*d, "Note").fontPointSize(), 16);
  EXPECT_EQ(FormatOf(*d, " Make").fontPointSize(), 12);
  // The empty lines between paragraphs are lines of the body's size.
  EXPECT_EQ(QTextCharFormat(d->begin().next().charFormat()).fontPointSize(), 12);
}

TEST(RtfReader, BadRtfEndsAndKeepsWhatCouldBeRead) {
  // Depth 100,000 serves both for nesting that closes and for nesting that is never closed.
  const std::string deep(100000, '{');
  const std::string deepEnd(100000, '}');
  // In each case the reader stops or skips where the input breaks and keeps the text read so far.
  // The junk-bytes string holds a NUL, so its length of 16 is given outright.
  const TextCase cases[] = {
      {"groups left open", "{\\rtf1 {\\b open{", "open"},
      {"too many closing braces", "{\\rtf1 a}}} b}", "a b"},
      {"cut in a control word", "{\\rtf1 text\\pa", "text"},
      {"cut in a parameter", "{\\rtf1 text\\fs2", "text"},
      {"cut after a backslash", "{\\rtf1 text\\", "text"},
      {"cut after \\'", "{\\rtf1 x\\'", "x"},
      {"one hex digit", "{\\rtf1 x\\'e", "x"},
      {"a hex escape without digits", "{\\rtf1 x\\'zy}", "xzy"},
      {"cut after \\u", "{\\rtf1 x\\u", "x"},
      {"junk bytes", std::string("\x01\x02{\\rtf1 \x80ok\x00\x7f\xff}", 16), "\u20acok\x7f\u00ff"},
      {"no RTF at all", "just text", "just text"},
      {"an empty document", "", ""},
      {"100,000 nested groups", deep + "deep" + deepEnd + "after", "deepafter"},
      {"100,000 groups never closed", deep + "x\\par y", "x\ny"},
      {"a huge size", "{\\rtf1\\fs99999999999 big}", "big"},
      {"a huge character", "{\\rtf1\\u99999999999?x}", "\ufffdx"},
      {"a huge skip count ends at the group", "{\\rtf1\\uc99999999999\\u233 abc{}d}", "\u00e9d"},
      {"huge binary data", "{\\rtf1 a\\bin99999999999 rest}", "a"},
      {"negative binary data", "{\\rtf1 a\\bin-5 b}", "ab"},
      {"a huge colour and font index", "{\\rtf1\\cf99999999999\\f-99999999999 x}", "x"},
      {"huge table components", "{\\rtf1{\\colortbl\\red99999999999\\green-4;}\\cf0 x}", "x"},
      {"an unterminated font table", "{\\rtf1{\\fonttbl{\\f0 Arial", ""},
  };
  // The reader reports no error for these inputs; only the text is compared.
  for (const TextCase& c : cases) EXPECT_EQ(Text(*Read(c.rtf)), c.text) << c.what;

  // What a clamp or the depth cap keeps of the format.
  auto d = Read("{\\rtf1\\fs99999999999 big\\fs-3 small}");
  // An oversized \fs becomes 1638 points and a negative one 1 point.
  EXPECT_EQ(FormatOf(*d, "big").fontPointSize(), 1638);
  EXPECT_EQ(FormatOf(*d, "small").fontPointSize(), 1);
  d = Read("{\\rtf1{\\colortbl;\\red99999999999\\green-4\\blue7;}\\cf1 x}");
  // Table components are clamped to 0..255: 99999999999 becomes 255, -4 becomes 0, and 7 stays.
  EXPECT_EQ(FormatOf(*d, "x").foreground().color(), QColor(255, 0, 7));
  d = Read("{\\rtf1\\b" + deep + "bold" + deepEnd + "\\b0 plain}");
  // Bold set outside the 100,000 groups still covers "bold" inside them, and \b0 after them still
  // ends it.
  EXPECT_EQ(Runs(*d, Bold), (std::vector<std::string>{"bold"}));
}

// A document that lists more fonts than any real one (1024) is refused with
// a clear error, and a rich edit asked to load it keeps what it had; up to
// that many, each font's text keeps its own face.
TEST(RtfReader, ADocumentOfMoreThan1024FontsIsRefused) {
  // Builds a font table of count entries numbered from firstNumber, then one group in the first
  // font and one in the last. For count 2 and first 5000, it writes {\f5000 Face0;}{\f5001
  // Face1;}, then {\f5000 first}{\f5001 last}.
  auto fonts = [](int count, int firstNumber) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < count; ++i)
      rtf += "{\\f" + std::to_string(firstNumber + i) + " Face" + std::to_string(i) + ";}";
    rtf += "}{\\f" + std::to_string(firstNumber) + " first}{\\f" + std::to_string(firstNumber + count - 1) + " last}}";
    return rtf;
  };
  // Starting at 5000 shows the limit counts fonts, not the highest font number.
  for (int first : {0, 5000}) {
    SCOPED_TRACE(first);
    QTextDocument fit;
    // Exactly 1024 fonts are read, and each text gets its own listed face with no substitution.
    ReadRtf(fonts(1024, first), fit);
    EXPECT_EQ(Text(fit), "firstlast");
    EXPECT_EQ(FormatOf(fit, "first").fontFamilies().toStringList(), QStringList{"Face0"});
    EXPECT_EQ(FormatOf(fit, "last").fontFamilies().toStringList(), QStringList{"Face1023"});

    QTextDocument tooMany;
    tooMany.setPlainText("before");
    try {
      ReadRtf(fonts(1025, first), tooMany);
      ADD_FAILURE() << "1025 fonts were read";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), "RTF document has more than 1024 fonts");
    }
    // A refused document leaves the target empty; its earlier "before" text is gone.
    EXPECT_TRUE(tooMany.isEmpty());
    // The same number given again is one font, not another.
    std::string again = fonts(1024, first);
    // The first "}{\f" follows the first entry, so a second entry for the first number goes there.
    // That makes 1025 entries with 1024 distinct numbers, which is accepted.
    again.insert(again.find("}{\\f"), "{\\f" + std::to_string(first) + " Again;}");
    EXPECT_NO_THROW(RtfPlainText(again));

    TRichEdit rich(nullptr);
    rich.Lines()->SetStrings({"kept", "lines"});
    // The control checks before replacing anything, so its lines survive the refusal.
    EXPECT_THROW(rich.LoadRichText(fonts(1025, first)), EReadError);
    EXPECT_EQ(rich.Lines()->ToVector(), (std::vector<std::string>{"kept", "lines"}));
  }
}

TEST(RtfEscape, TextPutIntoADocumentReadsBackAsWritten) {
  // Each row pairs UTF-8 text with its escaped form.
  struct {
    const char* text;
    const char* escaped;
  } rows[] = {
      {"plain words", "plain words"},
      {"A{B}\\C", "A\\{B\\}\\\\C"},
      {"caf\xC3\xA9", "caf\\u233?"},
      {"\xE2\x80\x94", "\\u8212?"},
      {"\xF0\x9F\x94\xA7", "\\u-10179?\\u-8921?"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(RtfEscape(r.text), r.escaped) << r.text;
    EXPECT_EQ(RtfPlainText(std::string("{\\rtf1\\ansi\\uc1 ") + RtfEscape(r.text) + "}"), r.text) << r.text;
  }
  // A broken sequence stands as a question mark; what follows is kept.
  EXPECT_EQ(RtfEscape("a\xC3z"), "a\\u63?z");
  EXPECT_EQ(RtfEscape("\xE2\x80"), "\\u63?\\u63?");
}

TEST(RtfReader, PlainTextIsTheLinesOfARichEdit) {
  // The title's 41 characters plus the two LFs from \par\par make 43.
  EXPECT_EQ(RtfPlainText(kHelpDocument).substr(0, 43), "Quorvel Tessaline Series Settings Program\n\n");
  // Plain text renders \line and \par both as LF and \~ as a space.
  EXPECT_EQ(RtfPlainText("{\\rtf1 a\\line b\\par c\\~d}"), "a\nb\nc d");
  // Only text starting with "{\rtf" counts: a leading space or a cut prefix does not.
  EXPECT_TRUE(IsRtf("{\\rtf1}"));
  EXPECT_FALSE(IsRtf(" {\\rtf1}"));
  EXPECT_FALSE(IsRtf("{\\rt"));
}

// ---------------------------------------------------------------------------
// The control

struct RichEditForm : ::testing::Test {
  // Each test gets a fresh form, deleted with the fixture.
  std::unique_ptr<TForm> form{new TForm(nullptr)};

  // Made the way the help window makes its rich edit.
  TRichEdit* MakeHelpRich() {
    // The rich edit is made with the form as owner, then given it as parent.
    auto* rich = new TRichEdit(form.get());
    rich->SetName("HelpRich");
    rich->SetParent(form.get());
    rich->SetBounds(0, 24, 305, 72);
    rich->SetReadOnly(true);
    rich->SetScrollBars(ssVertical);
    rich->SetColor(TColor(0x00DDDDDD));
    // The help document is loaded before the anchors are set and before any Show.
    rich->LoadRichText(kHelpDocument);
    rich->SetAnchors({akLeft, akTop, akRight, akBottom});
    return rich;
  }
  void Show() {
    form->SetBounds(100, 100, 420, 320);
    form->Show();
    PumpEvents();
  }
  void TearDown() override { ReleasePointer(); }
};

// The help document's paragraphs as lines, with an empty string for each empty paragraph.
const std::vector<std::string> kHelpLines = {"Quorvel Tessaline Series Settings Program",
                                             "",
                                             "This program will help you.",
                                             "",
                                             "Yellow circles provide information.",
                                             "",
                                             "Note: Make sure \u2014 the configuration options; this program "
                                             "shows it once."};

TEST_F(RichEditForm, LoadedRichTextIsTheContentAndItsPlainTextTheLines) {
  TRichEdit* rich = MakeHelpRich();
  // The peer exists only once the form is shown, yet the lines and source are already there.
  EXPECT_EQ(rich->Peer(), nullptr);  // no window shown yet, no peer
  EXPECT_EQ(rich->Lines()->ToVector(), kHelpLines);
  // RichText gives back the loaded source unchanged.
  EXPECT_EQ(rich->RichText(), kHelpDocument);
  EXPECT_FALSE(rich->PlainText());
  Show();
  auto* peer = dynamic_cast<QTextEdit*>(rich->Peer());
  ASSERT_NE(peer, nullptr);
  // The peer shows the lines joined by LF, with the document's formats applied.
  EXPECT_EQ(peer->toPlainText().toStdString(), rich->Lines()->Join("\n"));
  EXPECT_TRUE(Bold(FormatOf(*peer->document(), "Quorvel")));
  EXPECT_EQ(FormatOf(*peer->document(), "Yellow").foreground().color(), QColor(255, 255, 64));

  // Loading again while shown replaces the document; a colour change keeps it.
  int changes = 0;
  rich->SetOnChange(TNotifyEvent::Lambda([&](TObject*) { ++changes; }));
  rich->LoadRichText("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}{\\cf1 blue} words}");
  // Loading while shown replaces the peer's document and fires OnChange once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(rich->Lines()->ToVector(), (std::vector<std::string>{"blue words"}));
  EXPECT_EQ(FormatOf(*peer->document(), "blue").foreground().color(), QColor(0, 0, 255));
  rich->SetColor(clWhite);
  // A colour change repaints the background but leaves the document's own text colours.
  EXPECT_EQ(FormatOf(*peer->document(), "blue").foreground().color(), QColor(0, 0, 255));

  // Lines set by code make the content plain.
  rich->Lines()->SetStrings({"plain one", "plain two"});
  // Once lines are set by code, the stored rich source is cleared.
  EXPECT_EQ(rich->RichText(), "");
  EXPECT_EQ(peer->toPlainText(), "plain one\nplain two");
  // In the control's own colour, not in the rich text's last format.
  EXPECT_FALSE(FormatOf(*peer->document(), "plain").hasProperty(QTextFormat::ForegroundBrush));

  // Text that is not RTF, or anything with PlainText, is loaded as it stands.
  rich->LoadRichText("not {rtf}\r\nsecond");
  // Text that fails IsRtf loads as lines, split at CR LF.
  EXPECT_EQ(rich->Lines()->ToVector(), (std::vector<std::string>{"not {rtf}", "second"}));
  EXPECT_EQ(peer->toPlainText(), "not {rtf}\nsecond");
  rich->SetPlainText(true);
  rich->LoadRichText("{\\rtf1 \\b x}");
  // With PlainText set, even valid RTF loads verbatim as one line, and RichText stays empty.
  EXPECT_EQ(rich->Lines()->ToVector(), (std::vector<std::string>{"{\\rtf1 \\b x}"}));
  EXPECT_EQ(rich->RichText(), "");
}

// A line added by code to rich content makes it plain, shown whole once; the
// next joins the plain text shown.
TEST_F(RichEditForm, ALineAddedByCodeMakesRichContentPlainAndJoinsPlainContent) {
  TRichEdit* rich = MakeHelpRich();
  Show();
  auto* peer = dynamic_cast<QTextEdit*>(rich->Peer());
  ASSERT_NE(peer, nullptr);
  // The first line added to rich content rebuilds the peer as plain text, so the title loses its
  // bold.
  rich->Lines()->Add("added");
  EXPECT_EQ(rich->RichText(), "");
  EXPECT_EQ(peer->toPlainText().toStdString(), rich->Lines()->Join("\n"));
  EXPECT_FALSE(Bold(FormatOf(*peer->document(), "Quorvel")));
  int removed = 0;
  // Counts characters removed from the peer's document. The second Add must only append, removing
  // nothing.
  QObject::connect(peer->document(), &QTextDocument::contentsChange,
                   [&](int, int charsRemoved, int) { removed += charsRemoved; });
  rich->Lines()->Add("and another");
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(peer->toPlainText().toStdString(), rich->Lines()->Join("\n"));
  EXPECT_EQ(rich->Lines()->Get(rich->Lines()->Count() - 1), "and another");
  // The appended line carries no colour of its own and shows in the control's colour.
  EXPECT_FALSE(FormatOf(*peer->document(), "another").hasProperty(QTextFormat::ForegroundBrush));
}

TEST_F(RichEditForm, ReadOnlyLetsTheUserSelectAndCopyButNotEdit) {
  TRichEdit* rich = MakeHelpRich();
  Show();
  auto* peer = dynamic_cast<QTextEdit*>(rich->Peer());
  ASSERT_NE(peer, nullptr);
  // Read-only removes editing but keeps keyboard selection.
  EXPECT_TRUE(peer->isReadOnly());
  EXPECT_FALSE(peer->textInteractionFlags() & Qt::TextEditable);
  EXPECT_TRUE(peer->textInteractionFlags() & Qt::TextSelectableByKeyboard);
  rich->SetFocus();
  PumpEvents();
  peer->moveCursor(QTextCursor::Start);
  // Typing, Delete, Backspace and paste all land at the start and must change nothing in the
  // lines, the peer or the source.
  QTest::keyClicks(peer, "xyz");
  QTest::keyClick(peer, Qt::Key_Delete);
  QTest::keyClick(peer, Qt::Key_Backspace);
  QTest::keyClick(peer, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(rich->Lines()->ToVector(), kHelpLines);
  EXPECT_EQ(peer->toPlainText().toStdString(), rich->Lines()->Join("\n"));
  EXPECT_EQ(rich->RichText(), kHelpDocument);
  // The keyboard selects; Ctrl+C copies.
  for (int i = 0; i < 3; ++i) QTest::keyClick(peer, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(peer->textCursor().selectedText(), "Quo");
  QTest::keyClick(peer, Qt::Key_A, Qt::ControlModifier);
  // The clipboard is emptied first, so the check sees only this copy.
  QApplication::clipboard()->clear();
  QTest::keyClick(peer, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), rich->Lines()->Join("\n"));

  // Not read-only, the user's typing reaches the lines.
  rich->SetReadOnly(false);
  EXPECT_TRUE(peer->textInteractionFlags() & Qt::TextEditable);
  peer->moveCursor(QTextCursor::Start);
  QTest::keyClicks(peer, "My ");
  EXPECT_EQ(rich->Lines()->Get(0), "My Quorvel Tessaline Series Settings Program");
}

TEST_F(RichEditForm, ColourScrollBarsAndMouseReachThePeer) {
  TRichEdit* rich = MakeHelpRich();
  int downs = 0;
  TPoint at;
  // Records each press and its coordinates as the control reports them.
  rich->SetOnMouseDown(TMouseEvent::Lambda([&](TObject*, TMouseButton, TShiftState, int x, int y) {
    ++downs;
    at = {x, y};
  }));
  Show();
  auto* peer = dynamic_cast<QTextEdit*>(rich->Peer());
  ASSERT_NE(peer, nullptr);
  // The peer sits at the control's bounds within the form.
  EXPECT_EQ(peer->geometry(), ToQRect(rich->BoundsRect()));
  // SetColor(0x00DDDDDD) becomes the peer's base colour, 221 in each channel.
  EXPECT_EQ(peer->palette().color(QPalette::Base), QColor(221, 221, 221));
  // ssVertical keeps the vertical bar always on and the horizontal always off, and text wraps at
  // the widget width.
  EXPECT_EQ(peer->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(peer->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(peer->lineWrapMode(), QTextEdit::WidgetWidth);
  // The document is taller than the view: the scroll bar moves it. A sync
  // or the same document again keeps the place; a new document starts on top.
  QScrollBar* bar = peer->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  const int scrolled = bar->value();
  EXPECT_GT(scrolled, 0);
  // A colour change, and a reload of the identical source, keep the scroll position.
  rich->SetColor(clWhite);
  rich->LoadRichText(kHelpDocument);
  EXPECT_EQ(bar->value(), scrolled);
  std::string other = kHelpDocument;
  // "help" becomes "lead", so the source differs and the reload starts at the top.
  other.replace(other.find("help you"), 4, "lead");
  rich->LoadRichText(other);
  EXPECT_EQ(rich->Lines()->Get(2), "This program will lead you.");
  EXPECT_EQ(bar->value(), 0);
  // ssBoth turns the horizontal bar on and wrapping off.
  rich->SetScrollBars(ssBoth);
  EXPECT_EQ(peer->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(peer->lineWrapMode(), QTextEdit::NoWrap);
  rich->SetScrollBars(ssVertical);
  // A press on the text arrives in the control's own coordinates.
  const QPoint inViewport(20, 10);
  QTest::mousePress(peer->viewport(), Qt::LeftButton, Qt::NoModifier, inViewport);
  QTest::mouseRelease(peer->viewport(), Qt::LeftButton, Qt::NoModifier, inViewport);
  EXPECT_EQ(downs, 1);
  // The expected point is the viewport point mapped into the QTextEdit, so it includes the frame's
  // offset.
  const QPoint expected = peer->viewport()->mapTo(peer, inViewport);
  EXPECT_EQ(at.X, expected.x());
  EXPECT_EQ(at.Y, expected.y());
  // The anchors follow the form.
  const int width = rich->Width();
  // Left and right anchors make the control, and its peer, widen by as much as the form.
  form->SetWidth(form->Width() + 40);
  EXPECT_EQ(rich->Width(), width + 40);
  EXPECT_EQ(peer->width(), width + 40);
}

TEST_F(RichEditForm, DrawsTheDocumentOnItsBackground) {
  TRichEdit* rich = MakeHelpRich();
  // Taller bounds keep the yellow line in view.
  rich->SetBounds(0, 0, 400, 260);  // tall enough for the coloured lines
  Show();
  std::unique_ptr<TBitmap> b(RenderControl(rich));
  int background = 0, dark = 0, yellow = 0;
  // A four-pixel margin and the right 30 pixels, where the scroll bar sits, are left out.
  for (int y = 4; y < b->Height() - 4; ++y)
    for (int x = 4; x < b->Width() - 30; ++x) {  // the scroll bar stays out
      const uint32_t p = PixelRGB(*b, x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
      // Background counts only exact matches of the control's colour.
      if (p == 0xDDDDDD) ++background;
      if (r < 110 && g < 110 && bl < 110) ++dark;    // the grey body text
      if (r > 230 && g > 230 && bl < 140) ++yellow;  // "Yellow circles"
    }
  EXPECT_GT(background, b->Width() * b->Height() / 2);
  EXPECT_GT(dark, 200);
  EXPECT_GT(yellow, 20);
  // The title's first line is at the top, in the dark grey.
  int titleInk = 0;
  // The background's blue is 0xDD, so blue below 110 in the top-left 200 by 30 pixels counts the
  // title's grey ink.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x)
      if ((PixelRGB(*b, x, y) & 0xFF) < 110) ++titleInk;
  EXPECT_GT(titleInk, 50);
}

TEST(RichEditRegistration, LoadsFromALayoutWithTheMemosProperties) {
  RegisterPlatformClasses();
  // Registration must make TRichEdit findable by name before the layout names it.
  const TRegisteredClass* cls = FindRegisteredClass("TRichEdit");
  ASSERT_NE(cls, nullptr);
  TForm form(nullptr);
  LoadLayout(&form, R"(object HelpForm: TForm
  object HelpRich: TRichEdit
    Left = 4
    Top = 8
    Width = 200
    Height = 60
    Color = clWhite
    Lines.Strings = (
      'first'
      'second')
    PlainText = True
    ReadOnly = True
    ScrollBars = ssVertical
    WordWrap = False
  end
end
)");
  auto* rich = dynamic_cast<TRichEdit*>(form.FindComponent("HelpRich"));
  ASSERT_NE(rich, nullptr);
  // Left, Top, Width and Height give the bounds. The other properties are the memo's plus
  // PlainText.
  EXPECT_EQ(rich->BoundsRect(), Bounds(4, 8, 200, 60));
  EXPECT_EQ(rich->Lines()->ToVector(), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(rich->PlainText());
  EXPECT_TRUE(rich->ReadOnly());
  EXPECT_EQ(rich->ScrollBars(), ssVertical);
  EXPECT_FALSE(rich->WordWrap());
  // The plain memo publishes no PlainText.
  EXPECT_THROW(LoadLayout(&form, "object HelpForm: TForm\n  object M: TMemo\n    PlainText = True\n  end\nend\n"),
               EReadError);
}

}  // namespace
