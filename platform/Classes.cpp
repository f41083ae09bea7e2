/*
 * Supplies ASCII case-insensitive text helpers, class-name checks along the runtime class chain,
 * and the base behaviour of persistent objects, components and string lists. Assign asks the
 * source to AssignTo the destination, which refuses by default. A component joins its owner's list
 * and lowercased name index, and its owner's Notification passes insertions and removals to the
 * owned components. String lists gather changes between BeginUpdate and EndUpdate into one
 * OnChange.
 */
#include "Classes.h"

#include <algorithm>

#include "Messages.h"
#include "Published.h"

// Different byte lengths are never equal; otherwise each byte pair is compared after AsciiLower.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string AsciiLowerCase(std::string s) {
  for (char& c : s) c = AsciiLower(c);
  return s;
}

static bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
static bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

bool IsValidIdent(const std::string& s) {
  // A letter or underscore first, then digits as well: "_1" passes, "1a" and the empty string do
  // not.
  if (s.empty() || !IsIdentStart(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(), IsIdentChar);
}

bool TObject::ClassNameIs(const std::string& name) const { return SameText(ClassType()->Name, name); }

bool TObject::InheritsFromName(const std::string& name) const {
  for (const TClassInfo* c = ClassType(); c; c = c->Parent)
    if (SameText(c->Name, name)) return true;
  return false;
}

void TObject::Dispatch(TMessage& message) { DefaultHandler(message); }
void TObject::DefaultHandler(TMessage&) {}

// ---------------------------------------------------------------------------

void TPersistent::Assign(TPersistent* source) {
  // Copying is two-sided: the source's AssignTo gets the case the destination did not take, and
  // the base AssignTo refuses, naming both classes.
  if (!source) throw EConvertError("Cannot assign a nil to a " + ClassName());
  source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}

// ---------------------------------------------------------------------------

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

// Destroying comes first so removal notices are filtered while everything goes. Each partner drops
// its link back before hearing of the removal, and loses its csFreeNotification flag once it has
// no partner left.
TComponent::~TComponent() {
  Destroying();
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    auto& back = other->FFreeNotifies;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
    if (back.empty()) other->FComponentState.erase(csFreeNotification);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FComponents[static_cast<size_t>(index)];
}

// Minus one with no owner or when the owner does not list this component.
int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetName(const std::string& name) {
  // Compared exactly, so a change of case alone is still a rename.
  if (FName == name) return;
  if (!name.empty() && !IsValidIdent(name)) throw EComponentError("'" + name + "' is not a valid component name");
  // Without an owner, ValidateRename gets a null component, for which this class's version checks
  // nothing.
  if (FOwner)
    FOwner->ValidateRename(this, FName, name);
  else
    ValidateRename(nullptr, FName, name);
  const std::string old = FName;
  FName = name;
  if (FOwner) FOwner->Renamed(this, old);
}

void TComponent::Renamed(TComponent* component, const std::string& oldName) {
  if (!oldName.empty()) {
    auto it = FNames.find(AsciiLowerCase(oldName));
    // The old key is dropped only when it maps to this component, and emplace never overwrites, so
    // renaming "Btn" to "BTN" erases and adds back the key "btn".
    if (it != FNames.end() && it->second == component) FNames.erase(it);
  }
  if (!component->FName.empty()) FNames.emplace(AsciiLowerCase(component->FName), component);
}

void TComponent::ValidateRename(TComponent* component, const std::string& curName, const std::string& newName) {
  // Nothing is checked for a null component, an empty new name or one equal to the current name
  // but for case.
  if (component && !SameText(curName, newName) && !newName.empty()) {
    TComponent* other = FindComponent(newName);
    if (other && other != component) throw EComponentError("A component named " + newName + " already exists");
  }
}

void TComponent::SetDesigning(bool value, bool includeOwned) {
  if (value)
    FComponentState.insert(csDesigning);
  else
    FComponentState.erase(csDesigning);
  if (includeOwned)
    for (TComponent* c : FComponents) c->SetDesigning(value, true);
}

// Both sides keep the pair, so whichever ends first tells or leaves the other.
void TComponent::FreeNotification(TComponent* component) {
  // The call back stops on its second round: A lists B and calls B, B lists A and calls A, A finds
  // B listed and only sets its flag, so both end flagged.
  if (!component || component == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(component);
    component->FreeNotification(this);
  }
  FComponentState.insert(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component);
  if (it == FFreeNotifies.end()) return;
  // Erased before calling the partner, so the partner's call back finds nothing and returns.
  FFreeNotifies.erase(it);
  component->RemoveFreeNotification(this);
  if (FFreeNotifies.empty()) FComponentState.erase(csFreeNotification);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto it = FNames.find(AsciiLowerCase(name));
  return it == FNames.end() ? nullptr : it->second;
}

// The name is checked first: a refused component stays with its old owner.
void TComponent::InsertComponent(TComponent* component) {
  // With an empty current name, any non-empty new name is checked against this owner's names; a
  // refusal leaves everything unchanged.
  ValidateRename(component, "", component->FName);
  if (component->FOwner) component->FOwner->RemoveComponent(component);
  Insert(component);
  // A layout being loaded makes its components one after another, none of
  // them wired yet: telling each of every later one would cost the square of
  // their number.
  if (!FComponentState.contains(csLoading)) Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Components hear of the removal while the removed one is still listed and owned.
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  FComponents.push_back(component);
  component->FOwner = this;
  if (!component->FName.empty()) FNames.emplace(AsciiLowerCase(component->FName), component);
}

// Looked for from the end: components mostly go last first.
void TComponent::Remove(TComponent* component) {
  auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
  if (it != FComponents.rend()) FComponents.erase(std::next(it).base());
  if (!component->FName.empty()) {
    auto named = FNames.find(AsciiLowerCase(component->FName));
    if (named != FNames.end() && named->second == component) FNames.erase(named);
  }
  component->FOwner = nullptr;
}

// Owned components go last first, the classic order; the others hear only of
// those someone asked to be told of.
void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* instance = FComponents.back();
    // Only components that asked for notices cost a Notification round; others are just unlisted.
    // Removing before delete clears FOwner, so the destructor does not remove it again.
    if (instance->FComponentState.contains(csFreeNotification))
      RemoveComponent(instance);
    else
      Remove(instance);
    delete instance;
  }
}

void TComponent::Destroying() {
  // The flag makes repeated calls no-ops and is set through the whole owned tree.
  if (FComponentState.contains(csDestroying)) return;
  FComponentState.insert(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

// Every owned component hears of insertions and removals in its owner, except
// of the removals while the owner itself ends: then all of them go, and telling
// each of every other would cost the square of their number. A component that
// others asked to hear of its end (FreeNotification) is still announced.
void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && FComponentState.contains(csDestroying) && component &&
      !component->FComponentState.contains(csFreeNotification))
    return;
  // A handler may free components and shrink the list, so each index is checked again and indices
  // past the end are skipped.
  for (size_t i = FComponents.size(); i-- > 0;) {
    if (i >= FComponents.size()) continue;
    FComponents[i]->Notification(component, operation);
  }
}

void TComponent::BeginLoading() { FComponentState += TComponentState{csLoading, csReading}; }

void TComponent::Loaded() { FComponentState -= TComponentState{csLoading, csReading}; }

// ---------------------------------------------------------------------------

void TStrings::AddStrings(const TStrings& other) {
  BeginUpdate();
  // One batch, so a string list fires OnChange once, not once per line.
  for (int i = 0; i < other.Count(); ++i) Add(other.Get(i));
  EndUpdate();
}

int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Get(i), s)) return i;
  return -1;
}

void TStrings::BeginUpdate() {
  // Only the outermost BeginUpdate and EndUpdate reach SetUpdateState; nested pairs just count.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (--FUpdateCount == 0) SetUpdateState(false);
}

std::string TStrings::Text() const {
  std::string out;
  for (int i = 0; i < Count(); ++i) {
    out += Get(i);
    // Every line ends with CR LF, the last too; an empty list gives an empty string.
    out += "\r\n";
  }
  return out;
}

// CR, LF and CR LF each end a line, text after the last break is a line and a final break adds
// none: a CR LF b LF LF c gives a, b, an empty line and c.
void TStrings::SetText(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  SetStrings(lines);
}

std::string TStrings::Join(const std::string& sep) const {
  std::string out;
  for (int i = 0; i < Count(); ++i) {
    if (i) out += sep;
    out += Get(i);
  }
  return out;
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> v;
  for (int i = 0; i < Count(); ++i) v.push_back(Get(i));
  return v;
}

void TStrings::SetStrings(const std::vector<std::string>& lines) {
  BeginUpdate();
  Clear();
  for (const auto& l : lines) Add(l);
  EndUpdate();
}

// Assigning a list to itself does nothing, other string lists are copied line by line, and other
// sources go to the two-sided base assignment.
void TStrings::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TStrings*>(source)) {
    if (other == this) return;
    SetStrings(other->ToVector());
    return;
  }
  TPersistent::Assign(source);
}

std::string TStringList::Get(int index) const {
  CheckIndex(index, false);
  return FList[static_cast<size_t>(index)];
}

void TStringList::Put(int index, const std::string& s) {
  CheckIndex(index, false);
  FList[static_cast<size_t>(index)] = s;
  Changed();
}

void TStringList::Insert(int index, const std::string& s) {
  CheckIndex(index, true);
  FList.insert(FList.begin() + index, s);
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index, false);
  FList.erase(FList.begin() + index);
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  FList.clear();
  Changed();
}

// With 3 lines, Get, Put and Delete accept 0 to 2, and Insert 0 to 3, appending at 3.
void TStringList::CheckIndex(int index, bool allowEnd) const {
  const int limit = Count() + (allowEnd ? 1 : 0);
  if (index < 0 || index >= limit) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStringList::SetUpdateState(bool updating) {
  // The end of the outermost batch fires one OnChange whether or not anything changed; EndUpdate
  // has already brought the count to 0, so Changed passes.
  if (!updating) Changed();
}

void TStringList::Changed() {
  if (FUpdateCount == 0 && FOnChange) FOnChange(this);
}

// --- published properties ---------------------------------------------------

namespace {
// The design position of a non-visual component: it places its icon in a
// form designer and has no effect at run time.
void IgnoreDesignPosition(TObject*, const TValue& v, TLoadContext& c) { IntegerOf(v, c); }
}  // namespace

const TPropTable& ComponentProperties() {
  // Built once on first use; Left and Top are read as integers and dropped.
  static const TPropTable table = [] {
    TPropTable t;
    TPublisher<TComponent>(t).Integer("Tag", &TComponent::Tag, &TComponent::SetTag);
    t.Add({"Left", IgnoreDesignPosition, nullptr});
    t.Add({"Top", IgnoreDesignPosition, nullptr});
    return t;
  }();
  return table;
}
