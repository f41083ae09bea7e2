// Highlight circles: their looks, linking, the pointer, pinning, their popup
// windows and their menus, on a test page built in code.
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "TestSupport.h"
#include "platform/ComCtrls.h"
#include "platform/Jpeg.h"
#include "platform/StdCtrls.h"

namespace {

// The page: a form with "&File" and "&Help", the photograph, circles and
// panels, shown on the offscreen screen.
struct Page : ::testing::Test {
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  TMainMenu* menu = new TMainMenu(form.get());
  TBoardImage* image = new TBoardImage(form.get());

  Page() {
    form->SetName("PageForm");
    form->SetPosition(poDesigned);
    form->SetBounds(0, 0, 812, 740);
    menu->SetName("MainMenu");
    for (const char* caption : {"&File", "&Help"}) {
      auto* item = new TMenuItem(form.get());
      item->SetCaption(caption);
      menu->Items()->Add(item);
    }
    form->SetMenu(menu);
    image->SetName("BoardImage");
    image->SetParent(form.get());
    image->SetBounds(88, 202, 600, 300);
    image->SetMenu(menu);
    image->Picture()->LoadFromData("TJPEGImage", BoardPhotoBytes());
  }
  ~Page() override { ReleasePointer(); }

  TBoardHighlight* Circle(const char* name, TRect bounds, const std::string& title, TRadioPanel* panel = nullptr,
                          THighlightType type = htSettings) {
    auto* h = new TBoardHighlight(form.get());
    h->SetName(name);
    h->SetParent(image);
    h->SetBoundsRect(bounds);
    h->SetHighlightType(type);
    h->SetTitle(title);
    if (panel) h->SetRadioPanel(panel);
    return h;
  }
  TRadioPanel* Panel(const char* name, TRect bounds, int tabOrder = 1) {
    auto* p = new TRadioPanel(form.get());
    p->SetName(name);
    p->SetParent(form.get());
    p->SetBoundsRect(bounds);
    p->SetTabOrder(tabOrder);
    TStringList lines{"First line.", "", "Third line."};
    p->SetLines(&lines);
    return p;
  }
  void Show() {
    form->Show();
    PumpEvents();
    form->Repaint();
    PumpEvents();
  }
  const TJPEGImage& Photo() const { return *static_cast<TJPEGImage*>(image->Picture()->Graphic()); }
  std::vector<std::string> MenuCaptions() const {
    std::vector<std::string> c;
    for (int i = 0; i < menu->Items()->Count(); ++i) c.push_back(menu->Items()->Items(i)->Caption());
    return c;
  }
  TMenuItem* Top(const std::string& caption) const {
    for (int i = 0; i < menu->Items()->Count(); ++i)
      if (menu->Items()->Items(i)->Caption() == caption) return menu->Items()->Items(i);
    return nullptr;
  }
  int PopupCount() const {
    int n = 0;
    for (int i = 0; i < Screen->FormCount(); ++i) n += Screen->Forms(i)->ClassNameIs("TPopupForm");
    return n;
  }
};

}  // namespace

// PlainTitle removes every '&', so "A && B" keeps only its two spaces. TitleIdent keeps letters,
// digits and '_' but no leading digits: "12 Volt_rail" gives "Volt_rail", and "#!" gives an empty
// identifier.
TEST(HighlightTitle, StripsAmpersandsAndMakesIdentifiers) {
  const struct {
    const char* title;
    const char* plain;
    const char* ident;
  } cases[] = {
      {"CPU Ty&pe Selection", "CPU Type Selection", "CPUTypeSelection"},
      {"&mPCIe / mSATA Selection", "mPCIe / mSATA Selection", "mPCIemSATASelection"},
      {"&Wireless Disable", "Wireless Disable", "WirelessDisable"},
      {"A && B", "A  B", "AB"},
      {"12 Volt_rail", "12 Volt_rail", "Volt_rail"},
      {"", "", ""},
      {"_ok9", "_ok9", "_ok9"},
      {"#!", "#!", ""},
  };
  for (const auto& c : cases) {
    // A fresh highlight with no owner for each case, so no earlier title can carry over.
    TBoardHighlight h(nullptr);
    h.SetTitle(c.title);
    EXPECT_EQ(h.PlainTitle(), c.plain) << c.title;
    EXPECT_EQ(h.TitleIdent(), c.ident) << c.title;
  }
}

// Options rings are blue and start weaker (idle 0.25). Settings and calibration share the
// strengths 0.5, 0.75 and 1.0 and differ only in colour. Every full strength is 1.0.
TEST(HighlightType, SetsTheRingColourAndStrengths) {
  const struct {
    THighlightType type;
    TColor ring;
    float idle, half, full;
  } cases[] = {{htOptions, clBlue, 0.25f, 0.5f, 1.0f},
               {htSettings, clYellow, 0.5f, 0.75f, 1.0f},
               {htCalibration, clRed, 0.5f, 0.75f, 1.0f}};
  for (const auto& c : cases) {
    TBoardHighlight h(nullptr);
    h.SetHighlightType(c.type);
    EXPECT_EQ(h.RingColor(), c.ring);
    EXPECT_EQ(h.IdleStrength(), c.idle);
    EXPECT_EQ(h.HalfStrength(), c.half);
    EXPECT_EQ(h.FullStrength(), c.full);
  }
  // A new highlight is a 65 pixel wide settings circle that creates a popup.
  TBoardHighlight fresh(nullptr);
  EXPECT_EQ(fresh.HighlightType(), htSettings);
  EXPECT_EQ(fresh.Width(), 65);
  EXPECT_TRUE(fresh.CreatePopup());
}

// Each look is checked pixel for pixel against ExpectedRingChannel, fed the photograph pixel
// beneath it. The ring's channel targets are yellow (255, 255, 0) because both circles keep the
// default settings type. The strengths 0.5, 0.75 and 1.0 come from that type, and only the full
// look is bright.
TEST_F(Page, TheLooksAreTheRingBlendedIntoThePhotographPixelForPixel) {
  image->SetCenterOnForm(false);
  // Both shapes are tested: a 33 x 33 circle on the image's left edge and a 25 x 33 ellipse, to
  // cover the non-square case.
  TBoardHighlight* circle = Circle("Wireless", Bounds(0, 179, 33, 33), "&Wireless Disable");
  TBoardHighlight* ellipse = Circle("Stack", Bounds(256, 126, 25, 33), "CPU Ty&pe Selection");
  Show();
  for (TBoardHighlight* h : {circle, ellipse}) {
    ASSERT_TRUE(h->FirstPaintDone());
    const struct {
      TBitmap* look;
      float strength;
      bool bright;
    } looks[] = {{h->IdleLook(), 0.5f, false}, {h->HalfLook(), 0.75f, false}, {h->FullLook(), 1.0f, true}};
    for (const auto& l : looks) {
      ASSERT_EQ(l.look->Width(), h->Width());
      int changedPixels = 0;
      for (int y = 0; y < h->Height(); ++y) {
        for (int x = 0; x < h->Width(); ++x) {
          // Highlight coordinates are in the image, and the photograph is drawn at natural size
          // from the image origin, so look pixel (x, y) lies over photograph pixel (Left + x, Top
          // + y).
          const QRgb photo = Photo().Bitmap().Image().pixel(h->Left() + x, h->Top() + y);
          const QRgb got = l.look->Image().pixel(x, y);
          bool changed = false;
          const uint8_t r = ExpectedRingChannel(qRed(photo), 255, x, y, h->Width() - 1, h->Height() - 1, l.strength,
                                                l.bright, &changed);
          const uint8_t g = ExpectedRingChannel(qGreen(photo), 255, x, y, h->Width() - 1, h->Height() - 1, l.strength,
                                                l.bright, &changed);
          const uint8_t b = ExpectedRingChannel(qBlue(photo), 0, x, y, h->Width() - 1, h->Height() - 1, l.strength,
                                                l.bright, &changed);
          changedPixels += changed;
          ASSERT_EQ(qRed(got), r) << h->Name() << " " << x << "," << y;
          ASSERT_EQ(qGreen(got), g) << h->Name() << " " << x << "," << y;
          ASSERT_EQ(qBlue(got), b) << h->Name() << " " << x << "," << y;
        }
      }
      // More than half of the box must differ from the photograph: for 33 x 33 that is at least
      // 545 of 1089 pixels.
      EXPECT_GT(changedPixels, h->Width() * h->Height() / 2);
    }
    // The corner lies outside the ellipse; the full look's core is white.
    EXPECT_EQ(h->FullLook()->Image().pixel(0, 0), Photo().Bitmap().Image().pixel(h->Left(), h->Top()));
  }
  // The 33 x 33 circle: the point at radius 0.875 on the horizontal axis.
  const QRgb core = circle->FullLook()->Image().pixel(2, 16);
  EXPECT_GT(qRed(core), 200);
  EXPECT_GT(qBlue(core), 150);
}

// Points are sampled every 4 pixels. The circle lies at image y 179, so shot row 179 + y must
// equal look row y; both sides are masked to RGB, dropping alpha.
TEST_F(Page, APaintIsACopyOfTheCurrentLookRenderedOnceOnly) {
  image->SetCenterOnForm(false);
  TBoardHighlight* h = Circle("Wireless", Bounds(0, 179, 33, 33), "&Wireless Disable");
  h->SetCreatePopup(false);
  Show();
  std::unique_ptr<TBitmap> shot(RenderControl(image));
  for (int y = 0; y < 33; y += 4)
    for (int x = 0; x < 33; x += 4)
      ASSERT_EQ(PixelRGB(*shot, x, 179 + y), h->IdleLook()->Image().pixel(x, y) & 0xFFFFFFu);
  // Later changes of type or background do not show: the looks stay.
  const QImage before = h->IdleLook()->Image().copy();
  // Neither the new type nor the blank bitmap touches the idle look already rendered. The next
  // render still shows the old centre pixel at (16, 179 + 16).
  h->SetHighlightType(htOptions);
  image->Picture()->Bitmap()->SetSize(600, 300);
  shot.reset(RenderControl(image));
  EXPECT_EQ(h->IdleLook()->Image(), before);
  EXPECT_EQ(PixelRGB(*shot, 16, 179 + 16), before.pixel(16, 16) & 0xFFFFFFu);
}

// The look follows the table idle (neither), half (entered or popup active alone), full (both).
// Traced here: entered gives half, adding active gives full, clearing entered gives half again,
// and clearing active gives idle.
TEST_F(Page, TheLookFollowsEnteredAndPopupActive) {
  TBoardHighlight* h = Circle("C", Bounds(0, 179, 33, 33), "x");
  h->SetCreatePopup(false);
  Show();
  EXPECT_EQ(h->CurrentLook(), h->IdleLook());
  MovePointerTo(h, {16, 16});
  EXPECT_TRUE(h->Entered());
  EXPECT_EQ(h->CurrentLook(), h->HalfLook());
  h->ApplyPopupActive(true, false);
  EXPECT_EQ(h->CurrentLook(), h->FullLook());
  h->ClearEntered();
  EXPECT_EQ(h->CurrentLook(), h->HalfLook());
  h->ApplyPopupActive(false, false);
  EXPECT_EQ(h->CurrentLook(), h->IdleLook());
}

// A and B share title and panel, so they form one group. Entering A marks both entered, and only
// A, the one entered, holds the popup. Moving on to B opens no second popup, and the group has one
// Settings item.
TEST_F(Page, LinkedHighlightsLightTogetherAndShareOnePopupAndOneItem) {
  TRadioPanel* panel = Panel("SharedPanel", Bounds(536, 24, 224, 120));
  TBoardHighlight* a = Circle("A", Bounds(256, 126, 25, 33), "CPU Ty&pe Selection", panel);
  TBoardHighlight* b = Circle("B", Bounds(100, 20, 25, 33), "CPU Ty&pe Selection", panel);
  Show();
  const int before = PopupCount();
  MovePointerTo(a, {12, 16});
  EXPECT_TRUE(a->Entered());
  EXPECT_TRUE(b->Entered());
  EXPECT_EQ(PopupCount(), before + 1);
  EXPECT_NE(a->Popup(), nullptr);
  EXPECT_EQ(b->Popup(), nullptr);
  MovePointerTo(b, {12, 16});  // pinned on the way out? not here: leaving a closed it
  EXPECT_EQ(PopupCount(), before + 1);
  ASSERT_NE(Top("&Settings"), nullptr);
  EXPECT_EQ(Top("&Settings")->Count(), 1);
}

// The same title under different types does not link. Each circle gets its own popup and its own
// checked item under its own menu. The menus are inserted between "&File" and "&Help" in the order
// shown.
TEST_F(Page, EqualTitlesOfDifferentTypesGetSeparatePopupsAndMenus) {
  TBoardHighlight* s = Circle("S", Bounds(256, 126, 25, 33), "Same", nullptr, htSettings);
  TBoardHighlight* o = Circle("O", Bounds(100, 20, 25, 33), "Same", nullptr, htOptions);
  Show();
  EXPECT_EQ(MenuCaptions(), (std::vector<std::string>{"&File", "&Settings", "&Options", "&Help"}));
  const int before = PopupCount();
  // MenuItemClick is called directly with the highlight as sender, which opens that highlight's
  // popup.
  s->MenuItemClick(s);
  o->MenuItemClick(o);
  EXPECT_EQ(PopupCount(), before + 2);
  ASSERT_NE(s->Popup(), nullptr);
  ASSERT_NE(o->Popup(), nullptr);
  EXPECT_EQ(s->Popup()->Tag(), 1);
  EXPECT_EQ(o->Popup()->Tag(), 0);
  EXPECT_TRUE(Top("&Settings")->Items(0)->Checked());
  EXPECT_TRUE(Top("&Options")->Items(0)->Checked());
}

// This test walks the popup's life cycle through the pointer: hover opens it, leaving closes it,
// moving into it pins it until the pointer leaves it, a click pins it firmly, and Done closes it.
TEST_F(Page, ThePointerOpensPinsAndClosesThePopup) {
  TRadioPanel* panel = Panel("StackTypePanel", Bounds(536, 24, 224, 120));
  TBoardHighlight* h = Circle("StackTypeHighlight", Bounds(256, 126, 25, 33), "CPU Ty&pe Selection", panel);
  Show();
  // Enter, then leave elsewhere: open, then closed.
  MovePointerTo(h, {12, 16});
  ASSERT_NE(h->Popup(), nullptr);
  TPopupForm* popup = h->Popup();
  EXPECT_TRUE(popup->Visible());
  MovePointerTo(image, {5, 5});
  EXPECT_FALSE(popup->Visible());
  EXPECT_FALSE(h->Entered());
  // Enter, then straight into the popup: pinned, closing once the pointer leaves it.
  MovePointerTo(h, {12, 16});
  EXPECT_TRUE(popup->Visible());
  EXPECT_FALSE(h->Pinned());
  // The popup is a top-level form, so its Left and Top are screen coordinates, and this point lies
  // inside it. Arriving there sets Pinned and FCloseOnLeave, and the Settings item is checked.
  MovePointer({popup->Left() + 20, popup->Top() + 60});
  EXPECT_TRUE(popup->Visible());
  EXPECT_TRUE(h->Pinned());
  EXPECT_TRUE(popup->FCloseOnLeave);
  EXPECT_TRUE(Top("&Settings")->Items(0)->Checked());
  MovePointer({popup->Left() + 30, popup->Top() + 200});  // still inside, on another control
  EXPECT_TRUE(popup->Visible());
  // Leaving a popup pinned by the pointer closes it, unchecks its item and clears FCloseOnLeave.
  MovePointerTo(image, {5, 5});
  EXPECT_FALSE(popup->Visible());
  EXPECT_FALSE(Top("&Settings")->Items(0)->Checked());
  EXPECT_FALSE(popup->FCloseOnLeave);
  // A click pins it: leaving the circle and the popup changes nothing.
  MovePointerTo(h, {12, 16});
  // A click pins it without FCloseOnLeave being asked for, so leaving both the circle and the
  // popup keeps it open.
  ClickAt(h, {12, 16});
  EXPECT_TRUE(h->Pinned());
  EXPECT_TRUE(Top("&Settings")->Items(0)->Checked());
  MovePointerTo(image, {5, 5});
  EXPECT_TRUE(popup->Visible());
  // Done closes it; the group returns to the idle look.
  static_cast<TButton*>(popup->FindComponent("DoneButton"))->Click();
  EXPECT_FALSE(popup->Visible());
  EXPECT_FALSE(h->Entered());
  EXPECT_EQ(h->CurrentLook(), h->IdleLook());
}

// The popup object is kept and reused. A pinned popup that was closed stays marked pinned. When
// the pointer shows it again it opens unpinned, at the 40, 50, 300 x 400 bounds it had.
TEST_F(Page, ReopeningShowsThePopupWhereAndAsLargeAsTheUserLeftItUnpinned) {
  TRadioPanel* panel = Panel("StackTypePanel", Bounds(536, 24, 224, 120));
  TBoardHighlight* h = Circle("StackTypeHighlight", Bounds(256, 126, 25, 33), "CPU Ty&pe Selection", panel);
  Show();
  h->MenuItemClick(h);
  TPopupForm* popup = h->Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(h->Pinned());
  popup->SetBounds(40, 50, 300, 400);
  popup->Close();
  EXPECT_FALSE(popup->Visible());
  EXPECT_TRUE(h->Pinned());  // kept until shown again
  MovePointerTo(h, {12, 16});
  EXPECT_EQ(h->Popup(), popup);
  EXPECT_TRUE(popup->Visible());
  EXPECT_FALSE(h->Pinned());
  EXPECT_EQ(popup->BoundsRect(), Bounds(40, 50, 300, 400));
  // The memo took up the change; the buttons stayed at the bottom.
  auto* memo = static_cast<TMemo*>(popup->FindComponent("StatusMemo"));
  auto* done = static_cast<TButton*>(popup->FindComponent("DoneButton"));
  // 44 is the 25 pixel button plus the 19 pixel status bar, and 64 is the 58 pixel button plus a 6
  // pixel margin. The memo ends 50 above the bottom: 44 plus a 6 pixel gap.
  EXPECT_EQ(done->Top(), popup->ClientHeight() - 44);
  EXPECT_EQ(done->Left(), popup->ClientWidth() - 64);
  EXPECT_EQ(memo->Top() + memo->Height(), popup->ClientHeight() - 50);
}

TEST_F(Page, AMinimisedPopupComesBackFromEveryCommandThatShowsIt) {
  TRadioPanel* panel = Panel("StackTypePanel", Bounds(536, 24, 224, 120));
  TBoardHighlight* h = Circle("StackTypeHighlight", Bounds(256, 126, 25, 33), "CPU Ty&pe Selection", panel);
  Show();
  ClickAt(h, {12, 16});
  TPopupForm* popup = h->Popup();
  ASSERT_NE(popup, nullptr);
  TMenuItem* item = Top("&Settings")->Items(0);
  // A minimised popup still counts as Visible, which is why each command below must also restore
  // the window state.
  auto minimise = [&] {
    popup->Peer()->showMinimized();  // the window manager's minimise
    PumpEvents();
    ASSERT_EQ(popup->WindowState(), wsMinimized);
    ASSERT_TRUE(popup->Visible());
  };
  auto back = [&](const char* how) {
    PumpEvents();
    EXPECT_EQ(popup->WindowState(), wsNormal) << how;
    EXPECT_FALSE(popup->Peer()->isMinimized()) << how;
    EXPECT_TRUE(popup->Visible()) << how;
  };
  minimise();
  MovePointerTo(image, {5, 5});
  MovePointerTo(h, {12, 16});
  back("the pointer on its circle");
  minimise();
  ClickAt(h, {12, 16});
  back("a click on its circle");
  minimise();
  // A click on a checked item closes the popup; a second click must show it and undo the minimise.
  item->Click();  // checked: closes it
  EXPECT_FALSE(popup->Visible());
  item->Click();
  back("its Settings item");
  // While minimised it is not under the pointer: the circle beneath answers.
  popup->SetBounds(image->Left() + 200, image->Top() + 80, popup->Width(), popup->Height());
  minimise();
  // Image point (268, 142) is the circle's centre, (256 + 12, 126 + 16).
  const TPoint circle = image->ClientToScreen({268, 142});
  EXPECT_EQ(Screen->ControlAtScreen(circle), h);
}

// The client width is the panel's 224. The client height is 120 + 58 + 51 = 229, where 51 = 1 gap
// + 6 gap + 25 buttons + 19 status bar around the 58 pixel memo. The outer size, 240 x 262, is
// also the minimum size.
TEST_F(Page, APopupWithAPanelIsSizedAndFilledAsTheTableSays) {
  TRadioPanel* panel = Panel("StackTypePanel", Bounds(536, 24, 224, 120));
  TBoardHighlight* h = Circle("StackTypeHighlight", Bounds(256, 126, 25, 33), "CPU Ty&pe Selection", panel);
  Show();
  h->MenuItemClick(h);
  TPopupForm* p = h->Popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Caption(), "CPU Type Selection");
  EXPECT_EQ(p->BorderStyle(), bsSizeToolWin);
  EXPECT_EQ(p->FormStyle(), fsStayOnTop);
  EXPECT_EQ(p->ClientWidth(), 224);
  EXPECT_EQ(p->ClientHeight(), 120 + 58 + 51);
  EXPECT_EQ(p->Width(), 224 + 16);
  EXPECT_EQ(p->Height(), 229 + 16 + 17);
  EXPECT_EQ(p->Constraints()->MinWidth(), p->Width());
  EXPECT_EQ(p->Constraints()->MinHeight(), p->Height());
  // Where the panel lay relative to the image, shifted with the image.
  EXPECT_EQ(p->Left(), image->Left() - (88 - 536));
  EXPECT_EQ(p->Top(), image->Top() - (202 - 24));
  EXPECT_EQ(panel->Parent(), p);
  EXPECT_TRUE(panel->InPopup());
  EXPECT_TRUE(panel->Visible());
  EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 224, 120));
  // The panel is re-parented into the popup at (0, 0) but keeps the form as its owner.
  EXPECT_EQ(panel->Owner(), form.get());
  const struct {
    const char* name;
    TRect bounds;
    TAnchors anchors;
  } children[] = {
      {"PopupStatus", Bounds(0, 229 - 19, 224, 19), {akLeft, akRight, akBottom}},
      {"PreviousButton", Bounds(6, 229 - 44, 58, 25), {akLeft, akBottom}},
      {"NextButton", Bounds((224 - 58) / 2, 229 - 44, 58, 25), {akBottom}},
      {"DoneButton", Bounds(224 - 64, 229 - 44, 58, 25), {akRight, akBottom}},
      {"StatusMemo", Bounds(6, 229 - 50 - 58, 224 - 12, 58), {akLeft, akTop, akRight, akBottom}},
  };
  std::vector<TWinControl*> tabs;
  p->GetTabOrderList(tabs);
  for (const auto& c : children) {
    auto* control = dynamic_cast<TControl*>(p->FindComponent(c.name));
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(control->BoundsRect(), c.bounds) << c.name;
    EXPECT_EQ(control->Anchors(), c.anchors) << c.name;
  }
  // Tab order: the panel, status bar, the three buttons, the memo.
  std::vector<std::string> order;
  // Only windowed controls have a tab order, so Controls entries that are not TWinControl are
  // skipped.
  for (int i = 0; i < p->ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(p->Controls(i)))
      order.push_back(w->Name() + "@" + std::to_string(w->TabOrder()));
  EXPECT_EQ(order, (std::vector<std::string>{"StackTypePanel@0", "PopupStatus@1", "PreviousButton@2", "NextButton@3",
                                             "DoneButton@4", "StatusMemo@5"}));
  auto* memo = static_cast<TMemo*>(p->FindComponent("StatusMemo"));
  EXPECT_TRUE(memo->ReadOnly());
  EXPECT_EQ(memo->ScrollBars(), ssVertical);
  EXPECT_EQ(memo->Lines()->ToVector(), (std::vector<std::string>{"First line.", "", "Third line."}));
  EXPECT_EQ(p->PopupStatus, p->FindComponent("PopupStatus"));
  EXPECT_EQ(p->PopupStatus->Align(), alNone);
  // Later changes of the panel's lines do not reach the popup.
  TStringList changed{"new"};
  panel->SetLines(&changed);
  EXPECT_EQ(memo->Lines()->Count(), 3);
}

// Without a panel the popup has a fixed 194 x 141 size. It is aligned with the image's left edge
// and placed 38 pixels below the image's bottom. The memo and Done keep the same bottom offsets as
// in the panel case.
TEST_F(Page, APopupWithoutAPanelStandsBelowTheImage) {
  TBoardHighlight* h = Circle("Lonely", Bounds(0, 179, 33, 33), "Lonely");
  Show();
  h->MenuItemClick(h);
  TPopupForm* p = h->Popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 194);
  EXPECT_EQ(p->Height(), 141);
  EXPECT_EQ(p->Left(), image->Left());
  EXPECT_EQ(p->Top(), image->Top() + image->Height() + 38);
  const int cw = p->ClientWidth(), ch = p->ClientHeight();
  EXPECT_EQ(static_cast<TControl*>(p->FindComponent("StatusMemo"))->BoundsRect(), Bounds(6, ch - 108, cw - 12, 58));
  EXPECT_EQ(static_cast<TControl*>(p->FindComponent("DoneButton"))->BoundsRect(), Bounds(cw - 64, ch - 44, 58, 25));
}

// The width is held at the 194 minimum while the 100 pixel panel keeps its width. The height is
// the larger of 122 and 60 + 58 + 51 + 33 = 202, where 33 is the frame seen earlier (262 - 229).
TEST_F(Page, APanelNarrowerThanTheMinimumKeepsItsWidthAtTheLeft) {
  TRadioPanel* panel = Panel("Narrow", Bounds(100, 50, 100, 60));
  TBoardHighlight* h = Circle("N", Bounds(0, 179, 33, 33), "Narrow", panel);
  Show();
  h->MenuItemClick(h);
  TPopupForm* p = h->Popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 194);
  EXPECT_EQ(p->Height(), std::max(122, 60 + 58 + 51 + 33));
  EXPECT_EQ(panel->Width(), 100);
  EXPECT_EQ(static_cast<TControl*>(p->FindComponent("StatusMemo"))->Width(), p->ClientWidth() - 12);
  EXPECT_EQ(static_cast<TControl*>(p->FindComponent("PopupStatus"))->Width(), p->ClientWidth());
}

// The panel positions put the popup past the right edge, past the bottom, or before the origin.
// Each is pulled back flush with that screen edge, or to (0, 0). Each case builds its own uniquely
// named panel and circle and closes its popup afterwards.
TEST_F(Page, APopupIsKeptOnTheScreen) {
  const struct {
    TRect panel;
    bool right, bottom;
  } cases[] = {{Bounds(5000, 24, 224, 120), true, false},
               {Bounds(536, 5000, 224, 120), false, true},
               {Bounds(-5000, -5000, 224, 120), false, false}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "Edge" + std::to_string(n++);
    TRadioPanel* panel = Panel(name.c_str(), c.panel);
    TBoardHighlight* h = Circle((name + "H").c_str(), Bounds(0, 179, 33, 33), name, panel);
    Show();
    h->MenuItemClick(h);
    TPopupForm* p = h->Popup();
    ASSERT_NE(p, nullptr);
    if (c.right) {
      EXPECT_EQ(p->Left() + p->Width(), Screen->Width()) << name;
    }
    if (c.bottom) {
      EXPECT_EQ(p->Top() + p->Height(), Screen->Height()) << name;
    }
    if (!c.right && !c.bottom) {
      EXPECT_EQ(p->Left(), 0);
      EXPECT_EQ(p->Top(), 0);
    }
    p->Close();
  }
}

// Without any panel, the equal title "G" already links A, B and C. Activating one sets all three
// and leaves "H" alone, and the group is moved to the front, leaving Other as Controls(0).
TEST_F(Page, ActivationOfThePopupReachesTheWholeGroupAndBringsItToTheFront) {
  TBoardHighlight* a = Circle("A", Bounds(10, 10, 20, 20), "G");
  TBoardHighlight* other = Circle("Other", Bounds(40, 10, 20, 20), "H");
  TBoardHighlight* b = Circle("B", Bounds(70, 10, 20, 20), "G");
  TBoardHighlight* c = Circle("C", Bounds(100, 10, 20, 20), "G");
  a->SetPopupActive(true);
  EXPECT_TRUE(a->PopupActive());
  EXPECT_TRUE(b->PopupActive());
  EXPECT_TRUE(c->PopupActive());
  EXPECT_FALSE(other->PopupActive());
  ASSERT_EQ(image->ControlCount(), 4);
  EXPECT_EQ(image->Controls(0), other);
  a->SetPopupActive(false);
  EXPECT_FALSE(b->PopupActive());
}

// B's title differs from A's, and the panel already belongs to A. At run time B is refused with no
// box, while L, titled like A, may take it. In design mode the refusal is reported in a message
// box.
TEST_F(Page, APanelOfAnotherGroupIsRefusedSilentlyAtRunTimeAndWithADialogInDesignMode) {
  TRadioPanel* panel = Panel("Shared", Bounds(0, 0, 100, 100));
  TBoardHighlight* a = Circle("A", Bounds(10, 10, 20, 20), "One", panel);
  TBoardHighlight* b = Circle("B", Bounds(40, 10, 20, 20), "Two");
  TBoardHighlight* linked = Circle("L", Bounds(70, 10, 20, 20), "One");
  // TBoxRecorder collects each message box shown and answers with its Answer field.
  TBoxRecorder boxes;
  b->SetRadioPanel(panel);
  EXPECT_EQ(b->RadioPanel(), nullptr);
  linked->SetRadioPanel(panel);
  EXPECT_EQ(linked->RadioPanel(), panel);
  EXPECT_TRUE(boxes.Boxes.empty());
  form->SetDesigning(true);  // the form and everything it owns
  b->SetRadioPanel(panel);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Shared has already been assigned to A.");
  // In design mode, changing one member offers to change its linked ones.
  TRadioPanel* second = Panel("Second", Bounds(0, 0, 100, 100));
  // With IDYES as the answer, changing A's panel in design mode also moves the linked L to the new
  // panel.
  boxes.Answer = IDYES;
  a->SetRadioPanel(second);
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[1].Text, "A's RadioPanel property changed. Synchronize linked component L?");
  EXPECT_EQ(linked->RadioPanel(), second);
}

// SetFirst names the highlight the message opens. The pointer is parked off the page first, so no
// hover can open or pin the popup instead.
TEST_F(Page, TheFirstHighlightMessageOpensThePopupPinnedWithItsItemChecked) {
  TRadioPanel* panel = Panel("StackTypePanel", Bounds(536, 24, 224, 120));
  TBoardHighlight* h = Circle("StackTypeHighlight", Bounds(256, 126, 25, 33), "CPU Ty&pe Selection", panel);
  image->SetFirst(h);
  Show();
  MovePointer({2000, 2000});
  image->Perform(WM_OPENFIRSTHIGHLIGHT, 0, 0);
  ASSERT_NE(h->Popup(), nullptr);
  EXPECT_TRUE(h->Popup()->Visible());
  EXPECT_TRUE(h->Pinned());
  EXPECT_FALSE(h->Popup()->FCloseOnLeave);
  EXPECT_TRUE(Top("&Settings")->Items(0)->Checked());
  // 106 is the centred left, (812 - 600) / 2, which the message leaves as it was.
  EXPECT_EQ(image->Left(), 106);  // the image's own state is untouched
}

// The item names are TitleIdent plus "1", and the menu is "Settings1". Twin shares
// WirelessHighlight's title, so four circles give three items.
TEST_F(Page, TheMenuBarReadsFileSettingsHelpWithNamedItems) {
  Circle("StackTypeHighlight", Bounds(256, 126, 25, 33), "CPU Ty&pe Selection");
  Circle("ModeHighlight", Bounds(0, 74, 24, 33), "&mPCIe / mSATA Selection");
  Circle("WirelessHighlight", Bounds(0, 179, 33, 33), "&Wireless Disable");
  Circle("Twin", Bounds(300, 179, 33, 33), "&Wireless Disable");
  Show();
  EXPECT_EQ(MenuCaptions(), (std::vector<std::string>{"&File", "&Settings", "&Help"}));
  TMenuItem* settings = Top("&Settings");
  EXPECT_EQ(settings->Name(), "Settings1");
  ASSERT_EQ(settings->Count(), 3);
  EXPECT_EQ(settings->Items(0)->Caption(), "CPU Ty&pe Selection");
  EXPECT_EQ(settings->Items(0)->Name(), "CPUTypeSelection1");
  EXPECT_EQ(settings->Items(1)->Name(), "mPCIemSATASelection1");
  EXPECT_EQ(settings->Items(2)->Name(), "WirelessDisable1");
  EXPECT_EQ(settings->Items(2)->Owner(), form.get());
}

// "Options1" is already taken by another component of the form, so the new menu becomes
// "Options2". The circle starts as an untitled settings circle and only later turns into options,
// after the calibration circle.
TEST_F(Page, NewTypesFindTheirPlaceAndTakeTheFirstFreeNames) {
  auto* taken = new TMenuItem(form.get());
  taken->SetName("Options1");
  Circle("S", Bounds(0, 0, 20, 20), "S");
  Show();
  TBoardHighlight* o = Circle("O", Bounds(30, 0, 20, 20), "");
  TBoardHighlight* c = Circle("C", Bounds(60, 0, 20, 20), "Cal", nullptr, htCalibration);
  o->SetHighlightType(htOptions);
  Show();
  EXPECT_EQ(MenuCaptions(), (std::vector<std::string>{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
  EXPECT_EQ(Top("&Options")->Name(), "Options2");
  EXPECT_EQ(Top("&Options")->Count(), 0);  // an empty title makes the menu without an item
  EXPECT_EQ(Top("&Calibration")->Items(0)->Name(), "Cal1");
  (void)c;
}

// Clicking an item toggles its popup and its check. Next from the last item opens the first,
// pinned, and unchecks the last. Previous from the first wraps round to the last. B's popup first
// exists when Previous reaches it.
TEST_F(Page, TheItemTogglesThePopupAndPreviousAndNextCycle) {
  TBoardHighlight* a = Circle("A", Bounds(10, 10, 20, 20), "Alpha");
  TBoardHighlight* b = Circle("B", Bounds(40, 10, 20, 20), "Beta");
  TBoardHighlight* c = Circle("C", Bounds(70, 10, 20, 20), "Gamma");
  Show();
  TMenuItem* settings = Top("&Settings");
  ASSERT_EQ(settings->Count(), 3);
  settings->Items(0)->Click();
  ASSERT_NE(a->Popup(), nullptr);
  EXPECT_TRUE(a->Popup()->Visible());
  EXPECT_TRUE(settings->Items(0)->Checked());
  settings->Items(0)->Click();
  EXPECT_FALSE(a->Popup()->Visible());
  EXPECT_FALSE(settings->Items(0)->Checked());
  // Next from the last goes to the first; Previous from the first to the last.
  settings->Items(2)->Click();
  static_cast<TButton*>(c->Popup()->FindComponent("NextButton"))->Click();
  EXPECT_FALSE(c->Popup()->Visible());
  EXPECT_TRUE(a->Popup()->Visible());
  EXPECT_TRUE(a->Pinned());
  EXPECT_TRUE(settings->Items(0)->Checked());
  EXPECT_FALSE(settings->Items(2)->Checked());
  static_cast<TButton*>(a->Popup()->FindComponent("PreviousButton"))->Click();
  EXPECT_FALSE(a->Popup()->Visible());
  EXPECT_TRUE(c->Popup()->Visible());
  static_cast<TButton*>(c->Popup()->FindComponent("PreviousButton"))->Click();
  ASSERT_NE(b->Popup(), nullptr);
  EXPECT_TRUE(b->Popup()->Visible());
}
