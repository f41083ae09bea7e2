// The board picture: centring, the recorded layout position, where the
// picture goes, auto-size answers, the opaque mark and the first-highlight
// message.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <vector>

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/Registration.h"
#include "TestSupport.h"
#include "platform/Jpeg.h"
#include "platform/Streaming.h"

namespace {

// Counts Invalidate calls, so tests can show that setting an unchanged value does not repaint.
class TCountingImage : public TBoardImage {
  T_CLASS(TCountingImage, TBoardImage)
 public:
  using TBoardImage::TBoardImage;
  int Invalidations = 0;
  void Invalidate() override {
    ++Invalidations;
    TBoardImage::Invalidate();
  }
};

// No photograph is loaded until LoadPhoto, which the opaque test relies on.
struct ImageFixture : ::testing::Test {
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  TCountingImage* image = new TCountingImage(form.get());
  ImageFixture() {
    form->SetBounds(307, 94, 812, 740);
    image->SetParent(form.get());
    image->SetBounds(88, 202, 600, 300);
  }
  void LoadPhoto() { image->Picture()->LoadFromData("TJPEGImage", BoardPhotoBytes()); }
  // Renders the whole form once and discards the bitmap; the paint is what triggers centring and
  // recording the layout.
  void PaintOnce() { std::unique_ptr<TBitmap>(RenderControl(form.get())); }
};

}  // namespace

// The image is centred on the form's outer size: (812 - 600) / 2 = 106 and (740 - 300) / 2 = 220.
// The first paint records the stored place 88, 202. Integer halving truncates toward zero: width
// 599 gives 0 and 596 gives -2.
TEST_F(ImageFixture, CentresOnTheParentsOuterSizeAtEveryPaintAndRecordsTheStoredPlaceOnce) {
  LoadPhoto();
  PaintOnce();
  EXPECT_EQ(image->Left(), 106);
  EXPECT_EQ(image->Top(), 220);
  EXPECT_TRUE(image->LayoutSaved());
  EXPECT_EQ(image->FLayoutLeft, 88);
  EXPECT_EQ(image->FLayoutTop, 202);
  struct {
    int parentWidth, left;
  } widths[] = {{599, 0}, {596, -2}, {812, 106}};
  for (auto w : widths) {
    form->SetWidth(w.parentWidth);
    PaintOnce();
    EXPECT_EQ(image->Left(), w.left) << w.parentWidth;
  }
  // Later moves are not recorded; the stored place stays the first one.
  image->SetBounds(5, 6, 600, 300);
  PaintOnce();
  EXPECT_EQ(image->FLayoutLeft, 88);
  EXPECT_EQ(image->FLayoutTop, 202);
}

// The image is centred as soon as the form gets its size, before any paint: (336 - 600) / 2 = -132
// and (230 - 300) / 2 = -35. Visible circles join the menu at once. With no "&File", Settings goes
// in at index 0, before Help.
TEST(BoardImageWindow, CentresAsSoonAsItsWindowHasItsSizeAndItsCirclesJoinTheMenuPaintedOrNot) {
  // A small panel display: the stored place lies below the client area.
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  auto* image = new TBoardImage(form.get());
  image->SetParent(form.get());
  image->SetBounds(88, 202, 600, 300);
  image->Picture()->LoadFromData("TJPEGImage", BoardPhotoBytes());
  auto* menu = new TMainMenu(form.get());
  auto* help = new TMenuItem(form.get());
  help->SetCaption("&Help");
  menu->Items()->Add(help);
  form->SetMenu(menu);
  image->SetMenu(menu);
  const char* titles[] = {"CPU Ty&pe Selection", "&mPCIe / mSATA Selection", "Hidden", "&Wireless Disable"};
  std::vector<TBoardHighlight*> circles;
  for (const char* title : titles) {
    auto* h = new TBoardHighlight(form.get());
    h->SetParent(image);
    h->SetBounds(256, 126, 25, 33);
    h->SetTitle(title);
    circles.push_back(h);
  }
  circles[2]->SetVisible(false);
  form->SetPosition(poDesigned);
  form->SetBounds(0, 0, 336, 230);
  form->Show();  // before any paint
  EXPECT_EQ(image->Left(), (336 - 600) / 2);
  EXPECT_EQ(image->Top(), (230 - 300) / 2);
  EXPECT_EQ(image->FLayoutLeft, 88);
  EXPECT_EQ(image->FLayoutTop, 202);
  for (TBoardHighlight* h : circles) EXPECT_FALSE(h->FirstPaintDone());
  ASSERT_EQ(menu->Items()->Count(), 2);
  TMenuItem* settings = menu->Items()->Items(0);
  EXPECT_EQ(settings->Caption(), "&Settings");
  ASSERT_EQ(settings->Count(), 3);  // the visible circles, in the order they stand
  EXPECT_EQ(settings->Items(0)->Caption(), titles[0]);
  EXPECT_EQ(settings->Items(1)->Caption(), titles[1]);
  EXPECT_EQ(settings->Items(2)->Caption(), titles[3]);
  // The window changes size (a window manager maximises it): centred again
  // at once, the stored place kept.
  form->SetBounds(0, 0, 812, 740);
  EXPECT_EQ(image->Left(), 106);
  EXPECT_EQ(image->Top(), 220);
  EXPECT_EQ(image->FLayoutLeft, 88);
  // The first paint adds nothing more.
  PumpEvents();
  form->Repaint();
  PumpEvents();
  EXPECT_EQ(settings->Count(), 3);
  EXPECT_EQ(menu->Items()->Count(), 2);
}

// In design mode the image is neither moved nor recorded. The height follows the width times the
// photograph's 300 / 600 aspect.
TEST_F(ImageFixture, DesignModeNeitherCentresNorRecordsButScales) {
  LoadPhoto();
  image->SetDesigning(true);
  image->SetAutoSize(false);
  image->SetBounds(10, 10, 301, 50);
  PaintOnce();
  EXPECT_EQ(image->Left(), 10);
  EXPECT_EQ(image->Height(), 150);  // 301 * 0.5 = 150.5, halves go to the even neighbour
}

// Centring offsets by half the spare room: (601 - 600) / 2 = 0 but (598 - 600) / 2 = -1.
// Stretching fills the client rectangle instead.
TEST_F(ImageFixture, PictureRectFollowsStretchAndCenter) {
  LoadPhoto();
  image->SetAutoSize(false);
  EXPECT_EQ(image->PictureRect(), Rect(0, 0, 600, 300));
  image->SetCenter(true);
  image->SetBounds(0, 0, 601, 301);
  EXPECT_EQ(image->PictureRect(), Bounds(0, 0, 600, 300));
  image->SetBounds(0, 0, 598, 300);
  EXPECT_EQ(image->PictureRect(), Bounds(-1, 0, 600, 300));
  image->SetStretch(true);
  EXPECT_EQ(image->PictureRect(), Rect(0, 0, 598, 300));
}

// Each setter here is given its current value, so none repaints. Only the real change of Center
// afterwards runs auto-size, bringing the width from 50 to 600, and repaints.
TEST_F(ImageFixture, SettingTheCurrentValueNeitherInvalidatesNorResizes) {
  LoadPhoto();
  image->SetAutoSize(false);
  image->SetBounds(0, 0, 50, 50);
  image->Invalidations = 0;
  image->SetStretch(false);
  image->SetCenter(false);
  image->SetScale(true);
  image->SetTransparent(false);
  EXPECT_EQ(image->Invalidations, 0);
  image->SetAutoSize(true);
  image->SetBounds(0, 0, 50, 50);
  image->Invalidations = 0;
  image->SetCenter(false);
  EXPECT_EQ(image->Width(), 50);
  image->SetCenter(true);  // a change runs the picture handling: auto-size and repaint
  EXPECT_EQ(image->Width(), 600);
  EXPECT_GE(image->Invalidations, 1);
}

// Auto-size takes from the picture only the sides its alignment leaves free. alTop keeps width 50,
// alLeft keeps height 40, and alClient keeps both.
TEST_F(ImageFixture, AutoSizeAnswersByAlignment) {
  LoadPhoto();
  struct {
    TAlign align;
    int width, height;
  } cases[] = {{alNone, 600, 300}, {alTop, 50, 300}, {alLeft, 600, 40}, {alClient, 50, 40}};
  for (auto c : cases) {
    // Each case is reset to alNone first, so every case starts from the same alignment.
    image->SetAlign(alNone);
    image->SetAlign(c.align);
    int w = 50, h = 40;
    EXPECT_TRUE(image->CanAutoSize(w, h));
    EXPECT_EQ(w, c.width) << c.align;
    EXPECT_EQ(h, c.height) << c.align;
  }
  // With no picture, auto-size asks for 0 x 0 at run time. In design mode it leaves the 50 x 40 it
  // was given.
  TBoardImage empty(nullptr);
  int w = 50, h = 40;
  empty.CanAutoSize(w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  empty.SetDesigning(true);
  w = 50, h = 40;
  empty.CanAutoSize(w, h);
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 40);
}

// The control is opaque only while the picture fills it. A 700 wide box with a centred 600 wide
// photograph is not; stretched, or back to natural size, it is.
TEST_F(ImageFixture, APictureThatCoversTheImageMakesItOpaque) {
  EXPECT_FALSE(image->ControlStyle().contains(csOpaque));  // no picture yet
  LoadPhoto();
  EXPECT_EQ(image->Width(), 600);
  EXPECT_TRUE(image->ControlStyle().contains(csOpaque));
  image->SetAutoSize(false);
  image->SetBounds(0, 0, 700, 300);
  image->SetCenter(true);  // any change runs the check again
  EXPECT_FALSE(image->ControlStyle().contains(csOpaque));
  image->SetStretch(true);
  EXPECT_TRUE(image->ControlStyle().contains(csOpaque));
  image->Picture()->SetGraphic(nullptr);
  EXPECT_FALSE(image->ControlStyle().contains(csOpaque));
  // 0.5 is 300 / 600 from the photograph last loaded.
  EXPECT_DOUBLE_EQ(image->Aspect(), 0.5);  // an empty picture keeps the last aspect
}

TEST_F(ImageFixture, ThePhotographIsDrawnAtItsNaturalSize) {
  LoadPhoto();
  image->SetCenterOnForm(false);
  image->SetBounds(0, 0, 600, 300);
  std::unique_ptr<TBitmap> shot(RenderControl(form.get()));
  const auto* jpeg = static_cast<TJPEGImage*>(image->Picture()->Graphic());
  for (auto p : {TPoint{0, 0}, TPoint{300, 150}, TPoint{599, 299}, TPoint{12, 90}})
    EXPECT_EQ(PixelRGB(*shot, p.X, p.Y), jpeg->Bitmap().Image().pixel(p.X, p.Y) & 0xFFFFFFu);
}

// With no first highlight set, the message is swallowed and returns 0. The test also pins the
// message number.
TEST_F(ImageFixture, TheFirstHighlightMessageIsIgnoredWithoutAFirstHighlight) {
  LoadPhoto();
  TMessage m{WM_OPENFIRSTHIGHLIGHT, 0, 0, 0};
  EXPECT_NO_THROW(image->Dispatch(m));
  EXPECT_EQ(image->Perform(WM_OPENFIRSTHIGHLIGHT, 0, 0), 0);
  EXPECT_EQ(WM_OPENFIRSTHIGHLIGHT, 0x4A2u);
}

namespace {
std::string PictureLayout(const std::vector<uint8_t>& jpeg) {
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (uint8_t b : PictureData("TJPEGImage", jpeg)) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return "object PictureForm: TForm\n  object Photo: TBoardImage\n    Picture.Data = {" + hex + "}\n  end\nend\n";
}
}  // namespace

TEST(BoardImageLayout, APreloadedPhotographDecodesAheadToTheSamePixelsAndErrors) {
  RegisterSetupControls();
  const std::vector<uint8_t> photo = BoardPhotoBytes();
  const std::string good = PictureLayout(photo);
  PreloadLayout(good);
  TForm form(nullptr);
  LoadLayout(&form, good);
  auto* image = static_cast<TBoardImage*>(form.FindComponent("Photo"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), 600);
  TJPEGImage direct;
  direct.LoadFromBytes(photo);
  EXPECT_EQ(static_cast<TJPEGImage*>(image->Picture()->Graphic())->Bitmap().Image(), direct.Bitmap().Image());

  const std::string truncated = PictureLayout(std::vector<uint8_t>(photo.begin(), photo.begin() + 20000));
  std::string errors[2];
  for (int preload = 0; preload < 2; ++preload) {
    if (preload) PreloadLayout(truncated);
    TForm f(nullptr);
    try {
      LoadLayout(&f, truncated);
    } catch (const EReadError& e) {
      errors[preload] = e.what();
    }
    EXPECT_EQ(f.ComponentCount(), 0);
  }
  EXPECT_EQ(errors[0].rfind("Layout line 3: JPEG error: ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1], errors[0]);
}
