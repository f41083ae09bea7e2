/*
 * Implements the standard controls: a label painted on a canvas and sized to its caption, and
 * buttons, check boxes, radio buttons, memos and group boxes whose native peers are made and
 * synced through WSStdCtrls(). Setters store a value and, only when it differs, remeasure, repaint
 * or call UpdatePeer, while user input comes back through the Peer* methods. A memo's lines are
 * its model: LinesChanged rebuilds Text and the peer from them, and the FSyncingText and FFromPeer
 * flags keep each change from echoing back to where it started. At the end, property tables are
 * built once per class and registered by RegisterStdCtrls.
 */
#include "StdCtrls.h"

#include <algorithm>

#include "Forms.h"
#include "Published.h"
#include "Restore.h"
#include "StdRegistration.h"
#include "WSStdCtrls.h"

const TEnumNames& AlignmentNames() {
  // The names are listed in the same order as the enumerators of TAlignment.
  static const TEnumNames n{{"taLeftJustify", "taRightJustify", "taCenter"}};
  return n;
}
const TEnumNames& LeftRightNames() {
  // TLeftRight is TAlignment, so only its first two enumerators are named here; taCenter has no
  // name in this list.
  static const TEnumNames n{{"taLeftJustify", "taRightJustify"}};
  return n;
}
const TEnumNames& TextLayoutNames() {
  static const TEnumNames n{{"tlTop", "tlCenter", "tlBottom"}};
  return n;
}
const TEnumNames& ScrollStyleNames() {
  static const TEnumNames n{{"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}};
  return n;
}
const TEnumNames& CheckBoxStateNames() {
  static const TEnumNames n{{"cbUnchecked", "cbChecked", "cbGrayed"}};
  return n;
}

// ---------------------------------------------------------------------------
// TCustomLabel

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() + csOpaque + csReplicatable);
  // 65 by 17 is the size a new label keeps until it is first measured.
  SetBounds(0, 0, 65, 17);
  // A new label keeps its size until it gets a caption or a font.
  FCreating = true;
  // With FCreating set, DoAdjustSize returns at once, so turning AutoSize on measures nothing now;
  // the first TextChanged or FontChanged does.
  SetAutoSize(true);
  FCreating = false;
}

TCustomLabel::~TCustomLabel() = default;

void TCustomLabel::SetAlignment(TAlignment value) {
  // Each setter returns early on an unchanged value, so setting the same value never repaints,
  // remeasures or syncs the peer.
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
  if (value == FLayout) return;
  FLayout = value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  // Wrapping changes the measured text block, so the size is fitted again before the repaint.
  AdjustSize();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  // Paint fills the background only for an opaque label, so the style flag follows Transparent.
  SetControlStyle(value ? ControlStyle() - csOpaque : ControlStyle() + csOpaque);
  Invalidate();
}

std::string TCustomLabel::AccessibleName() const {
  if (FShowAccelChar) return PlainCaption(Caption());
  std::string doubled;
  // Without shortcut marks every '&' is literal text; doubling it, as "Save & Exit" becoming "Save
  // && Exit", is the escaped form of an ampersand before PlainCaption runs.
  for (char ch : Caption()) doubled += ch == '&' ? std::string("&&") : std::string(1, ch);
  return PlainCaption(doubled);
}

void TCustomLabel::SetShowAccelChar(bool value) {
  if (value == FShowAccelChar) return;
  FShowAccelChar = value;
  // MeasureText is told whether '&' marks are drawn, so the measured width changes with this flag.
  AdjustSize();
  Invalidate();
}

void TCustomLabel::TextChanged() {
  AdjustSize();
  Invalidate();
}

void TCustomLabel::FontChanged() {
  AdjustSize();
  Invalidate();
}

TPoint TCustomLabel::TextSize(int wrapWidth) const {
  std::string text = Caption();
  // An empty caption (or a lone shortcut mark) still measures one line.
  if (text.empty() || (FShowAccelChar && text == "&")) text += ' ';
  // Measuring uses the canvas font, which may still hold another control's font, so the label's
  // font is copied in first.
  Canvas()->Font()->Assign(Font());
  return Canvas()->MeasureText(text, FWordWrap ? wrapWidth : 0, FShowAccelChar);
}

// Fits the label to its text; a right-justified label keeps its right edge.
void TCustomLabel::DoAdjustSize() {
  if (FCreating || !AutoSize()) return;
  const TPoint size = TextSize(Width());
  int left = Left();
  // Example: a right-justified label at Left 100, Width 65 whose text measures 40 wide moves to
  // Left 125, keeping its right edge at 165.
  if (FAlignment == taRightJustify) left += Width() - size.X;
  SetBounds(left, Top(), size.X, size.Y);
}

TTextFormat TCustomLabel::DrawFormat() const {
  TTextFormat f;
  f.insert(FAlignment == taCenter ? tfCenter : FAlignment == taRightJustify ? tfRight : tfLeft);
  // Vertical placement is done by Paint offsetting the rectangle, so the text is always drawn from
  // the top of the rectangle it gets.
  f.insert(tfTop);
  if (FWordWrap) f.insert(tfWordBreak);
  // With the marks hidden, tfNoPrefix draws each '&' as itself.
  if (!FShowAccelChar) f.insert(tfNoPrefix);
  return f;
}

void TCustomLabel::DoDrawText(const TRect& r, TTextFormat format) {
  TCanvas* c = Canvas();
  c->Font()->Assign(Font());
  if (!Enabled()) {
    // The classic engraved look: a light copy one pixel down and right,
    // the text itself in the shadow colour.
    c->Font()->SetColor(clBtnHighlight);
    // The highlight copy is drawn before the main text so the shadow-coloured text lies on top of
    // it.
    c->DrawText(r.Offset(1, 1), Caption(), format);
    c->Font()->SetColor(clBtnShadow);
  }
  c->DrawText(r, Caption(), format);
}

void TCustomLabel::Paint() {
  TCanvas* c = Canvas();
  const TRect client = ClientRect();
  if (!FTransparent) {
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(client);
  }
  // A clear brush keeps DrawText from painting a box behind the text, over the fill or the parent.
  c->Brush()->SetStyle(bsClear);
  TRect r = client;
  if (FLayout != tlTop) {
    // The whole text block moves; lines keep their own alignment.
    const int h = TextSize(client.Width()).Y;
    // Example: Height 50 and a 17-pixel text block give an offset of 33 for tlBottom and 16 for
    // tlCenter, the half rounded down.
    r = r.Offset(0, FLayout == tlBottom ? Height() - h : (Height() - h) / 2);
  }
  DoDrawText(r, DrawFormat());
}

// ---------------------------------------------------------------------------
// TButtonControl

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  // This replaces the whole style set rather than adding to the inherited one.
  SetControlStyle({csSetCaption, csDoubleClicks});
}

TButtonControl::~TButtonControl() = default;

void TButtonControl::PeerArrowKey(bool forward) {
  TWinControl* parent = Parent();
  if (!parent) return;
  std::vector<TWinControl*> all, siblings;
  // The tab order list may hold deeper descendants, so only direct children of the parent are kept
  // as peers.
  parent->GetTabOrderList(all);
  for (TWinControl* c : all)
    if (c->Parent() == parent) siblings.push_back(c);
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  const int n = static_cast<int>(siblings.size());
  const int at = static_cast<int>(it - siblings.begin());
  // Steps run from 1 to n - 1, so the walk never lands back on this control; with 4 siblings, at 0
  // and going backward it tries indices 3, 2, 1. If none can take the focus, nothing moves.
  for (int step = 1; step < n; ++step) {
    TWinControl* c = siblings[static_cast<size_t>(forward ? (at + step) % n : (at - step + n) % n)];
    if (!c->CanFocus()) continue;
    c->SetFocus();
    // A radio button reached by an arrow key is checked at once, which also unchecks its siblings
    // and fires OnClick.
    if (auto* radio = dynamic_cast<TRadioButton*>(c)) radio->PeerClicked();
    return;
  }
}

// ---------------------------------------------------------------------------
// TButton

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

TButton::~TButton() = default;

void TButton::SetDefault(bool value) {
  if (value == FDefault) return;
  FDefault = value;
  // Only a changed Default reaches the peer; Cancel, below, is just stored, and Dispatch reads it
  // when Esc arrives.
  UpdatePeer();
}

void TButton::SetCancel(bool value) { FCancel = value; }

// A focused button takes Enter; the default button takes it when no other
// button has the focus.
bool TButton::TakesEnter() const {
  if (Focused()) return true;
  if (!FDefault) return false;
  // Without a Screen, or with no focused control, the cast yields null and the default button
  // takes Enter; a focused button in another form does not stop it.
  TWinControl* focused = Screen ? Screen->ActiveControl() : nullptr;
  return !(dynamic_cast<TButton*>(focused) && focused->ParentForm() == ParentForm());
}

void TButton::Dispatch(TMessage& message) {
  if (message.Msg == CM_DIALOGKEY) {
    // Key code 13 is Enter and 27 is Esc.
    const bool enter = message.WParam == 13 && TakesEnter();
    const bool escape = message.WParam == 27 && FCancel;
    // A button that cannot take the focus, being hidden or disabled, leaves the key unhandled with
    // Result untouched; dialog keys never go on to the base Dispatch.
    if ((enter || escape) && CanFocus()) {
      Click();
      message.Result = 1;
    }
    return;
  }
  TButtonControl::Dispatch(message);
}

TWSWidget* TButton::CreatePeer(TWSWidget* parent) { return WSStdCtrls().CreateButton(this, parent); }

void TButton::SyncPeer() {
  // The button's own settings go to the peer before the base class syncs the shared ones.
  WSStdCtrls().SyncButton(this);
  TButtonControl::SyncPeer();
}

// ---------------------------------------------------------------------------
// TCustomCheckBox

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

TCustomCheckBox::~TCustomCheckBox() = default;

void TCustomCheckBox::SetAlignment(TLeftRight value) {
  if (value == FAlignment) return;
  FAlignment = value;
  UpdatePeer();
}

void TCustomCheckBox::SetAllowGrayed(bool value) {
  if (value == FAllowGrayed) return;
  FAllowGrayed = value;
  UpdatePeer();
}

void TCustomCheckBox::SetState(TCheckBoxState value) {
  if (value == FState) return;
  FState = value;
  // The peer is updated before Click, so an OnClick handler already sees the peer showing the new
  // state.
  UpdatePeer();
  // ClicksDisabled lets subclass code change the state without firing OnClick; loading from a
  // stream never fires it either.
  if (!ComponentState().contains(csLoading) && !ClicksDisabled()) Click();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked:
      SetState(FAllowGrayed ? cbGrayed : cbChecked);
      break;
    case cbChecked:
      SetState(cbUnchecked);
      break;
    case cbGrayed:
      // A grayed box always goes to checked next, even if AllowGrayed was turned off while it was
      // grayed.
      SetState(cbChecked);
      break;
  }
}

TWSWidget* TCustomCheckBox::CreatePeer(TWSWidget* parent) { return WSStdCtrls().CreateCheckBox(this, parent); }

void TCustomCheckBox::SyncPeer() {
  WSStdCtrls().SyncCheckBox(this);
  TButtonControl::SyncPeer();
}

// ---------------------------------------------------------------------------
// TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

TRadioButton::~TRadioButton() = default;

void TRadioButton::SetAlignment(TLeftRight value) {
  if (value == FAlignment) return;
  FAlignment = value;
  UpdatePeer();
}

void TRadioButton::SetChecked(bool value) {
  if (value == FChecked) return;
  FChecked = value;
  // Only the checked button of a group is a tab stop.
  SetTabStop(value);
  UpdatePeer();
  if (!value) return;
  // Siblings are unchecked before Click, so an OnClick handler sees just one checked button; their
  // SetChecked(false) returns before TurnSiblingsOff, so the calls do not recurse.
  TurnSiblingsOff();
  if (!ComponentState().contains(csLoading) && !ClicksDisabled()) Click();
}

void TRadioButton::TurnSiblingsOff() {
  TWinControl* parent = Parent();
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    // Only radio buttons with the same direct parent form a group; those in another panel or group
    // box are left alone.
    auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
    if (sibling && sibling != this) sibling->SetChecked(false);
  }
}

void TRadioButton::Dispatch(TMessage& message) {
  // The base Dispatch still gets the double click after OnDblClick has run.
  if (message.Msg == WM_LBUTTONDBLCLK) DblClick();
  TButtonControl::Dispatch(message);
}

TWSWidget* TRadioButton::CreatePeer(TWSWidget* parent) { return WSStdCtrls().CreateRadioButton(this, parent); }

void TRadioButton::SyncPeer() {
  WSStdCtrls().SyncRadioButton(this);
  TButtonControl::SyncPeer();
}

// ---------------------------------------------------------------------------
// TCustomMemo

// The memo's lines tell it whether a change was one line added at the end,
// which the memo and its peer take without going over the others: a list
// filled line by line would otherwise cost the square of its length.
class TCustomMemo::TMemoLines : public TStringList {
 public:
  void Insert(int index, const std::string& s) override {
    // The flag is true only for an insertion at the end, for the duration of the call, so the
    // OnChange that LinesChanged gets while TStringList::Insert runs can see Adding().
    TRestore adding(FAdding, index == Count());
    TStringList::Insert(index, s);
  }
  bool Adding() const { return FAdding; }

 private:
  bool FAdding = false;
};

TCustomMemo::TCustomMemo(TComponent* owner) : TWinControl(owner), FLines(new TMemoLines) {
  SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetColor(clWindow);
  // Every change to the lines, by code or from the peer, reaches LinesChanged through this
  // handler.
  FLines->SetOnChange(TNotifyEvent(this, &TCustomMemo::LinesChanged));
}

TCustomMemo::~TCustomMemo() {
  // The peer reports edits to this memo; it goes before the lines do.
  DestroyHandle();
  // The handler is detached so that nothing the list does as it is destroyed after this body can
  // reach LinesChanged on a memo that is being torn down.
  FLines->SetOnChange(nullptr);
}

TStrings* TCustomMemo::Lines() const { return FLines.get(); }

// The lines are copied, so the caller keeps ownership of value.
void TCustomMemo::SetLines(TStrings* value) { FLines->Assign(value); }

void TCustomMemo::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  UpdatePeer();
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
  if (value == FScrollBars) return;
  FScrollBars = value;
  UpdatePeer();
}

void TCustomMemo::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  UpdatePeer();
}

void TCustomMemo::SetWantTabs(bool value) {
  if (value == FWantTabs) return;
  FWantTabs = value;
  UpdatePeer();
}

void TCustomMemo::Change() {
  if (FOnChange) FOnChange(this);
}

// The lines changed (by code or by the user): the text follows, the peer
// shows them unless they came from it.
void TCustomMemo::ContextMenu(TMessage& message) {
  if (PopupMenu()) TWinControl::ContextMenu(message);
}

void TCustomMemo::LinesChanged(TObject*) {
  // A line added at the end joins the text and the peer's document as it is;
  // one with line breaks of its own goes the long way, which splits them.
  const int count = FLines->Count();
  std::string added;
  // Text from the peer replaces all lines at once through SetStrings, so it never takes the fast
  // path.
  bool adding = FLines->Adding() && !FFromPeer;
  if (adding) {
    added = FLines->Get(count - 1);
    // Example: adding "a" and then "b" to an empty memo appends "a", then "\r\nb" to the text;
    // adding "x\ny" rebuilds the whole text instead.
    adding = added.find_first_of("\r\n") == std::string::npos;
  }
  {
    // FSyncingText stops TextChanged from parsing the text set here back into the lines it came
    // from.
    TRestore syncing(FSyncingText, true);
    if (adding)
      AppendText(count > 1 ? "\r\n" + added : added);
    else
      TControl::SetText(FLines->Join("\r\n"));
  }
  if (adding)
    PushAddedLine(added);
  else if (!FFromPeer)
    PushText();
  // OnChange fires for edits by code and by the user alike, but not while loading.
  if (!ComponentState().contains(csLoading)) Change();
}

void TCustomMemo::TextChanged() {
  // Text set from outside is parsed into the lines, which then come back here through
  // LinesChanged.
  if (!FSyncingText) FLines->SetText(Text());
}

void TCustomMemo::PushText() {
  // The peer gets LF-separated lines while Text uses CR LF; with no peer nothing happens, and
  // SyncPeer pushes the text once one exists.
  if (Peer()) WSStdCtrls().ShowMemoText(this, FLines->Join("\n"));
}

void TCustomMemo::PushAddedLine(const std::string& line) {
  // Whether earlier lines exist is passed along, matching the "\r\n" prefix that LinesChanged
  // gives the text.
  if (Peer()) WSStdCtrls().AddMemoLine(this, line, FLines->Count() > 1);
}

void TCustomMemo::PeerTextChanged(const std::string& text) {
  // Edits to a read-only memo are dropped, leaving the lines as they were.
  if (FReadOnly) return;
  // Every LF starts a line, so a trailing line break leaves an empty last line.
  std::vector<std::string> lines;
  if (!text.empty()) {
    size_t start = 0;
    // Example: "a\nb\n" gives "a", "b" and an empty last line; "\n" gives two empty lines, and an
    // empty text gives none.
    for (size_t i = 0; i <= text.size(); ++i)
      if (i == text.size() || text[i] == '\n') {
        lines.push_back(text.substr(start, i - start));
        start = i + 1;
      }
  }
  // Marking the lines as coming from the peer keeps LinesChanged from pushing them back to it.
  TRestore fromPeer(FFromPeer, true);
  FLines->SetStrings(lines);
}

TWSWidget* TCustomMemo::CreatePeer(TWSWidget* parent) { return WSStdCtrls().CreateMemo(this, parent); }

void TCustomMemo::SyncPeer() {
  WSStdCtrls().SyncMemo(this);
  // The whole text is pushed after the memo's settings, so a new or resynced peer shows the
  // current lines.
  PushText();
  TWinControl::SyncPeer();
}

// ---------------------------------------------------------------------------
// TCustomGroupBox

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable});
  SetBounds(0, 0, 185, 105);
}

TCustomGroupBox::~TCustomGroupBox() = default;

// The laid-out height of a text line, rounded up (13 for the default font, as
// the classic text height).
int TCustomGroupBox::CaptionHeight() const { return WSStdCtrls().CaptionHeight(*Font()); }

void TCustomGroupBox::AdjustClientRect(TRect& rect) const {
  TCustomControl::AdjustClientRect(rect);
  rect.Top += CaptionHeight();
  // Example: with a 13-pixel caption and a base rectangle of (0, 0, 185, 105), children get (2,
  // 15, 183, 103).
  rect = Rect(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
}

void TCustomGroupBox::FontChanged() {
  TCustomControl::FontChanged();
  // The caption height follows the font, so the children are aligned again.
  Realign();
}

TWSWidget* TCustomGroupBox::CreatePeer(TWSWidget* parent) { return WSStdCtrls().CreateGroupBox(this, parent); }

void TCustomGroupBox::SyncPeer() {
  WSStdCtrls().SyncGroupBox(this);
  TCustomControl::SyncPeer();
}

// --- published properties ---

namespace {

const TPropTable& LabelProperties() {
  // The table is built on first use and shared after that, chained to ControlProperties for the
  // inherited entries.
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using L = TCustomLabel;
    TPublisher<L>(t)
        .Standard("Align")
        .Enum("Alignment", AlignmentNames(), &L::Alignment, &L::SetAlignment)
        .Standard("Anchors", "AutoSize", "BiDiMode", "Caption", "Color", kConstraints, kDrag, "Enabled", kFont)
        .Enum("Layout", TextLayoutNames(), &L::Layout, &L::SetLayout)
        .Standard("ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu")
        .Bool("ShowAccelChar", &L::ShowAccelChar, &L::SetShowAccelChar)
        .Standard("ShowHint")
        .Bool("Transparent", &L::Transparent, &L::SetTransparent)
        .Standard("Visible")
        .Bool("WordWrap", &L::WordWrap, &L::SetWordWrap)
        .Standard("OnClick", "OnDblClick", kMouseEvents);
    return t;
  }();
  return table;
}

const TPropTable& ButtonProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using B = TButton;
    TPublisher<B>(t)
        .Ignored("Action")
        .Standard("Anchors", "BiDiMode")
        .Bool("Cancel", &B::Cancel, &B::SetCancel)
        .Standard("Caption", kConstraints)
        .Bool("Default", &B::Default, &B::SetDefault)
        .Standard(kDrag, "Enabled", kFont)
        .Ignored("ModalResult")
        .Standard("ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", kTabbing, "Visible",
                  "OnClick", kFocusEvents, kMouseEvents);
    return t;
  }();
  return table;
}

const TPropTable& CheckBoxProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using C = TCustomCheckBox;
    TPublisher<C>(t)
        .Ignored("Action")
        .Enum("Alignment", LeftRightNames(), &C::Alignment, &C::SetAlignment)
        .Bool("AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed)
        .Standard("Anchors", "BiDiMode", "Caption")
        .Bool("Checked", &C::Checked, &C::SetChecked)
        .Standard("Color", kConstraints, "Ctl3D", kDrag, "Enabled", kFont, kParentSwitches, "PopupMenu", "ShowHint")
        .Enum("State", CheckBoxStateNames(), &C::State, &C::SetState)
        .Standard(kTabbing, "Visible", "OnClick", kFocusEvents, kMouseEvents);
    return t;
  }();
  return table;
}

const TPropTable& RadioButtonProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using R = TRadioButton;
    TPublisher<R>(t)
        .Ignored("Action")
        .Enum("Alignment", LeftRightNames(), &R::Alignment, &R::SetAlignment)
        .Standard("Anchors", "BiDiMode", "Caption")
        .Bool("Checked", &R::Checked, &R::SetChecked)
        .Standard("Color", kConstraints, "Ctl3D", kDrag, "Enabled", kFont, kParentSwitches, "PopupMenu", "ShowHint",
                  kTabbing, "Visible", "OnClick", "OnDblClick", kFocusEvents, kMouseEvents);
    return t;
  }();
  return table;
}

const TPropTable& MemoProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    // Memo entries come from PublishMemo, so other tables can reuse them with entries of their own
    // added.
    PublishMemo(t);
    return t;
  }();
  return table;
}

const TPropTable& GroupBoxProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    TPublisher<TCustomGroupBox>(t).Standard("Align", "Anchors", "BiDiMode", "Caption", "Color", kConstraints, "Ctl3D",
                                            kDrag, "Enabled", kFont, kParentSwitches, "PopupMenu", "ShowHint", kTabbing,
                                            "Visible", "OnClick", "OnDblClick", kFocusEvents, kMouseEvents);
    return t;
  }();
  return table;
}

}  // namespace

void PublishMemo(TPropTable& table, void (*more)(TPropTable&)) {
  using M = TCustomMemo;
  TPublisher<M>(table)
      .Standard("Align", "Anchors", "BiDiMode", "Color", kConstraints, "Ctl3D", kDrag, "Enabled", kFont)
      .Strings("Lines", &M::Lines)
      .Standard(kParentSwitches);
  // Extra entries from more go between the parent switches and PopupMenu.
  if (more) more(table);
  TPublisher<M>(table)
      .Standard("PopupMenu")
      .Bool("ReadOnly", &M::ReadOnly, &M::SetReadOnly)
      .Enum("ScrollBars", ScrollStyleNames(), &M::ScrollBars, &M::SetScrollBars)
      .Standard("ShowHint", kTabbing, "Visible")
      .Bool("WantReturns", &M::WantReturns, &M::SetWantReturns)
      .Bool("WantTabs", &M::WantTabs, &M::SetWantTabs)
      .Bool("WordWrap", &M::WordWrap, &M::SetWordWrap)
      .Event("OnChange", &M::SetOnChange)
      .Standard("OnClick", "OnDblClick", kFocusEvents, kMouseEvents);
}

void RegisterStdCtrls() {
  // Each concrete class is registered with the table built for its custom base; the first call
  // builds every table.
  RegisterComponent<TLabel>(LabelProperties());
  RegisterComponent<TButton>(ButtonProperties());
  RegisterComponent<TMemo>(MemoProperties());
  RegisterComponent<TCheckBox>(CheckBoxProperties());
  RegisterComponent<TRadioButton>(RadioButtonProperties());
  RegisterComponent<TGroupBox>(GroupBoxProperties());
}
