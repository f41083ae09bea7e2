// The card list of a host that describes its cards, read through the driver
// library. CTest runs this file once per library on the search path
// (CARDLIST_LIBRARY names which): the complete fake library, whose card count
// the test sets, an incomplete one, a file that is no library, and none.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/SetupWindows.h"
#include "TestSupport.h"
#include "driver/JALVEX.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

namespace {

// Reads CARDLIST_LIBRARY, empty when unset, so each test can skip unless the library kind it needs
// is on the search path. Each test builds a CardHost: a form with a File menu holding Exit, and a
// supporter whose card handler records every index asked. The handler returns the matching entry
// of lines, or an empty string past its end. BuildWindows is then called, and the test checks the
// card memo, the header caption and the File menu entry added for the list. SetCardCount sets the
// count that the complete fake library reports next.
std::string Library() {
  const char* kind = std::getenv("CARDLIST_LIBRARY");
  return kind ? kind : "";
}

// The count the complete fake library reports next.
void SetCardCount(int n) {
  // Opens the library by the name the supporter loads and looks up the setter that only the
  // complete fake exports. A failed ASSERT here returns from this helper only, not from the test.
  void* module = dlopen("JALVEX.dll", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto set = reinterpret_cast<void (*)(int)>(dlsym(module, "FakeJalvexSetNumCards"));
  ASSERT_NE(set, nullptr);
  set(n);
}

// A host window with a File menu and a supporter that describes its cards.
struct CardHost {
  std::unique_ptr<TForm> host{new TForm(nullptr)};
  TMainMenu* menu = new TMainMenu(host.get());
  TMenuItem* file = new TMenuItem(host.get());
  TMenuItem* exitItem = new TMenuItem(host.get());
  TSetupSupporter* sup = new TSetupSupporter(host.get());
  // The empty middle entry stands for a card that gives no line; it is expected to be left out of
  // the memo, which then reads "A|C".
  std::vector<std::string> lines{"A", "", "C"};
  std::vector<int> asked;

  CardHost() {
    file->SetCaption("&File");
    exitItem->SetCaption("&Exit");
    file->Add(exitItem);
    menu->Items()->Add(file);
    host->SetMenu(menu);
    sup->CompanyName = "Quorvel";
    sup->CardNameA = "Tessaline";
    sup->CardNameB = "Other";
    // Records each index the supporter asks for and checks that the sender is the supporter.
    sup->OnGetCardString = TPCIEvent::Lambda([this](TObject* sender, int index) {
      EXPECT_EQ(sender, sup);
      asked.push_back(index);
      // An index past the end of lines is answered with an empty string, the same as a card with
      // no line.
      return index < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(index)] : std::string();
    });
  }
  // Joins the memo lines with "|" so a whole list compares as one string.
  std::string MemoText() const { return sup->PCIForm->PCIMemo->Lines()->Join("|"); }
};

// Mixes CardHost into the fixture so tests use its members directly; tests that need several
// setups build fresh CardHost objects.
struct CardList : ::testing::Test, CardHost {};

}  // namespace

TEST_F(CardList, ListsTheCardsThatGiveALine) {
  if (Library() != "complete") GTEST_SKIP() << "needs the complete library";
  // A count of 3 means indexes 0, 1 and 2 are asked once each, in order.
  SetCardCount(3);
  sup->BuildWindows();
  EXPECT_TRUE(DriverReady);
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(MemoText(), "A|C");
  EXPECT_EQ(sup->HeaderLabel->Caption(), "Tessaline Series Settings Program");
}

// Each row gives the reported count, the handler's lines and how many indexes should be asked. A
// count of 0 or -1 asks none; two empty lines are asked for but list nothing.
TEST_F(CardList, NoCardWhenTheCountIsZeroOrNegativeOrEveryLineIsEmpty) {
  if (Library() != "complete") GTEST_SKIP() << "needs the complete library";
  struct {
    int count;
    std::vector<std::string> lines;
    size_t asked;
  } rows[] = {{0, {"A"}, 0}, {-1, {"A"}, 0}, {2, {"", ""}, 2}};
  for (const auto& r : rows) {
    // A fresh host per row, so asked and the memo start empty.
    CardHost fresh;
    fresh.lines = r.lines;
    SetCardCount(r.count);
    fresh.sup->BuildWindows();
    EXPECT_EQ(fresh.asked.size(), r.asked) << r.count;
    EXPECT_EQ(fresh.MemoText(), "No Card Found") << r.count;
    EXPECT_EQ(fresh.sup->HeaderLabel->Caption(), "No Tessaline Series Card Found") << r.count;
  }
}

// No computer holds more than 1024 cards: a library that reports more gets
// the first 1024 asked and listed and a line saying the list stops there.
TEST_F(CardList, TheListStopsAt1024CardsAndSaysSo) {
  if (Library() != "complete") GTEST_SKIP() << "needs the complete library";
  const std::string stop = "The list stops here, at 1024 cards; the driver library reports ";
  struct {
    int count;
    bool everyLineEmpty;
    std::string last;
  } rows[] = {
      {1024, false, "Card 1023"},
      {1025, false, stop + "1025."},
      {2147483647, false, stop + "2147483647."},
      {2147483647, true, stop + "2147483647."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.count);
    CardHost fresh;
    fresh.lines.clear();
    // 1100 entries, so every index up to 1023 has a line, empty or not, as the row chooses.
    for (int i = 0; i < 1100; ++i) fresh.lines.push_back(r.everyLineEmpty ? "" : "Card " + std::to_string(i));
    SetCardCount(r.count);
    fresh.sup->BuildWindows();
    // Even a count of 2147483647 asks only 1024 indexes, 0 to 1023.
    ASSERT_EQ(fresh.asked.size(), 1024u);
    EXPECT_EQ(fresh.asked.back(), 1023);
    TStrings* shown = fresh.sup->PCIForm->PCIMemo->Lines();
    EXPECT_EQ(shown->Get(0), r.everyLineEmpty ? "No Card Found" : "Card 0");
    EXPECT_EQ(shown->Get(shown->Count() - 1), r.last);
    // With every line empty the memo holds "No Card Found" plus the stop line, so 2. Otherwise it
    // holds 1024 card lines plus one stop line when the count exceeds 1024; a count of 1025 gives
    // 1025 lines.
    EXPECT_EQ(shown->Count(), r.everyLineEmpty ? 2 : 1024 + (r.count > 1024 ? 1 : 0));
    EXPECT_EQ(fresh.sup->HeaderLabel->Caption(),
              r.everyLineEmpty ? "No Tessaline Series Card Found" : "Tessaline Series Settings Program");
  }
}

TEST_F(CardList, WithoutAUsableLibraryNoCardIsFoundAndNothingIsCalled) {
  // Runs for the incomplete library, the non-library file and no library at all.
  if (Library() == "complete") GTEST_SKIP() << "needs a missing or unusable library";
  sup->BuildWindows();
  EXPECT_FALSE(DriverReady);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(MemoText(), "No Card Found");
  EXPECT_EQ(sup->HeaderLabel->Caption(), "No Tessaline Series Card Found");

  CardHost plain;
  // With bSeries off, the header drops the word "Series".
  plain.sup->bSeries = false;
  plain.sup->BuildWindows();
  EXPECT_EQ(plain.sup->HeaderLabel->Caption(), "No Tessaline Found");
}

TEST_F(CardList, WindowShowsAtOnceFitsItsControlsAndGetsAFileMenuEntry) {
  // The card window is expected to be built and shown by BuildWindows, without a menu click.
  sup->BuildWindows();
  TPCIForm* list = sup->PCIForm;
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Visible());
  EXPECT_EQ(list->Name(), "PCIForm");
  EXPECT_EQ(list->Caption(), "Tessaline Cards installed");
  EXPECT_EQ(list->FormStyle(), fsStayOnTop);
  // The client height is the close button's top plus its height, 97 + 25 = 122; the 89-pixel memo
  // leaves an 8-pixel gap above the button.
  EXPECT_EQ(list->ClientWidth(), 305);
  EXPECT_EQ(list->ClientHeight(), 122);
  EXPECT_EQ(list->PCIMemo->BoundsRect(), Rect(0, 0, 305, 89));
  EXPECT_EQ(list->CloseButton->BoundsRect(), Rect(115, 97, 115 + 73, 97 + 25));
  EXPECT_EQ(list->CloseButton->Anchors(), TAnchors{akBottom});
  EXPECT_EQ(list->PCIMemo->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
  EXPECT_EQ(list->PCIMemo->Font()->Name(), "Tahoma");
  EXPECT_EQ(list->PCIMemo->Font()->Size(), 10);
  EXPECT_TRUE(list->PCIMemo->Font()->Style().contains(fsBold));
  EXPECT_TRUE(list->CloseButton->Cancel());

  // The new entry goes in before Exit and is owned by the File item.
  ASSERT_EQ(file->Count(), 2);
  TMenuItem* entry = file->Items(0);
  EXPECT_EQ(entry->Name(), "DisplayPCI");
  EXPECT_EQ(entry->Caption(), "Display Tessaline Cards Installed");
  EXPECT_EQ(entry->Owner(), file);
  EXPECT_EQ(file->Items(1), exitItem);

  // Close hides it; the menu entry shows it again.
  list->CloseButton->Click();
  EXPECT_FALSE(list->Visible());
  // The menu entry shows the same window again; no second form is created.
  entry->Click();
  EXPECT_TRUE(list->Visible());
  EXPECT_EQ(sup->PCIForm, list);
}

TEST_F(CardList, TheSecondCardNameIsUsedEverywhereWhenChosen) {
  // With UseCardNameB set, the window caption, the menu entry, the header and the help text must
  // all use CardNameB.
  sup->UseCardNameB = true;
  sup->BuildWindows();
  EXPECT_EQ(sup->PCIForm->Caption(), "Other Cards installed");
  EXPECT_EQ(file->Items(0)->Caption(), "Display Other Cards Installed");
  EXPECT_NE(sup->HeaderLabel->Caption().find("Other"), std::string::npos);
  EXPECT_NE(HelpDocument(*sup).find("To see a list of Other cards installed"), std::string::npos);
}

TEST_F(CardList, AFileMenuWithoutItsAmpersandGetsNoEntryButTheListIsBuilt) {
  // A File item captioned without "&" gets no menu entry, but the card window is still built.
  file->SetCaption("File");
  sup->BuildWindows();
  EXPECT_EQ(file->Count(), 1);
  EXPECT_NE(sup->PCIForm, nullptr);
}
