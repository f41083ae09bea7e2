/*
 * Implements a bevelled panel and a radio group, with their published-property tables and
 * registration. The panel shrinks its client area in AdjustClientRect by the same border and bevel
 * rings that Paint draws. The radio group keeps one TGroupButton per FItems string, in order, so a
 * button's position in FButtons is its item index. Item changes run through ItemsChange to
 * UpdateButtons, which resizes the list, copies captions, rechecks the choice and lays the buttons
 * out. While loading, ItemIndex is kept raw until Loaded clamps it.
 */
#include "ExtCtrls.h"

#include <algorithm>

#include "Published.h"
#include "StdRegistration.h"

const TEnumNames& BevelCutNames() {
  static const TEnumNames n{{"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
  return n;
}

const TEnumNames& PanelBorderStyleNames() {
  static const TEnumNames n{{"bsNone", "bsSingle"}};
  return n;
}

// Draws width one-pixel rings inward, top and left in topColor and right and bottom in
// bottomColor, shrinking r by one pixel per side per ring, so r (0,0,10,10) with width 2 ends as
// (2,2,8,8), the area left inside; the top-right and bottom-left corners take bottomColor.
void Frame3D(TCanvas* canvas, TRect& r, TColor topColor, TColor bottomColor, int width) {
  TBrush* brush = canvas->Brush();
  const TColor savedColor = brush->Color();
  const TBrushStyle savedStyle = brush->Style();
  for (int i = 0; i < width && !r.IsEmpty(); ++i) {
    brush->SetColor(topColor);
    canvas->FillRect(Rect(r.Left, r.Top, r.Right - 1, r.Top + 1));
    canvas->FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom - 1));
    brush->SetColor(bottomColor);
    canvas->FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
    canvas->FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  }
  // The caller's brush color and style come back unchanged.
  brush->SetColor(savedColor);
  brush->SetStyle(savedStyle);
}

// ---------------------------------------------------------------------------
// TCustomPanel

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(
      {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks, csReplicatable});
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetFullRepaint(true);
}

TCustomPanel::~TCustomPanel() = default;

// Realign because the client inset in AdjustClientRect depends on the border and bevels, so
// aligned children must move; Invalidate repaints the rings.
void TCustomPanel::Changed() {
  Realign();
  Invalidate();
}

// Alignment only moves the caption inside the same client area, so it repaints without realigning.
void TCustomPanel::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
  if (value == FBevelInner) return;
  FBevelInner = value;
  Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
  if (value == FBevelOuter) return;
  FBevelOuter = value;
  Changed();
}

void TCustomPanel::SetBevelWidth(int value) {
  // Widths below 1 become 1: 0 or -3 both store 1.
  value = std::max(1, value);
  if (value == FBevelWidth) return;
  FBevelWidth = value;
  Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
  value = value == bsSingle ? bsSingle : bsNone;
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  Changed();
}

void TCustomPanel::AdjustClientRect(TRect& rect) const {
  TCustomControl::AdjustClientRect(rect);
  // The inset mirrors Paint: bsSingle with both bevels at width 2 gives 2+2+2 = 6 pixels on every
  // side.
  int inset = FBorderStyle == bsSingle ? 2 : 0;
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  rect = Rect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
}

void TCustomPanel::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  if (FBorderStyle == bsSingle) {
    // The sunken client edge of a bordered panel.
    Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    Frame3D(c, r, cl3DDkShadow, cl3DLight, 1);
  }
  // A lowered bevel is dark above and left; raised and space are light there.
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    const bool lowered = cut == bvLowered;
    Frame3D(c, r, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow, FBevelWidth);
  };
  bevel(FBevelOuter);
  // The BorderWidth ring between the two bevels is drawn in the panel's own color.
  Frame3D(c, r, Color(), Color(), BorderWidth());
  bevel(FBevelInner);
  c->Brush()->SetColor(Color());
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(r);
  if (Caption().empty()) return;
  c->Brush()->SetStyle(bsClear);
  c->Font()->Assign(Font());
  const int fontHeight = c->TextHeight("W");
  TRect text = r;
  // Centers one line vertically: r.Top 4, r.Bottom 37 and font height 13 give text from 14 to 27.
  text.Top = (r.Bottom + r.Top - fontHeight) / 2;
  text.Bottom = text.Top + fontHeight;
  TTextFormat format{tfTop};
  format.insert(FAlignment == taCenter ? tfCenter : FAlignment == taRightJustify ? tfRight : tfLeft);
  c->DrawText(text, Caption(), format);
}

// ---------------------------------------------------------------------------
// TGroupButton

TGroupButton::TGroupButton(TCustomRadioGroup* group) : TRadioButton(group), FGroup(group) {
  // Appended to the group's list, so the new button's index is the next item index; it stays
  // hidden until ArrangeButtons places it.
  group->FButtons.push_back(this);
  SetVisible(false);
  SetEnabled(group->Enabled());
  SetParentShowHint(false);
  SetOnClick(TNotifyEvent(group, &TCustomRadioGroup::ButtonClick));
  SetParent(group);
}

TGroupButton::~TGroupButton() {
  auto& list = FGroup->FButtons;
  // Removing itself keeps FButtons in step with the live buttons; SetButtonCount deletes
  // FButtons.back() in a loop and relies on this to shrink the list.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TGroupButton::PeerClicked() {
  if (FGroup->CanModify()) TRadioButton::PeerClicked();
}

// ---------------------------------------------------------------------------
// TCustomRadioGroup

namespace {
struct TFlagScope {
  // Sets the flag for the scope and clears it on exit, including by exception; it writes false,
  // not the earlier value.
  explicit TFlagScope(bool& flag) : Flag(flag) { Flag = true; }
  ~TFlagScope() { Flag = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;
  bool& Flag;
};
}  // namespace

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TCustomGroupBox(owner), FItems(new TStringList) {
  SetControlStyle({csSetCaption, csDoubleClicks});
  FItems->SetOnChange(TNotifyEvent(this, &TCustomRadioGroup::ItemsChange));
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // Unhooked before the buttons are deleted, so no item change reaches the group while it is torn
  // down.
  FItems->SetOnChange(nullptr);
  SetButtonCount(0);
}

TGroupButton* TCustomRadioGroup::Buttons(int index) const {
  if (index < 0 || index >= ButtonCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FButtons[static_cast<size_t>(index)];
}

void TCustomRadioGroup::SetItems(TStrings* value) { FItems->Assign(value); }

void TCustomRadioGroup::SetItemIndex(int value) {
  // While loading the items may not be there yet; Loaded checks the button.
  if (ComponentState().contains(csLoading)) {
    FItemIndex = value;
    return;
  }
  // With 3 buttons, 7 becomes 2 and -5 becomes -1; with no buttons every value becomes -1.
  value = std::clamp(value, -1, ButtonCount() - 1);
  if (value == FItemIndex) return;
  // The old button is unchecked first, so at most one stays checked.
  if (FItemIndex >= 0 && FItemIndex < ButtonCount()) FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(false);
  FItemIndex = value;
  // Checking the button runs its click, which is ButtonClick below.
  if (FItemIndex >= 0) FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(true);
}

void TCustomRadioGroup::SetColumns(int value) {
  // Column counts outside 1..16 are pulled to the nearer end.
  value = std::clamp(value, 1, 16);
  if (value == FColumns) return;
  FColumns = value;
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::ButtonClick(TObject* sender) {
  if (FUpdating) return;
  const auto it = std::find(FButtons.begin(), FButtons.end(), sender);
  // A sender that is not one of the buttons gives -1; the group's Click then fires whenever
  // FUpdating is false.
  FItemIndex = it == FButtons.end() ? -1 : static_cast<int>(it - FButtons.begin());
  Click();
}

void TCustomRadioGroup::ItemsChange(TObject*) {
  if (ComponentState().contains(csLoading)) return;
  // Keeps the index inside a shrunk list: index 4 with the items cut to 3 becomes 2, and an
  // emptied list gives -1.
  if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

// Growing relies on the TGroupButton constructor adding itself to FButtons, shrinking on its
// destructor removing itself; without either the loop would not end.
void TCustomRadioGroup::SetButtonCount(int count) {
  while (ButtonCount() < count) new TGroupButton(this);
  while (ButtonCount() > count) delete FButtons.back();
}

void TCustomRadioGroup::UpdateButtons() {
  SetButtonCount(FItems->Count());
  for (int i = 0; i < ButtonCount(); ++i) FButtons[static_cast<size_t>(i)]->SetCaption(FItems->Get(i));
  if (FItemIndex >= 0) {
    // Showing the stored choice is not a choice: no click.
    TFlagScope updating(FUpdating);
    FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(true);
  }
  ArrangeButtons();
  Invalidate();
}

// The classic arrangement: columns side by side 8 pixels in, rows sharing
// the height below the caption line.
void TCustomRadioGroup::ArrangeButtons() {
  // The early return on an empty list keeps perColumn below from being zero.
  if (FButtons.empty() || ComponentState().contains(csLoading)) return;
  const int textHeight = CaptionHeight();
  const int count = ButtonCount();
  // With 5 buttons in 2 columns, Width 185, Height 105 and caption height 15: perColumn 3,
  // buttonWidth 87, rest 85, buttonHeight 28, topMargin 16, so button 3 sits at (95, 16).
  const int perColumn = (count + FColumns - 1) / FColumns;
  const int buttonWidth = (Width() - 10) / FColumns;
  const int rest = Height() - textHeight - 5;
  const int buttonHeight = rest / perColumn;
  const int topMargin = textHeight + 1 + (rest % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    TGroupButton* b = FButtons[static_cast<size_t>(i)];
    b->SetBounds((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin, buttonWidth,
                 buttonHeight);
    b->SetVisible(true);
  }
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  // Clamps the index read while loading against the loaded items, then builds and checks the
  // buttons.
  FItemIndex = std::clamp(FItemIndex, -1, FItems->Count() - 1);
  UpdateButtons();
}

void TCustomRadioGroup::Resize() {
  ArrangeButtons();
  TCustomGroupBox::Resize();
}

void TCustomRadioGroup::FontChanged() {
  TCustomGroupBox::FontChanged();
  ArrangeButtons();
}

void TCustomRadioGroup::EnabledChanged() {
  TCustomGroupBox::EnabledChanged();
  for (TGroupButton* b : FButtons) b->SetEnabled(Enabled());
}

void TCustomRadioGroup::SetFocus() {
  TGroupButton* target = nullptr;
  if (FItemIndex >= 0 && FItemIndex < ButtonCount())
    target = FButtons[static_cast<size_t>(FItemIndex)];
  else if (!FButtons.empty())
    target = FButtons.front();
  // Focus goes to the chosen button, else the first one; the group itself takes it when there is
  // none or that button cannot be focused.
  if (target && target->CanFocus())
    target->SetFocus();
  else
    TCustomGroupBox::SetFocus();
}

// --- published properties ---

namespace {

const TPropTable& PanelProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using P = TCustomPanel;
    TPublisher<P>(t)
        .Standard("Align")
        .Enum("Alignment", AlignmentNames(), &P::Alignment, &P::SetAlignment)
        .Standard("Anchors")
        .Enum("BevelInner", BevelCutNames(), &P::BevelInner, &P::SetBevelInner)
        .Enum("BevelOuter", BevelCutNames(), &P::BevelOuter, &P::SetBevelOuter)
        .Integer("BevelWidth", &P::BevelWidth, &P::SetBevelWidth)
        .Standard("BiDiMode", "BorderWidth")
        .Enum("BorderStyle", PanelBorderStyleNames(), &P::BorderStyle, &P::SetBorderStyle)
        .Standard("Caption", "Color", kConstraints, "Ctl3D", kDrag, "Enabled", "FullRepaint", kFont, kParentSwitches,
                  "PopupMenu", "ShowHint", kTabbing, "Visible", "OnCanResize", "OnClick", "OnConstrainedResize",
                  "OnDblClick", kFocusEvents, kMouseEvents, "OnResize");
    return t;
  }();
  return table;
}

const TPropTable& RadioGroupProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using G = TCustomRadioGroup;
    TPublisher<G>(t)
        .Standard("Align", "Anchors", "BiDiMode", "Caption", "Color")
        .Integer("Columns", &G::Columns, &G::SetColumns)
        .Standard("Ctl3D", kDrag, "Enabled", kFont)
        // Stored before the items: loading keeps the index until the items exist.
        .Integer("ItemIndex", &G::ItemIndex, &G::SetItemIndex)
        .Strings("Items", &G::Items)
        .Standard(kConstraints, kParentSwitches, "PopupMenu", "ShowHint", kTabbing, "Visible", "OnClick", kFocusEvents);
    return t;
  }();
  return table;
}

}  // namespace

void RegisterExtCtrls() {
  RegisterComponent<TPanel>(PanelProperties());
  RegisterComponent<TRadioGroup>(RadioGroupProperties());
}
