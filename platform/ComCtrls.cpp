/*
 * Implements status bars with their panel collection, rich edits that keep RTF alongside plain
 * lines, and the published property tables of both. A panel setter reports to its collection,
 * which tells the owning bar, and the bar only invalidates its peer when one exists. A rich edit's
 * LoadRichText fills the memo lines with the RTF's plain text and remembers both. PushText later
 * compares the lines with that record to decide whether the peer is shown the RTF or plain text.
 */
#include "ComCtrls.h"

#include <cstdint>

#include "Forms.h"
#include "Published.h"
#include "Restore.h"
#include "StdRegistration.h"
#include "WSComCtrls.h"
#include "WSControls.h"

const TEnumNames& StatusPanelBevelNames() {
  static const TEnumNames n{{"pbNone", "pbLowered", "pbRaised"}};
  return n;
}

// ---------------------------------------------------------------------------
// TStatusPanel

TStatusPanel::TStatusPanel(TStatusPanels* collection) : FCollection(collection) {}

// A panel without a collection reports nothing; panels made by the collection always carry it.
void TStatusPanel::Changed() {
  if (FCollection) FCollection->Changed();
}

void TStatusPanel::SetText(const std::string& value) {
  // Setters return early on an unchanged value, so a no-op requests no redraw.
  if (value == FText) return;
  FText = value;
  Changed();
}

void TStatusPanel::SetWidth(int value) {
  if (value == FWidth) return;
  FWidth = value;
  Changed();
}

void TStatusPanel::SetBevel(TStatusPanelBevel value) {
  if (value == FBevel) return;
  FBevel = value;
  Changed();
}

void TStatusPanel::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Changed();
}

// A linear search in the collection; -1 for a panel that has no collection.
int TStatusPanel::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TStatusPanel::Assign(TPersistent* source) {
  // Fields are copied directly rather than through the setters, so one Changed covers all four;
  // any other source goes to TPersistent::Assign.
  if (auto* p = dynamic_cast<TStatusPanel*>(source)) {
    FText = p->FText;
    FWidth = p->FWidth;
    FBevel = p->FBevel;
    FAlignment = p->FAlignment;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------
// TStatusPanels

TStatusPanels::TStatusPanels(TStatusBar* owner) : FOwner(owner) {}
TStatusPanels::~TStatusPanels() = default;

TStatusPanel* TStatusPanels::Add() {
  FItems.push_back(std::make_unique<TStatusPanel>(this));
  Changed();
  return FItems.back().get();
}

TStatusPanel* TStatusPanels::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FItems[static_cast<size_t>(index)].get();
}

void TStatusPanels::Delete(int index) {
  // Called only for its bounds check: an index outside 0..Count-1 raises EListError before
  // anything is erased.
  Items(index);
  FItems.erase(FItems.begin() + index);
  Changed();
}

void TStatusPanels::Clear() {
  // Clearing an empty collection requests no redraw.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

int TStatusPanels::IndexOf(const TStatusPanel* panel) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == panel) return static_cast<int>(i);
  return -1;
}

void TStatusPanels::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TStatusPanels*>(source)) {
    // Self-assignment would clear the very items it is about to copy from.
    if (other == this) return;
    FItems.clear();
    for (const auto& p : other->FItems) {
      // Each copy is created with this collection, so its later changes reach this bar and not the
      // source's.
      FItems.push_back(std::make_unique<TStatusPanel>(this));
      FItems.back()->Assign(p.get());
    }
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TStatusPanels::Changed() {
  // The owner is the bar; a collection without one only keeps its items.
  if (FOwner) FOwner->PanelsChanged();
}

// ---------------------------------------------------------------------------
// TStatusBar

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner), FPanels(new TStatusPanels(this)) {
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetColor(clBtnFace);
  // Height 19 with zero width: alBottom makes the parent's layout supply the width and position.
  SetBounds(0, 0, 0, 19);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() {
  // The peer paints from the panels; it goes first.
  DestroyHandle();
}

void TStatusBar::PanelsChanged() {
  // Without a peer nothing is drawn yet, so the change is only kept in the fields.
  if (Peer()) WSControls().Invalidate(this);
}

void TStatusBar::SetSimplePanel(bool value) {
  if (value == FSimplePanel) return;
  FSimplePanel = value;
  PanelsChanged();
}

void TStatusBar::SetSimpleText(const std::string& value) {
  if (value == FSimpleText) return;
  FSimpleText = value;
  PanelsChanged();
}

void TStatusBar::SetSizeGrip(bool value) {
  if (value == FSizeGrip) return;
  FSizeGrip = value;
  // Unlike panel changes, a grip change updates the peer rather than only invalidating it.
  UpdatePeer();
}

bool TStatusBar::SizeGripShown() const {
  auto* form = dynamic_cast<TCustomForm*>(Parent());
  // Only the direct parent counts: a bar inside a panel shows no grip, even on a sizeable form.
  return FSizeGrip && form && (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
}

void TStatusBar::ColorChanged() {
  // The panels are drawn in the bar's color, so they are redrawn after the base handling.
  TWinControl::ColorChanged();
  PanelsChanged();
}

void TStatusBar::FontChanged() {
  // The panels are drawn in the bar's font, so they are redrawn after the base handling.
  TWinControl::FontChanged();
  PanelsChanged();
}

TWSWidget* TStatusBar::CreatePeer(TWSWidget* parent) { return WSComCtrls().CreateStatusBar(this, parent); }

void TStatusBar::SyncPeer() {
  TWinControl::SyncPeer();
  // The base windowed sync runs first, then the status-bar specifics are passed to the peer.
  WSComCtrls().SyncStatusBar(this);
}

// ---------------------------------------------------------------------------
// TCustomRichEdit

TCustomRichEdit::TCustomRichEdit(TComponent* owner) : TCustomMemo(owner) {}

// rfind at position 0 only tests the start: true for "{\rtf1...", false when "{\rtf" appears later
// and false for an empty string.
bool IsRtf(const std::string& text) { return text.rfind("{\\rtf", 0) == 0; }

TCustomRichEdit::~TCustomRichEdit() = default;

void TCustomRichEdit::LoadRichText(const std::string& rtf) {
  // With PlainText set, or input that is not RTF, the text is taken as is; only RTF goes through
  // the windowing system's conversion to plain text.
  const bool rich = !FPlainText && IsRtf(rtf);
  const std::string text = rich ? WSComCtrls().RtfPlainText(rtf) : rtf;
  // Cleared first, so nothing pushed while the lines change can refer to the previous RTF.
  FRichText.clear();
  {
    // While FLoadingRich is set, PushText and PushAddedLine return at once, so the peer is not
    // shown the plain text midway; TRestore puts the flag back when the block ends, even if
    // SetText throws.
    TRestore loading(FLoadingRich, true);
    Lines()->SetText(text);
  }
  if (rich) {
    FRichText = rtf;
    // The lines exactly as the load left them, joined by LF; PushText compares against this to
    // tell when code has changed them since.
    FRichLines = Lines()->Join("\n");
  }
  // One push after the flag is restored shows the final content.
  PushText();
}

void TCustomRichEdit::PushText() {
  if (FLoadingRich) return;
  // Lines that no longer are the rich text's were set by code: plain content.
  if (!FRichText.empty() && Lines()->Join("\n") != FRichLines) FRichText.clear();
  // Without a peer the content is only kept; SyncPeer pushes it once the peer exists.
  if (!Peer()) return;
  if (!FRichText.empty())
    WSComCtrls().ShowRichText(this, FRichText);
  else
    WSComCtrls().ShowPlainText(this, Lines()->Join("\n"));
}

// A line added to rich content makes it plain: the peer shows it all anew,
// once; to plain content, the line joins what the peer shows.
void TCustomRichEdit::PushAddedLine(const std::string& line) {
  // Lines added during a load are shown by LoadRichText's final push.
  if (FLoadingRich) return;
  if (!FRichText.empty())
    PushText();
  else
    TCustomMemo::PushAddedLine(line);
}

TWSWidget* TCustomRichEdit::CreatePeer(TWSWidget* parent) { return WSComCtrls().CreateRichEdit(this, parent); }

void TCustomRichEdit::SyncPeer() {
  // The rich-edit specifics go to the peer first and the text last, so a new peer ends up showing
  // the current content.
  WSComCtrls().SyncRichEdit(this);
  // The memo's sync is for a plain-text peer; this one continues with the
  // windowed control's.
  TWinControl::SyncPeer();
  PushText();
}

std::string RtfEscape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '\\' || c == '{' || c == '}') out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // UTF-8: the sequence's length from its first byte; a broken one is '?'.
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // The lead byte keeps its payload bits: the mask 0x7F >> length is 0x1F for 2 bytes, 0x0F for
    // 3 and 0x07 for 4. A stray continuation byte (0x80 to 0xBF) gets length 1 and becomes '?'.
    unsigned code = length == 1 ? '?' : c & (0x7F >> length);
    // A sequence cut off by the end of the text counts as broken.
    bool ok = length > 1 && i + length <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (!ok) code = '?';
    // A broken sequence consumes only its first byte, so the bytes after it are examined afresh.
    i += ok ? length : 1;
    auto unit = [&out](unsigned u) { out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?"; };
    // Example: U+1F600 minus 0x10000 is 0xF600; the high unit is 0xD800 + 0x3D = 0xD83D and the
    // low unit is 0xDC00 + 0x200 = 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      unit(0xD800 + (code >> 10));
      unit(0xDC00 + (code & 0x3FF));
    } else {
      unit(code);
    }
  }
  return out;
}

// --- published properties ---

namespace {

// Built once, on first use, on top of the control properties.
const TPropTable& RichEditProperties() {
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    // PlainText is added through the callback that PublishMemo is given, next to the memo's own
    // entries.
    PublishMemo(t, [](TPropTable& own) {
      using R = TCustomRichEdit;
      TPublisher<R>(own).Bool("PlainText", &R::PlainText, &R::SetPlainText);
    });
    return t;
  }();
  return table;
}

const TPropTable& StatusBarProperties() {
  // Built once, on first use, on top of the control properties.
  static const TPropTable table = [] {
    TPropTable t(&ControlProperties());
    using S = TStatusBar;
    TPublisher<S>(t)
        .Ignored("Action")
        .Standard("Align", "Anchors")
        .Ignored("AutoHint")
        .Standard("BiDiMode", "BorderWidth", "Color", kDrag, "Enabled", kFont, kConstraints, "ParentColor",
                  "ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint")
        .Bool("SimplePanel", &S::SimplePanel, &S::SetSimplePanel)
        .String("SimpleText", &S::SimpleText, &S::SetSimpleText)
        .Bool("SizeGrip", &S::SizeGrip, &S::SetSizeGrip)
        .Ignored("UseSystemFont")
        .Standard("Visible", "OnClick", "OnDblClick", kMouseEvents, "OnResize");
    return t;
  }();
  return table;
}

}  // namespace

// Makes TRichEdit and TStatusBar known together with their published property tables.
void RegisterComCtrls() {
  RegisterComponent<TRichEdit>(RichEditProperties());
  RegisterComponent<TStatusBar>(StatusBarProperties());
}
