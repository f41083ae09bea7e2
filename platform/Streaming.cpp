/*
 * Turns layout text into a tree of TLayoutObject and loads that tree into a live root component.
 * TParser is a recursive-descent reader over the text that counts lines for its error messages.
 * TLoader checks the root's class, sets the root's properties and creates each child with FRoot as
 * owner. It runs the deferred reference fixups once the whole tree exists and then binds the
 * root's fields. On any exception it frees what it created. PreloadLayout parses on another thread
 * and predecodes JPEG pictures. The next LoadLayout with equal text takes that result from a
 * mutex-guarded list.
 */
#include "Streaming.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>

#include "Controls.h"
#include "Jpeg.h"
#include "Menus.h"
#include "StoredPicture.h"

// ---------------------------------------------------------------------------
// Reading the text

namespace {

// Every parse and load error goes through here so its message starts with the line number.
[[noreturn]] void SyntaxError(int line, const std::string& message) {
  throw EReadError("Layout line " + std::to_string(line) + ": " + message);
}

// Encodes one code point as UTF-8: 0xE9 (233) becomes C3 A9, since 233>>6 is 3 and 233&0x3F is
// 0x29. Callers pass only values up to 0x10FFFF that are not surrogates.
void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Far deeper than any real form; a description nested deeper is refused
// before the recursion that reads it (and the one that loads it) runs out of
// stack, on the preload thread as on the main one.
constexpr int MaxNesting = 200;

// Holds a reference to the text, not a copy, so the text must outlive the parser; ParseLayout and
// the preload lambda both keep it alive for the whole parse.
class TParser {
 public:
  explicit TParser(const std::string& text) : FText(text) {}

  // The text must hold exactly one root object; only spaces and // comments may follow its final
  // end.
  TLayoutObject Parse() {
    SkipSpace();
    TLayoutObject root = ParseObject();
    SkipSpace();
    if (!AtEnd()) SyntaxError(FLine, "text after the final 'end'");
    return root;
  }

 private:
  bool AtEnd() const { return FPos >= FText.size(); }
  // Yields '\0' past the end, so lookaheads such as Peek(1) need no bounds checks.
  char Peek(size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0'; }

  // Only '\n' advances FLine. A // comment stops before its newline so the next pass still counts
  // that line.
  void SkipSpace() {
    while (!AtEnd()) {
      const char c = Peek();
      if (c == '\n') {
        ++FLine;
        ++FPos;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++FPos;
      } else if (c == '/' && Peek(1) == '/') {
        while (!AtEnd() && Peek() != '\n') ++FPos;
      } else {
        break;
      }
    }
  }

  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }

  // ASCII, whatever the locale says a letter is.
  static bool IdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
  static bool IdentChar(char c) { return IdentStart(c) || (c >= '0' && c <= '9'); }

  // With dotted set, a '.' joins the name only when a letter or '_' follows it, so Font.Name is
  // read as one identifier and a trailing dot is left in the text.
  std::string Ident(const char* what, bool dotted = false) {
    SkipSpace();
    if (!IdentStart(Peek())) SyntaxError(FLine, std::string(what) + " expected");
    const size_t start = FPos;
    while (IdentChar(Peek()) || (dotted && Peek() == '.' && IdentStart(Peek(1)))) ++FPos;
    return FText.substr(start, FPos - start);
  }

  void Expect(char c) {
    SkipSpace();
    if (Peek() != c) SyntaxError(FLine, std::string("'") + c + "' expected");
    ++FPos;
  }

  // Matches case-insensitively and refuses a word that runs on, so "objects" or "EndX" is not
  // taken for object or end; nothing is consumed on a miss.
  bool Keyword(const char* word) {
    SkipSpace();
    const size_t n = std::strlen(word);
    if (FText.compare(FPos, n, word) != 0 && !SameText(FText.substr(FPos, n), word)) return false;
    if (IdentChar(Peek(n))) return false;
    FPos += n;
    return true;
  }

  // Depth 1 is the root. Each nested object adds one, and the MaxNesting test runs before any
  // recursion.
  TLayoutObject ParseObject(int depth = 1) {
    if (depth > MaxNesting) SyntaxError(FLine, "objects nested more than " + std::to_string(MaxNesting) + " deep");
    TLayoutObject obj;
    obj.Line = FLine;
    if (!Keyword("object") && !Keyword("inherited") && !Keyword("inline")) SyntaxError(FLine, "'object' expected");
    obj.Name = Ident("component name");
    Expect(':');
    obj.ClassName = Ident("class name");
    for (;;) {
      SkipSpace();
      if (AtEnd()) SyntaxError(FLine, "'end' expected for " + obj.Name + " (line " + std::to_string(obj.Line) + ")");
      if (Keyword("end")) break;
      const size_t save = FPos;
      const int saveLine = FLine;
      // The keyword was only a lookahead; the position is rewound so the nested ParseObject reads
      // it again itself.
      if (Keyword("object") || Keyword("inherited") || Keyword("inline")) {
        FPos = save;
        FLine = saveLine;
        obj.Children.push_back(ParseObject(depth + 1));
        continue;
      }
      TLayoutProperty p;
      const int line = FLine;
      p.Name = Ident("property name", true);
      Expect('=');
      p.Value = ParseValue();
      // A value carries the line its property name began on, not the line where a multi-line
      // string ended, so load errors point at the property.
      p.Value.Line = line;
      obj.Properties.push_back(std::move(p));
    }
    return obj;
  }

  // A string: quoted parts and #code characters, joined by '+' across lines.
  std::string ParseString() {
    std::string s;
    for (;;) {
      // Inside quotes a doubled quote stands for one quote, and a raw newline is an error.
      if (Peek() == '\'') {
        ++FPos;
        for (;;) {
          if (AtEnd() || Peek() == '\n') SyntaxError(FLine, "unterminated string");
          if (Peek() == '\'') {
            if (Peek(1) == '\'') {
              s += '\'';
              FPos += 2;
              continue;
            }
            ++FPos;
            break;
          }
          s += Peek();
          ++FPos;
        }
      } else if (Peek() == '#') {
        ++FPos;
        const size_t start = FPos;
        unsigned long code = 0;
        for (; std::isdigit(static_cast<unsigned char>(Peek())); ++FPos)
          if (code <= 0x10FFFF) code = code * 10 + static_cast<unsigned long>(Peek() - '0');
        if (start == FPos) SyntaxError(FLine, "character code expected after '#'");
        // Only what UTF-8 can carry: no code beyond Unicode, no lone surrogate.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
          SyntaxError(FLine, "character code #" + FText.substr(start, FPos - start) + " is not a Unicode character");
        AppendUtf8(s, code);
      } else {
        // Looks past whitespace for a '+'. If none follows, it rewinds so the caller sees the
        // whitespace and the line count stays as it was.
        const size_t save = FPos;
        const int saveLine = FLine;
        SkipSpace();
        if (Peek() == '+') {
          ++FPos;
          SkipSpace();
          if (Peek() != '\'' && Peek() != '#') SyntaxError(FLine, "string expected after '+'");
          continue;
        }
        FPos = save;
        FLine = saveLine;
        return s;
      }
    }
  }

  TValue ParseValue() {
    SkipSpace();
    TValue v;
    const char c = Peek();
    if (c == '\'' || c == '#') {
      v.Kind = TValue::vaString;
      v.Text = ParseString();
    } else if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c)) || c == '$') {
      ParseNumber(v);
    } else if (IdentStart(c)) {
      v.Kind = TValue::vaIdent;
      v.Text = Ident("identifier", true);
    } else if (c == '[') {
      ++FPos;
      v.Kind = TValue::vaSet;
      SkipSpace();
      if (Peek() != ']') {
        for (;;) {
          v.Items.push_back(Ident("set member"));
          SkipSpace();
          if (Peek() == ',') {
            ++FPos;
            continue;
          }
          break;
        }
      }
      Expect(']');
    } else if (c == '(') {
      ++FPos;
      v.Kind = TValue::vaList;
      for (;;) {
        SkipSpace();
        if (Peek() == ')') {
          ++FPos;
          break;
        }
        if (AtEnd()) SyntaxError(FLine, "')' expected");
        if (Peek() != '\'' && Peek() != '#') SyntaxError(FLine, "string expected in a list");
        v.Items.push_back(ParseString());
      }
    } else if (c == '{') {
      ++FPos;
      v.Kind = TValue::vaBinary;
      int high = -1;
      for (;;) {
        if (AtEnd()) SyntaxError(FLine, "'}' expected");
        const char ch = FText[FPos++];
        if (ch == '}') break;
        if (ch == '\n') {
          ++FLine;
          continue;
        }
        if (ch == ' ' || ch == '\t' || ch == '\r') continue;
        const int nibble = HexValue(ch);
        if (nibble < 0) SyntaxError(FLine, "hexadecimal digit expected");
        if (high < 0) {
          high = nibble;
        } else {
          v.Bytes.push_back(static_cast<uint8_t>(high << 4 | nibble));
          high = -1;
        }
      }
      if (high >= 0) SyntaxError(FLine, "odd number of hexadecimal digits");
    } else if (c == '<') {
      SyntaxError(FLine, "collections are not supported in layouts");
    } else {
      SyntaxError(FLine, "value expected");
    }
    return v;
  }

  void ParseNumber(TValue& v) {
    bool negative = false;
    if (Peek() == '-' || Peek() == '+') {
      negative = Peek() == '-';
      ++FPos;
    }
    // The sign comes before the '$', so -$10 is -16.
    if (Peek() == '$') {
      ++FPos;
      const size_t start = FPos;
      // A magnitude like a decimal one ($FFFFFFFF is 4294967295), in the same range.
      uint64_t bits = 0;
      bool overflow = false;
      for (; std::isxdigit(static_cast<unsigned char>(Peek())); ++FPos) {
        // Any of the top four bits set before a shift would be lost, so that digit is flagged as
        // overflow instead of wrapping.
        if (bits >> 60) overflow = true;
        bits = bits << 4 | static_cast<uint64_t>(HexValue(Peek()));
      }
      if (start == FPos) SyntaxError(FLine, "hexadecimal digits expected after '$'");
      if (IdentChar(Peek())) SyntaxError(FLine, "malformed number");
      // The same bounds as decimal: a negative value may reach 2^63, so -$8000000000000000 gives
      // the smallest long long through the unsigned negation below.
      if (overflow || bits > (negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1))
        SyntaxError(FLine, "number out of range: " +
                               FText.substr(start - 1 - (negative ? 1 : 0), FPos - start + 1 + (negative ? 1 : 0)));
      v.Kind = TValue::vaInteger;
      v.Integer = negative ? static_cast<long long>(uint64_t{0} - bits) : static_cast<long long>(bits);
      return;
    }
    const size_t start = FPos;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) ++FPos;
    if (start == FPos) SyntaxError(FLine, "number expected");
    // A float needs a digit after the '.'; there is no exponent. from_chars reads only the
    // unsigned digits, and the sign is applied afterwards.
    if (Peek() == '.' && std::isdigit(static_cast<unsigned char>(Peek(1)))) {
      ++FPos;
      while (std::isdigit(static_cast<unsigned char>(Peek()))) ++FPos;
      v.Kind = TValue::vaFloat;
      // from_chars reads '.' as the decimal point in every locale, as strtod does not.
      double value = 0;
      const auto read = std::from_chars(FText.data() + start, FText.data() + FPos, value);
      if (read.ec != std::errc() || !std::isfinite(value)) SyntaxError(FLine, "number out of range");
      v.Float = negative ? -value : value;
      return;
    }
    if (IdentChar(Peek())) SyntaxError(FLine, "malformed number");
    // Exactly the 64-bit range, nothing wrapped or cut.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t n = 0;
    for (size_t i = start; i < FPos; ++i) {
      const uint64_t digit = static_cast<uint64_t>(FText[i] - '0');
      // Checks before multiplying. With limit 9223372036854775807 and n 922337203685477580, digit
      // 7 passes, since (limit-7)/10 equals n; digit 8 fails, since (limit-8)/10 is one less.
      if (n > (limit - digit) / 10)
        SyntaxError(FLine,
                    "number out of range: " + std::string(negative ? "-" : "") + FText.substr(start, FPos - start));
      n = n * 10 + digit;
    }
    v.Kind = TValue::vaInteger;
    // Negating in uint64_t lets a magnitude of 2^63 become the smallest long long without signed
    // overflow.
    v.Integer = negative ? static_cast<long long>(uint64_t{0} - n) : static_cast<long long>(n);
  }

  const std::string& FText;
  size_t FPos = 0;
  int FLine = 1;
};

// ---------------------------------------------------------------------------
// Loading

class TLoader : public TLoadContext {
 public:
  explicit TLoader(TComponent* root) : FRoot(root) {}

  // The layout's class must name the root's own class and that class must be registered, or
  // nothing is created. BeginLoading comes before any property is set, and Loaded is called on the
  // root whether the load succeeds or fails.
  void Load(const TLayoutObject& layout) {
    if (!SameText(layout.ClassName, FRoot->ClassName()))
      SyntaxError(layout.Line, "the layout describes a " + layout.ClassName + ", not a " + FRoot->ClassName());
    const TPropTable* rootTable = PropertiesOf(FRoot);
    if (!rootTable) SyntaxError(layout.Line, "class " + FRoot->ClassName() + " is not registered");
    FRoot->BeginLoading();
    try {
      Rename(FRoot, layout.Name, layout.Line);
      Apply(FRoot, *rootTable, layout.Properties);
      for (const TLayoutObject& child : layout.Children) Create(child, FRoot);
      // The loop reads the size on every pass, so fixups that Defer further fixups are run too.
      for (size_t i = 0; i < FFixups.size(); ++i) FFixups[i]();
      BindFields();
    } catch (...) {
      DiscardCreated();
      FRoot->Loaded();
      throw;
    }
    FRoot->Loaded();
    // Created components get Loaded only after the root, in creation order.
    for (TComponent* c : FCreated) c->Loaded();
  }

  // Frees what this load made, last first; freeing a parent frees its
  // children, so look again after each one.
  void DiscardCreated() {
    // Components created by this load, looked up by pointer among FRoot's current components;
    // entries already freed with their parent are simply no longer found there.
    const std::set<TComponent*> made(FCreated.begin(), FCreated.end());
    for (;;) {
      TComponent* last = nullptr;
      for (int i = FRoot->ComponentCount() - 1; i >= 0 && !last; --i)
        if (made.count(FRoot->Components(i))) last = FRoot->Components(i);
      if (!last) break;
      delete last;
    }
    FCreated.clear();
  }

  void Defer(std::function<void()> fixup) override { FFixups.push_back(std::move(fixup)); }

  // The root's own name matches too, so a property can refer to the form itself.
  TComponent* FindComponentNamed(const std::string& name) override {
    if (SameText(FRoot->Name(), name)) return FRoot;
    return FRoot->FindComponent(name);
  }

  std::any FindHandler(const std::string& name) override {
    const TMethodTable* methods = FRoot->MethodTable();
    // An empty std::any means the root has no method table.
    return methods ? methods->Bind(FRoot, name) : std::any{};
  }

 protected:
  std::string Where(const TValue& at) const override {
    // A line of 0 or less gives a message with no line number.
    return at.Line > 0 ? "Layout line " + std::to_string(at.Line) + ": " : std::string("Layout: ");
  }

 private:
  void Rename(TComponent* c, const std::string& name, int line) {
    try {
      c->SetName(name);
    } catch (const EComponentError& e) {
      SyntaxError(line, e.Message());
    }
  }

  void Create(const TLayoutObject& node, TComponent* parent) {
    const TRegisteredClass* cls = FindRegisteredClass(node.ClassName);
    if (!cls) SyntaxError(node.Line, "unknown class " + node.ClassName);
    // The owner is always FRoot, whatever the node's parent. The component goes into FCreated
    // before any check that may throw, so a failure still frees it.
    TComponent* c = cls->Create(FRoot);
    FCreated.push_back(c);
    c->BeginLoading();
    Rename(c, node.Name, node.Line);
    // Controls need a windowed parent and menu items need a menu or menu item; both are checked
    // before the parent is set.
    if (dynamic_cast<TControl*>(c) && !dynamic_cast<TWinControl*>(parent))
      SyntaxError(node.Line, node.ClassName + " " + node.Name + " cannot stand inside " + parent->ClassName());
    if (dynamic_cast<TMenuItem*>(c) && !dynamic_cast<TMenu*>(parent) && !dynamic_cast<TMenuItem*>(parent))
      SyntaxError(node.Line, "menu item " + node.Name + " must stand inside a menu");
    try {
      c->SetParentComponent(parent);
    } catch (const Exception& e) {
      SyntaxError(node.Line, e.Message());
    }
    Apply(c, *cls->Properties, node.Properties);
    // Properties are set before children are created, so each child finds its parent already
    // configured.
    for (const TLayoutObject& child : node.Children) Create(child, c);
  }

  // Maps the text form's qualified names to the property: Lines.Strings holding a list gives
  // Lines, and Picture.Data holding bytes gives Picture. A name that is only the suffix stays as
  // written.
  static std::string Unqualified(const TLayoutProperty& p) {
    auto strip = [&](const char* suffix) {
      const std::string s(suffix);
      if (p.Name.size() > s.size() && SameText(p.Name.substr(p.Name.size() - s.size()), s))
        return p.Name.substr(0, p.Name.size() - s.size());
      return std::string();
    };
    if (p.Value.Kind == TValue::vaList)
      if (std::string n = strip(".Strings"); !n.empty()) return n;
    if (p.Value.Kind == TValue::vaBinary)
      if (std::string n = strip(".Data"); !n.empty()) return n;
    return p.Name;
  }

  void Apply(TComponent* c, const TPropTable& table, const std::vector<TLayoutProperty>& props) {
    for (const TLayoutProperty& p : props) {
      const TPropInfo* info = table.Find(Unqualified(p));
      if (!info) Fail(p.Value, "unknown property " + p.Name + " of " + c->ClassName());
      try {
        info->Set(c, p.Value, *this);
      } catch (const EReadError&) {
        throw;
      } catch (const Exception& e) {
        Fail(p.Value, p.Name + ": " + e.Message());
      }
    }
  }

  // Every entry in the root's field table must match a component of that name and class.
  void BindFields() {
    const TFieldTable* fields = FRoot->FieldTable();
    if (!fields) return;
    for (const TFieldTable::TEntry& f : fields->Entries()) {
      TComponent* c = FRoot->FindComponent(f.Name);
      TValue none;
      if (!c) Fail(none, "no component named " + f.Name + " for the field of " + FRoot->ClassName());
      if (!f.Bind(FRoot, c)) Fail(none, f.Name + " is a " + c->ClassName() + ", not a " + f.Class->Name);
    }
  }

  TComponent* FRoot;
  std::vector<TComponent*> FCreated;
  std::vector<std::function<void()>> FFixups;
};

}  // namespace

// The parser lives for this one call, while the text it references is still alive.
TLayoutObject ParseLayout(const std::string& text) { return TParser(text).Parse(); }

namespace {

// The text is kept in full as the lookup key for LoadLayout, next to the parse running on its own
// thread.
struct TPreloaded {
  std::string Text;
  std::shared_future<TLayoutObject> Layout;
};

std::mutex gPreloadMutex;
std::vector<TPreloaded> gPreloaded;

// Data that fails to split or names another class is skipped here.
void PredecodePictures(const TLayoutObject& node) {
  for (const TLayoutProperty& p : node.Properties) {
    if (p.Value.Kind != TValue::vaBinary) continue;
    std::string cls, problem;
    std::vector<uint8_t> data;
    if (SplitPictureData(p.Value.Bytes, cls, data, problem) && SameText(cls, "TJPEGImage")) PredecodeJpeg(data);
  }
  for (const TLayoutObject& child : node.Children) PredecodePictures(child);
}

}  // namespace

void PreloadLayout(const std::string& text) {
  // The lambda copies the text, so the caller's string may go away while the thread still parses.
  std::shared_future<TLayoutObject> layout = std::async(std::launch::async, [text] {
                                               TLayoutObject l = ParseLayout(text);
                                               PredecodePictures(l);
                                               return l;
                                             }).share();
  std::lock_guard<std::mutex> lock(gPreloadMutex);
  gPreloaded.push_back({text, layout});
}

void LoadLayout(TComponent* root, const std::string& text) {
  std::shared_future<TLayoutObject> preloaded;
  {
    std::lock_guard<std::mutex> lock(gPreloadMutex);
    // The first entry with the same text is taken and removed, so each preload serves one load; a
    // second load of the same text parses again.
    for (auto it = gPreloaded.begin(); it != gPreloaded.end(); ++it)
      if (it->Text == text) {
        preloaded = it->Layout;
        gPreloaded.erase(it);
        break;
      }
  }
  // The lock is released before get() waits, so other preloads can still register. get() rethrows
  // a parse error from the preload thread here.
  LoadLayout(root, preloaded.valid() ? preloaded.get() : ParseLayout(text));
}

void LoadLayout(TComponent* root, const TLayoutObject& layout) { TLoader(root).Load(layout); }
