/*
 * A picture owns at most one graphic through Adopt, which hooks the graphic's change event to
 * GraphicChanged and then reports a change. SetGraphic and Assign adopt clones, so the picture
 * does not hold the caller's object.
 */
#include "Picture.h"

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
  FGraphic = std::move(graphic);
  if (FGraphic) FGraphic->SetOnChange(TNotifyEvent(this, &TPicture::GraphicChanged));
  Changed();
}

void TPicture::SetGraphic(TGraphic* graphic) {
  // The same pointer is a no-op; otherwise the held graphic would be replaced by its own clone and
  // a needless change reported.
  if (graphic == FGraphic.get()) return;
  Adopt(graphic ? graphic->Clone() : nullptr);
}

TBitmap* TPicture::Bitmap() {
  // Any graphic that is not a bitmap, including no graphic, is replaced by a new empty bitmap, and
  // the old graphic is freed.
  if (!dynamic_cast<TBitmap*>(FGraphic.get())) Adopt(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromData(const std::string& className, const std::vector<uint8_t>& data) {
  std::unique_ptr<TGraphic> g = TGraphic::CreateByClassName(className);
  if (!g) throw EInvalidGraphic("Unknown picture class " + className);
  g->LoadFromBytes(data);  // throws before anything changes
  Adopt(std::move(g));
}

void TPicture::Assign(TPersistent* source) {
  if (!source) {
    Adopt(nullptr);
    return;
  }
  if (auto* p = dynamic_cast<TPicture*>(source)) {
    if (p != this) Adopt(p->FGraphic ? p->FGraphic->Clone() : nullptr);
    return;
  }
  if (auto* g = dynamic_cast<TGraphic*>(source)) {
    Adopt(g->Clone());
    return;
  }
  TPersistent::Assign(source);
}

void TPicture::GraphicChanged(TObject*) { Changed(); }

void TPicture::Changed() {
  if (FOnChange) FOnChange(this);
}
