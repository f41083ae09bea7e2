/*
 * Draws a row of DIP switch levers that show the low bits of Value, with the most significant bit
 * on the left lever, and turns the drawing a quarter or half turn to match its orientation. Value,
 * BinaryValueStr and NumSwitches are kept in step: each setter rebuilds the other form. The lever
 * string is the order that both the drawing and the screen-reader description follow. Each paint
 * draws the upright image into one bitmap at the canvas's pixel ratio, copies it pixel by pixel,
 * turned, into a second bitmap, and copies that to the canvas. A TLeverWatch around the setters
 * announces a change of lever positions once, after the outermost setter returns.
 */
#include "DipSwitch.h"

#include <algorithm>
#include <cstring>

#include "Registration.h"
#include "platform/Published.h"

namespace {

// True when one orientation is vertical and the other horizontal, so width and height must swap;
// Up to Down or Left to Right is not a quarter turn.
bool QuarterTurn(TOrientationType a, TOrientationType b) {
  const bool aVertical = a == otUp || a == otDown;
  const bool bVertical = b == otUp || b == otDown;
  return aVertical != bVertical;
}

// Bit n of a 32-bit value; bits at 32 and above are 0.
bool Bit(uint32_t v, int n) { return n >= 0 && n < 32 && ((v >> n) & 1u) != 0; }

}  // namespace

// Announces moved levers once, when the outermost setter ends; a drawing in
// view also says them.
class TLeverWatch {
 public:
  // Each nested watch raises the depth; only the outermost watch's saved string is compared at the
  // end.
  explicit TLeverWatch(TDipSwitch* s) : FSwitch(s), FBefore(s->FBinaryValueStr) { ++FSwitch->FWatching; }
  ~TLeverWatch() {
    // Inner watches return while the depth is nonzero. The outermost stays silent when the string
    // ends where it began, as with a SetValue that changes only bits above the levers.
    if (--FSwitch->FWatching != 0 || FSwitch->FBinaryValueStr == FBefore) return;
    FSwitch->AccessibleChanged(acDescription);
    // The description change is reported either way; speaking happens only while the switch is on
    // screen.
    if (FSwitch->Showing()) FSwitch->SpeakLevers();
  }
  TLeverWatch(const TLeverWatch&) = delete;
  TLeverWatch& operator=(const TLeverWatch&) = delete;

 private:
  TDipSwitch* FSwitch;
  std::string FBefore;
};

TDipSwitch::TDipSwitch(TComponent* owner)
    : TGraphicControl(owner), FDrawBitmap(new TBitmap), FTurnedBitmap(new TBitmap) {
  SetControlStyle(ControlStyle() + csReplicatable);
  SetWidth(53);
  SetHeight(43);
  SetTabStop(true);
  FDrawBitmap->SetPixelFormat(pf32bit);
  FTurnedBitmap->SetPixelFormat(pf32bit);
}

TDipSwitch::~TDipSwitch() = default;

void TDipSwitch::SetSwitchColor(TColor color) {
  if (color == FSwitchColor) return;
  FSwitchColor = color;
  Invalidate();
}

void TDipSwitch::SetOrientation(TOrientationType orientation) {
  if (orientation == FOrientation) return;
  // Only a quarter turn needs the bounds swapped, and Paint does that later.
  if (QuarterTurn(FOrientation, orientation)) FTurnPending = true;
  FOrientation = orientation;
  Invalidate();
}

void TDipSwitch::SetBinaryValueStr(const std::string& value) {
  const TLeverWatch watch(this);
  std::string s;
  for (char c : value)
    if (c == '0' || c == '1') s += c;
  // A string with no 0 or 1 characters is ignored, and the switch keeps its state.
  if (s.empty()) return;
  const size_t n = FNumSwitches;
  // Keeps the rightmost n characters, pads zeros on the left and reads the first character as bit
  // n-1. With 4 levers, '1x01' filters to '101', pads to '0101' and gives 5.
  if (s.size() > n) s.erase(0, s.size() - n);
  if (s.size() < n) s.insert(0, n - s.size(), '0');
  uint32_t v = 0;
  for (size_t k = 1; k <= n; ++k)
    if (s[k - 1] == '1') v += uint32_t{1} << (n - k);
  // An equal value returns before the string is stored, which is why the other setters store
  // FBinaryValueStr themselves before calling here.
  if (v == FValue) return;
  FValue = v;
  FBinaryValueStr = s;
  Invalidate();
}

void TDipSwitch::SetValue(uint32_t value) {
  if (value == FValue) return;
  const TLeverWatch watch(this);
  FValue = value;
  const int n = FNumSwitches;
  // Builds the lever string from the low n bits, highest first: with 4 levers, 21 (binary 10101)
  // gives '0101'.
  std::string s(static_cast<size_t>(n), '0');
  for (int k = 1; k <= n; ++k)
    if (Bit(value, n - k)) s[static_cast<size_t>(k - 1)] = '1';
  FBinaryValueStr = s;
  // Bits above the levers are dropped: the string setter recomputes Value.
  SetBinaryValueStr(s);
  Invalidate();
}

// Counts outside 1..32 have no drawing (no levers, or more than Value's bits),
// so the count is kept inside that range.
void TDipSwitch::SetNumSwitches(uint8_t count) {
  count = std::clamp<uint8_t>(count, 1, MaxSwitches);
  if (count == FNumSwitches) return;
  const TLeverWatch watch(this);
  FNumSwitches = count;
  std::string s = FBinaryValueStr;
  // From '1010', 3 levers give '010' (value 2), and 5 levers give '01010' (value 10, unchanged).
  if (s.size() > count) s.erase(0, s.size() - count);
  if (s.size() < count) s.insert(0, count - s.size(), '0');
  // Fitted in place: levers go or come at the character-1 end.
  FBinaryValueStr = s;
  // When the count grows the value is unchanged, so this call returns early and only the
  // assignment above records the new string.
  SetBinaryValueStr(s);
  Invalidate();
}

void TDipSwitch::SpeakLevers() { SpeakChange(AccessibleDescription()); }

std::string TDipSwitch::AccessibleName() const { return Hint().empty() ? "DIP switch" : Hint(); }

// Levers are numbered from 1 at the left end of the string, so '01' gives 'lever 1 OFF, lever 2
// ON'.
std::string TDipSwitch::AccessibleDescription() const {
  std::string text;
  for (size_t k = 0; k < FBinaryValueStr.size(); ++k) {
    if (k) text += ", ";
    text += "lever " + std::to_string(k + 1) + (FBinaryValueStr[k] == '1' ? " ON" : " OFF");
  }
  return text;
}

void TDipSwitch::DrawUpright(int u, int v) {
  FDrawBitmap->SetSize(u, v);
  TCanvas* c = FDrawBitmap->Canvas();
  const int n = FNumSwitches;
  c->Pen()->SetColor(0x000000);
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetWidth(1);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(0x000000);
  c->Rectangle(0, 0, u, v);

  c->Font()->SetName("MS Sans Serif");
  c->Font()->SetSize(8);
  c->Font()->SetColor(0xFFFFFF);
  c->Font()->SetStyle({});
  // Crisp white letters, as the classic bitmap face draws them.
  c->Font()->SetQuality(fqNonAntialiased);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(0, 0, "ON");

  // e is each lever's width and r the gap, both taken from the width minus 3. At u = 53 with 4
  // levers, e = 10 and r = 2, so the levers start at x = 3, 15, 27 and 39.
  const int e = (u - 3) / (n + 1);
  const int r = (u - 3 - n * e) / n;
  // b is the knob height, 17/20 of half the space below the text. At v = 43, (43 - 16) / 2 = 13
  // and b = 221 / 20 = 11; slots run from y = 13 to v - 3.
  const int b = (17 * ((v - 16) / 2)) / 20;
  for (int i = 0; i < n; ++i) {
    const int x = r + 1 + i * (e + r);
    c->Brush()->SetColor(0x808080);
    c->Rectangle(x, 13, x + e, v - 3);
    c->Brush()->SetColor(FSwitchColor);
    // The leftmost lever shows bit n-1, matching the string order. A set bit puts the knob at the
    // top, beside the ON text.
    if (Bit(FValue, n - 1 - i))
      c->Rectangle(x, 13, x + e, 13 + b);
    else
      c->Rectangle(x, v - 3 - b, x + e, v - 3);
  }
}

// Pixel for pixel over the device pixels of the upright drawing.
void TDipSwitch::Turn(int u, int v) {
  const bool across = FOrientation == otLeft || FOrientation == otRight;
  // The turned bitmap takes swapped logical sizes for left and right. u and v are then reread as
  // device pixels, since the copy works on those.
  FTurnedBitmap->SetSize(across ? v : u, across ? u : v);
  u = FDrawBitmap->DeviceWidth();
  v = FDrawBitmap->DeviceHeight();
  // An empty drawing leaves the turned bitmap sized but with nothing copied.
  if (u <= 0 || v <= 0) return;
  for (int y = 0; y < v; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(FDrawBitmap->ScanLine(y));
    for (int x = 0; x < u; ++x) {
      int tx = x, ty = y;
      switch (FOrientation) {
        case otUp:
          break;
        case otDown:
          tx = u - 1 - x;
          ty = v - 1 - y;
          break;
        // Left sends the upright top-left pixel to the bottom-left, a counter-clockwise quarter
        // turn; Right sends it to the top-right, a clockwise one.
        case otLeft:
          tx = y;
          ty = u - 1 - x;
          break;
        case otRight:
          tx = v - 1 - y;
          ty = x;
          break;
      }
      // Whole 32-bit pixels are copied, which relies on both bitmaps being pf32bit.
      reinterpret_cast<uint32_t*>(FTurnedBitmap->ScanLine(ty))[tx] = src[x];
    }
  }
}

void TDipSwitch::Paint() {
  const bool across = FOrientation == otLeft || FOrientation == otRight;
  // u and v are the upright drawing's size: for a left or right switch, the control's height is
  // the drawing's width.
  const int u = across ? Height() : Width();
  const int v = across ? Width() : Height();
  // Drawn and turned on the device pixels of the surface it is shown on.
  const double ratio = Canvas()->PixelRatio();
  FDrawBitmap->SetPixelRatio(ratio);
  FTurnedBitmap->SetPixelRatio(ratio);
  DrawUpright(u, v);
  Turn(u, v);
  if (FTurnPending) {
    FTurnPending = false;
    // A quarter turn swaps width and height only after a first paint; before that, the bounds stay
    // as they are.
    if (FPainted) SetBounds(Left(), Top(), Height(), Width());
  }
  BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), FTurnedBitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
  FPainted = true;
}

// --- published properties ---

namespace {

const TEnumNames& OrientationNames() {
  static const TEnumNames n{{"otUp", "otDown", "otLeft", "otRight"}};
  return n;
}

const TPropTable& DipSwitchProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using D = TDipSwitch;
    TPublisher<D>(t)
        .Color("SwitchColor", &D::SwitchColor, &D::SetSwitchColor)
        .Enum("Orientation", OrientationNames(), &D::Orientation, &D::SetOrientation)
        .Integer("NumSwitches", &D::NumSwitches, &D::SetNumSwitches, 0, 255)
        .String("BinaryValueStr", &D::BinaryValueStr, &D::SetBinaryValueStr)
        .Integer("Value", &D::Value, &D::SetValue, 0, 0xFFFFFFFFLL)
        .Standard("Align", "Anchors", "Enabled", kConstraints, "ParentShowHint", "ShowHint", "Visible", kMouseEvents);
    return t;
  }();
  return table;
}

}  // namespace

void RegisterDipSwitch() { RegisterComponent<TDipSwitch>(DipSwitchProperties()); }
