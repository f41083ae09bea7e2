#include "Published.h"

#include <map>
#include <memory>

#include "Controls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdRegistration.h"

const char* KindName(TValue::TKind kind) {
  switch (kind) {
    case TValue::vaInteger: return "an integer";
    case TValue::vaFloat: return "a number";
    case TValue::vaString: return "a string";
    case TValue::vaIdent: return "an identifier";
    case TValue::vaSet: return "a set";
    case TValue::vaList: return "a list";
    case TValue::vaBinary: return "binary data";
    default: return "nothing";
  }
}

const TPropInfo* TPropTable::Find(const std::string& name) const {
  for (const TPropInfo& p : FProps)
    if (SameText(p.Name, name)) return &p;
  return FBase ? FBase->Find(name) : nullptr;
}

std::vector<std::string> TPropTable::Names() const {
  std::vector<std::string> names = FBase ? FBase->Names() : std::vector<std::string>{};
  for (const TPropInfo& p : FProps) names.push_back(p.Name);
  return names;
}

int TEnumNames::Find(const std::string& ident) const {
  for (size_t i = 0; i < Names.size(); ++i)
    if (SameText(Names[i], ident)) return static_cast<int>(i);
  return -1;
}

const TEnumNames& AlignNames() {
  static const TEnumNames n{{"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}};
  return n;
}
const TEnumNames& AnchorNames() {
  static const TEnumNames n{{"akLeft", "akTop", "akRight", "akBottom"}};
  return n;
}
const TEnumNames& FontStyleNames() {
  static const TEnumNames n{{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
  return n;
}
// Character sets by their classic names, in the order of their numbers.
static const TEnumNames& CharsetNames() {
  static const TEnumNames n{{"ANSI_CHARSET", "DEFAULT_CHARSET", "SYMBOL_CHARSET"}};
  return n;
}
static const TEnumNames& BorderStyleNames() {
  static const TEnumNames n{{"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
  return n;
}
static const TEnumNames& BorderIconNames() {
  static const TEnumNames n{{"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};
  return n;
}
static const TEnumNames& FormStyleNames() {
  static const TEnumNames n{{"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
  return n;
}
static const TEnumNames& PositionNames() {
  static const TEnumNames n{{"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                             "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"}};
  return n;
}
static const TEnumNames& WindowStateNames() {
  static const TEnumNames n{{"wsNormal", "wsMinimized", "wsMaximized"}};
  return n;
}

// --- values ----------------------------------------------------------------

long long IntegerOf(const TValue& v, TLoadContext& c) {
  if (v.Kind != TValue::vaInteger) c.Fail(v, std::string("integer expected, found ") + KindName(v.Kind));
  return v.Integer;
}

long long IntegerIn(const TValue& v, long long lo, long long hi, TLoadContext& c) {
  const long long n = IntegerOf(v, c);
  if (n < lo || n > hi)
    throw EConvertError(std::to_string(n) + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
  return n;
}

bool BoolOf(const TValue& v, TLoadContext& c) {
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
  if (v.Kind == TValue::vaInteger) return static_cast<TColor>(IntegerIn(v, std::numeric_limits<int32_t>::min(), 0xFFFFFFFFLL, c));
  TColor color = 0;
  if (v.Kind == TValue::vaIdent && ColorFromIdent(v.Text, color)) return color;
  c.Fail(v, v.Kind == TValue::vaIdent ? "unknown colour '" + v.Text + "'" : "colour expected");
}

int EnumOf(const TValue& v, const TEnumNames& names, TLoadContext& c) {
  if (v.Kind != TValue::vaIdent) c.Fail(v, std::string("identifier expected, found ") + KindName(v.Kind));
  const int i = names.Find(v.Text);
  if (i < 0) c.Fail(v, "unknown value '" + v.Text + "'");
  return i;
}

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

bool SplitPictureData(const std::vector<uint8_t>& b, std::string& graphicClass, std::vector<uint8_t>& data,
                      std::string& problem) {
  const size_t nameLength = b.empty() ? 0 : b[0];
  if (b.size() < 1 + nameLength + 4) {
    problem = "picture data is cut short";
    return false;
  }
  graphicClass.assign(b.begin() + 1, b.begin() + 1 + static_cast<long>(nameLength));
  const uint8_t* n = b.data() + 1 + nameLength;
  const size_t count = n[0] | (n[1] << 8) | (n[2] << 16) | (static_cast<size_t>(n[3]) << 24);
  const size_t held = b.size() - 1 - nameLength - 4;
  if (held != count) {
    problem = "picture data holds " + std::to_string(held) + " bytes, not " + std::to_string(count);
    return false;
  }
  data.assign(n + 4, n + 4 + count);
  return true;
}

void LoadPictureValue(TPicture* picture, const TValue& v, TLoadContext& c) {
  if (v.Kind != TValue::vaBinary) c.Fail(v, std::string("picture data expected, found ") + KindName(v.Kind));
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
    c.Fail(v, e.Message());
  }
}

std::string BoolText(bool b) { return b ? "True" : "False"; }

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
  return {};
}

std::vector<std::string> TMethodTable::Names() const {
  std::vector<std::string> n;
  for (const TEntry& e : FEntries) n.push_back(e.Name);
  return n;
}

// --- base tables -----------------------------------------------------------

namespace {

// The design position of a non-visual component: it places its icon in a
// form designer and has no effect at run time.
void IgnoreDesignPosition(TObject*, const TValue& v, TLoadContext& c) { IntegerOf(v, c); }

template <class T>
T* As(TObject* o, const TValue& v, TLoadContext& c, const char* property) {
  T* t = dynamic_cast<T*>(o);
  if (!t) c.Fail(v, std::string(property) + " is not a property of this class");
  return t;
}

}  // namespace

const TPropTable& ComponentProperties() {
  static const TPropTable table = [] {
    TPropTable t;
    TPublisher<TComponent>(t).Integer("Tag", &TComponent::Tag, &TComponent::SetTag);
    t.Add({"Left", IgnoreDesignPosition, nullptr});
    t.Add({"Top", IgnoreDesignPosition, nullptr});
    return t;
  }();
  return table;
}

const TPropTable& ControlProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ComponentProperties());
    using C = TControl;
    TPublisher<C>(t)
        .Integer("Left", &C::Left, &C::SetLeft)
        .Integer("Top", &C::Top, &C::SetTop)
        .Integer("Width", &C::Width, &C::SetWidth)
        .Integer("Height", &C::Height, &C::SetHeight);
    return t;
  }();
  return table;
}

const TPropInfo* StandardProperty(const std::string& name) {
  static const TPropTable table = [] {
    TPropTable t;
    using C = TControl;
    TPublisher<C>(t)
        .Enum("Align", AlignNames(), &C::Align, &C::SetAlign)
        .Set("Anchors", AnchorNames(), &C::Anchors, &C::SetAnchors)
        .Bool("AutoSize", &C::AutoSize, &C::SetAutoSize)
        .String("Caption", &C::Caption, &C::SetCaption)
        .Color("Color", &C::Color, &C::SetColor)
        .Integer("Constraints.MinWidth", [](C* c) { return c->Constraints()->MinWidth(); },
                 [](C* c, long long v) { c->Constraints()->SetMinWidth(int(v)); })
        .Integer("Constraints.MinHeight", [](C* c) { return c->Constraints()->MinHeight(); },
                 [](C* c, long long v) { c->Constraints()->SetMinHeight(int(v)); })
        .Integer("Constraints.MaxWidth", [](C* c) { return c->Constraints()->MaxWidth(); },
                 [](C* c, long long v) { c->Constraints()->SetMaxWidth(int(v)); })
        .Integer("Constraints.MaxHeight", [](C* c) { return c->Constraints()->MaxHeight(); },
                 [](C* c, long long v) { c->Constraints()->SetMaxHeight(int(v)); })
        .Bool("Enabled", &C::Enabled, &C::SetEnabled)
        .Enum("Font.Charset", CharsetNames(), [](C* c) { return int(c->Font()->Charset()); },
              [](C* c, int v) { c->Font()->SetCharset(TFontCharset(v)); })
        .Color("Font.Color", [](C* c) { return c->Font()->Color(); }, [](C* c, TColor v) { c->Font()->SetColor(v); })
        .Integer("Font.Height", [](C* c) { return c->Font()->Height(); },
                 [](C* c, long long v) { c->Font()->SetHeight(int(v)); })
        .Integer("Font.Size", [](C* c) { return c->Font()->Size(); },
                 [](C* c, long long v) { c->Font()->SetSize(int(v)); })
        .String("Font.Name", [](C* c) { return c->Font()->Name(); },
                [](C* c, const std::string& v) { c->Font()->SetName(v); })
        .Set("Font.Style", FontStyleNames(), [](C* c) { return c->Font()->Style().bits(); },
             [](C* c, uint32_t v) { c->Font()->SetStyle(TFontStyles::FromBits(v)); })
        .String("Hint", &C::Hint, &C::SetHint)
        .Bool("ParentColor", &C::ParentColor, &C::SetParentColor)
        .Bool("ParentFont", &C::ParentFont, &C::SetParentFont)
        .Bool("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint)
        .Reference("PopupMenu", &C::PopupMenu, &C::SetPopupMenu)
        .Bool("ShowHint", &C::ShowHint, &C::SetShowHint)
        .Bool("Visible", &C::Visible, &C::SetVisible)
        .Ignored("BiDiMode")
        .Ignored("ParentBiDiMode")
        .Ignored("Ctl3D")
        .Ignored("ParentCtl3D")
        .Ignored("DragCursor")
        .Ignored("DragKind")
        .Ignored("DragMode")
        .Event("OnClick", &C::SetOnClick)
        .Event("OnDblClick", &C::SetOnDblClick)
        .Event("OnMouseDown", &C::SetOnMouseDown)
        .Event("OnMouseMove", &C::SetOnMouseMove)
        .Event("OnMouseUp", &C::SetOnMouseUp)
        .Event("OnResize", &C::SetOnResize)
        .Event("OnCanResize", &C::SetOnCanResize)
        .Ignored("OnConstrainedResize");
    // Properties of windowed controls: a windowless class that publishes one
    // is refused at the value.
    TPropTable windowed;
    using W = TWinControl;
    TPublisher<W>(windowed)
        .Integer("TabOrder", &W::TabOrder, &W::SetTabOrder)
        .Bool("TabStop", &W::TabStop, &W::SetTabStop)
        .Integer("BorderWidth", &W::BorderWidth, &W::SetBorderWidth)
        .Bool("FullRepaint", &W::FullRepaint, &W::SetFullRepaint)
        .Event("OnEnter", &W::SetOnEnter)
        .Event("OnExit", &W::SetOnExit);
    for (const TPropInfo& p : windowed.Own())
      t.Add({p.Name,
             [prop = p.Name, set = p.Set](TObject* o, const TValue& v, TLoadContext& c) {
               set(As<TWinControl>(o, v, c, prop.c_str()), v, c);
             },
             p.Get});
    return t;
  }();
  for (const TPropInfo& p : table.Own())
    if (SameText(p.Name, name)) return &p;
  return nullptr;
}

// --- registry ----------------------------------------------------------------

namespace {
std::map<std::string, TRegisteredClass>& Registry() {
  static std::map<std::string, TRegisteredClass> registry;
  return registry;
}
}  // namespace

void RegisterComponentClass(const TClassInfo* cls, TComponentFactory create, const TPropTable* properties) {
  Registry()[AsciiLowerCase(cls->Name)] = {cls, std::move(create), properties};
}

const TRegisteredClass* FindRegisteredClass(const std::string& name) {
  auto it = Registry().find(AsciiLowerCase(name));
  return it == Registry().end() ? nullptr : &it->second;
}

const TPropTable* PropertiesOf(const TObject* object) {
  for (const TClassInfo* c = object->ClassType(); c; c = c->Parent)
    if (const TRegisteredClass* r = FindRegisteredClass(c->Name)) return r->Properties;
  return nullptr;
}

const TPropTable& FormProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using F = TCustomForm;
    TPublisher<F>(t)
        .Integer("ClientWidth", &F::ClientWidth, &F::SetClientWidth)
        .Integer("ClientHeight", &F::ClientHeight, &F::SetClientHeight)
        .Standard("Align", "Anchors", "AutoSize", "Caption", "Color", kConstraints, "Enabled", kFont, "Hint",
                  "ParentFont", "PopupMenu", "ShowHint", "Visible", "Ctl3D", "BiDiMode", "ParentBiDiMode")
        .Enum("BorderStyle", BorderStyleNames(), &F::BorderStyle, &F::SetBorderStyle)
        .Set("BorderIcons", BorderIconNames(), &F::BorderIcons, &F::SetBorderIcons)
        .Enum("FormStyle", FormStyleNames(), &F::FormStyle, &F::SetFormStyle)
        .Enum("Position", PositionNames(), &F::Position, &F::SetPosition)
        .Enum("WindowState", WindowStateNames(), &F::WindowState, &F::SetWindowState)
        .Reference("Menu", &F::Menu, &F::SetMenu)
        .Bool("AutoScroll", &F::AutoScroll, &F::SetAutoScroll)
        .Bool("KeyPreview", &F::KeyPreview, &F::SetKeyPreview)
        .Integer("PixelsPerInch", &F::PixelsPerInchValue, &F::SetPixelsPerInch)
        .Integer("TextHeight", &F::TextHeight, &F::SetTextHeight)
        .Ignored("OldCreateOrder")
        .Ignored("Scaled")
        .Event("OnActivate", &F::SetOnActivate)
        .Event("OnClick", &F::SetOnClick)
        .Event("OnClose", &F::SetOnClose)
        .Event("OnCloseQuery", &F::SetOnCloseQuery)
        .Event("OnCreate", &F::SetOnCreate)
        .Event("OnDeactivate", &F::SetOnDeactivate)
        .Event("OnDestroy", &F::SetOnDestroy)
        .Event("OnHide", &F::SetOnHide)
        .Event("OnResize", &F::SetOnResize)
        .Event("OnShow", &F::SetOnShow);
    return t;
  }();
  return table;
}

void RegisterPlatformClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterMenus();
  RegisterComponent<TForm>(FormProperties());
  RegisterStandardControls();
}
