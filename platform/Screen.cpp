// The screen: the program's forms in creation order and in stacking order,
// the active form, and the control under a screen position.
#include "Forms.h"

#include <algorithm>
#include <string>

#include "WSForms.h"

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}
TScreen::~TScreen() = default;

TCustomForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FForms[static_cast<size_t>(index)];
}

int TScreen::Width() const { return WSForms().ScreenWidth(); }
int TScreen::Height() const { return WSForms().ScreenHeight(); }
TRect TScreen::WorkAreaRect() const { return WSForms().ScreenWorkArea(); }
bool TScreen::WindowManaged() const { return WSForms().WindowManaged(); }

TWinControl* TScreen::ActiveControl() const { return WSForms().FocusedControl(); }

void TScreen::AddForm(TCustomForm* form) {
  FForms.push_back(form);
  FZOrder.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
  FZOrder.erase(std::remove(FZOrder.begin(), FZOrder.end(), form), FZOrder.end());
  if (FActiveForm == form) FActiveForm = nullptr;
}

void TScreen::FormToFront(TCustomForm* form) {
  auto it = std::find(FZOrder.begin(), FZOrder.end(), form);
  if (it == FZOrder.end()) return;
  FZOrder.erase(it);
  FZOrder.insert(FZOrder.begin(), form);
}

void TScreen::FormBoundsChanged(TCustomForm* form) {
  // A copy: centring a window changes its bounds, which comes back here.
  const std::vector<TCustomForm*> forms = FForms;
  for (TCustomForm* f : forms)
    if (f != form && std::find(FForms.begin(), FForms.end(), f) != FForms.end()) f->FollowCentreTarget(form);
}

TControl* TScreen::ControlAtScreen(TPoint p) const {
  // Stay-on-top windows lie above the others.
  for (int layer = 0; layer < 2; ++layer) {
    for (TCustomForm* f : FZOrder) {
      if ((f->FormStyle() == fsStayOnTop) != (layer == 0)) continue;
      // A minimised window is not where it stood.
      if (!f->Showing() || f->WindowState() == wsMinimized || !f->BoundsRect().Contains(p)) continue;
      const TPoint client = f->ScreenToClient(p);
      if (f->ClientRect().Contains(client)) return f->FindControlAt(client);
      return f;
    }
  }
  return nullptr;
}
