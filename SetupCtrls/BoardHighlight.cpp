/*
 * Draws a circle over a board photograph by blending a coloured ring into three copies of whatever
 * was painted beneath it, then shows one copy depending on whether the pointer is over it and
 * whether its popup is active. Circles with a board-image parent, the same title and the same
 * highlight type form a group. Pointer entry and leave are relayed once to the others in the
 * group, a click pins every member's popup, and popup activity is applied to all of them. The
 * first paint, or an earlier JoinMenu call, takes the board image's menu and builds the group's
 * item. SetRadioPanel keeps each panel to one group among the siblings and, at design time, offers
 * to copy it to the linked circles.
 */
#include "BoardHighlight.h"

#include <cmath>
#include <vector>

#include "BoardImage.h"
#include "RadioPanel.h"
#include "Registration.h"
#include "platform/Dialogs.h"
#include "platform/Published.h"

namespace {

// Letters are plain ASCII ranges only, so any other byte counts as neither a letter nor an
// identifier character, and MakeIdentifier drops it.
bool IsLetterOrUnderscore(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsLetterOrUnderscore(c) || (c >= '0' && c <= '9'); }

// Holds the ring colour and the blend strengths for the idle, half and full looks; each strength
// multiplies the ring's weight in BlendRing.
struct TTypeLook {
  TColor Ring;
  float Idle, Half, Full;
};

// Options rings are blue and fainter when idle (0.25 against 0.5). htSettings and any value not
// listed fall to the yellow default.
TTypeLook LookOf(THighlightType t) {
  switch (t) {
    case htOptions:
      return {clBlue, 0.25f, 0.5f, 1.0f};
    case htCalibration:
      return {clRed, 0.5f, 0.75f, 1.0f};
    case htSettings:
    default:
      return {clYellow, 0.5f, 0.75f, 1.0f};
  }
}

}  // namespace

TBoardHighlight::TBoardHighlight(TComponent* owner)
    : TGraphicControl(owner), FIdleLook(new TBitmap), FFullLook(new TBitmap), FHalfLook(new TBitmap) {
  SetControlStyle(ControlStyle() + csReplicatable);
  SetWidth(65);
  SetHeight(65);
  // 32-bit pixels are needed because BlendRing reads and writes four bytes per pixel of each look.
  for (TBitmap* b : {FIdleLook.get(), FFullLook.get(), FHalfLook.get()}) b->SetPixelFormat(pf32bit);
  // FHighlightType starts as htOptions, so this call passes the equality check and fills in the
  // colour and strengths. Setting htOptions here would return early and leave them at zero.
  SetHighlightType(htSettings);
  SetTabStop(true);
}

TBoardHighlight::~TBoardHighlight() = default;

void TBoardHighlight::SetHighlightType(THighlightType value) {
  if (value == FHighlightType) return;
  FHighlightType = value;
  const TTypeLook look = LookOf(value);
  FRingColor = look.Ring;
  FIdleStrength = look.Idle;
  FHalfStrength = look.Half;
  FFullStrength = look.Full;
  Invalidate();
}

void TBoardHighlight::SetTitle(const std::string& title) {
  if (title == FTitle) return;
  FTitle = title;
  // Both derived forms are rebuilt on every change of the title, and acName tells a screen reader
  // that the button's name, the plain title, changed.
  FPlainTitle = StripAmpersands(title);
  FTitleIdent = MakeIdentifier(title);
  AccessibleChanged(acName);
}

// Removes every '&', so '&Options' and 'Opt&ions' both give 'Options'.
std::string TBoardHighlight::StripAmpersands(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '&') out += c;
  return out;
}

// A string that IsValidIdent accepts comes back unchanged. Otherwise everything before the first
// letter or underscore is dropped, and later non-identifier characters are removed: '2 &Serial
// Port' gives 'SerialPort'. A string with no letter or underscore gives an empty result.
std::string TBoardHighlight::MakeIdentifier(const std::string& s) {
  if (s.empty() || IsValidIdent(s)) return s;
  size_t start = 0;
  while (start < s.size() && !IsLetterOrUnderscore(s[start])) ++start;
  if (start == s.size()) return {};
  std::string out(1, s[start]);
  for (size_t i = start + 1; i < s.size(); ++i)
    if (IsIdentChar(s[i])) out += s[i];
  return out;
}

// --- the group -------------------------------------------------------------

TBoardImage* TBoardHighlight::BoardImageParent() const {
  // Only a parent whose class name is exactly TBoardImage counts; with any other parent the circle
  // has no group and joins no menu.
  return Parent() && Parent()->ClassNameIs("TBoardImage") ? static_cast<TBoardImage*>(Parent()) : nullptr;
}

// The full title is compared with its ampersands, so 'Opt&ions' and '&Options' form separate
// groups. A circle matches itself, so groups include the caller.
bool TBoardHighlight::LinkedWith(const TControl* other) const {
  if (!other->ClassNameIs("TBoardHighlight")) return false;
  const auto* h = static_cast<const TBoardHighlight*>(other);
  return h->FTitle == FTitle && h->FHighlightType == FHighlightType;
}

std::vector<TBoardHighlight*> TBoardHighlight::LinkedGroup() const {
  std::vector<TBoardHighlight*> group;
  if (TBoardImage* image = BoardImageParent())
    for (int i = 0; i < image->ControlCount(); ++i)
      if (LinkedWith(image->Controls(i))) group.push_back(static_cast<TBoardHighlight*>(image->Controls(i)));
  return group;
}

// --- painting ----------------------------------------------------------------

TBitmap* TBoardHighlight::CurrentLook() const {
  // The full look needs both an active popup and the pointer inside; either one alone gives the
  // half look.
  if (FPopupActive && FEntered) return FFullLook.get();
  if (FPopupActive || FEntered) return FHalfLook.get();
  return FIdleLook.get();
}

void TBoardHighlight::Paint() {
  // At design time the looks are rebuilt at every paint, so a change of type, size or picture
  // shows at once.
  if (IsDesigning()) {
    RenderLooks();
  } else if (!FFirstPaintDone) {
    // The first runtime paint builds the looks and joins the menu; later paints reuse the bitmaps
    // unless the device grid changed.
    FirstPaintSetup();
    FFirstPaintDone = true;
  } else if (!OnLooksGrid()) {
    // Shown on another device grid (a screen of another density, or a place
    // between device pixels that the photograph beneath is drawn at another
    // way): the looks are made again there.
    RenderLooks();
  }
  // Whichever branch ran, the chosen look covers the whole control and replaces what was drawn
  // beneath, so the ring is never blended twice.
  BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), CurrentLook()->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TBoardHighlight::FirstPaintSetup() {
  RenderLooks();
  JoinMenu();
}

void TBoardHighlight::JoinMenu() {
  // The flag is set before the lookup, so a second call never builds a second item, even when no
  // board image was found.
  if (FMenuJoined) return;
  FMenuJoined = true;
  if (TBoardImage* image = BoardImageParent()) {
    FHighlightMenu = image->Menu();
    BuildMenuItem();
  } else {
    FHighlightMenu = nullptr;
  }
}

namespace {
// Where a logical coordinate falls between device pixels.
double Phase(int at, double ratio) {
  // For example, at = 3 with ratio 1.5 gives 4.5, phase 0.5; at ratio 1 every whole coordinate has
  // phase 0.
  const double d = at * ratio;
  return d - std::floor(d);
}
}  // namespace

// The ratio must be exactly equal and both phases within 1e-6 of those stored by RenderLooks; any
// change of density or sub-pixel offset makes Paint rebuild.
bool TBoardHighlight::OnLooksGrid() const {
  const TCanvas* c = Canvas();
  const double ratio = c->PixelRatio();
  return ratio == FLooksRatio && std::fabs(Phase(c->Origin().X, ratio) - FLooksPhase.first) < 1e-6 &&
         std::fabs(Phase(c->Origin().Y, ratio) - FLooksPhase.second) < 1e-6;
}

void TBoardHighlight::RenderLooks() {
  const struct {
    TBitmap* bitmap;
    float strength;
    bool bright;
  } looks[] = {{FIdleLook.get(), FIdleStrength, false},
               {FFullLook.get(), FFullStrength, true},
               {FHalfLook.get(), FHalfStrength, false}};
  // On the device pixels of the surface the circle is shown on.
  const double ratio = Canvas()->PixelRatio();
  // The ratio is stored before the loop so that OnLooksGrid can compare later canvases with the
  // grid these bitmaps are built on.
  FLooksRatio = ratio;
  FLooksPhase = {Phase(Canvas()->Origin().X, ratio), Phase(Canvas()->Origin().Y, ratio)};
  // Each bitmap gets its own strength; only the full look takes the bright form.
  for (const auto& look : looks) {
    look.bitmap->SetPixelRatio(ratio);
    look.bitmap->SetSize(Width(), Height());
    // What the board image painted beneath the circle.
    BitBlt(look.bitmap->Canvas()->Handle(), 0, 0, Width(), Height(), Canvas()->Handle(), 0, 0, SRCCOPY);
    // The last device pixel indices are passed, so the ring's ellipse spans each bitmap from edge
    // to edge.
    BlendRing(look.bitmap, look.bitmap->DeviceWidth() - 1, look.bitmap->DeviceHeight() - 1, look.strength, FRingColor,
              look.bright);
  }
}

void TBoardHighlight::BlendRing(TBitmap* bitmap, int maxX, int maxY, float strength, TColor color, bool bright) {
  // Bitmaps under 2 device pixels in either direction, or smaller than the requested extent, are
  // left untouched; this also keeps sx and sy from dividing by zero.
  if (maxX < 1 || maxY < 1 || bitmap->DeviceWidth() <= maxX || bitmap->DeviceHeight() <= maxY) return;
  const TColor c = ColorToRGB(color);
  const float cr = GetRValue(c), cg = GetGValue(c), cb = GetBValue(c);
  // Maps pixel indices onto -1..1 across the ellipse: with maxX 64, x = 0 gives -1, x = 32 gives 0
  // and x = 64 gives 1.
  const float sx = 2.0f / static_cast<float>(maxX);
  const float sy = 2.0f / static_cast<float>(maxY);
  for (int y = 0; y <= maxY; ++y) {
    uint8_t* row = bitmap->ScanLine(y);
    for (int x = 0; x <= maxX; ++x) {
      const float dx = static_cast<float>(x) * sx - 1.0f;
      const float dy = static_cast<float>(y) * sy - 1.0f;
      const float d2 = dx * dx + dy * dy;
      // Pixels on or outside the unit ellipse keep the photograph.
      if (d2 >= 1.0f) continue;
      uint8_t* p = row + 4 * x;  // blue, green, red, unused
      float b = p[0], g = p[1], r = p[2];
      float h;
      // 0.5929 is 0.77 squared: inside radius 0.77 the photograph gets a flat 0.16 tint.
      if (d2 < 0.5929f) {
        h = 0.16f;
      } else {
        const float radius = std::sqrt(d2);
        // The weight is a triangle peaking at radius 0.875. It is 1 there, 0.16 at 0.77 (meeting
        // the inner tint) and 0 at the edge 1.0; radius 0.9375, for example, gives 0.5.
        h = 1.0f - 8.0f * std::fabs(radius - 0.875f);
        // The bright look doubles the weight. Where the doubled weight passes 1, the base becomes
        // white and the weight folds back. At radius 0.875 (doubled to 2) the pixel is pure white;
        // at 0.9375 (doubled to 1) it is pure ring colour.
        if (bright) {
          h = 2.0f * h;
          if (h > 1.0f) {
            r = g = b = 255.0f;
            h = 2.0f - h;
          }
        }
      }
      // Strength scales the final weight, so an idle options ring (0.25) at its peak mixes a
      // quarter of the blue into the photograph.
      h = h * strength;
      const float keep = 1.0f - h;
      // The weight stays within 0..1, so each mixed channel stays within 0..255. Bytes are written
      // back in the blue, green, red order of the 32-bit layout.
      p[2] = static_cast<uint8_t>(std::nearbyint(r * keep + cr * h));
      p[1] = static_cast<uint8_t>(std::nearbyint(g * keep + cg * h));
      p[0] = static_cast<uint8_t>(std::nearbyint(b * keep + cb * h));
    }
  }
}

// --- pointer and clicks ----------------------------------------------------

void TBoardHighlight::Dispatch(TMessage& message) {
  // Entry and leave are taken here so they go through the group logic; every other message reaches
  // the base class.
  switch (message.Msg) {
    case CM_MOUSEENTER:
      MouseEnterMessage(message);
      return;
    case CM_MOUSELEAVE:
      MouseLeaveMessage(message);
      return;
    default:
      TGraphicControl::Dispatch(message);
  }
}

// The caller's message is passed through, so its WParam decides relaying: a zero WParam relays
// entry and leave to the linked highlights.
void TBoardHighlight::EnterClickLeave(TMessage& message) {
  MouseEnterMessage(message);
  Click();
  MouseLeaveMessage(message);
}

void TBoardHighlight::KeyboardClick() {
  // A zeroed message makes entry and leave relay to the whole group, as for a real pointer.
  TMessage message{};
  EnterClickLeave(message);
}

void TBoardHighlight::MouseEnterMessage(TMessage& message) {
  if (FEntered) {
    // The group's popup is open; minimised, the pointer brings it back.
    if (message.WParam != 0) return;
    // With no board-image parent the group is empty, so the circle falls back to itself and its
    // own minimised popup still comes back.
    std::vector<TBoardHighlight*> group = LinkedGroup();
    if (group.empty()) group.push_back(this);
    for (TBoardHighlight* h : group)
      if (h->FPopup && h->FPopup->Visible()) h->FPopup->Unminimize();
    return;
  }
  FEntered = true;
  Invalidate();
  // The popup is shown before the relay, so linked circles are entered only after this one has
  // shown it.
  if (FCreatePopup) ShowPopup();
  // Relayed entries (WParam 1) stop here, so the group is walked once and never loops back.
  if (message.WParam == 1) return;
  for (TBoardHighlight* h : LinkedGroup())
    if (h != this) h->Perform(CM_MOUSEENTER, 1, 0);
}

void TBoardHighlight::MouseLeaveMessage(TMessage& message) {
  // Leaving does not reset FEntered; ClearEntered does.
  if (!FEntered) return;
  if (FPopup && !FPinned) {
    TPoint p;
    GetCursorPos(&p);
    // If the pointer left the circle onto its own popup, the popup is pinned and marked to close
    // when the pointer leaves it. Leaving to anywhere else closes an unpinned popup.
    if (FPopup->BoundsRect().Contains(p)) {
      FPopup->FCloseOnLeave = true;
      PinPopup();
    } else {
      FPopup->Close();
    }
  }
  if (message.WParam == 1) return;
  for (TBoardHighlight* h : LinkedGroup())
    if (h != this) h->Perform(CM_MOUSELEAVE, 1, 0);
}

void TBoardHighlight::Click() {
  TGraphicControl::Click();
  PinPopup();
}

// This circle's own popup is pinned first without focus. The group walk then calls PinAndFocus on
// every member, this one included, so each popup is pinned and focused in parent order.
void TBoardHighlight::PinPopup() {
  if (FPopup) {
    FPinned = true;
    SetMenuChecked(true);
  }
  for (TBoardHighlight* h : LinkedGroup()) h->PinAndFocus();
}

void TBoardHighlight::PinAndFocus() {
  // Members without a popup are skipped, so pinning a group touches only the circles that own one.
  if (!FPopup) return;
  FPinned = true;
  SetMenuChecked(true);
  FPopup->SetFocus();
}

// Relayed calls pass propagate as false, so each linked circle updates itself and stops there.
void TBoardHighlight::ApplyPopupActive(bool active, bool propagate) {
  FPopupActive = active;
  BringToFront();
  Invalidate();
  // Propagation needs a board-image parent; without one only this circle changes.
  if (!propagate || !Parent() || !BoardImageParent()) return;
  TWinControl* parent = Parent();
  int i = 0, n = parent->ControlCount();
  // Each linked sibling moves to the end of the child list when it is updated. So i stays put to
  // read the next child, and n shrinks so moved children are not visited again. For example, [L1,
  // X, L2, this] becomes [X, L2, this, L1] with n = 3, then [X, this, L1, L2] with n = 2.
  while (i < n) {
    TControl* c = parent->Controls(i);
    if (c != this && LinkedWith(c)) {
      // It moves behind the others: the next child now stands at i.
      static_cast<TBoardHighlight*>(c)->ApplyPopupActive(active, false);
      --n;
    } else {
      ++i;
    }
  }
}

void TBoardHighlight::ClearEntered() {
  FEntered = false;
  Invalidate();
}

// Sets the panel without the group check or dialogs of SetRadioPanel, so synchronising a linked
// circle does not ask again.
void TBoardHighlight::LinkRadioPanel(TRadioPanel* panel) {
  if (panel != FRadioPanel) FRadioPanel = panel;
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* panel) {
  // A null panel is always accepted and clears the link.
  if (panel == FRadioPanel) return;
  if (!panel) {
    FRadioPanel = nullptr;
    return;
  }
  if (TWinControl* parent = Parent()) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* c = parent->Controls(i);
      // Only siblings outside this circle's group count; a linked circle that already holds the
      // panel does not block it.
      if (c == this || !c->ClassNameIs("TBoardHighlight")) continue;
      auto* other = static_cast<TBoardHighlight*>(c);
      if (other->FRadioPanel != panel || (other->FTitle == FTitle && other->FHighlightType == FHighlightType)) continue;
      // The refusal shows a dialog only at design time. At run time the call returns silently and
      // FRadioPanel keeps its old value.
      if (parent->IsDesigning())
        MessageDlg(panel->Name() + " has already been assigned to " + other->Name() + ".", mtError, {mbOK});
      return;
    }
  }
  FRadioPanel = panel;
  // Synchronising runs only for a design-time change made after loading, on a circle with a
  // parent, so values read at load never prompt.
  if (!IsDesigning() || ComponentState().contains(csLoading) || !Parent()) return;
  TWinControl* parent = Parent();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (c == this || !c->ClassNameIs("TBoardHighlight")) continue;
    auto* other = static_cast<TBoardHighlight*>(c);
    if (other->FTitle != FTitle || other->FHighlightType != FHighlightType || other->FRadioPanel == panel) continue;
    // Each linked sibling with a different panel gets its own question; a Yes links it directly.
    if (MessageDlg(Name() + "'s RadioPanel property changed. Synchronize linked component " + other->Name() + "?",
                   mtConfirmation, {mbYes, mbNo}) == mrYes)
      other->LinkRadioPanel(panel);
  }
}

// --- published properties ---

namespace {

const TEnumNames& HighlightTypeNames() {
  // The names are in enum order, so indexes 0..2 match htOptions..htCalibration.
  static const TEnumNames n{{"htOptions", "htSettings", "htCalibration"}};
  return n;
}

const TPropTable& BoardHighlightProperties() {
  static const TPropTable table = [] {
    // The table is chained to the generic control table, so the inherited properties come on top
    // of these four.
    TPropTable t(&ControlProperties());
    using H = TBoardHighlight;
    TPublisher<H>(t)
        .Bool("CreatePopup", &H::CreatePopup, &H::SetCreatePopup)
        .Enum("HighlightType", HighlightTypeNames(), &H::HighlightType, &H::SetHighlightType)
        .Reference("RadioPanel", &H::RadioPanel, &H::SetRadioPanel)
        .String("Title", &H::Title, &H::SetTitle)
        .Standard("Align", "Anchors", "Enabled", kConstraints, "ParentShowHint", "ShowHint", "Visible", "OnClick",
                  kMouseEvents);
    return t;
  }();
  return table;
}

}  // namespace

void RegisterBoardHighlight() { RegisterComponent<TBoardHighlight>(BoardHighlightProperties()); }
