#include "Bitmap.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstring>

#include "Jpeg.h"
#include "WSGraphics.h"

void TGraphic::SetTransparent(bool value) {
  if (value != FTransparent) {
    FTransparent = value;
    Changed();
  }
}

void TGraphic::Changed() {
  if (FOnChange) FOnChange(this);
}

std::unique_ptr<TGraphic> TGraphic::CreateByClassName(const std::string& className) {
  if (SameText(className, "TBitmap")) return std::make_unique<TBitmap>();
  if (SameText(className, "TJPEGImage")) return std::make_unique<TJPEGImage>();
  return nullptr;
}

TBitmap::TBitmap() : FImage(new QImage), FCanvas(new TCanvas) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

// A painter open on the pixels must end before they go.
TBitmap::~TBitmap() { WSGraphics().EndPaintingOn(*FImage); }

int TBitmap::Width() const { return FImage->width(); }
int TBitmap::Height() const { return FImage->height(); }
void TBitmap::SetWidth(int w) { SetSize(w, Height()); }
void TBitmap::SetHeight(int h) { SetSize(Width(), h); }

void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == Width() && h == Height()) return;
  QImage next;
  if (w > 0 && h > 0) {
    // Refused before asking: the system may promise memory that painting
    // then cannot have.
    if (static_cast<long long>(w) * h > MaxBitmapPixels)
      throw EOutOfResources("A bitmap of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large");
    next = QImage(w, h, QImage::Format_RGB32);
    if (next.isNull()) throw EOutOfResources("Not enough memory for a bitmap of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
    next.fill(0xFF000000);
    if (!FImage->isNull()) {
      const int cw = std::min(w, Width()), ch = std::min(h, Height());
      for (int y = 0; y < ch; ++y)
        std::memcpy(next.scanLine(y), FImage->constScanLine(y), static_cast<size_t>(cw) * 4);
    }
  }
  WSGraphics().EndPaintingOn(*FImage);
  *FImage = std::move(next);
  if (FCanvas->HasSurface()) FCanvas->Bind(FImage.get(), {}, Rect(0, 0, w, h));
  Changed();
}

uint8_t* TBitmap::ScanLine(int row) {
  if (row < 0 || row >= Height()) throw EInvalidGraphic("Scan line index out of range");
  return FImage->scanLine(row);
}

const uint8_t* TBitmap::ScanLine(int row) const {
  if (row < 0 || row >= Height()) throw EInvalidGraphic("Scan line index out of range");
  return FImage->constScanLine(row);
}

TCanvas* TBitmap::Canvas() {
  const TRect whole = Rect(0, 0, Width(), Height());
  if (FCanvas->Surface() != FImage.get() || !(FCanvas->DeviceClip() == whole)) FCanvas->Bind(FImage.get(), {}, whole);
  return FCanvas.get();
}

// Whoever takes the image may paint on it or replace it: painting ends first.
QImage& TBitmap::Image() {
  WSGraphics().EndPaintingOn(*FImage);
  return *FImage;
}

const QImage& TBitmap::Image() const { return *FImage; }

void TBitmap::Draw(TCanvas* canvas, const TRect& r) {
  if (Empty() || !canvas || !canvas->HasSurface()) return;
  if (r.Width() == Width() && r.Height() == Height()) {
    BitBlt(canvas, r.Left, r.Top, r.Width(), r.Height(), Canvas(), 0, 0, SRCCOPY);
    return;
  }
  WSGraphics().StretchImage(*canvas, r, *FImage);
}

void TBitmap::LoadFromBytes(const std::vector<uint8_t>& data) {
  QImage img;
  if (!img.loadFromData(data.data(), static_cast<int>(data.size()), "BMP"))
    throw EInvalidGraphic("Bitmap image is not valid");
  WSGraphics().EndPaintingOn(*FImage);
  *FImage = img.convertToFormat(QImage::Format_RGB32);
  FCanvas->Unbind();
  Changed();
}

std::vector<uint8_t> TBitmap::SaveToBytes() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  FImage->save(&buffer, "BMP");
  return {bytes.begin(), bytes.end()};
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto b = std::make_unique<TBitmap>();
  *b->FImage = FImage->copy();
  b->FPixelFormat = FPixelFormat;
  b->SetTransparent(Transparent());
  return b;
}

void TBitmap::Assign(TPersistent* source) {
  if (auto* b = dynamic_cast<TBitmap*>(source)) {
    if (b == this) return;
    WSGraphics().EndPaintingOn(*FImage);
    *FImage = b->FImage->copy();
    FPixelFormat = b->FPixelFormat;
    FCanvas->Unbind();
    Changed();
    return;
  }
  TGraphic::Assign(source);
}
