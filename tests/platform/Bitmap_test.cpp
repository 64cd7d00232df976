/*
 * Writes bitmaps and images to the test temp directory, reads them back and compares single
 * pixels, then draws bitmaps into an Image and checks where they land. Loading reports failure
 * through a null object and a text in error, so the tests check IsNull before they look at pixels.
 */
#include "platform/Bitmap.h"

#include "platform/Application.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using platform::Bitmap;
using platform::ColourRef;
using platform::Image;

namespace {

// COLORREF order with red in the low byte: red 0xFB, green 0xA8, blue 0x2D.
constexpr ColourRef kAmber = 0x2DA8FB;

std::string TempPath(const std::string& name) { return testing::TempDir() + name; }

class BitmapTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::EnsureApplication(); }
};

TEST_F(BitmapTest, SavedBmpLoadsBackWithItsPixels) {
  Bitmap bitmap(7, 5, 0x000000);
  bitmap.SetPixel(0, 0, kAmber);
  // The two marked pixels sit in opposite corners, so rows stored bottom up but read top down
  // would show: (0, 0) would come back at (0, 4).
  bitmap.SetPixel(6, 4, 0xFFE682);
  const std::string path = TempPath("saved.bmp");
  std::string error;
  ASSERT_TRUE(bitmap.Save(path, &error)) << error;
  const Bitmap loaded = Bitmap::LoadBmp(path, &error);
  ASSERT_FALSE(loaded.IsNull()) << error;
  EXPECT_EQ(loaded.Width(), 7);
  EXPECT_EQ(loaded.Height(), 5);
  EXPECT_EQ(loaded.PixelAt(0, 0), kAmber);
  EXPECT_EQ(loaded.PixelAt(6, 4), 0xFFE682u);
  EXPECT_EQ(loaded.PixelAt(3, 3), 0u);
}

TEST_F(BitmapTest, MissingFileAnswersTheSystemMessage) {
  std::string error;
  const Bitmap bitmap = Bitmap::LoadBmp(TempPath("no-such-file.bmp"), &error);
  EXPECT_TRUE(bitmap.IsNull());
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(error, "No such file or directory");
}

TEST_F(BitmapTest, NameIsUsedExactlyAsGiven) {
  ASSERT_TRUE(Bitmap(2, 2, kAmber).Save(TempPath("Exact.bmp")));
  std::string error;
  // This holds on a file system that tells upper from lower case; the loader must not search for a
  // similar name.
  EXPECT_TRUE(Bitmap::LoadBmp(TempPath("exact.bmp"), &error).IsNull());
  EXPECT_FALSE(Bitmap::LoadBmp(TempPath("Exact.bmp"), &error).IsNull());
}

TEST_F(BitmapTest, FileThatIsNotABitmapIsRefused) {
  const std::string path = TempPath("garbage.bmp");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LoadBmp opens the file. It starts with BM, so the signature alone must not be enough.
  std::ofstream(path) << "BM this is not a bitmap";
  std::string error;
  EXPECT_TRUE(Bitmap::LoadBmp(path, &error).IsNull());
  EXPECT_EQ(error, "Not a readable bitmap file");
  // Six bytes: the signature and a little-endian file size of 64. The input ends inside the
  // 14-byte file header.
  const std::uint8_t truncated[] = {'B', 'M', 0x40, 0, 0, 0};
  EXPECT_TRUE(Bitmap::LoadBmp(truncated, &error).IsNull());
}

TEST_F(BitmapTest, CopiesShareNothingOnceChanged) {
  Bitmap a(2, 2, 0);
  Bitmap b = a;
  b.SetPixel(1, 1, kAmber);
  EXPECT_EQ(a.PixelAt(1, 1), 0u);
  EXPECT_EQ(b.PixelAt(1, 1), kAmber);
}

TEST_F(BitmapTest, DrawnAtItsOwnSizeOrStretched) {
  Bitmap bitmap(4, 3, kAmber);
  bitmap.SetPixel(3, 2, 0xFFFFFF);
  Image image(40, 40);
  image.Context().DrawBitmapAt(bitmap, 10, 20);
  EXPECT_EQ(image.PixelAt(10, 20), kAmber);
  EXPECT_EQ(image.PixelAt(13, 22), 0xFFFFFFu);
  EXPECT_EQ(image.PixelAt(14, 22), 0u);
  EXPECT_EQ(image.PixelAt(13, 23), 0u);

  // A block taken from inside the bitmap.
  image.Context().DrawBitmap(bitmap, {0, 0, 2, 2}, 2, 1);
  // The last two arguments above are the source corner, so bitmap pixel (3, 2) lands at (3 - 2, 2
  // - 1) = (1, 1).
  EXPECT_EQ(image.PixelAt(1, 1), 0xFFFFFFu);
  EXPECT_EQ(image.PixelAt(0, 0), kAmber);

  // 4 x 3 pixels become 8 x 6, a factor of two without blending: source pixel (3, 2) covers x 26
  // to 27 and y 4 to 5.
  image.Context().StretchBitmap(bitmap, {20, 0, 28, 6}, {0, 0, 4, 3});
  EXPECT_EQ(image.PixelAt(26, 4), 0xFFFFFFu);
  EXPECT_EQ(image.PixelAt(27, 5), 0xFFFFFFu);
  EXPECT_EQ(image.PixelAt(25, 3), kAmber);
  EXPECT_EQ(image.PixelAt(28, 5), 0u);
}

TEST_F(BitmapTest, ImageSavesAndLoadsAsPngOrBmpAndMakesBitmaps) {
  Image image(16, 8);
  image.Context().FillRect({0, 0, 8, 8}, platform::Brush{kAmber});
  const Bitmap snapshot = Bitmap::FromImage(image);
  image.Context().FillRect({0, 0, 16, 8}, platform::Brush{0xFFFFFF});
  EXPECT_EQ(snapshot.PixelAt(0, 0), kAmber);  // a copy, not a view
  EXPECT_EQ(snapshot.PixelAt(8, 0), 0u);

  // The suffix picks the format without regard to case; an unknown one, as in image.xyz below,
  // makes Save fail.
  for (const char* name : {"image.png", "image.BMP"}) {
    const std::string path = TempPath(name);
    std::string error;
    ASSERT_TRUE(image.Save(path, &error)) << error;
    const Image loaded = Image::Load(path, &error);
    ASSERT_FALSE(loaded.IsNull()) << name << ": " << error;
    EXPECT_EQ(loaded.Width(), 16);
    EXPECT_EQ(loaded.PixelAt(15, 7), 0xFFFFFFu);
  }
  std::string error;
  EXPECT_FALSE(image.Save(TempPath("image.xyz"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(image.Save("/nonexistent-dir/x.png", &error));
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
