#pragma once
// Graphics that a canvas draws: the abstract graphic and the bitmap, whose
// 32-bit pixels the window system keeps (qt/BitmapStorage.cpp), reached by
// row pointers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

using HPALETTE = uintptr_t;

class TGraphic : public TPersistent {
  T_CLASS(TGraphic, TPersistent)
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool value);
  // True-colour surfaces have no palettes; the handle is always 0.
  virtual HPALETTE Palette() const { return 0; }
  bool PaletteModified() const { return FPaletteModified; }
  void SetPaletteModified(bool value) { FPaletteModified = value; }

  // Draws the graphic stretched into r.
  virtual void Draw(TCanvas* canvas, const TRect& r) = 0;
  // Replaces the content from a byte stream in the graphic's own format;
  // raises EInvalidGraphic and keeps the old content on bad data.
  virtual void LoadFromBytes(const std::vector<uint8_t>& data) = 0;
  virtual std::vector<uint8_t> SaveToBytes() const = 0;

  TNotifyEvent OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }

  // Creates an empty graphic of a registered class (TBitmap, TJPEGImage).
  static std::unique_ptr<TGraphic> CreateByClassName(const std::string& className);
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

 protected:
  virtual void Changed();

 private:
  bool FTransparent = false;
  bool FPaletteModified = false;
  TNotifyEvent FOnChange;
};

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

// An off-screen bitmap. Its pixels are 32-bit, in memory order blue, green,
// red and a fourth byte, reached row by row through ScanLine. It may carry a
// pixel ratio: Width and Height stay logical, its image (and so ScanLine)
// has DeviceWidth x DeviceHeight pixels, each logical length mapped as
// DevicePixels maps it, and its canvas draws on those device pixels.
class TBitmap : public TGraphic {
  T_CLASS(TBitmap, TGraphic)
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;

  int Width() const override;
  int Height() const override;
  void SetWidth(int w);
  void SetHeight(int h);
  // Raises EOutOfResources, keeping the bitmap as it was, for a size whose
  // device pixels are beyond MaxBitmapPixels or one the system refuses.
  void SetSize(int w, int h);
  // 64 megapixels (256 MB): twice a whole 8K screen.
  static constexpr long long MaxBitmapPixels = 64LL * 1024 * 1024;
  // Device pixels per logical pixel, 1 to MaxPixelRatio (others are taken as
  // the nearest). A new ratio keeps the logical size and starts from black
  // pixels, as a new bitmap does; it is refused like SetSize.
  double PixelRatio() const;
  void SetPixelRatio(double ratio);
  // A printer of 1536 dots to the inch (16 x 96) still draws at its own.
  static constexpr double MaxPixelRatio = 16.0;
  int DeviceWidth() const;
  int DeviceHeight() const;
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat f) { FPixelFormat = f; }
  // Row 0 to DeviceHeight() - 1 of the device pixels.
  uint8_t* ScanLine(int row);
  const uint8_t* ScanLine(int row) const;
  TCanvas* Canvas();

  void Draw(TCanvas* canvas, const TRect& r) override;
  void LoadFromBytes(const std::vector<uint8_t>& data) override;
  std::vector<uint8_t> SaveToBytes() const override;
  std::unique_ptr<TGraphic> Clone() const override;
  void Assign(TPersistent* source) override;

  TWSImage& Image();
  const TWSImage& Image() const;
  // Takes w x h pixels in malloc'd memory, blue, green, red and 0xFF: the
  // bitmap frees them.
  void AdoptPixels(unsigned char* pixels, int w, int h);
  // The other's pixels, shared until either is written.
  void SharePixels(const TBitmap& other);

 private:
  // A new image of w x h logical pixels at the ratio, black; refused
  // before any allocation when too large.
  static TWSImage NewImage(int w, int h, double ratio);
  std::unique_ptr<TWSImage> FImage;
  std::unique_ptr<TCanvas> FCanvas;
  double FRatio = 1.0;
  TPixelFormat FPixelFormat = pfDevice;
};
