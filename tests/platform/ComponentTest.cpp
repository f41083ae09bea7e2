// The component model: ownership, names, lookup, class tests, events and
// string lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Classes.h"

namespace {

// Set only while a LogScope lives; each TLogged destructor appends its tag to it.
std::vector<std::string>* gLog = nullptr;

class TLogged : public TComponent {
  T_CLASS(TLogged, TComponent)
 public:
  TLogged(TComponent* owner, std::string tag) : TComponent(owner), FTagName(std::move(tag)) {}
  ~TLogged() override {
    // A TLogged destroyed with no LogScope active logs nothing.
    if (gLog) gLog->push_back(FTagName);
  }

 private:
  std::string FTagName;
};

class TLoggedChild : public TLogged {
  T_CLASS(TLoggedChild, TLogged)
 public:
  using TLogged::TLogged;
};

struct LogScope {
  std::vector<std::string> log;
  LogScope() { gLog = &log; }
  ~LogScope() { gLog = nullptr; }
};

}  // namespace

TEST(Component, OwnerFreesOwnedComponentsLastFirst) {
  LogScope scope;
  auto* owner = new TLogged(nullptr, "owner");
  new TLogged(owner, "a");
  auto* b = new TLogged(owner, "b");
  // Here b, not owner, owns the new component, so owner's count stays 3.
  new TLogged(b, "b.1");
  new TLogged(owner, "c");
  ASSERT_EQ(owner->ComponentCount(), 3);
  delete owner;
  // The order runs owner, c, b, b.1, a. The derived destructor logs before the base frees the
  // owned components, last-inserted first. Each child is logged before its own children.
  EXPECT_EQ(scope.log, (std::vector<std::string>{"owner", "c", "b", "b.1", "a"}));
}

TEST(Component, DeletingAnOwnedComponentTakesItOutOfItsOwner) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("A");
  delete a;
  // Deleting a component removes it from its owner's list, from name lookup, and from the indices
  // of the rest.
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), b);
  EXPECT_EQ(owner.FindComponent("A"), nullptr);
  EXPECT_EQ(b->ComponentIndex(), 0);
}

TEST(Component, InsertMovesAComponentBetweenOwners) {
  TComponent first(nullptr), second(nullptr);
  auto* c = new TComponent(&first);
  second.InsertComponent(c);
  EXPECT_EQ(c->Owner(), &second);
  EXPECT_EQ(first.ComponentCount(), 0);
  EXPECT_EQ(second.ComponentCount(), 1);
}

namespace {
// Records every removal it hears of.
class TWatcher : public TComponent {
  T_CLASS(TWatcher, TComponent)
 public:
  using TComponent::TComponent;
  std::vector<TComponent*> removed;

 protected:
  // The base is called first, and only opRemove operations are recorded.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove) removed.push_back(component);
  }
};
}  // namespace

TEST(Component, FreeNotificationTellsOfTheEndOfAComponentOwnedElsewhere) {
  // The watched one ends first: the watcher hears of it once.
  {
    TWatcher watcher(nullptr);
    auto* watched = new TComponent(nullptr);
    watched->FreeNotification(&watcher);
    watched->FreeNotification(&watcher);  // asking twice registers once
    EXPECT_TRUE(watched->ComponentState().contains(csFreeNotification));
    // The address is kept as an integer, because the pointer dangles after the delete; only the
    // numbers are compared.
    const auto gone = reinterpret_cast<uintptr_t>(watched);
    delete watched;
    ASSERT_EQ(watcher.removed.size(), 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(watcher.removed[0]), gone);
  }
  // The watcher ends first: the watched one hears of that and forgets it, so
  // its own end tells nobody.
  {
    auto* watcher = new TWatcher(nullptr);
    TWatcher watched(nullptr);
    watched.FreeNotification(watcher);
    const auto gone = reinterpret_cast<uintptr_t>(watcher);
    // Deleting the watcher notifies the watched component, which drops it and clears
    // csFreeNotification. Its own end later tells nobody.
    delete watcher;
    ASSERT_EQ(watched.removed.size(), 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(watched.removed[0]), gone);
    EXPECT_FALSE(watched.ComponentState().contains(csFreeNotification));
  }
  // Taken back: nothing is heard.
  {
    TWatcher watcher(nullptr);
    auto* watched = new TComponent(nullptr);
    watched->FreeNotification(&watcher);
    watched->RemoveFreeNotification(&watcher);
    EXPECT_FALSE(watched->ComponentState().contains(csFreeNotification));
    delete watched;
    EXPECT_TRUE(watcher.removed.empty());
  }
}

TEST(Component, NamesMustBeIdentifiers) {
  TComponent owner(nullptr);
  auto* c = new TComponent(&owner);
  for (const char* bad : {"1abc", "a b", "a-b", "Ä", "a.b", " a"}) {
    // A refused name throws and leaves the name unchanged, which is still empty here.
    EXPECT_THROW(c->SetName(bad), EComponentError) << bad;
    EXPECT_EQ(c->Name(), "") << bad;
  }
  // The empty name is accepted, making the component unnamed again.
  for (const char* good : {"a", "_x", "Button1", "CPUTypeSelection1", ""}) {
    EXPECT_NO_THROW(c->SetName(good)) << good;
    EXPECT_EQ(c->Name(), good);
  }
}

TEST(Component, NamesAreUniqueAmongTheOwnersComponentsIgnoringCase) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Settings1");
  // Uniqueness ignores case. The failed rename leaves b unnamed, yet a may change only the case of
  // its own name.
  EXPECT_THROW(b->SetName("SETTINGS1"), EComponentError);
  EXPECT_EQ(b->Name(), "");
  EXPECT_NO_THROW(a->SetName("settings1"));  // renaming itself in another case
  EXPECT_EQ(owner.FindComponent("SeTtInGs1"), a);
  // An empty name never matches, even though unnamed components exist.
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  EXPECT_EQ(owner.FindComponent("Settings2"), nullptr);
  // Components of different owners may share a name.
  TComponent other(nullptr);
  auto* c = new TComponent(&other);
  EXPECT_NO_THROW(c->SetName("Settings1"));
}

TEST(Component, LookupByNameFollowsRenamesRemovalsAndMoves) {
  TComponent owner(nullptr), other(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Alpha");
  b->SetName("Beta");
  a->SetName("Gamma");
  EXPECT_EQ(owner.FindComponent("alpha"), nullptr);
  EXPECT_EQ(owner.FindComponent("GAMMA"), a);
  EXPECT_EQ(owner.FindComponent("beta"), b);
  // The old name is free again, the new one taken.
  b->SetName("ALPHA");
  EXPECT_EQ(owner.FindComponent("Alpha"), b);
  // The clash is detected case-insensitively, and b keeps its current name.
  EXPECT_THROW(b->SetName("gamma"), EComponentError);
  EXPECT_EQ(owner.FindComponent("Alpha"), b);
  // Moved to another owner, found there only.
  other.InsertComponent(a);
  EXPECT_EQ(owner.FindComponent("Gamma"), nullptr);
  EXPECT_EQ(other.FindComponent("Gamma"), a);
  b->SetName("");
  EXPECT_EQ(owner.FindComponent("Alpha"), nullptr);
  // Deleting a also removes its name from its new owner's lookup.
  delete a;
  EXPECT_EQ(other.FindComponent("Gamma"), nullptr);
}

TEST(Component, MovingANamedComponentToAnOwnerWithThatNameFails) {
  TComponent first(nullptr), second(nullptr);
  auto* a = new TComponent(&first);
  a->SetName("Item");
  (new TComponent(&second))->SetName("item");
  // Inserting throws on a case-insensitive name clash, and the component stays with its first
  // owner.
  EXPECT_THROW(second.InsertComponent(a), EComponentError);
  EXPECT_EQ(a->Owner(), &first);  // the refused component stays where it was
  EXPECT_EQ(first.ComponentCount(), 1);
}

TEST(Component, DesigningAndLoadingStates) {
  TComponent owner(nullptr);
  auto* c = new TComponent(&owner);
  // SetDesigning on the owner sets or clears csDesigning on its owned components too.
  owner.SetDesigning(true);
  EXPECT_TRUE(c->ComponentState().contains(csDesigning));
  owner.SetDesigning(false);
  EXPECT_FALSE(c->ComponentState().contains(csDesigning));
  c->BeginLoading();
  EXPECT_TRUE(c->ComponentState().contains(csLoading));
  c->Loaded();
  EXPECT_FALSE(c->ComponentState().contains(csLoading));
}

TEST(Component, ClassNamesAndInheritance) {
  TComponent owner(nullptr);
  TLoggedChild child(nullptr, "x");
  EXPECT_EQ(child.ClassName(), "TLoggedChild");
  // ClassNameIs ignores case but matches the exact class only. InheritsFrom and InheritsFromName
  // also accept ancestors.
  EXPECT_TRUE(child.ClassNameIs("tloggedCHILD"));
  EXPECT_FALSE(child.ClassNameIs("TLogged"));
  EXPECT_TRUE(child.InheritsFrom(TLogged::StaticClass()));
  EXPECT_TRUE(child.InheritsFromName("tcomponent"));
  EXPECT_FALSE(owner.InheritsFrom(TLogged::StaticClass()));
  EXPECT_EQ(owner.ClassName(), "TComponent");
}

namespace {
struct TTarget : TObject {
  int calls = 0;
  TObject* sender = nullptr;
  void Handler(TObject* s) {
    ++calls;
    sender = s;
  }
  void Other(TObject*) {}
};
}  // namespace

TEST(Event, AssignedCallClearAndCompare) {
  TTarget t;
  TNotifyEvent e;
  EXPECT_FALSE(e.Assigned());
  EXPECT_EQ(e.Data(), nullptr);
  e = TNotifyEvent(&t, &TTarget::Handler);
  ASSERT_TRUE(e.Assigned());
  EXPECT_EQ(e.Data(), &t);
  e(&t);
  EXPECT_EQ(t.calls, 1);
  EXPECT_EQ(t.sender, &t);
  // Equality needs both the same object and the same method.
  EXPECT_TRUE(e == TNotifyEvent(&t, &TTarget::Handler));
  EXPECT_FALSE(e == TNotifyEvent(&t, &TTarget::Other));
  TTarget u;
  EXPECT_FALSE(e == TNotifyEvent(&u, &TTarget::Handler));
  e.Clear();
  EXPECT_FALSE(e.Assigned());
  EXPECT_EQ(e.Data(), nullptr);
  // A cleared event equals a default-constructed one.
  EXPECT_TRUE(e == TNotifyEvent());
}

TEST(StringList, TextSplitsOnEveryLineBreakAndJoinsWithCrLf) {
  TStringList l;
  // CRLF, LF and CR each end a line. Text joins the lines with CRLF and ends the last one with
  // CRLF too.
  l.SetText("one\r\ntwo\nthree\rfour");
  EXPECT_EQ(l.ToVector(), (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(l.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");
  l.SetText("a\r\n\r\nb\r\n");
  // A final line break adds no empty line, but a blank line in the middle is kept.
  EXPECT_EQ(l.ToVector(), (std::vector<std::string>{"a", "", "b"}));
  l.SetText("");
  EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, AssignCopiesAndChangesAreReportedOncePerUpdate) {
  TStringList source{"x", "y"};
  TStringList copy;
  int changes = 0;
  copy.SetOnChange(TNotifyEvent::Lambda([&](TObject*) { ++changes; }));
  copy.Assign(&source);
  // Assign fires OnChange exactly once. Changing the source afterwards leaves the copy unchanged.
  EXPECT_EQ(changes, 1);
  source.Put(0, "changed");
  EXPECT_EQ(copy[0], "x");
  copy.Add("z");
  EXPECT_EQ(changes, 2);
  // IndexOf ignores case. The copy holds three strings, so index 3 is out of range.
  EXPECT_EQ(copy.IndexOf("Y"), 1);
  EXPECT_THROW(copy.Get(3), EStringListError);
  EXPECT_THROW(copy.Delete(-1), EStringListError);
  EXPECT_THROW(copy.Assign(nullptr), EConvertError);
}
