#pragma once
// A stream that takes the PNG back-end's raster image itself instead of PNG bytes.

#include <sstream>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/drawing/image.hpp"

namespace tickmark::testing_util {

class ImageCollector : public std::ostringstream, public RGBACollector {
 public:
  void SetRGBA(const drawing::RGBAImage& image) override { Image = image; }
  drawing::RGBAImage Image;
};

}  // namespace tickmark::testing_util
