/*
 * Pins down the layout of a new image and the exact error texts for refused sizes. The accepted
 * case is small enough to check each byte, while the refused ones sit on both sides of the checks
 * in CheckRGBAImageSize.
 */
#include "tickmark/drawing/image.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "tickmark/error.hpp"

namespace tickmark::drawing {
namespace {

TEST(NewRGBAImage, IsTransparentAndSized) {
  const RGBAImage img = NewRGBAImage(3, 2);
  EXPECT_EQ(img.Width, 3);
  EXPECT_EQ(img.Height, 2);
  EXPECT_EQ(img.Stride(), 12u);
  ASSERT_EQ(img.Pix.size(), 24u);
  EXPECT_TRUE(std::all_of(img.Pix.begin(), img.Pix.end(), [](auto b) { return b == 0; }));
  // Row 1 starts at byte 12 and column 2 adds 8, so the last pixel starts at 20 of 24.
  EXPECT_EQ(img.At(2, 1) - img.Pix.data(), 20);
}

TEST(NewRGBAImage, RefusesEmptyAndOversizedImages) {
  struct Case {
    int w, h;
    std::string message;
  };
  // 16384x16384 would fill the limit exactly, so 16385 rows is the first height too many for that
  // width; likewise (1 << 28) + 1 is one pixel over. INT_MAX squared does not fit an int.
  const Case cases[] = {
      {0, 10, "NewRGBAImage: the image size 0x10 is not positive"},
      {10, 0, "NewRGBAImage: the image size 10x0 is not positive"},
      {-5, 10, "NewRGBAImage: the image size -5x10 is not positive"},
      {10, INT_MIN, "NewRGBAImage: the image size 10x-2147483648 is not positive"},
      {16384, 16385, "NewRGBAImage: a 16384x16385 image needs more than 1073741824 bytes"},
      {(1 << 28) + 1, 1, "NewRGBAImage: a 268435457x1 image needs more than 1073741824 bytes"},
      {INT_MAX, INT_MAX,
       "NewRGBAImage: a 2147483647x2147483647 image needs more than 1073741824 bytes"},
  };
  for (const Case& c : cases) {
    try {
      (void)NewRGBAImage(c.w, c.h);
      ADD_FAILURE() << c.w << "x" << c.h << " was accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tickmark::drawing
