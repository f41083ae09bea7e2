#pragma once
// The choices of a page as they stood when they were stored away (right
// after its layout loaded): every radio button, check box, radio group and
// switch drawing its root owns. Restoring puts them back the way loading
// set them, with their click events unwired, so no option rule runs and no
// window opens or closes on the way; the drawings repaint.

#include <string>
#include <vector>

#include "platform/Classes.h"

class TStoredChoices : public TComponent {
  T_CLASS(TStoredChoices, TComponent)
 public:
  // Owned by the page's root, whose components it stores at once.
  explicit TStoredChoices(TComponent* root);
  ~TStoredChoices() override;

  // Stores the state of every choice the root owns now.
  void Capture();
  // Puts every stored choice back.
  void Restore();
  int Count() const { return static_cast<int>(FChoices.size()); }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  struct TChoice {
    TComponent* Control;
    int Value;           // checked, check-box state or item index
    std::string Levers;  // a drawing's switch string
  };
  std::vector<TChoice> FChoices;
};
