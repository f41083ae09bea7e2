// The technician's switch sheet of the real board page: the copied text at
// start-up and after the rules have run, lever by lever as the drawings show
// them; Reset back to start-up without a rule or a popup on the way; the
// sheet printed into a PDF without a dialog, read back with pdftotext and
// pdftoppm; the context menus and their keys on the page and in a popup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PageSupport.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/DipSwitch.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/StoredChoices.h"
#include "SetupCtrls/SwitchSheet.h"
#include "TestSupport.h"
#include "app/BoardSheet.h"
#include "app/template.h"
#include "platform/Clipbrd.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/StdCtrls.h"

namespace {

const char* const kStartText =
    "Quorvel Tessaline switch settings\n"
    "\n"
    "SW1: CPU Type Selection\n"
    "  DIP switch: lever 1 OFF, lever 2 OFF\n"
    "  Type 1 PCIe/104 Stack\n"
    "\n"
    "SW2: mPCIe / mSATA Selection\n"
    "  DIP switch: lever 1 ON, lever 2 ON\n"
    "  Slot #1: mPCIe\n"
    "  Slot #2: mPCIe\n"
    "\n"
    "SW3: Wireless Disable\n"
    "  DIP switch: lever 1 OFF, lever 2 OFF, lever 3 OFF, lever 4 OFF\n"
    "  Wireless Features Available: Slot 1, Slot 2, Slot 3, Slot 4\n";

// After mSATA for slot 1, whose rule chose Type 2, and slot 3's wireless
// features switched off.
const char* const kCascadeText =
    "Quorvel Tessaline switch settings\n"
    "\n"
    "SW1: CPU Type Selection\n"
    "  DIP switch: lever 1 OFF, lever 2 ON\n"
    "  Type 2 PCIe/104 Stack\n"
    "\n"
    "SW2: mPCIe / mSATA Selection\n"
    "  DIP switch: lever 1 OFF, lever 2 ON\n"
    "  Slot #1: mSATA\n"
    "  Slot #2: mPCIe\n"
    "\n"
    "SW3: Wireless Disable\n"
    "  DIP switch: lever 1 OFF, lever 2 OFF, lever 3 ON, lever 4 OFF\n"
    "  Wireless Features Available: Slot 1, Slot 2, Slot 4\n";

// Where each lever of the stored drawings lies on the screen, in the
// drawing's own pixels (inclusive ranges, outlines counted in): the rows or
// columns of the lever of character k, and the span of a lever at the ON end
// and at the other end, across the slots.
// The three are turned a quarter, so their levers lie in rows.
struct TLeverMap {
  std::vector<std::pair<int, int>> Levers;  // per character, the rows
  std::pair<int, int> On, Off;              // the columns of a lever at either end
};

TLeverMap LeverMapOf(const std::string& name) {
  if (name == "StackTypeDips") return {{{6, 14}, {20, 28}}, {22, 34}, {3, 15}};
  if (name == "ModeDips") return {{{17, 25}, {3, 11}}, {13, 25}, {32, 44}};
  return {{{48, 59}, {33, 44}, {18, 29}, {3, 14}}, {13, 25}, {32, 44}};
}

// "lever 1 ON, lever 2 OFF" as '1' and '0'.
std::string LeversOfLine(const std::string& text, const std::string& after) {
  const size_t at = text.find(after);
  if (at == std::string::npos) return {};
  const size_t lineEnd = text.find('\n', at);
  const std::string line = text.substr(at, lineEnd - at);
  std::string levers;
  for (size_t p = line.find("lever "); p != std::string::npos; p = line.find("lever ", p + 1))
    levers += line.compare(line.find(' ', p + 6) + 1, 2, "ON") == 0 ? '1' : '0';
  return levers;
}

// The middle of a lever's place at one end, in logical pixels of the drawing.
TPoint LeverMiddle(const TLeverMap& map, size_t k, bool on) {
  const auto rows = map.Levers[k];
  const auto cols = on ? map.On : map.Off;
  return {(cols.first + cols.second) / 2, (rows.first + rows.second) / 2};
}

struct SwitchSheet : ::testing::Test {
  std::unique_ptr<TMainForm> page;
  TBoardSheet* board = nullptr;
  std::vector<std::string> rules;

  void SetUp() override {
    page = ShownPage();
    board = new TBoardSheet(page.get());
    // Every rule reports that it ran, then runs.
    ReportChoiceClicks(page.get(), [this](const std::string& name) { rules.push_back(name); });
  }
  void TearDown() override {
    while (QWidget* w = QApplication::activePopupWidget()) w->close();
    ReleasePointer();
    page.reset();
  }

  TMenuItem* Item(TPopupMenu* menu, const std::string& caption) {
    for (int i = 0; i < menu->Items()->Count(); ++i)
      if (menu->Items()->Items(i)->Caption() == caption) return menu->Items()->Items(i);
    return nullptr;
  }
  TMenuItem* SettingsItem(TBoardHighlight* h) { return MenuItemUnder(page->MainMenu, "&Settings", h->Title()); }
  bool Shown(TBoardHighlight* h) { return h->Popup() && h->Popup()->Visible(); }

  // mSATA for slot 1 as the user chooses it (the rule opens the stack-type
  // popup, pinned), then slot 3's wireless features off.
  void Cascade() {
    SettingsItem(page->ModeHighlight)->Click();
    ClickAt(page->ModeRadios1->Buttons(1), {5, 5});
    ASSERT_TRUE(page->StackType2Radio->Checked());
    ASSERT_TRUE(Shown(page->StackTypeHighlight));
    SettingsItem(page->WirelessHighlight)->Click();
    ClickAt(page->WirelessCheck3, {5, 5});
    PumpEvents();
  }

  // The drawings as the screen shows them (their panels rendered through the
  // paint path) hold their levers where the text says.
  void ExpectDrawingsShowText(const std::string& text) {
    struct Drawing {
      TDipSwitch* dips;
      const char* title;
    };
    for (const Drawing& d : {Drawing{page->StackTypeDips, "SW1: "}, Drawing{page->ModeDips, "SW2: "},
                             Drawing{page->WirelessDips, "SW3: "}}) {
      SCOPED_TRACE(d.dips->Name());
      const std::string levers = LeversOfLine(text.substr(text.find(d.title)), "DIP switch: ");
      ASSERT_EQ(levers.size(), d.dips->BinaryValueStr().size());
      std::unique_ptr<TBitmap> shot(RenderControl(d.dips->Parent()));
      const TLeverMap map = LeverMapOf(d.dips->Name());
      for (size_t k = 0; k < levers.size(); ++k) {
        const TPoint on = LeverMiddle(map, k, true), off = LeverMiddle(map, k, false);
        const uint32_t atOn = PixelRGB(*shot, d.dips->Left() + on.X, d.dips->Top() + on.Y);
        const uint32_t atOff = PixelRGB(*shot, d.dips->Left() + off.X, d.dips->Top() + off.Y);
        EXPECT_EQ(atOn, levers[k] == '1' ? 0xFFFFFFu : 0x808080u) << "lever " << k + 1;
        EXPECT_EQ(atOff, levers[k] == '1' ? 0x808080u : 0xFFFFFFu) << "lever " << k + 1;
      }
    }
  }
};

}  // namespace

TEST_F(SwitchSheet, TheTextAtStartUpAndAfterTheRulesIsWhatTheDrawingsShow) {
  EXPECT_EQ(board->Sheet()->Text(), kStartText);
  ExpectDrawingsShowText(kStartText);
  Cascade();
  EXPECT_EQ(board->Sheet()->Text(), kCascadeText);
  ExpectDrawingsShowText(kCascadeText);
  // One switch, as a popup copies it.
  EXPECT_EQ(board->Sheet()->Text(1),
            "Quorvel Tessaline switch settings\n\nSW2: mPCIe / mSATA Selection\n  DIP switch: lever 1 OFF, lever 2 ON\n"
            "  Slot #1: mSATA\n  Slot #2: mPCIe\n");
}

TEST_F(SwitchSheet, ResetRestoresStartUpWithoutARuleOrAPopupAndKeepsPinnedOnesOpen) {
  Cascade();
  ASSERT_NE(board->Sheet()->Text(), kStartText);
  std::set<TCustomForm*> before;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->Visible()) before.insert(Screen->Forms(i));
  ASSERT_TRUE(page->StackTypeHighlight->Pinned() && page->WirelessHighlight->Pinned());
  rules.clear();
  // From the slot-mode popup's menu: every switch goes back all the same.
  Item(board->SwitchMenu(1), "Reset to Defaults")->Click();
  PumpEvents();
  EXPECT_TRUE(rules.empty());
  EXPECT_EQ(board->Sheet()->Text(), kStartText);
  EXPECT_TRUE(page->StackType1Radio->Checked());
  EXPECT_FALSE(page->StackType2Radio->Checked());
  EXPECT_EQ(page->ModeRadios1->ItemIndex(), 0);
  EXPECT_EQ(page->ModeRadios2->ItemIndex(), 0);
  EXPECT_TRUE(page->ModeRadios1->Buttons(0)->Checked());
  EXPECT_FALSE(page->ModeRadios1->Buttons(1)->Checked());
  for (TCheckBox* c : {page->WirelessCheck1, page->WirelessCheck2, page->WirelessCheck3, page->WirelessCheck4})
    EXPECT_TRUE(c->Checked()) << c->Name();
  EXPECT_EQ(page->StackTypeDips->BinaryValueStr(), "00");
  EXPECT_EQ(page->ModeDips->BinaryValueStr(), "11");
  EXPECT_EQ(page->WirelessDips->BinaryValueStr(), "0000");
  ExpectDrawingsShowText(kStartText);
  std::set<TCustomForm*> after;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->Visible()) after.insert(Screen->Forms(i));
  EXPECT_EQ(after, before);
  EXPECT_TRUE(page->StackTypeHighlight->Pinned() && Shown(page->StackTypeHighlight));
  EXPECT_TRUE(page->WirelessHighlight->Pinned() && Shown(page->WirelessHighlight));

  // The rules are wired as before: mSATA again chooses Type 2.
  ClickAt(page->ModeRadios1->Buttons(1), {5, 5});
  EXPECT_EQ(rules, (std::vector<std::string>{"ModeRadios1", "StackType2Radio"}));
  EXPECT_EQ(page->StackTypeDips->BinaryValueStr(), "01");
}

TEST_F(SwitchSheet, APrintedSheetCarriesEverySwitchAndDrawsTheLeversWhereTheScreenShowsThem) {
  Cascade();
  const std::string pdf = TempFilePath(".pdf");
  TPrinter printer;
  printer.SetFileName(pdf);
  const std::vector<TSheetPlacement> placed = board->Sheet()->Print(&printer);
  ASSERT_EQ(placed.size(), 3u);

  // Every line of the text, the names, titles and levers among them.
  const std::string text = CommandOutput("pdftotext '" + pdf + "' -");
  std::istringstream lines(kCascadeText);
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && line.front() == ' ') line.erase(0, 1);
    if (!line.empty()) {
      EXPECT_NE(text.find(line), std::string::npos) << line << "\n---\n" << text;
    }
  }
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("Quorvel Tessaline switch settings"), std::string::npos);

  const double ratio = printer.PixelRatio();
  const TPoint paper = printer.PageOffset();
  // The panels are pictures of the printer's resolution, not screen
  // captures scaled up: "page num type width height color comp bpc enc
  // interp object ID x-ppi y-ppi ...".
  std::istringstream images(CommandOutput("pdfimages -list '" + pdf + "'"));
  std::vector<std::string> sizes;
  for (std::string row; std::getline(images, row);) {
    std::istringstream fields(row);
    std::string pageNo, num, type, width, height, skip, ppi;
    fields >> pageNo >> num >> type >> width >> height;
    if (type != "image") continue;
    for (int f = 0; f < 7; ++f) fields >> skip;
    fields >> ppi;
    sizes.push_back(width + "x" + height + "@" + ppi);
  }
  const std::string dpi = std::to_string(printer.Resolution());
  auto sizeOf = [&](const TRadioPanel* p) {
    return std::to_string(DevicePixels(p->Width(), ratio)) + "x" + std::to_string(DevicePixels(p->Height(), ratio)) +
           "@" + dpi;
  };
  EXPECT_EQ(sizes, (std::vector<std::string>{sizeOf(page->StackTypePanel), sizeOf(page->ModePanel),
                                             sizeOf(page->WirelessPanel)}));
  const TDipSwitch* drawings[] = {page->StackTypeDips, page->ModeDips, page->WirelessDips};
  for (size_t i = 0; i < 3; ++i) {
    const TDipSwitch* dips = drawings[i];
    SCOPED_TRACE(dips->Name());
    EXPECT_EQ(placed[i].Page, 1);
    // The drawing's own pixels at the printer's resolution, through the
    // screen's paint path, and what the PDF shows where the sheet put it.
    auto* panel = static_cast<TRadioPanel*>(dips->Parent());
    std::unique_ptr<TBitmap> own = RenderPanel(panel, ratio);
    const TRect inPanel = DeviceRect(dips->BoundsRect(), ratio);
    const TRect onPaper =
        Bounds(paper.X + DevicePixels(placed[i].Panel.Left, ratio) + inPanel.Left,
               paper.Y + DevicePixels(placed[i].Panel.Top, ratio) + inPanel.Top, inPanel.Width(), inPanel.Height());
    const QImage shown = RenderPdfPart("pdftoppm", pdf, 1, printer.Resolution(), onPaper);
    ASSERT_EQ(shown.width(), inPanel.Width());
    ASSERT_EQ(shown.height(), inPanel.Height());
    // pdftoppm may stretch a picture by a pixel: every pixel whose
    // neighbours all have its colour must show that colour.
    const QImage& mine = own->Image();
    int compared = 0, different = 0;
    for (int y = 1; y + 1 < inPanel.Height(); ++y)
      for (int x = 1; x + 1 < inPanel.Width(); ++x) {
        const QRgb c = mine.pixel(inPanel.Left + x, inPanel.Top + y);
        bool uniform = true;
        for (int dy = -1; dy <= 1 && uniform; ++dy)
          for (int dx = -1; dx <= 1 && uniform; ++dx)
            uniform = mine.pixel(inPanel.Left + x + dx, inPanel.Top + y + dy) == c;
        if (!uniform) continue;
        ++compared;
        const QRgb s = shown.pixel(x, y);
        if (std::abs(qRed(s) - qRed(c)) > 8 || std::abs(qGreen(s) - qGreen(c)) > 8 || std::abs(qBlue(s) - qBlue(c)) > 8)
          ++different;
      }
    EXPECT_GT(compared, inPanel.Width() * inPanel.Height() * 9 / 10);
    EXPECT_EQ(different, 0);
    // And the levers stand where the text and the screen have them.
    const std::string levers = dips->BinaryValueStr();
    const TLeverMap map = LeverMapOf(dips->Name());
    for (size_t k = 0; k < levers.size(); ++k) {
      const TPoint on = LeverMiddle(map, k, true);
      const QRgb at = shown.pixel(DevicePixels(on.X, ratio), DevicePixels(on.Y, ratio)) & 0xFFFFFF;
      EXPECT_EQ(at, levers[k] == '1' ? 0xFFFFFFu : 0x808080u) << "lever " << k + 1;
    }
  }
  std::remove(pdf.c_str());
}

TEST_F(SwitchSheet, TheContextMenusAndTheirKeysOnThePageAndInAPopup) {
  // The page's menu on the photograph and the window, each panel's on its
  // panel and, once it is taken over, on its popup.
  EXPECT_EQ(page->BoardImage->PopupMenu(), board->PageMenu());
  EXPECT_EQ(page->PopupMenu(), board->PageMenu());
  TPopupMenu* menus[] = {board->PageMenu(), board->SwitchMenu(0), board->SwitchMenu(1), board->SwitchMenu(2)};
  for (TPopupMenu* menu : menus) {
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items()->Count(), 3);
    EXPECT_EQ(menu->Items()->Items(0)->Caption(), "Copy Switch Settings");
    EXPECT_EQ(menu->Items()->Items(1)->Caption(), "Print Switch Settings\xE2\x80\xA6");
    EXPECT_EQ(menu->Items()->Items(2)->Caption(), "Reset to Defaults");
    EXPECT_EQ(menu->Items()->Items(0)->ShortCut(), scCtrl | 'C');
    EXPECT_EQ(menu->Items()->Items(1)->ShortCut(), scCtrl | 'P');
  }
  EXPECT_EQ(page->StackTypePanel->PopupMenu(), board->SwitchMenu(0));
  EXPECT_EQ(page->ModePanel->PopupMenu(), board->SwitchMenu(1));
  EXPECT_EQ(page->WirelessPanel->PopupMenu(), board->SwitchMenu(2));
  // The menu bar stays as it was.
  ASSERT_EQ(page->MainMenu->Items()->Count(), 3);
  EXPECT_EQ(page->File1->Count(), 1);
  EXPECT_EQ(page->File1->Items(0)->Caption(), "&Exit");
  EXPECT_EQ(page->Help1->Count(), 2);

  // Ctrl+C in the main window copies every switch.
  Clipboard()->SetAsText("");
  page->BoardImage->SetFocus();
  PumpEvents();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  PumpEvents();
  EXPECT_EQ(Clipboard()->AsText(), kStartText);

  // In a popup, wherever its focus is, that popup's switch.
  SettingsItem(page->ModeHighlight)->Click();
  PumpEvents();
  TPopupForm* popup = page->ModeHighlight->Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PopupMenu(), board->SwitchMenu(1));
  for (TWinControl* focus :
       {static_cast<TWinControl*>(page->ModeRadios2->Buttons(0)), static_cast<TWinControl*>(popup->DoneButton)}) {
    Clipboard()->SetAsText("");
    focus->SetFocus();
    PumpEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    PumpEvents();
    EXPECT_EQ(Clipboard()->AsText(), board->Sheet()->Text(1)) << focus->Name();
  }
  EXPECT_EQ(board->Sheet()->Text(1).find("SW1"), std::string::npos);
}
