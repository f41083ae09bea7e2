/*
 * Snapshots the choice controls owned by a root component and writes them back later without
 * firing their click handlers. The constructor captures at once, and Capture may be called again
 * to replace the snapshot. Restore replays the entries in capture order, and Notification drops
 * the entries of a component being removed, so Restore never reaches it.
 */
#include "StoredChoices.h"

#include <algorithm>

#include "DipSwitch.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

namespace {

// A control's click event unwired while a value is set, as loading sets
// values before events are wired.
class TQuiet {
 public:
  // The handler is saved before it is cleared and is put back by the destructor even if the setter
  // throws. Copying is deleted so it is put back exactly once.
  explicit TQuiet(TControl* control) : FControl(control), FClick(control->OnClick()) { control->SetOnClick(nullptr); }
  ~TQuiet() { FControl->SetOnClick(FClick); }
  TQuiet(const TQuiet&) = delete;
  TQuiet& operator=(const TQuiet&) = delete;

 private:
  TControl* FControl;
  TNotifyEvent FClick;
};

}  // namespace

TStoredChoices::TStoredChoices(TComponent* root) : TComponent(root) { Capture(); }

TStoredChoices::~TStoredChoices() { Destroying(); }

void TStoredChoices::Capture() {
  FChoices.clear();
  TComponent* root = Owner();
  if (!root) return;
  for (int i = 0; i < root->ComponentCount(); ++i) {
    // Components of any other kind are not stored. A switch drawing keeps its lever string, with
    // its value left at zero.
    TComponent* c = root->Components(i);
    // A radio group's buttons are its own; the group's index stands for them.
    if (auto* radio = dynamic_cast<TRadioButton*>(c); radio && !dynamic_cast<TGroupButton*>(radio))
      FChoices.push_back({c, radio->Checked() ? 1 : 0, {}});
    else if (auto* box = dynamic_cast<TCustomCheckBox*>(c))
      FChoices.push_back({c, static_cast<int>(box->State()), {}});
    else if (auto* group = dynamic_cast<TCustomRadioGroup*>(c))
      FChoices.push_back({c, group->ItemIndex(), {}});
    else if (auto* dips = dynamic_cast<TDipSwitch*>(c))
      FChoices.push_back({c, 0, dips->BinaryValueStr()});
  }
}

void TStoredChoices::Restore() {
  for (const TChoice& choice : FChoices) {
    TComponent* c = choice.Control;
    if (auto* radio = dynamic_cast<TRadioButton*>(c)) {
      const TQuiet quiet(radio);
      radio->SetChecked(choice.Value != 0);
    } else if (auto* box = dynamic_cast<TCustomCheckBox*>(c)) {
      const TQuiet quiet(box);
      box->SetState(static_cast<TCheckBoxState>(choice.Value));
    } else if (auto* group = dynamic_cast<TCustomRadioGroup*>(c)) {
      const TQuiet quiet(group);
      group->SetItemIndex(choice.Value);
    } else if (auto* dips = dynamic_cast<TDipSwitch*>(c)) {
      // Switch drawings get no TQuiet; their lever string is set directly and Invalidate makes
      // them repaint.
      dips->SetBinaryValueStr(choice.Levers);
      dips->Invalidate();
    }
  }
}

void TStoredChoices::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  // Every entry for the component is erased, duplicates included.
  FChoices.erase(std::remove_if(FChoices.begin(), FChoices.end(),
                                [component](const TChoice& c) { return c.Control == component; }),
                 FChoices.end());
}
