#pragma once
// Published properties and the class registry. Each class declares its
// published properties once, in published order, in a table built in one
// place; layout descriptions, tests and tools use only these tables.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "Classes.h"
#include "Graphics.h"

// A value of a layout description, as parsed.
struct TValue {
  enum TKind { vaNull, vaInteger, vaFloat, vaString, vaIdent, vaSet, vaList, vaBinary };
  TKind Kind = vaNull;
  long long Integer = 0;
  double Float = 0;
  std::string Text;                // a string, or an identifier
  std::vector<std::string> Items;  // the members of a set, the strings of a list
  std::vector<uint8_t> Bytes;      // binary data
  int Line = 0;
};
const char* KindName(TValue::TKind kind);

// What a property setter may ask of the loader.
class TLoadContext {
 public:
  virtual ~TLoadContext() = default;
  // Runs after the whole tree exists (references to other components).
  virtual void Defer(std::function<void()> fixup) = 0;
  // A component of the tree by name (letter case ignored); nullptr if none.
  virtual TComponent* FindComponentNamed(const std::string& name) = 0;
  // A published method of the root, as an event value of its own type.
  virtual std::any FindHandler(const std::string& name) = 0;
  // Rejects the description at the value's line.
  [[noreturn]] void Fail(const TValue& at, const std::string& message) { throw EReadError(Where(at) + message); }

 protected:
  // Where a value stands, as the start of an error message.
  virtual std::string Where(const TValue& at) const = 0;
};

using TPropSetter = std::function<void(TObject* target, const TValue& value, TLoadContext& context)>;
using TPropGetter = std::function<std::string(TObject* target)>;

struct TPropInfo {
  std::string Name;
  TPropSetter Set;
  TPropGetter Get;  // may be empty
};

class TPropTable {
 public:
  explicit TPropTable(const TPropTable* base = nullptr) : FBase(base) {}
  void Add(TPropInfo info) { FProps.push_back(std::move(info)); }
  // Own properties first, then the always-published ones of the base chain.
  const TPropInfo* Find(const std::string& name) const;
  // Every published name in published order, base chain first.
  std::vector<std::string> Names() const;
  const std::vector<TPropInfo>& Own() const { return FProps; }

 private:
  const TPropTable* FBase;
  std::vector<TPropInfo> FProps;
};

// The definitions of the platform's common control properties ("Align",
// "Font", "OnClick", ...), for classes that publish them by name (Standard);
// they are defined with the controls.
const TPropInfo* StandardProperty(const std::string& name);

// --- class registry --------------------------------------------------------

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
struct TRegisteredClass {
  const TClassInfo* Class;
  TComponentFactory Create;
  const TPropTable* Properties;
};
void RegisterComponentClass(const TClassInfo* cls, TComponentFactory create, const TPropTable* properties);
const TRegisteredClass* FindRegisteredClass(const std::string& name);
// The table of a registered class, or of its nearest registered base.
const TPropTable* PropertiesOf(const TObject* object);

// --- published methods of a root form ---------------------------------------

class TMethodTable {
 public:
  template <class T, class R, class... A>
  void Add(const std::string& name, R (T::*method)(A...)) {
    FEntries.push_back(
        {name, [method](TObject* root) -> std::any { return TEvent<R(A...)>(static_cast<T*>(root), method); }});
  }
  // The event value for a published method, empty when there is none.
  std::any Bind(TObject* root, const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  struct TEntry {
    std::string Name;
    std::function<std::any(TObject*)> Make;
  };
  std::vector<TEntry> FEntries;
};

// Component fields of a root form, bound by name after loading.
class TFieldTable {
 public:
  template <class R, class C>
  void Add(const std::string& name, C* R::*field) {
    FEntries.push_back({name,
                        [field](TObject* root, TComponent* c) -> bool {
                          C* typed = dynamic_cast<C*>(c);
                          if (c && !typed) return false;
                          static_cast<R*>(root)->*field = typed;
                          return true;
                        },
                        C::StaticClass()});
  }
  struct TEntry {
    std::string Name;
    std::function<bool(TObject*, TComponent*)> Bind;
    const TClassInfo* Class;
  };
  const std::vector<TEntry>& Entries() const { return FEntries; }

 private:
  std::vector<TEntry> FEntries;
};

// --- values ----------------------------------------------------------------

// Identifier names of an enumeration, in ordinal order.
struct TEnumNames {
  std::vector<const char*> Names;
  int Find(const std::string& ident) const;  // -1 if none
};

long long IntegerOf(const TValue& v, TLoadContext& c);
// An integer within [lo, hi]; one outside is refused (EConvertError), never cut
// to fit.
long long IntegerIn(const TValue& v, long long lo, long long hi, TLoadContext& c);
inline int IntOf(const TValue& v, TLoadContext& c) {
  return static_cast<int>(IntegerIn(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), c));
}
bool BoolOf(const TValue& v, TLoadContext& c);
std::string StringOf(const TValue& v, TLoadContext& c);
TColor ColorOf(const TValue& v, TLoadContext& c);
int EnumOf(const TValue& v, const TEnumNames& names, TLoadContext& c);
uint32_t SetOf(const TValue& v, const TEnumNames& names, TLoadContext& c);
std::vector<std::string> ListOf(const TValue& v, TLoadContext& c);
// A component reference, resolved once the whole tree exists.
template <class C>
void ReferenceOf(const TValue& v, TLoadContext& c, std::function<void(C*)> store);
// A handler by name, of the event type E.
template <class E>
E HandlerOf(const TValue& v, TLoadContext& c);

// A stored picture: length-prefixed class name, 32-bit byte count, data.
void LoadPictureValue(TPicture* picture, const TValue& v, TLoadContext& c);

std::string BoolText(bool b);
std::string SetText(uint32_t bits, const TEnumNames& names);

// --- building tables ---------------------------------------------------------

// Groups of standard properties that classes publish together, each in its
// stored order. Only the names live here; StandardProperty (in the controls'
// unit) defines them.
inline constexpr std::array kConstraints{"Constraints.MinWidth", "Constraints.MinHeight", "Constraints.MaxWidth",
                                         "Constraints.MaxHeight"};
inline constexpr std::array kFont{"Font.Charset", "Font.Color", "Font.Height", "Font.Name", "Font.Size", "Font.Style"};
inline constexpr std::array kDrag{"DragCursor", "DragKind", "DragMode"};
// What a windowed control may take over from its parent.
inline constexpr std::array kParentSwitches{"ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont",
                                            "ParentShowHint"};
inline constexpr std::array kTabbing{"TabOrder", "TabStop"};
inline constexpr std::array kFocusEvents{"OnEnter", "OnExit"};
inline constexpr std::array kMouseEvents{"OnMouseDown", "OnMouseMove", "OnMouseUp"};

namespace published {

// The value a setter takes: the one argument of a method, the type of a field.
template <class S>
struct TSetterArg {};
template <class C, class R, class A>
struct TSetterArg<R (C::*)(A)> {
  using Type = std::remove_cvref_t<A>;
};
template <class C, class R, class A>
struct TSetterArg<R (C::*)(A) noexcept> {
  using Type = std::remove_cvref_t<A>;
};
template <class C, class M>
requires std::is_object_v<M>
struct TSetterArg<M C::*> {
  using Type = M;
};

// The type a caller named, or else the one the setter takes.
template <class Named, class S>
struct TNamedOrArg {
  using Type = Named;
};
template <class S>
struct TNamedOrArg<void, S> {
  using Type = typename TSetterArg<S>::Type;
};

// A parsed value as the setter's own type: enumerations and integers by
// cast, sets from their bits.
template <class P, class V>
P As(V&& value) {
  if constexpr (requires { P::FromBits(uint32_t{}); })
    return P::FromBits(value);
  else if constexpr (std::is_enum_v<P> || std::is_arithmetic_v<P>)
    return static_cast<P>(value);
  else
    return std::forward<V>(value);
}

// A member of an object that a getter gives (a control's Font or
// Constraints): see Via.
template <class Object, class Member>
struct TVia {
  Object Get;
  Member Use;
};
template <class S>
inline constexpr bool IsVia = false;
template <class O, class M>
inline constexpr bool IsVia<TVia<O, M>> = true;

// Reads through a getter method, a field, a callable or a nested object.
template <class T, class G>
decltype(auto) Read(const G& get, T* target) {
  if constexpr (IsVia<G>)
    return Read(get.Use, std::invoke(get.Get, target));
  else
    return std::invoke(get, target);
}

// Writes through a setter method, a field, a callable or a nested object; a
// callable takes the parsed value as it is.
template <class T, class S, class V>
void Write(const S& set, T* target, V&& value) {
  if constexpr (IsVia<S>)
    Write(set.Use, std::invoke(set.Get, target), std::forward<V>(value));
  else if constexpr (std::is_member_function_pointer_v<S>)
    (target->*set)(As<typename TSetterArg<S>::Type>(std::forward<V>(value)));
  else if constexpr (std::is_member_object_pointer_v<S>)
    target->*set = As<typename TSetterArg<S>::Type>(std::forward<V>(value));
  else
    set(target, std::forward<V>(value));
}

template <class V>
uint32_t BitsOf(const V& value) {
  if constexpr (requires { value.bits(); })
    return value.bits();
  else
    return static_cast<uint32_t>(value);
}

template <class F>
concept Field = std::is_member_object_pointer_v<F>;
// A setter is never a plain number (that would be a range).
template <class S>
concept Setter = !std::is_arithmetic_v<S>;

}  // namespace published

// A nested property, read and written through the getter of the object that
// holds it: .Integer("Font.Height", Via(&C::Font, &TFont::Height), Via(&C::Font,
// &TFont::SetHeight)).
template <class Object, class Member>
published::TVia<Object, Member> Via(Object get, Member use) {
  return {get, use};
}

template <class T>
T* Target(TObject* o) {
  return static_cast<T*>(o);
}

// Publishes properties of class T into a table, in the order of the calls.
// A property is read and written through a getter and a setter method
// (&T::Scale, &T::SetScale), a public field given once (&T::Channels), or two
// callables where it does more than get and set.
template <class T>
class TPublisher {
 public:
  explicit TPublisher(TPropTable& table) : FTable(table) {}

  // Re-publishes common control properties by name, in the order given.
  TPublisher& Standard(std::initializer_list<const char*> names) {
    for (const char* n : names) AddStandard(n);
    return *this;
  }
  // The same, with names and groups of names (kFont, kMouseEvents, ...) mixed.
  template <class... N>
  TPublisher& Standard(const N&... names) {
    (AddStandard(names), ...);
    return *this;
  }

  // An integer property, 32-bit signed unless a range is given.
  template <class G, published::Setter S>
  TPublisher& Integer(const char* name, G get, S set, long long lo = std::numeric_limits<int>::min(),
                      long long hi = std::numeric_limits<int>::max()) {
    return Add(
        name,
        [set, lo, hi](TObject* o, const TValue& v, TLoadContext& c) {
          published::Write(set, Target<T>(o), IntegerIn(v, lo, hi, c));
        },
        [get](TObject* o) { return std::to_string(static_cast<long long>(published::Read(get, Target<T>(o)))); });
  }
  template <published::Field F>
  TPublisher& Integer(const char* name, F field, long long lo = std::numeric_limits<int>::min(),
                      long long hi = std::numeric_limits<int>::max()) {
    return Integer(name, field, field, lo, hi);
  }

  template <class G, class S>
  TPublisher& Bool(const char* name, G get, S set) {
    return Add(
        name,
        [set](TObject* o, const TValue& v, TLoadContext& c) { published::Write(set, Target<T>(o), BoolOf(v, c)); },
        [get](TObject* o) { return BoolText(published::Read(get, Target<T>(o))); });
  }
  template <published::Field F>
  TPublisher& Bool(const char* name, F field) {
    return Bool(name, field, field);
  }

  template <class G, class S>
  TPublisher& String(const char* name, G get, S set) {
    return Add(
        name,
        [set](TObject* o, const TValue& v, TLoadContext& c) { published::Write(set, Target<T>(o), StringOf(v, c)); },
        [get](TObject* o) { return std::string(published::Read(get, Target<T>(o))); });
  }
  template <published::Field F>
  TPublisher& String(const char* name, F field) {
    return String(name, field, field);
  }

  template <class G, class S>
  TPublisher& Color(const char* name, G get, S set) {
    return Add(
        name,
        [set](TObject* o, const TValue& v, TLoadContext& c) { published::Write(set, Target<T>(o), ColorOf(v, c)); },
        [get](TObject* o) { return std::to_string(static_cast<TColor>(published::Read(get, Target<T>(o)))); });
  }

  // An enumeration, stored by the identifiers of its values.
  template <class G, class S>
  TPublisher& Enum(const char* name, const TEnumNames& names, G get, S set) {
    const TEnumNames* n = &names;
    return Add(
        name,
        [set, n](TObject* o, const TValue& v, TLoadContext& c) {
          published::Write(set, Target<T>(o), EnumOf(v, *n, c));
        },
        [get, n](TObject* o) {
          const int i = static_cast<int>(published::Read(get, Target<T>(o)));
          return i >= 0 && i < static_cast<int>(n->Names.size()) ? std::string(n->Names[static_cast<size_t>(i)])
                                                                 : std::to_string(i);
        });
  }

  // A set of an enumeration's values, in brackets.
  template <class G, class S>
  TPublisher& Set(const char* name, const TEnumNames& names, G get, S set) {
    const TEnumNames* n = &names;
    return Add(
        name,
        [set, n](TObject* o, const TValue& v, TLoadContext& c) {
          published::Write(set, Target<T>(o), SetOf(v, *n, c));
        },
        [get, n](TObject* o) { return SetText(published::BitsOf(published::Read(get, Target<T>(o))), *n); });
  }

  // A string list, written into the list the getter gives.
  template <class G>
  TPublisher& Strings(const char* name, G get) {
    return Add(
        name,
        [get](TObject* o, const TValue& v, TLoadContext& c) {
          published::Read(get, Target<T>(o))->SetStrings(ListOf(v, c));
        },
        [get](TObject* o) { return published::Read(get, Target<T>(o))->Join("\n"); });
  }
  // A string list handed to a setter: a setter method takes it as a list of
  // its own, a callable as the stored lines.
  template <class G, class S>
  TPublisher& Strings(const char* name, G get, S set) {
    return Add(
        name,
        [set](TObject* o, const TValue& v, TLoadContext& c) {
          if constexpr (std::is_member_function_pointer_v<S>) {
            TStringList lines;
            lines.SetStrings(ListOf(v, c));
            (Target<T>(o)->*set)(&lines);
          } else {
            set(Target<T>(o), ListOf(v, c));
          }
        },
        [get](TObject* o) { return published::Read(get, Target<T>(o))->Join("\n"); });
  }

  // A reference to another component of the tree, resolved once it exists;
  // the referred class is the setter's unless named (for callables).
  template <class C = void, class G, class S>
  TPublisher& Reference(const char* name, G get, S set) {
    using Named = std::conditional_t<std::is_void_v<C>, void, C*>;
    using R = std::remove_pointer_t<typename published::TNamedOrArg<Named, S>::Type>;
    return Add(
        name,
        [set](TObject* o, const TValue& v, TLoadContext& c) {
          T* t = Target<T>(o);
          ReferenceOf<R>(v, c, [t, set](R* ref) { published::Write(set, t, ref); });
        },
        [get](TObject* o) {
          const auto* ref = published::Read(get, Target<T>(o));
          return ref ? ref->Name() : std::string();
        });
  }

  // An event, by the name of a handler of the root form; the event type is
  // the setter's unless named (for callables).
  template <class E = void, class S>
  TPublisher& Event(const char* name, S set) {
    using V = typename published::TNamedOrArg<E, S>::Type;
    return Add(
        name,
        [set](TObject* o, const TValue& v, TLoadContext& c) {
          published::Write(set, Target<T>(o), HandlerOf<V>(v, c));
        },
        nullptr);
  }

  // A stored picture, loaded into the picture the getter gives.
  template <class G>
  TPublisher& Picture(const char* name, G get) {
    return Add(
        name,
        [get](TObject* o, const TValue& v, TLoadContext& c) {
          LoadPictureValue(published::Read(get, Target<T>(o)), v, c);
        },
        nullptr);
  }

  // Accepted for compatibility with stored layouts; has no effect here.
  TPublisher& Ignored(const char* name) {
    return Add(
        name, [](TObject*, const TValue&, TLoadContext&) {}, nullptr);
  }

 private:
  TPublisher& Add(const char* name, TPropSetter set, TPropGetter get) {
    FTable.Add({name, std::move(set), std::move(get)});
    return *this;
  }
  void AddStandard(const char* name) {
    const TPropInfo* info = StandardProperty(name);
    if (!info) throw EComponentError(std::string("no standard property ") + name);
    FTable.Add(*info);
  }
  void AddStandard(std::span<const char* const> group) {
    for (const char* n : group) AddStandard(n);
  }
  TPropTable& FTable;
};

// Registers class T, made by its owner-taking constructor, with its table.
template <class T>
void RegisterComponent(const TPropTable& properties) {
  RegisterComponentClass(
      T::StaticClass(), [](TComponent* owner) -> TComponent* { return new T(owner); }, &properties);
}

// ---------------------------------------------------------------------------
// Template definitions.

template <class C>
void ReferenceOf(const TValue& v, TLoadContext& c, std::function<void(C*)> store) {
  if (v.Kind != TValue::vaIdent) c.Fail(v, std::string("component name expected, found ") + KindName(v.Kind));
  const TValue at = v;
  c.Defer([&c, at, store]() {
    TComponent* found = c.FindComponentNamed(at.Text);
    if (!found) c.Fail(at, "unknown component '" + at.Text + "'");
    C* typed = dynamic_cast<C*>(found);
    if (!typed)
      c.Fail(at, "component '" + at.Text + "' is a " + found->ClassName() + ", not a " + C::StaticClass()->Name);
    store(typed);
  });
}

template <class E>
E HandlerOf(const TValue& v, TLoadContext& c) {
  if (v.Kind != TValue::vaIdent) c.Fail(v, std::string("handler name expected, found ") + KindName(v.Kind));
  std::any handler = c.FindHandler(v.Text);
  if (!handler.has_value()) c.Fail(v, "unknown handler '" + v.Text + "'");
  if (const E* e = std::any_cast<E>(&handler)) return *e;
  c.Fail(v, "handler '" + v.Text + "' does not fit this event");
}
