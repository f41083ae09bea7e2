/*
 * Collects the words each control speaks about a change and hands them, joined, to the control
 * that has the keyboard, the carrier, through the accessibility layer and an optional listener.
 * Each source control keeps only its latest words. While a focus change is requested but has not
 * yet arrived, nothing is applied, so the words reach the new carrier. ActionEnded drops the queue
 * unless focus is still awaited by a showing window.
 */
#include "SpokenChanges.h"

#include <algorithm>

#include "Forms.h"
#include "NeverDestroyed.h"
#include "WSAccessibility.h"

namespace {

// The control that has the keyboard: the focused windowed control, or the
// windowless tab stop it points to.
TControl* KeyboardControl() {
  // No screen, or no focused control, means no carrier.
  TWinControl* focused = Screen ? Screen->ActiveControl() : nullptr;
  if (!focused) return nullptr;
  // A windowless child is the carrier only while it reports the focus itself.
  if (TGraphicControl* child = focused->FocusedChild(); child && child->Focused()) return child;
  return focused;
}

}  // namespace

void TSpokenChanges::Add(TControl* source, const std::string& words) {
  if (!source || words.empty()) return;
  // A source that already has an entry gets its words replaced in place and keeps its position.
  auto it = std::find_if(FItems.begin(), FItems.end(), [source](const TItem& i) { return i.Source == source; });
  if (it != FItems.end())
    it->Words = words;
  else
    FItems.push_back({source, words});
  if (!FAwaited) Apply();
}

void TSpokenChanges::FocusRequested(TWinControl* control) {
  FAwaited = control;
  // What the carrier took in this action has not been read: it goes with the
  // focus.
  if (FCarriedNow) Release();
}

// Any arrival re-checks the carrier, even one that was not awaited.
void TSpokenChanges::FocusArrived(TWinControl* control) {
  if (control == FAwaited) FAwaited = nullptr;
  KeyboardMoved();
}

void TSpokenChanges::FocusLeft(TWinControl* control) {
  // The carrier, or the windowed parent of a windowless carrier, losing the focus ends the
  // carrying.
  if (!FCarrier || (FCarrier != control && FCarrier->Parent() != control)) return;
  Release();
  FCarrier = nullptr;
}

void TSpokenChanges::KeyboardMoved() {
  TControl* now = KeyboardControl();
  if (now == FCarrier) return;
  // The old carrier's words are withdrawn before the carrier changes.
  Release();
  FCarrier = now;
  if (!FAwaited) Apply();
}

void TSpokenChanges::ActionEnded() {
  // A window closed before it took the focus: its words go with it.
  if (FAwaited && !FAwaited->Showing()) {
    FAwaited = nullptr;
    FItems.clear();
  }
  // Items outlive the action only while a showing window still awaits the focus.
  if (!FAwaited) FItems.clear();
  // Cleared so that a later FocusRequested does not release words carried in an earlier action.
  FCarriedNow = false;
}

void TSpokenChanges::Forget(const TControl* control) {
  FItems.erase(std::remove_if(FItems.begin(), FItems.end(), [control](const TItem& i) { return i.Source == control; }),
               FItems.end());
  if (FAwaited == control) FAwaited = nullptr;
  // Carry state is dropped without calling Carry, since the control is going away.
  if (FCarrier == control) {
    FCarrier = nullptr;
    FCarrying = FCarriedNow = false;
    FCarried.clear();
  }
}

void TSpokenChanges::Apply() {
  if (!FCarrier || FItems.empty()) return;
  const TCustomForm* here = FCarrier->ParentForm();
  std::string text;
  for (const TItem& item : FItems) {
    // Words equal to the carrier's own description are skipped.
    if (item.Source == FCarrier && item.Words == FCarrier->AccessibleDescription()) continue;
    const TCustomForm* there = item.Source->ParentForm();
    if (!text.empty()) text += ". ";
    // Words from another named form are prefixed: "Settings: Saved", joined to others with ". ".
    if (there && there != here && !there->AccessibleName().empty()) text += there->AccessibleName() + ": ";
    text += item.Words;
  }
  // The same text is not sent twice.
  if (text.empty() || (FCarrying && text == FCarried)) return;
  FCarried = text;
  FCarrying = FCarriedNow = true;
  WSAccessibility().Carry(FCarrier, FCarried);
  if (FListener) FListener(FCarrier, FCarried);
}

void TSpokenChanges::Release() {
  if (!FCarrying) return;
  FCarrying = FCarriedNow = false;
  FCarried.clear();
  // Empty text withdraws what was carried.
  WSAccessibility().Carry(FCarrier, {});
  if (FListener) FListener(FCarrier, {});
}

TSpokenChanges& SpokenChanges() { return NeverDestroyed<TSpokenChanges>(); }

// ---------------------------------------------------------------------------

void TControl::SpeakChange(const std::string& words) { SpokenChanges().Add(this, words); }
