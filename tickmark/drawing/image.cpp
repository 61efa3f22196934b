/*
 * Creates zeroed RGBA images, checking the size before any memory is requested.
 */
#include "tickmark/drawing/image.hpp"

#include <absl/strings/str_format.h>

#include "tickmark/error.hpp"

namespace tickmark::drawing {

void CheckRGBAImageSize(int width, int height) {
  // Must come first: a negative side would become a huge std::size_t in the casts below, and a
  // height of 0 would divide by zero.
  if (width <= 0 || height <= 0) {
    throw Error(
        absl::StrFormat("NewRGBAImage: the image size %dx%d is not positive", width, height));
  }
  // width * height * 4 <= kMaxImageBytes, tested by division so that nothing overflows.
  if (static_cast<std::size_t>(width) > kMaxImageBytes / 4 / static_cast<std::size_t>(height)) {
    throw Error(absl::StrFormat("NewRGBAImage: a %dx%d image needs more than %d bytes", width,
                                height, kMaxImageBytes));
  }
}

RGBAImage NewRGBAImage(int width, int height) {
  CheckRGBAImageSize(width, height);
  RGBAImage img;
  img.Width = width;
  img.Height = height;
  // Width must be set by now, because Stride() reads it.
  img.Pix.assign(img.Stride() * static_cast<std::size_t>(height), 0);
  return img;
}

}  // namespace tickmark::drawing
