// The setup supporter: building once at the first idle moment, the heading,
// the help and technical-support windows with their texts and layout, the
// timer that opens the help window, and its failures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>

#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/Registration.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/SetupWindows.h"
#include "TestSupport.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/Streaming.h"

namespace {

// A board picture class of a host's own: the Start button accepts derived
// classes too.
class THostImage : public TBoardImage {
  // Tests TSetupSupporter. At the application's first idle moment it unhooks itself and builds
  // three things on its owner form: a heading label, a help window and a technical-support window.
  // It then starts a timer that shows the help window once. The Supporter fixture provides a host
  // form with a File menu and this board's values, and FirstIdle hooks ApplicationIdle the way a
  // page does. The fixture's destructor clears the timer refusal and the idle hook so that neither
  // carries into later tests. ExpectedDocument rebuilds the RTF help text from its title, an
  // optional note and a card-list sentence. THostImage counts the open-first-highlight messages a
  // derived board picture receives from Start.
  T_CLASS(THostImage, TBoardImage)
 public:
  using TBoardImage::TBoardImage;
  // Counts the open messages, then hands every message to the base class so its own handling still
  // runs.
  int Opened = 0;
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_OPENFIRSTHIGHLIGHT) ++Opened;
    TBoardImage::Dispatch(m);
  }
};

struct Supporter : ::testing::Test {
  // host is declared first, so it exists before the menu, items and supporter it owns.
  std::unique_ptr<TForm> host{new TForm(nullptr)};
  TMainMenu* menu = new TMainMenu(host.get());
  TMenuItem* file = new TMenuItem(host.get());
  TMenuItem* exitItem = new TMenuItem(host.get());
  TSetupSupporter* sup = new TSetupSupporter(host.get());

  Supporter() {
    host->SetBounds(100, 50, 812, 740);
    file->SetCaption("&File");
    exitItem->SetCaption("&Exit");
    file->Add(exitItem);
    menu->Items()->Add(file);
    host->SetMenu(menu);
    // This board's values.
    sup->CompanyName = "Quorvel";
    sup->CardNameA = "Tessaline";
    sup->CardNameB = "Tessaline";
    sup->CallHow = "between 8 am and 5 pm Pacific Time at (858) 555-0147";
    // With MultiPort set, the expected document carries the note paragraph.
    sup->MultiPort = true;
  }
  ~Supporter() override {
    // Application and the timer refusal outlive the fixture, so both are reset here before the
    // next test.
    SetTimersRefused(false);
    Application->SetOnIdle(nullptr);
  }
  // The first idle moment with the supporter hooked, as the page hooks it.
  void FirstIdle() {
    Application->SetOnIdle(TIdleEvent(sup, &TSetupSupporter::ApplicationIdle));
    Application->DoIdle();
  }
};

// The help document of this board, written out piece by piece.
std::string ExpectedDocument(const std::string& title, bool note, const std::string& cardList) {
  // The title goes inside a bold run after the font and colour tables; the fixed instructions
  // follow it.
  std::string d =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
      "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
      "\\red255\\green64\\blue64;}"
      "\\viewkind4\\uc1\\pard\\f0\\cf0\r\n\\fs32 {\\b " +
      title +
      "}\\fs24\r\n\\par\\par This program will help you configure the option jumpers and settings associated with "
      "this product. You should have the product in-hand when first using this program.\r\n"
      "\\par\\par {\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\r\n"
      "\\par\\par {\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and "
      "optional features of the product family.\r\n"
      "\\par\\par {\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
      "controlling the hardware device. Run this settings program again once the card is installed. Repeat the "
      "{\\cf1 setup circles} (using the same settings) to configure this program, then perform the {\\cf3 "
      "calibration circles}.\r\n"
      "\\par\\par Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
      "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. You "
      "can have all or as many of these popups onscreen at the same time as you desire.";
  if (note)
    d += "\r\n\\par\\par {\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
         "configuration options for each port are handled identically; this program only shows the setup once, but "
         "you need to perform this setup for each group of options on your device.";
  // cardList is empty unless the card-list sentence is expected; the closing brace ends the group
  // opened at the start.
  d += cardList;
  return d + "}";
}

}  // namespace

TEST_F(Supporter, FirstIdleUnhooksItselfAndBuildsOnceWithThisBoardsValues) {
  const int before = host->ComponentCount();
  FirstIdle();
  EXPECT_FALSE(Application->OnIdle().Assigned());
  ASSERT_NE(sup->HeaderLabel, nullptr);
  ASSERT_NE(sup->HelpForm, nullptr);
  ASSERT_NE(sup->TechForm, nullptr);
  EXPECT_EQ(sup->PCIForm, nullptr);
  // Heading, help window and support window; nothing for a card list.
  EXPECT_EQ(host->ComponentCount(), before + 3);
  // File keeps only Exit, so no card-list item was added.
  EXPECT_EQ(file->Count(), 1);
  EXPECT_EQ(file->Items(0), exitItem);
  EXPECT_TRUE(sup->HelpPending());
  EXPECT_FALSE(sup->HelpForm->Visible());
  EXPECT_FALSE(sup->TechForm->Visible());

  TLabel* header = sup->HeaderLabel;
  EXPECT_EQ(header->Caption(), "Tessaline Series Settings Program");
  EXPECT_EQ(header->Name(), "HeaderLabel");
  EXPECT_EQ(header->Owner(), host.get());
  EXPECT_EQ(header->Parent(), host.get());
  EXPECT_EQ(header->Align(), alTop);
  EXPECT_EQ(header->Alignment(), taCenter);
  EXPECT_EQ(header->Width(), host->ClientWidth());
  EXPECT_EQ(header->Font()->Name(), "Tahoma");
  EXPECT_EQ(header->Font()->Size(), 18);
  EXPECT_TRUE(header->Font()->Style().contains(fsBold));
  EXPECT_EQ(header->Font()->Color(), clBlack);

  // Later idle moments build nothing again, even when hooked again.
  Application->DoIdle();
  EXPECT_EQ(host->ComponentCount(), before + 3);
}

TEST_F(Supporter, HeadingNamesTheCardThatIsShown) {
  struct {
    bool useB, series;
    const char* caption;
  } rows[] = {
      {false, true, "Alpha Series Settings Program"},
      {false, false, "Alpha Settings Program"},
      {true, true, "Beta Series Settings Program"},
  };
  for (const auto& r : rows) {
    std::unique_ptr<TForm> form{new TForm(nullptr)};
    auto* s = new TSetupSupporter(form.get());
    s->CardNameA = "Alpha";
    s->CardNameB = "Beta";
    // UseCardNameB picks which name heads the caption, and bSeries adds the word Series.
    s->UseCardNameB = r.useB;
    s->bSeries = r.series;
    // BuildWindows builds at once, without waiting for an idle moment.
    s->BuildWindows();
    EXPECT_EQ(s->HeaderLabel->Caption(), r.caption);
  }
}

TEST_F(Supporter, HelpDocumentIsComposedPieceByPiece) {
  // The fixture leaves bSeries at its default, which gives the Series title, and MultiPort gives
  // the note.
  EXPECT_EQ(HelpDocument(*sup), ExpectedDocument("Quorvel Tessaline Series Settings Program", true, ""));

  sup->MultiPort = false;
  sup->bSeries = false;
  EXPECT_EQ(HelpDocument(*sup), ExpectedDocument("Quorvel Tessaline Settings Program", false, ""));

  sup->CardNameB = "Other";
  sup->UseCardNameB = true;
  // With card name B in use and a card-string handler set, the document ends with the sentence
  // about listing installed cards, named with card name B.
  sup->OnGetCardString = TPCIEvent::Lambda([](TObject*, int) { return std::string("x"); });
  EXPECT_EQ(HelpDocument(*sup),
            ExpectedDocument("Quorvel Other Settings Program", false,
                             "\r\n\\par\\par To see a list of Other cards installed, click \"Display Other Cards "
                             "Installed\" under the File menu."));
}

TEST_F(Supporter, HelpWindowIsLaidOutAndScaledToTheScreen) {
  sup->BuildWindows();
  THelpForm* help = sup->HelpForm;
  EXPECT_EQ(help->Name(), "HelpForm");
  EXPECT_EQ(help->Caption(), "Instructions for Settings utility");
  EXPECT_EQ(help->Owner(), host.get());
  EXPECT_EQ(help->FormStyle(), fsStayOnTop);
  EXPECT_EQ(help->Position(), poMainFormCenter);
  EXPECT_EQ(help->BorderStyle(), bsSizeable);

  TLabel* label = help->HelpLabel;
  EXPECT_EQ(label->Caption(), "How to use this program");
  EXPECT_EQ(label->Align(), alTop);
  EXPECT_EQ(label->Alignment(), taCenter);
  EXPECT_EQ(label->Font()->Name(), "Verdana");
  EXPECT_EQ(label->Font()->Size(), 12);
  EXPECT_TRUE(label->Font()->Style().contains(fsBold));
  // The height follows the font; the rest of the layout follows the height.
  const int heading = label->Height();
  EXPECT_GE(heading, 18);
  EXPECT_LE(heading, 21);

  TRichEdit* rich = help->HelpRich;
  EXPECT_EQ(rich->Name(), "HelpRich");
  EXPECT_TRUE(rich->ReadOnly());
  EXPECT_EQ(rich->ScrollBars(), ssVertical);
  EXPECT_EQ(rich->Color(), TColor(0x00DDDDDD));
  EXPECT_EQ(rich->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));

  TButton* start = help->StartButton;
  EXPECT_EQ(start->Caption(), "Start");
  EXPECT_TRUE(start->Default());
  EXPECT_TRUE(start->Cancel());
  EXPECT_EQ(start->TabOrder(), 0);
  EXPECT_EQ(start->Anchors(), TAnchors{akBottom});

  // Unscaled 305 wide and 140 high with a 20-pixel heading, Start at
  // (66, heading + 88); the test screen of 1280 by 1024 scales by 1.6 and the
  // anchored controls follow.
  const int height = heading + 72 + 16 + 24 + 8;
  // Rounded to the nearest integer, so a height of 141 gives 141 × 1.6 = 225.6, which becomes 226.
  const int scaledHeight = static_cast<int>(std::nearbyint(height * 1.6));
  EXPECT_EQ(help->ClientWidth(), 488);
  EXPECT_EQ(help->ClientHeight(), scaledHeight);
  EXPECT_EQ(rich->BoundsRect(), Rect(0, 24, 488, 24 + 72 + scaledHeight - height));
  EXPECT_EQ(start->Top(), scaledHeight - 32);
  // Start keeps its 172 by 24 size and stays centred within a pixel of 244.
  EXPECT_EQ(start->Width(), 172);
  EXPECT_EQ(start->Height(), 24);
  EXPECT_NEAR(start->Left() + start->Width() / 2.0, 488 / 2.0, 1.0);
}

TEST_F(Supporter, HelpWindowBeforeScalingIsAsTheLayoutGives) {
  // A screen no larger than 800 by 450 keeps the unscaled size.
  sup->BuildWindows();
  THelpForm* help = sup->HelpForm;
  // Putting back the unscaled client size moves the anchored controls back to their layout places,
  // and the rich edit returns to 72 high.
  help->SetClientSize(305, help->HelpLabel->Height() + 72 + 16 + 24 + 8);
  // (305 − 172) / 2 = 66.5, and Start sits at 66.
  EXPECT_EQ(help->StartButton->Left(), 66);
  EXPECT_EQ(help->StartButton->Top(), help->HelpLabel->Height() + 88);
  EXPECT_EQ(help->HelpRich->BoundsRect(), Rect(0, 24, 305, 96));
}

TEST(HelpScale, FollowsTheSmallerRatioAndNeverShrinks) {
  struct {
    int w, h;
    double factor;
  } rows[] = {{800, 600, 1.0},   {640, 480, 1.0},   {1024, 768, 1.28},
              {1920, 1080, 2.4}, {1280, 1024, 1.6}, {3840, 1080, 2.4}};
  // The factor is the smaller of width/800 and height/450, floored at 1. So 1024 by 768 gives
  // 1.28, 3840 by 1080 gives 2.4, and 640 by 480 gives 1.0.
  for (const auto& r : rows) EXPECT_DOUBLE_EQ(HelpScaleFactor(r.w, r.h), r.factor) << r.w << "x" << r.h;
}

TEST_F(Supporter, TechnicalSupportWindowFitsItsControlsAndCarriesTheSupportText) {
  sup->BuildWindows();
  TTechForm* tech = sup->TechForm;
  EXPECT_EQ(tech->Name(), "TechForm");
  EXPECT_EQ(tech->Caption(), "Technical Support");
  EXPECT_EQ(tech->FormStyle(), fsStayOnTop);
  // 305 by 122: the memo fills the top 89 pixels, and Close, 73 by 25, sits at (305 − 73) / 2 =
  // 116, from 97 to the bottom edge.
  EXPECT_EQ(tech->ClientWidth(), 305);
  EXPECT_EQ(tech->ClientHeight(), 122);
  EXPECT_EQ(tech->TechMemo->BoundsRect(), Rect(0, 0, 305, 89));
  EXPECT_EQ(tech->CloseButton->BoundsRect(), Rect(116, 97, 116 + 73, 97 + 25));
  EXPECT_EQ(tech->CloseButton->Anchors(), TAnchors{akBottom});
  EXPECT_EQ(tech->TechMemo->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
  EXPECT_TRUE(tech->CloseButton->Cancel());
  EXPECT_FALSE(tech->CloseButton->Default());
  EXPECT_EQ(tech->CloseButton->TabOrder(), 0);
  EXPECT_TRUE(tech->TechMemo->ReadOnly());
  EXPECT_TRUE(tech->TechMemo->WordWrap());
  EXPECT_EQ(tech->TechMemo->ScrollBars(), ssVertical);
  // CallHow is spliced into the first paragraph; joining with a newline shows the blank line
  // between the two paragraphs.
  EXPECT_EQ(tech->TechMemo->Lines()->Join("\n"),
            "There are several ways to get technical support. First and fastest is to skim the relevant sections "
            "of the manual. However, some questions require personal assistance, and Quorvel stands ready to "
            "provide that help. You can call us between 8 am and 5 pm Pacific Time at (858) 555-0147 for any of "
            "your product questions.\n\nIn order to provide the best and fastest support possible, we ask that you "
            "be at your computer when you call, and have the Quorvel product manual and Software Master CD at "
            "hand.");

  // Close hides its window; nothing is freed.
  tech->Show();
  tech->CloseButton->Click();
  EXPECT_FALSE(tech->Visible());
  EXPECT_EQ(sup->TechForm, tech);
}

TEST_F(Supporter, HelpOpensByItselfOnceAboutATickAfterTheFirstIdleMoment) {
  FirstIdle();
  // FirstIdle starts the timer but does not show help at once.
  EXPECT_TRUE(TimerRuns(sup->TimerWindow()));
  EXPECT_FALSE(sup->HelpForm->Visible());
  PumpEvents(400);
  EXPECT_TRUE(sup->HelpForm->Visible());
  EXPECT_FALSE(sup->HelpPending());
  // The timer has stopped: nothing wakes the program while it is idle.
  EXPECT_FALSE(TimerRuns(sup->TimerWindow()));
  sup->HelpForm->Hide();
  // Once help is hidden, the stopped timer does not reopen it.
  PumpEvents(300);
  EXPECT_FALSE(sup->HelpForm->Visible());
}

TEST_F(Supporter, StartAndItsKeysHideHelpAndOpenTheFirstHighlightOfTheBoardPicture) {
  // The label comes first among the host's children, so the board picture is not the first child.
  auto* label = new TLabel(host.get());
  label->SetParent(host.get());
  auto* image = new THostImage(host.get());
  image->SetParent(host.get());
  host->Show();
  sup->BuildWindows();
  THelpForm* help = sup->HelpForm;

  help->Show();
  help->StartButton->Click();
  EXPECT_FALSE(help->Visible());
  // One Start click sends one open message to the picture.
  EXPECT_EQ(image->Opened, 1);

  // Enter on the focused Start button, and Esc, act as Start.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    help->Show();
    PumpEvents();
    // The key goes to the control that has the window's focus: Start.
    QWidget* focus = help->Peer()->focusWidget();
    EXPECT_EQ(focus, help->StartButton->Peer());
    ASSERT_NE(focus, nullptr);
    // Return reaches Start as the default button and Escape as the cancel button.
    QTest::keyClick(focus, key);
    PumpEvents();
    EXPECT_FALSE(help->Visible()) << key;
  }
  // One click plus two keys brings Opened to 3.
  EXPECT_EQ(image->Opened, 3);
}

TEST_F(Supporter, StartWithoutABoardPictureOnlyHides) {
  // Only a plain panel is present, so Start finds no board picture and just hides help.
  auto* panel = new TPanel(host.get());
  panel->SetParent(host.get());
  sup->BuildWindows();
  sup->HelpForm->Show();
  sup->HelpForm->StartButton->Click();
  EXPECT_FALSE(sup->HelpForm->Visible());
}

TEST_F(Supporter, RefusedTimerIsReportedAndWhatWasBuiltStays) {
  TBoxRecorder boxes;
  SetTimersRefused(true);
  FirstIdle();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  // rfind from position 0 checks that the text starts with the phrase.
  EXPECT_EQ(boxes.Boxes[0].Text.rfind("Not enough timers available", 0), 0u) << boxes.Boxes[0].Text;
  ASSERT_NE(sup->HeaderLabel, nullptr);
  EXPECT_EQ(sup->HeaderLabel->Caption(), "Tessaline Series Settings Program");
  ASSERT_NE(sup->HelpForm, nullptr);
  ASSERT_NE(sup->TechForm, nullptr);
  // The idle hook is cleared even though the timer failed.
  EXPECT_FALSE(Application->OnIdle().Assigned());
  PumpEvents(300);
  // No timer runs, so help never opens by itself.
  EXPECT_FALSE(sup->HelpForm->Visible());
  // The setter of OnBeginCalib restarts the timer, and so meets the refusal.
  EXPECT_THROW(sup->SetOnBeginCalib(TNotifyEvent::Lambda([](TObject*) {})), EOutOfResources);
  // The handler is stored before the timer restart throws, so it stays assigned.
  EXPECT_TRUE(sup->OnBeginCalib().Assigned());
}

TEST_F(Supporter, DestroyingStopsTheTimerAndReleasesItsWindow) {
  FirstIdle();
  HWND window = sup->TimerWindow();
  THelpForm* help = sup->HelpForm;
  ASSERT_TRUE(TWindowTarget::IsLive(window));
  // Deleting the supporter while help is pending must stop the timer and release its window, so
  // help never appears afterwards.
  delete sup;
  EXPECT_FALSE(TWindowTarget::IsLive(window));
  PumpEvents(300);
  EXPECT_FALSE(help->Visible());
}

TEST_F(Supporter, OtherMessagesOfTheTimerWindowGoToTheDefaultProcedure) {
  // A message the timer window does not handle gets 0 from the default procedure, and the pending
  // flag stays false.
  EXPECT_EQ(SendMessageA(sup->TimerWindow(), WM_USER + 1, 5, 6), 0);
  EXPECT_FALSE(sup->HelpPending());
}

TEST_F(Supporter, NamesWithRtfCharactersCannotBreakTheHelpDocument) {
  // Braces and a backslash in a name must not end or open RTF groups.
  sup->CompanyName = "A{B}\\C";
  sup->CardNameA = "Zürich \xF0\x9F\x94\xA7";  // a character beyond the 16-bit plane
  sup->bSeries = false;
  const std::string doc = HelpDocument(*sup);
  EXPECT_NE(doc.find("{\\b A\\{B\\}\\\\C Z\\u252?rich \\u-10179?\\u-8921? Settings Program}"), std::string::npos);
  sup->BuildWindows();
  // The rich edit shows the names back unescaped, and finding the note shows the document was not
  // cut off after the title.
  const std::string shown = sup->HelpForm->HelpRich->Lines()->Join("\n");
  EXPECT_EQ(shown.rfind("A{B}\\C Zürich \xF0\x9F\x94\xA7 Settings Program", 0), 0u) << shown;
  EXPECT_NE(shown.find("Note:"), std::string::npos);
}

TEST(SupporterLayout, StoredValuesLoadAndAChannelCountBeyondEightBitsNamesItsLine) {
  // Registration lets LoadLayout create TSetupSupporter by its class name.
  RegisterSetupControls();
  TForm form(nullptr);
  // 255 is the largest value that fits eight bits, and False turns bSeries off.
  LoadLayout(&form,
             "object Page: TForm\n  object Sup: TSetupSupporter\n    CompanyName = 'Maker'\n"
             "    Channels = 255\n    bSeries = False\n  end\nend\n");
  auto* sup = dynamic_cast<TSetupSupporter*>(form.FindComponent("Sup"));
  ASSERT_NE(sup, nullptr);
  EXPECT_EQ(sup->CompanyName, "Maker");
  EXPECT_EQ(sup->Channels, 255);
  EXPECT_FALSE(sup->bSeries);

  TForm bad(nullptr);
  try {
    LoadLayout(&bad, "object Page: TForm\n  object Sup: TSetupSupporter\n    Channels = 256\n  end\nend\n");
    ADD_FAILURE() << "a channel count of 256 was accepted";
  } catch (const EReadError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Layout line 3: Channels: ", 0), 0u) << e.what();
  }
  // A failed load leaves no component on the form.
  EXPECT_EQ(bad.ComponentCount(), 0);
}
