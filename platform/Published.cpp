/*
 * Turns values parsed from a layout description into typed property values, and keeps the class
 * registry. Each converter checks the value's kind first and rejects a mismatch through the
 * context's Fail, which throws a read error prefixed with the value's position. Property tables,
 * enumeration names, published methods and registered classes are all looked up by name with
 * letter case ignored. PropertiesOf ties these together by giving an object the table of its
 * nearest registered class.
 */
#include "Published.h"

#include <map>
#include <memory>

#include "StoredPicture.h"

// Used only to complete "found ..." error messages; vaNull and any unlisted kind read as
// "nothing".
const char* KindName(TValue::TKind kind) {
  switch (kind) {
    case TValue::vaInteger:
      return "an integer";
    case TValue::vaFloat:
      return "a number";
    case TValue::vaString:
      return "a string";
    case TValue::vaIdent:
      return "an identifier";
    case TValue::vaSet:
      return "a set";
    case TValue::vaList:
      return "a list";
    case TValue::vaBinary:
      return "binary data";
    default:
      return "nothing";
  }
}

// A linear scan of the own properties comes before the base chain, so an own property shadows a
// base one of the same name.
const TPropInfo* TPropTable::Find(const std::string& name) const {
  for (const TPropInfo& p : FProps)
    if (SameText(p.Name, name)) return &p;
  return FBase ? FBase->Find(name) : nullptr;
}

// The base chain comes first: base [A, B] with own [C] gives [A, B, C], and a shadowed name
// appears twice.
std::vector<std::string> TPropTable::Names() const {
  std::vector<std::string> names = FBase ? FBase->Names() : std::vector<std::string>{};
  for (const TPropInfo& p : FProps) names.push_back(p.Name);
  return names;
}

// The index found is the enumeration's ordinal.
int TEnumNames::Find(const std::string& ident) const {
  for (size_t i = 0; i < Names.size(); ++i)
    if (SameText(Names[i], ident)) return static_cast<int>(i);
  return -1;
}

// --- values ----------------------------------------------------------------

long long IntegerOf(const TValue& v, TLoadContext& c) {
  // Fail never returns, so the integer is read only when the kind matches.
  if (v.Kind != TValue::vaInteger) c.Fail(v, std::string("integer expected, found ") + KindName(v.Kind));
  return v.Integer;
}

long long IntegerIn(const TValue& v, long long lo, long long hi, TLoadContext& c) {
  const long long n = IntegerOf(v, c);
  // Thrown directly rather than through Fail, so this message carries no position prefix; with lo
  // 0 and hi 255, a value of 300 gives "300 is out of range (0 to 255)".
  if (n < lo || n > hi)
    throw EConvertError(std::to_string(n) + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) +
                        ")");
  return n;
}

bool BoolOf(const TValue& v, TLoadContext& c) {
  // Only the identifiers True and False are accepted, in any case; an integer 1 is refused.
  if (v.Kind == TValue::vaIdent) {
    if (SameText(v.Text, "True")) return true;
    if (SameText(v.Text, "False")) return false;
  }
  c.Fail(v, "True or False expected");
}

std::string StringOf(const TValue& v, TLoadContext& c) {
  if (v.Kind != TValue::vaString) c.Fail(v, std::string("string expected, found ") + KindName(v.Kind));
  return v.Text;
}

TColor ColorOf(const TValue& v, TLoadContext& c) {
  // 32 bits, written signed (system colours) or unsigned.
  if (v.Kind == TValue::vaInteger)
    return static_cast<TColor>(IntegerIn(v, std::numeric_limits<int32_t>::min(), 0xFFFFFFFFLL, c));
  TColor color = 0;
  // ColorFromIdent fills color only when it knows the name.
  if (v.Kind == TValue::vaIdent && ColorFromIdent(v.Text, color)) return color;
  c.Fail(v, v.Kind == TValue::vaIdent ? "unknown colour '" + v.Text + "'" : "colour expected");
}

int EnumOf(const TValue& v, const TEnumNames& names, TLoadContext& c) {
  if (v.Kind != TValue::vaIdent) c.Fail(v, std::string("identifier expected, found ") + KindName(v.Kind));
  const int i = names.Find(v.Text);
  if (i < 0) c.Fail(v, "unknown value '" + v.Text + "'");
  return i;
}

// Ordinal i sets bit i: with names [a, b, c], the items [a, c] give 5, and a repeated item sets
// the same bit again.
uint32_t SetOf(const TValue& v, const TEnumNames& names, TLoadContext& c) {
  if (v.Kind != TValue::vaSet) c.Fail(v, std::string("set expected, found ") + KindName(v.Kind));
  uint32_t bits = 0;
  for (const std::string& item : v.Items) {
    const int i = names.Find(item);
    if (i < 0) c.Fail(v, "unknown set member '" + item + "'");
    bits |= uint32_t{1} << i;
  }
  return bits;
}

std::vector<std::string> ListOf(const TValue& v, TLoadContext& c) {
  if (v.Kind != TValue::vaList) c.Fail(v, std::string("list of strings expected, found ") + KindName(v.Kind));
  return v.Items;
}

void LoadPictureValue(TPicture* picture, const TValue& v, TLoadContext& c) {
  if (v.Kind != TValue::vaBinary) c.Fail(v, std::string("picture data expected, found ") + KindName(v.Kind));
  // Empty data clears the picture instead of loading one.
  if (v.Bytes.empty()) {
    picture->SetGraphic(nullptr);
    return;
  }
  std::string className, problem;
  std::vector<uint8_t> data;
  if (!SplitPictureData(v.Bytes, className, data, problem)) c.Fail(v, problem);
  try {
    picture->LoadFromData(className, data);
  } catch (const EInvalidGraphic& e) {
    // A picture that fails to load becomes a read error at the value's position.
    c.Fail(v, e.Message());
  }
}

std::string BoolText(bool b) { return b ? "True" : "False"; }

// Inverse of SetOf: bits 5 with names [a, b, c] give "[a, c]"; bits beyond the names are dropped,
// and "[" alone means no member yet.
std::string SetText(uint32_t bits, const TEnumNames& names) {
  std::string out = "[";
  for (size_t i = 0; i < names.Names.size(); ++i) {
    if (!(bits & (uint32_t{1} << i))) continue;
    if (out.size() > 1) out += ", ";
    out += names.Names[i];
  }
  return out + "]";
}

std::any TMethodTable::Bind(TObject* root, const std::string& name) const {
  for (const TEntry& e : FEntries)
    if (SameText(e.Name, name)) return e.Make(root);
  // An empty any, which HandlerOf reports as an unknown handler.
  return {};
}

std::vector<std::string> TMethodTable::Names() const {
  std::vector<std::string> n;
  for (const TEntry& e : FEntries) n.push_back(e.Name);
  return n;
}

// --- registry ----------------------------------------------------------------

namespace {
std::map<std::string, TRegisteredClass>& Registry() {
  // A function-local static is built on first use, so registration from other units' static
  // initialisers does not depend on initialisation order.
  static std::map<std::string, TRegisteredClass> registry;
  return registry;
}
}  // namespace

void RegisterComponentClass(const TClassInfo* cls, TComponentFactory create, const TPropTable* properties) {
  // The lowercased key makes lookup case-insensitive; registering the same name again replaces the
  // earlier entry.
  Registry()[AsciiLowerCase(cls->Name)] = {cls, std::move(create), properties};
}

const TRegisteredClass* FindRegisteredClass(const std::string& name) {
  auto it = Registry().find(AsciiLowerCase(name));
  return it == Registry().end() ? nullptr : &it->second;
}

const TPropTable* PropertiesOf(const TObject* object) {
  // Walks up the class chain, so an unregistered subclass uses its nearest registered ancestor's
  // table.
  for (const TClassInfo* c = object->ClassType(); c; c = c->Parent)
    if (const TRegisteredClass* r = FindRegisteredClass(c->Name)) return r->Properties;
  return nullptr;
}
