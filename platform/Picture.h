#pragma once
// A picture holds any one graphic, stored in layouts by its class name.

#include <memory>
#include <string>
#include <vector>

#include "Bitmap.h"

// Holds any graphic; reports every change of it.
class TPicture : public TPersistent {
  T_CLASS(TPicture, TPersistent)
 public:
  TPicture();
  ~TPicture() override;

  TGraphic* Graphic() const { return FGraphic.get(); }
  // Copies the given graphic; nullptr empties the picture.
  void SetGraphic(TGraphic* graphic);
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }
  TBitmap* Bitmap();

  // Stored form: the graphic's class name, then its bytes (layout descriptions).
  void LoadFromData(const std::string& className, const std::vector<uint8_t>& data);

  void Assign(TPersistent* source) override;

  TNotifyEvent OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }

 private:
  void Adopt(std::unique_ptr<TGraphic> graphic);
  void GraphicChanged(TObject* sender);
  void Changed();
  std::unique_ptr<TGraphic> FGraphic;
  TNotifyEvent FOnChange;
};
