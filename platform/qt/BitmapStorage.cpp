// The bitmap's pixels are a Qt image: made, resized, shared, loaded and saved
// here, on the window system's side of the library.
#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/Bitmap.h"
#include "platform/WSGraphics.h"

TBitmap::TBitmap() : FImage(new QImage), FCanvas(new TCanvas) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

// A painter open on the pixels must end before they go.
TBitmap::~TBitmap() { WSGraphics().EndPaintingOn(*FImage); }

// The logical size is the device size mapped back: at a ratio of 1 or more
// that gives the logical size the device size was made from.
int TBitmap::Width() const {
  const double r = PixelRatio();
  return r == 1.0 ? FImage->width() : static_cast<int>(std::lround(FImage->width() / r));
}
int TBitmap::Height() const {
  const double r = PixelRatio();
  return r == 1.0 ? FImage->height() : static_cast<int>(std::lround(FImage->height() / r));
}
int TBitmap::DeviceWidth() const { return FImage->width(); }
int TBitmap::DeviceHeight() const { return FImage->height(); }
void TBitmap::SetWidth(int w) { SetSize(w, Height()); }
void TBitmap::SetHeight(int h) { SetSize(Width(), h); }

// An image that has pixels tells its own ratio (one handed in through Image()
// included); an empty one keeps the ratio the bitmap was given.
double TBitmap::PixelRatio() const {
  if (FImage->isNull()) return FRatio;
  const double r = FImage->devicePixelRatio();
  return std::isfinite(r) && r >= 1.0 ? std::min(r, MaxPixelRatio) : 1.0;
}

QImage TBitmap::NewImage(int w, int h, double ratio) {
  if (w <= 0 || h <= 0) return {};
  const int dw = DevicePixels(w, ratio), dh = DevicePixels(h, ratio);
  const std::string size = std::to_string(w) + " x " + std::to_string(h) + " pixels" +
                           (ratio == 1.0 ? std::string() : " at a pixel ratio of " + std::to_string(ratio));
  // Refused before asking: the system may promise memory that painting
  // then cannot have.
  if (static_cast<long long>(dw) * dh > MaxBitmapPixels) throw EOutOfResources("A bitmap of " + size + " is too large");
  QImage next(dw, dh, QImage::Format_RGB32);
  if (next.isNull()) throw EOutOfResources("Not enough memory for a bitmap of " + size);
  next.fill(0xFF000000);
  next.setDevicePixelRatio(ratio);
  return next;
}

void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == Width() && h == Height()) return;
  const double ratio = PixelRatio();
  QImage next = NewImage(w, h, ratio);
  FRatio = ratio;
  if (!next.isNull() && !FImage->isNull()) {
    const int cw = std::min(next.width(), DeviceWidth()), ch = std::min(next.height(), DeviceHeight());
    for (int y = 0; y < ch; ++y) std::memcpy(next.scanLine(y), FImage->constScanLine(y), static_cast<size_t>(cw) * 4);
  }
  WSGraphics().EndPaintingOn(*FImage);
  *FImage = std::move(next);
  if (FCanvas->HasSurface()) FCanvas->Bind(FImage.get(), {}, Rect(0, 0, w, h));
  Changed();
}

void TBitmap::SetPixelRatio(double ratio) {
  ratio = std::isfinite(ratio) ? std::clamp(ratio, 1.0, MaxPixelRatio) : 1.0;
  if (ratio == PixelRatio()) return;
  const int w = Width(), h = Height();
  QImage next = NewImage(w, h, ratio);
  FRatio = ratio;
  WSGraphics().EndPaintingOn(*FImage);
  *FImage = std::move(next);
  if (FCanvas->HasSurface()) FCanvas->Bind(FImage.get(), {}, Rect(0, 0, w, h));
  Changed();
}

uint8_t* TBitmap::ScanLine(int row) {
  if (row < 0 || row >= DeviceHeight()) throw EInvalidGraphic("Scan line index out of range");
  return FImage->scanLine(row);
}

const uint8_t* TBitmap::ScanLine(int row) const {
  if (row < 0 || row >= DeviceHeight()) throw EInvalidGraphic("Scan line index out of range");
  return FImage->constScanLine(row);
}

TCanvas* TBitmap::Canvas() {
  const TRect whole = Rect(0, 0, Width(), Height());
  if (FCanvas->Surface() != FImage.get() || !(FCanvas->SurfaceClip() == whole) || FCanvas->PixelRatio() != PixelRatio())
    FCanvas->Bind(FImage.get(), {}, whole);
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
  if (r.Width() == Width() && r.Height() == Height() && canvas->PixelRatio() == PixelRatio()) {
    BitBlt(canvas, r.Left, r.Top, r.Width(), r.Height(), Canvas(), 0, 0, SRCCOPY);
    return;
  }
  // Another size or density: stretched onto the canvas's device pixels.
  WSGraphics().StretchImage(*canvas, canvas->DeviceRect(r), *FImage);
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
  b->FRatio = FRatio;
  b->FPixelFormat = FPixelFormat;
  b->SetTransparent(Transparent());
  return b;
}

void TBitmap::Assign(TPersistent* source) {
  if (auto* b = dynamic_cast<TBitmap*>(source)) {
    if (b == this) return;
    WSGraphics().EndPaintingOn(*FImage);
    *FImage = b->FImage->copy();
    FRatio = b->FRatio;
    FPixelFormat = b->FPixelFormat;
    FCanvas->Unbind();
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

void TBitmap::AdoptPixels(unsigned char* pixels, int w, int h) {
  // BGRA with alpha 0xFF is QImage's RGB32 layout; the image frees them.
  QImage image(
      pixels, w, h, w * 4, QImage::Format_RGB32, [](void* p) { std::free(p); }, pixels);
  WSGraphics().EndPaintingOn(*FImage);
  *FImage = std::move(image);
  FCanvas->Unbind();
}

void TBitmap::SharePixels(const TBitmap& other) {
  if (&other == this) return;
  WSGraphics().EndPaintingOn(*FImage);
  *FImage = *other.FImage;  // implicitly shared, copied on write
  FCanvas->Unbind();
}
