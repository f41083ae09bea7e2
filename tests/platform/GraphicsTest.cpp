// Drawing: canvases that are exact to the pixel, bitmaps with row pointers,
// pictures, and JPEG decoding through libjpeg.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "TestSupport.h"
#include "platform/Graphics.h"
#include "platform/Jpeg.h"

namespace {

// A missing or unreadable file gives an empty vector rather than an error, so each caller checks
// the size before decoding.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SETTINGS_SOURCE_DIR is a string literal joined to the path at compile time, so the photo is
// found from the source tree whatever the working directory.
const std::string kPhoto = SETTINGS_SOURCE_DIR "/resources/board.jpg";

}  // namespace

TEST(Canvas, RectangleOutlinesItsFirstAndLastColumnAndRowAndFillsTheInside) {
  TBitmap b(10, 8);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(Rect(0, 0, 10, 8));
  c->Pen()->SetColor(clRed);
  c->Brush()->SetColor(clBlue);
  c->Rectangle(2, 1, 7, 6);  // columns 2..6, rows 1..5
  EXPECT_EQ(PixelRGB(b, 2, 1), 0xFF0000u);
  EXPECT_EQ(PixelRGB(b, 6, 5), 0xFF0000u);
  EXPECT_EQ(PixelRGB(b, 6, 3), 0xFF0000u);
  // One pixel inside the outline on each side already takes the brush colour.
  EXPECT_EQ(PixelRGB(b, 3, 2), 0x0000FFu);
  EXPECT_EQ(PixelRGB(b, 5, 4), 0x0000FFu);
  // Column 7 and row 6 stay white: the right and bottom coordinates are exclusive, so Rectangle(2,
  // 1, 7, 6) covers 5 x 5 pixels.
  EXPECT_EQ(PixelRGB(b, 7, 3), 0xFFFFFFu);
  EXPECT_EQ(PixelRGB(b, 4, 6), 0xFFFFFFu);
  // A clear brush leaves the inside alone.
  c->Brush()->SetStyle(bsClear);
  c->Pen()->SetColor(clLime);
  c->Rectangle(0, 0, 10, 8);
  EXPECT_EQ(PixelRGB(b, 0, 0), 0x00FF00u);
  EXPECT_EQ(PixelRGB(b, 3, 2), 0x0000FFu);
}

TEST(Canvas, PixelsAndCopiesHonourTheOriginAndTheClip) {
  TBitmap target(20, 20);
  TCanvas c;
  // Canvas point (0, 0) lands on target pixel (5, 5), and the clip is in target pixels 5..9, so
  // canvas x 6 reaches target x 11 and is dropped.
  c.Bind(&target.Image(), {5, 5}, Rect(5, 5, 10, 10));
  c.SetPixel(0, 0, clRed);
  c.SetPixel(6, 0, clRed);  // outside the clip
  EXPECT_EQ(PixelRGB(target, 5, 5), 0xFF0000u);
  EXPECT_EQ(PixelRGB(target, 11, 5), 0x000000u);
  EXPECT_EQ(c.Pixel(0, 0), clRed);
  // Reading outside the clip gives -1, not the black stored in the target there.
  EXPECT_EQ(c.Pixel(6, 0), -1);
  TBitmap source(4, 4);
  source.Canvas()->Brush()->SetColor(clBlue);
  source.Canvas()->FillRect(Rect(0, 0, 4, 4));
  // The 4 x 4 block lands on target pixels 8..11; only 8..9 lie inside the clip, and 7 is left
  // black because the copy begins at 8.
  BitBlt(c.Handle(), 3, 3, 4, 4, source.Canvas()->Handle(), 0, 0, SRCCOPY);
  EXPECT_EQ(PixelRGB(target, 9, 9), 0x0000FFu);    // copied, inside the clip
  EXPECT_EQ(PixelRGB(target, 10, 10), 0x000000u);  // clipped away
  EXPECT_EQ(PixelRGB(target, 7, 7), 0x000000u);
}

TEST(Canvas, TextIsTransparentOnlyWithAClearBrush) {
  TBitmap b(60, 20);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clBlack);
  c->FillRect(Rect(0, 0, 60, 20));
  c->Font()->SetColor(clWhite);
  c->Brush()->SetColor(clRed);
  c->TextOut(0, 0, "ON");
  // With a solid brush the text cell is filled with the brush colour behind the glyphs.
  EXPECT_EQ(PixelRGB(b, 1, 1), 0xFF0000u);  // the opaque background
  c->Brush()->SetStyle(bsClear);
  c->TextOut(30, 0, "ON");
  EXPECT_EQ(PixelRGB(b, 31, 1), 0x000000u);
  int lit = 0;
  // Counting non-black pixels over the second text's area shows the glyphs themselves were still
  // drawn.
  for (int y = 0; y < 14; ++y)
    for (int x = 30; x < 50; ++x) lit += PixelRGB(b, x, y) != 0;
  EXPECT_GT(lit, 10);
}

TEST(Bitmap, ScanLinesAreBlueGreenRedRowsAndResizingKeepsTheContent) {
  TBitmap b(3, 2);
  b.SetPixelFormat(pf32bit);
  uint8_t* row = b.ScanLine(1);
  // At 32 bits a pixel takes 4 bytes, so pixel 1 starts at byte 4 of the row.
  row[4] = 0x11;  // pixel (1, 1): blue, green, red
  row[5] = 0x22;
  row[6] = 0x33;
  EXPECT_EQ(PixelRGB(b, 1, 1), 0x332211u);
  EXPECT_EQ(b.Canvas()->Pixel(1, 1), RGB(0x33, 0x22, 0x11));
  // Growing keeps the old pixels at the same coordinates; the new area is black.
  b.SetSize(5, 4);
  EXPECT_EQ(PixelRGB(b, 1, 1), 0x332211u);
  EXPECT_EQ(PixelRGB(b, 4, 3), 0x000000u);
  // After SetSize(5, 4) the rows are 0..3, so row 4 is out of range.
  EXPECT_THROW(b.ScanLine(4), EInvalidGraphic);
}

TEST(Bitmap, ASizeBeyondTheLimitIsRefusedBeforeAnyAllocationAndTheBitmapStays) {
  TBitmap b(3, 2);
  b.ScanLine(1)[4] = 0x44;
  // 100000 squared is ten billion pixels, 2147483647 times 2 overflows an int product, and 8193 is
  // one past the 8192 that is accepted below.
  for (auto [w, h] : {std::pair{100000, 100000}, std::pair{2147483647, 2}, std::pair{8193, 8193}}) {
    EXPECT_THROW(b.SetSize(w, h), EOutOfResources) << w << " x " << h;
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    // The failed SetSize leaves the old pixel data readable, so nothing was freed or replaced
    // before the refusal.
    EXPECT_EQ(b.ScanLine(1)[4], 0x44);
  }
  // The limit itself is a size like any other.
  b.SetSize(8192, 8192);
  EXPECT_EQ(b.Width(), 8192);
}

TEST(Picture, AssignCopiesTheContentAndChangesAreReported) {
  TPicture a, b;
  int changes = 0;
  b.SetOnChange(TNotifyEvent::Lambda([&](TObject*) { ++changes; }));
  a.Bitmap()->SetSize(4, 4);
  a.Bitmap()->Canvas()->SetPixel(0, 0, clRed);
  b.Assign(&a);
  EXPECT_GE(changes, 1);
  ASSERT_NE(b.Graphic(), nullptr);
  // Assign gives b a graphic of its own, so the later change to a's bitmap does not reach b.
  EXPECT_NE(b.Graphic(), a.Graphic());
  a.Bitmap()->Canvas()->SetPixel(0, 0, clBlue);
  EXPECT_EQ(static_cast<TBitmap*>(b.Graphic())->Canvas()->Pixel(0, 0), clRed);
  const int before = changes;
  static_cast<TBitmap*>(b.Graphic())->SetSize(8, 8);
  EXPECT_GT(changes, before);  // a change of the held graphic reaches the picture
  EXPECT_EQ(b.Width(), 8);
}

TEST(Jpeg, TheProgressivePhotographDecodesToTheSamePixelsAsDjpeg) {
  const std::vector<uint8_t> data = ReadFile(kPhoto);
  ASSERT_GT(data.size(), 1000u);
  TJPEGImage jpeg;
  jpeg.LoadFromBytes(data);
  ASSERT_EQ(jpeg.Width(), 600);
  ASSERT_EQ(jpeg.Height(), 300);
  const std::string ppm = testing::TempDir() + "/board.ppm";
  // The quotes keep a temporary directory with spaces in it as one argument; djpeg must be on the
  // path and exit with 0.
  ASSERT_EQ(std::system(("djpeg -pnm -outfile '" + ppm + "' '" + kPhoto + "'").c_str()), 0);
  QImage reference(QString::fromStdString(ppm));
  ASSERT_EQ(reference.size(), QSize(600, 300));
  int differences = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 600; ++x)
      differences += (jpeg.Bitmap().Image().pixel(x, y) & 0xFFFFFF) != (reference.pixel(x, y) & 0xFFFFFF);
  EXPECT_EQ(differences, 0);
  std::remove(ppm.c_str());
}

namespace {

// A progressive JPEG of a small colour ramp, made with libjpeg: every
// component at full resolution, with the given scans (the encoder's own
// progression when none are given).
std::vector<uint8_t> EncodeProgressive(int width, int height, const std::vector<jpeg_scan_info>& scans = {}) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows the output buffer itself; out and size are only final after
  // jpeg_finish_compress, and the buffer is released with free once copied.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  // jpeg_set_defaults samples the first component 2 x 2; ones here give each component one 8 x 8
  // block per unit.
  for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  jpeg_simple_progression(&c);
  if (!scans.empty()) {
    // The script replaces the one jpeg_simple_progression made; scans stays alive until
    // jpeg_finish_compress, because the caller's vector outlives this call.
    c.scan_info = scans.data();
    c.num_scans = static_cast<int>(scans.size());
  }
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  while (c.next_scanline < c.image_height) {
    for (int x = 0; x < width; ++x) {
      // Red rises with x and green with the row, blue stays 128: at width 32, x = 16 gives red
      // 127.
      row[size_t(x) * 3] = JSAMPLE(x * 255 / width);
      row[size_t(x) * 3 + 1] = JSAMPLE(c.next_scanline * 255 / c.image_height);
      row[size_t(x) * 3 + 2] = 128;
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<uint8_t> bytes(out, out + size);
  std::free(out);
  jpeg_destroy_compress(&c);
  return bytes;
}

// A valid progressive script of count scans: the DC coefficients of all
// three components, then one AC coefficient of one component a scan.
std::vector<jpeg_scan_info> Scans(int count) {
  std::vector<jpeg_scan_info> scans;
  // The first scan holds all three components with spectral range 0..0 and no successive
  // approximation.
  scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
  for (int component = 0; component < 3; ++component)
    for (int k = 1; k < 64 && static_cast<int>(scans.size()) < count; ++k)
      scans.push_back({1, {component, 0, 0, 0}, k, k, 0, 0});
  return scans;
}

}  // namespace

// Bounds no real photograph reaches are refused with the usual clear error:
// more than 100 scans (each goes over the whole picture again), and a
// picture whose decoding needs more than 256 MiB of libjpeg's own memory (a
// progressive one keeps all its coefficients), before that memory is taken.
TEST(Jpeg, TooManyScansOrTooMuchDecoderMemoryIsRefused) {
  struct {
    int scans;
    bool refused;
  } rows[] = {{0, false}, {64, false}, {100, false}, {101, true}, {190, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.scans);
    const std::vector<uint8_t> data = r.scans ? EncodeProgressive(32, 16, Scans(r.scans)) : EncodeProgressive(32, 16);
    TJPEGImage jpeg;
    if (!r.refused) {
      jpeg.LoadFromBytes(data);
      EXPECT_EQ(jpeg.Width(), 32);
      continue;
    }
    try {
      jpeg.LoadFromBytes(data);
      ADD_FAILURE() << "decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), "JPEG error: JPEG file has more than 100 scans");
    }
  }

  // A small progressive file whose frame says 8192 x 8192 (within the pixel
  // cap) at full colour resolution: 384 MiB of coefficients.
  std::vector<uint8_t> huge = EncodeProgressive(16, 16);
  size_t frame = 0;
  while (frame + 9 < huge.size() && !(huge[frame] == 0xFF && huge[frame + 1] == 0xC2)) ++frame;
  ASSERT_LT(frame + 9, huge.size());
  // After the marker, length and precision bytes, the height sits at frame + 5 and the width at
  // frame + 7.
  for (size_t i : {frame + 5, frame + 7}) {
    huge[i] = 0x20;  // 8192, big-endian
    huge[i + 1] = 0x00;
  }
  try {
    // 8192 x 8192 pixels times 3 components times 2 bytes a coefficient is 402653184 bytes, the
    // 384 MiB that passes the 256 MiB limit.
    TJPEGImage().LoadFromBytes(huge);
    ADD_FAILURE() << "decoded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "JPEG error: JPEG image needs more than 256 MiB to decode");
  }
}

TEST(Jpeg, BadDataRaisesAClearErrorKeepsThePictureAndPrintsNothing) {
  const std::vector<uint8_t> good = ReadFile(kPhoto);
  ASSERT_GT(good.size(), 1000u);
  const std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> scribbled = good;
  for (size_t i = 600; i < 700; ++i) scribbled[i] = 0xFF;
  const std::vector<std::vector<uint8_t>> bad = {
      {}, {0xFF, 0xD8}, {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}, truncated, scribbled};
  TPicture picture;
  picture.LoadFromData("TJPEGImage", good);
  int changes = 0;
  picture.SetOnChange(TNotifyEvent::Lambda([&](TObject*) { ++changes; }));
  // libjpeg's default handlers print warnings and errors, so both streams are captured to show
  // nothing reaches them.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  for (const auto& data : bad) {
    try {
      picture.LoadFromData("TJPEGImage", data);
      ADD_FAILURE() << "accepted " << data.size() << " bytes of bad data";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(std::string(e.what()).rfind("JPEG error: ", 0), 0u) << e.what();
      // The prefix is 12 characters, so more than 14 leaves at least three characters of actual
      // message.
      EXPECT_GT(std::string(e.what()).size(), 14u);
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(changes, 0);
  // The failed loads fired no change and left the earlier 600-pixel-wide photo in place.
  EXPECT_EQ(picture.Width(), 600);
  // The class name chooses the decoder, so JPEG bytes given under another class name are refused.
  EXPECT_THROW(picture.LoadFromData("TMetafile", good), EInvalidGraphic);
}
