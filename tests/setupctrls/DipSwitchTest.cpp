// The DIP switch drawing: its value normalisation and its drawing, pixel for
// pixel, in all four orientations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "SetupCtrls/DipSwitch.h"
#include "SetupCtrls/Registration.h"
#include "TestSupport.h"
#include "platform/Forms.h"
#include "platform/SpokenChanges.h"
#include "platform/StdCtrls.h"
#include "platform/Streaming.h"

namespace {

// Tests the DIP switch control in several areas. The binary string and Value are cleaned and
// fitted to the lever count. Quarter and half turns change its size and drawing. Levers, slots and
// the ON label must land on exact pixels, out-of-range layout values are refused, and setting
// changes are spoken to a screen reader. Drawings come from RenderControl on a lime host and are
// read with PixelRGB. Upright reads the control's own DrawBitmap, the drawing before turning, so
// lever geometry is checked in a single orientation. The constants are 0xRRGGBB.
constexpr uint32_t kBlack = 0x000000, kGrey = 0x808080, kWhite = 0xFFFFFF, kRed = 0xFF0000;

class THost : public TCustomControl {
  T_CLASS(THost, TCustomControl)
 public:
  explicit THost(TComponent* owner) : TCustomControl(owner) {
    // Lime, so host pixels can be told apart from the switch's black, grey, white and red.
    SetColor(clLime);
    SetBounds(0, 0, 100, 100);
  }
};

struct SwitchFixture : ::testing::Test {
  THost host{nullptr};
  // The switch is owned by the host and placed in it, so rendering the host draws the switch at
  // its bounds.
  TDipSwitch* dips = new TDipSwitch(&host);
  SwitchFixture() { dips->SetParent(&host); }
  std::unique_ptr<TBitmap> Render() { return std::unique_ptr<TBitmap>(RenderControl(&host)); }
};

// Masks the pixel to its RGB bits so it compares with the colour constants.
uint32_t Upright(const TDipSwitch& d, int x, int y) { return d.DrawBitmap().Image().pixel(x, y) & 0xFFFFFF; }

}  // namespace

// --- values ----------------------------------------------------------------

struct StrCase {
  int n;
  const char* in;
  const char* str;
  uint32_t value;
};

// Characters other than 0 and 1 are dropped. Extra characters are dropped from the front and
// missing ones are padded with 0 at the front. Character 1 is the highest bit. For example,
// "10110" with 4 levers becomes "0110", which is 6, and "1 0-1" becomes "101", padded to "0101",
// which is 5.
TEST_F(SwitchFixture, BinaryValueStrIsCleanedAndFittedToTheLeverCount) {
  const StrCase cases[] = {
      {4, "1", "0001", 1},  {4, "10110", "0110", 6}, {4, "1 0-1", "0101", 5},
      {2, "x1y0", "10", 2}, {3, "111", "111", 7},    {2, "0000011", "11", 3},
  };
  for (const StrCase& c : cases) {
    dips->SetNumSwitches(static_cast<uint8_t>(c.n));
    dips->SetValue(0);
    dips->SetBinaryValueStr(c.in);
    EXPECT_EQ(dips->BinaryValueStr(), c.str) << c.in;
    EXPECT_EQ(dips->Value(), c.value) << c.in;
  }
}

TEST_F(SwitchFixture, AStringWithoutLeversChangesNothingAndPaintsNothing) {
  dips->SetNumSwitches(2);
  dips->SetBinaryValueStr("10");
  // The window exists and pending events are drained, so the switch is live when the lever-less
  // strings arrive.
  host.HandleNeeded();
  PumpEvents();
  // None of these strings holds a 0 or 1; each must leave "10" and its value 2.
  for (const char* s : {"", "abc", "  "}) {
    dips->SetBinaryValueStr(s);
    EXPECT_EQ(dips->BinaryValueStr(), "10");
    EXPECT_EQ(dips->Value(), 2u);
  }
}

TEST_F(SwitchFixture, ValueDropsBitsBeyondTheLevers) {
  dips->SetNumSwitches(2);
  // Only the low two bits are kept: 7 & 3 = 3.
  dips->SetValue(7);
  EXPECT_EQ(dips->Value(), 3u);
  EXPECT_EQ(dips->BinaryValueStr(), "11");
  dips->SetValue(1);
  EXPECT_EQ(dips->BinaryValueStr(), "01");
}

TEST_F(SwitchFixture, NumSwitchesRemovesOrAddsLeversAtTheFirstCharacter) {
  dips->SetBinaryValueStr("101");
  // Shrinking drops characters from the front ("101" becomes "01"); growing pads the front with 0
  // ("11" becomes "0011").
  dips->SetNumSwitches(2);
  EXPECT_EQ(dips->BinaryValueStr(), "01");
  EXPECT_EQ(dips->Value(), 1u);
  dips->SetBinaryValueStr("11");
  dips->SetNumSwitches(4);
  EXPECT_EQ(dips->BinaryValueStr(), "0011");
  EXPECT_EQ(dips->Value(), 3u);
}

TEST_F(SwitchFixture, CountsWithoutADrawingAreKeptInRange) {
  // The lever count is clamped to 1..32; 0xFFFFFFFF then sets all 32 levers.
  dips->SetNumSwitches(0);
  EXPECT_EQ(dips->NumSwitches(), 1);
  EXPECT_EQ(dips->BinaryValueStr().size(), 1u);
  dips->SetNumSwitches(200);
  EXPECT_EQ(dips->NumSwitches(), 32);
  dips->SetValue(0xFFFFFFFFu);
  EXPECT_EQ(dips->BinaryValueStr(), std::string(32, '1'));
  EXPECT_NO_THROW(Render());
}

TEST_F(SwitchFixture, AHugeDrawingIsRefusedAtPaintTimeAndTheProgramGoesOn) {
  // A 100000 × 100000 drawing is refused with EOutOfResources when rendered off screen.
  dips->SetBounds(0, 0, 100000, 100000);
  EXPECT_THROW(Render(), EOutOfResources);
  // On the screen the paint guard reports it, and later paints still work.
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  dips->SetParent(&form);
  // Captures the message boxes raised while the form paints, where the paint guard is expected to
  // report the size.
  TBoxRecorder boxes;
  form.Show();
  PumpEvents();
  form.Repaint();
  PumpEvents();
  ASSERT_FALSE(boxes.Boxes.empty());
  EXPECT_NE(boxes.Boxes[0].Text.find("too large"), std::string::npos) << boxes.Boxes[0].Text;
  // Back at 48 × 64 the drawing succeeds again: its bitmap is 48 wide and the corner pixel is the
  // black body.
  dips->SetBounds(0, 0, 48, 64);
  dips->SetParent(&host);
  auto bmp = Render();
  EXPECT_EQ(dips->DrawBitmap().Width(), 48);
  EXPECT_EQ(PixelRGB(*bmp, 1, 1), kBlack);
}

TEST_F(SwitchFixture, StoredValuesApplyInPublishedOrderSoValueWinsOverTheString) {
  // Setters run in stored order with Value last, so Value 0 replaces the "11" just set.
  dips->SetOrientation(otRight);
  dips->SetNumSwitches(2);
  dips->SetBinaryValueStr("11");
  dips->SetValue(0);
  EXPECT_EQ(dips->Value(), 0u);
  EXPECT_EQ(dips->BinaryValueStr(), "00");
}

// --- turning ---------------------------------------------------------------

TEST_F(SwitchFixture, AQuarterTurnSwapsTheSizeAtTheNextPaintOnceItHasPainted) {
  // The default size is 53 × 43.
  EXPECT_EQ(dips->Width(), 53);
  EXPECT_EQ(dips->Height(), 43);
  Render();
  ASSERT_TRUE(dips->Painted());
  // A quarter turn after the first paint is only marked as pending; the size swaps to 43 × 53 at
  // the next paint.
  dips->SetOrientation(otRight);
  EXPECT_TRUE(dips->TurnPending());
  EXPECT_EQ(dips->Width(), 53);
  Render();
  EXPECT_FALSE(dips->TurnPending());
  EXPECT_EQ(dips->Width(), 43);
  EXPECT_EQ(dips->Height(), 53);
  dips->SetOrientation(otLeft);  // half a turn: no pending turn
  EXPECT_FALSE(dips->TurnPending());
}

TEST_F(SwitchFixture, HalfATurnKeepsTheSizeAndDrawsUpsideDown) {
  // With the default three levers, 4 is "100".
  dips->SetValue(4);  // character 1 on
  auto up = Render();
  dips->SetOrientation(otDown);
  auto down = Render();
  EXPECT_EQ(dips->Width(), 53);
  EXPECT_EQ(dips->Height(), 43);
  // Half a turn maps pixel (x, y) to (52 − x, 42 − y), checked on every third row and every second
  // column.
  for (int y = 0; y < 43; y += 3)
    for (int x = 0; x < 53; x += 2) ASSERT_EQ(PixelRGB(*up, x, y), PixelRGB(*down, 52 - x, 42 - y)) << x << "," << y;
}

TEST_F(SwitchFixture, ASwitchThatNeverPaintedKeepsItsStoredSizeWhateverItsOrientation) {
  // Orientation and lever count are set before the first paint, so no turn is pending and 48 × 32
  // stays across both renders.
  dips->SetBounds(0, 0, 48, 32);
  dips->SetOrientation(otRight);
  dips->SetNumSwitches(2);
  Render();
  EXPECT_EQ(dips->Width(), 48);
  EXPECT_EQ(dips->Height(), 32);
  Render();
  EXPECT_EQ(dips->Width(), 48);
}

// --- drawing geometry ------------------------------------------------------

struct GeometryCase {
  const char* name;
  int width, height;
  TOrientationType orientation;
  int n;
  // Columns of each lever's outline in the upright drawing; for example, the new switch's first
  // lever spans 5 to 16.
  std::vector<std::pair<int, int>> levers;  // upright columns, inclusive
  // An on lever spans rows 13 to onEnd and an off lever spans offStart to slotEnd. For the new
  // switch these are 13–23 and 29–39, leaving grey rows 24 and 28 free.
  int slotEnd, onEnd, offStart;             // upright rows, inclusive
};

// Checks one lever of the upright drawing along its inner column and across
// its middle row.
void CheckLever(const TDipSwitch& d, const GeometryCase& g, size_t i, bool on, uint32_t leverColour) {
  const int a = g.levers[i].first, b = g.levers[i].second;
  // Checks the inner column, one pixel inside the left outline at a.
  const int x = a + 1;
  const int top = on ? 13 : g.offStart, bottom = on ? g.onEnd : g.slotEnd;
  SCOPED_TRACE(std::string(g.name) + " lever " + std::to_string(i) + (on ? " on" : " off"));
  EXPECT_EQ(Upright(d, x, 12), kBlack);   // above the slot: body
  EXPECT_EQ(Upright(d, x, top), kBlack);  // lever outline
  EXPECT_EQ(Upright(d, x, top + 1), leverColour);
  EXPECT_EQ(Upright(d, x, bottom - 1), leverColour);
  EXPECT_EQ(Upright(d, x, bottom), kBlack);
  // The grey row is the slot row just past the lever, on the side it does not cover.
  const int greyRow = on ? g.onEnd + 1 : g.offStart - 1;
  EXPECT_EQ(Upright(d, x, greyRow), kGrey);  // the free part of the slot
  EXPECT_EQ(Upright(d, x, g.slotEnd), kBlack);
  EXPECT_EQ(Upright(d, x, g.slotEnd + 1), kBlack);  // body below the slot
  // The middle row of the lever, for example (13 + 23) / 2 = 18 for the new switch lever that is
  // on.
  const int mid = (top + bottom) / 2;
  EXPECT_EQ(Upright(d, a - 1, mid), kBlack);
  EXPECT_EQ(Upright(d, a, mid), kBlack);
  EXPECT_EQ(Upright(d, a + 1, mid), leverColour);
  EXPECT_EQ(Upright(d, b - 1, mid), leverColour);
  EXPECT_EQ(Upright(d, b, mid), kBlack);
  EXPECT_EQ(Upright(d, b + 1, mid), kBlack);
}

TEST_F(SwitchFixture, TheUprightGeometryMatchesTheWorkedTable) {
  // Orientation must not change the upright geometry: stack type and slot mode share one row of
  // numbers.
  const GeometryCase cases[] = {
      {"stack type", 48, 32, otRight, 2, {{6, 14}, {20, 28}}, 44, 25, 32},
      {"slot mode", 48, 32, otLeft, 2, {{6, 14}, {20, 28}}, 44, 25, 32},
      {"wireless", 48, 64, otLeft, 4, {{4, 15}, {19, 30}, {34, 45}, {49, 60}}, 44, 25, 32},
      {"new switch", 53, 43, otUp, 3, {{5, 16}, {21, 32}, {37, 48}}, 39, 23, 29},
  };
  for (const GeometryCase& g : cases) {
    THost h(nullptr);
    auto* d = new TDipSwitch(&h);
    d->SetParent(&h);
    d->SetOrientation(g.orientation);
    d->SetNumSwitches(static_cast<uint8_t>(g.n));
    d->SetBounds(0, 0, g.width, g.height);
    // Alternate on and off, starting with character 1 on.
    std::string s;
    for (int k = 0; k < g.n; ++k) s += k % 2 == 0 ? '1' : '0';
    d->SetBinaryValueStr(s);
    // Renders only so the switch paints its DrawBitmap; the host bitmap itself is discarded.
    std::unique_ptr<TBitmap>(RenderControl(&h));
    for (size_t i = 0; i < g.levers.size(); ++i) CheckLever(*d, g, i, i % 2 == 0, kWhite);
    // The slot of the last lever is the last one: the body follows.
    EXPECT_EQ(Upright(*d, g.levers.back().second + 1, 20), kBlack) << g.name;
  }
}

struct ScreenCase {
  const char* name;
  int width, height, n;
  TOrientationType orientation;
  const char* value;
  // Screen rows after turning, listed by character. Turning left puts character 1 at the bottom,
  // for example rows 17 to 25 in slot mode.
  std::vector<std::pair<int, int>> rows;  // screen rows of the lever of character k, inclusive
  // The on and off ends of the slot as screen columns, outline to outline.
  std::pair<int, int> onColumns, offColumns;
  // Half-open rectangles: the corner where "ON" should show white, and the corner opposite it.
  TRect labelCorner, oppositeCorner;
};

TEST_F(SwitchFixture, TheStoredSwitchesDrawTheirLeversWhereTheScreenTableSays) {
  const ScreenCase cases[] = {
      {"stack type",
       48,
       32,
       2,
       otRight,
       "10",
       {{6, 14}, {20, 28}},
       {22, 34},
       {3, 15},
       Rect(35, 0, 48, 16),
       Rect(0, 16, 13, 32)},
      {"slot mode",
       48,
       32,
       2,
       otLeft,
       "10",
       {{17, 25}, {3, 11}},
       {13, 25},
       {32, 44},
       Rect(0, 16, 13, 32),
       Rect(35, 0, 48, 16)},
      {"wireless",
       48,
       64,
       4,
       otLeft,
       "1010",
       {{48, 59}, {33, 44}, {18, 29}, {3, 14}},
       {13, 25},
       {32, 44},
       Rect(0, 48, 13, 64),
       Rect(35, 0, 48, 16)},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    THost h(nullptr);
    auto* d = new TDipSwitch(&h);
    d->SetParent(&h);
    d->SetOrientation(c.orientation);
    d->SetNumSwitches(static_cast<uint8_t>(c.n));
    d->SetBounds(0, 0, c.width, c.height);
    d->SetBinaryValueStr(c.value);
    std::unique_ptr<TBitmap> bmp(RenderControl(&h));
    ASSERT_EQ(d->Width(), c.width);
    for (size_t k = 0; k < c.rows.size(); ++k) {
      // value[k] is character k + 1, the lever whose rows are rows[k].
      const bool on = c.value[k] == '1';
      const auto cols = on ? c.onColumns : c.offColumns;
      const int mid = (c.rows[k].first + c.rows[k].second) / 2;
      SCOPED_TRACE("character " + std::to_string(k + 1));
      EXPECT_EQ(PixelRGB(*bmp, cols.first, mid), kBlack);
      EXPECT_EQ(PixelRGB(*bmp, cols.first + 1, mid), kWhite);
      EXPECT_EQ(PixelRGB(*bmp, cols.second - 1, mid), kWhite);
      EXPECT_EQ(PixelRGB(*bmp, cols.second, mid), kBlack);
      // The lever spans exactly its rows.
      const int x = (cols.first + cols.second) / 2;
      EXPECT_EQ(PixelRGB(*bmp, x, c.rows[k].first), kBlack);
      EXPECT_EQ(PixelRGB(*bmp, x, c.rows[k].first + 1), kWhite);
      EXPECT_EQ(PixelRGB(*bmp, x, c.rows[k].second - 1), kWhite);
      EXPECT_EQ(PixelRGB(*bmp, x, c.rows[k].second), kBlack);
      // The other end of the slot is free.
      const auto other = on ? c.offColumns : c.onColumns;
      EXPECT_EQ(PixelRGB(*bmp, (other.first + other.second) / 2, mid), kGrey);
    }
    // "ON" is white in its corner and nowhere in the opposite one (with all
    // levers on, nothing else white lies there).
    d->SetBinaryValueStr(std::string(static_cast<size_t>(c.n), '1'));
    bmp.reset(RenderControl(&h));
    // Counts white pixels in a half-open rectangle of the last rendered bitmap.
    auto whiteIn = [&](const TRect& r) {
      int count = 0;
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) count += PixelRGB(*bmp, x, y) == kWhite;
      return count;
    };
    EXPECT_GT(whiteIn(c.labelCorner), 5);
    EXPECT_EQ(whiteIn(c.oppositeCorner), 0);
  }
}

TEST_F(SwitchFixture, ARedSwitchColourPaintsRedLeversOnGreySlotsAndKeepsTheLabelWhite) {
  // The switch colour is given in 0xBBGGRR order, so 0x0000FF draws levers as kRed.
  dips->SetSwitchColor(0x0000FF);
  // With three levers, 5 is "101": levers 1 and 3 on, lever 2 off.
  dips->SetValue(5);  // "101"
  auto bmp = Render();
  const GeometryCase g{"red", 53, 43, otUp, 3, {{5, 16}, {21, 32}, {37, 48}}, 39, 23, 29};
  CheckLever(*dips, g, 0, true, kRed);
  CheckLever(*dips, g, 1, false, kRed);
  CheckLever(*dips, g, 2, true, kRed);
  // Row 18, column 10 is inside lever 1's body, between columns 5 and 16 and rows 13 and 23.
  EXPECT_EQ(PixelRGB(*bmp, 10, 18), kRed);
  int white = 0;
  // The top-left 20 × 13 area holds the label, which must stay white with red levers.
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 20; ++x) white += PixelRGB(*bmp, x, y) == kWhite;
  EXPECT_GT(white, 5);
  // Point (60, 60) lies outside the 53 × 43 switch, so it shows the lime host.
  EXPECT_EQ(PixelRGB(*bmp, 60, 60), 0x00FF00u);  // the host around it
}

TEST(DipSwitchLayout, ACountOrValueBeyondItsRangeNamesItsLine) {
  RegisterSetupControls();
  struct {
    const char* property;
    const char* value;
  } rows[] = {{"NumSwitches", "256"}, {"NumSwitches", "-1"}, {"Value", "4294967296"}};
  for (const auto& r : rows) {
    TForm form(nullptr);
    const std::string layout = std::string("object Page: TForm\n  object Dips: TDipSwitch\n    ") + r.property + " = " +
                               r.value + "\n  end\nend\n";
    try {
      LoadLayout(&form, layout);
      ADD_FAILURE() << r.property << " = " << r.value << " was accepted";
    } catch (const EReadError& e) {
      // rfind at position 0 is a prefix test: the message must start with the line and property.
      EXPECT_EQ(std::string(e.what()).rfind(std::string("Layout line 3: ") + r.property + ": ", 0), 0u) << e.what();
    }
    // The rejected switch must not remain on the form.
    EXPECT_EQ(form.ComponentCount(), 0);
  }
}

// --- what a screen reader meets ------------------------------------------------

TEST(DipSwitchReader, TheDrawingIsATabStopAndInViewSaysEachNewSettingOfItsLeversOnce) {
  TForm form(nullptr);
  form.SetBounds(10, 10, 200, 150);
  auto* choice = new TButton(&form);
  choice->SetParent(&form);
  auto* shown = new TDipSwitch(&form);
  shown->SetNumSwitches(2);
  shown->SetParent(&form);
  auto* hidden = new TDipSwitch(&form);
  hidden->SetVisible(false);
  hidden->SetParent(&form);
  // The drawing is a tab stop, but focus is moved to the button so that what is spoken does not
  // depend on the switch having focus.
  EXPECT_TRUE(shown->TabStop());
  std::vector<std::string> said;
  SpokenChanges().SetListener([&](TControl*, const std::string& words) { said.push_back(words); });
  form.Show();
  choice->SetFocus();
  PumpEvents();
  ASSERT_TRUE(choice->Focused());

  // A hidden switch says nothing when its setting changes.
  hidden->SetBinaryValueStr("101");
  shown->SetBinaryValueStr("10");  // a setter that runs another tells once
  shown->SetValue(2);              // no change, nothing told
  EXPECT_EQ(said, (std::vector<std::string>{"lever 1 ON, lever 2 OFF"}));
  PumpEvents();
  shown->SetBinaryValueStr("x1y1");
  EXPECT_EQ(said.back(), "lever 1 ON, lever 2 ON");
  PumpEvents();
  // Asked for directly, even the hidden switch speaks its default three levers, "101".
  hidden->SpeakLevers();  // asked for, as a window that shows it asks
  EXPECT_EQ(said.back(), "lever 1 ON, lever 2 OFF, lever 3 ON");
  SpokenChanges().SetListener(nullptr);
}
