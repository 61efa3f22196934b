#include "tickmark/drawing/internal/ft_line_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "tickmark/util/internal/convert.hpp"

namespace tickmark::drawing {
namespace {

// Pixels to 26.6, truncated toward zero and saturated; v * 64 may overflow to infinity, which
// saturates too.
Fixed26 toFixed(double v) noexcept {
  return util::Trunc<Fixed26>(v * 64);
}

bool inRange(double x, double y) noexcept {
  return std::abs(x) <= kFixedRangePixels && std::abs(y) <= kFixedRangePixels;
}

double clampToRange(double v) noexcept {
  return std::clamp(v, -kFixedRangePixels, kFixedRangePixels);
}

}  // namespace

void FtLineBuilder::MoveTo(double x, double y) {
  if (cut_) close();
  startX_ = lastX_ = x;
  startY_ = lastY_ = y;
  lastInRange_ = inRange(x, y);
  cut_ = !lastInRange_;
  open_ = true;
  Adder->Start(toFixed(clampToRange(x)), toFixed(clampToRange(y)));
}

void FtLineBuilder::LineTo(double x, double y) {
  if (!open_) {  // as the rasteriser does, the first point starts a contour
    MoveTo(x, y);
    return;
  }
  const bool in = inRange(x, y);
  if (in && lastInRange_) {
    Adder->Add(toFixed(x), toFixed(y));
  } else {
    addCut(x, y);
  }
  lastX_ = x;
  lastY_ = y;
  lastInRange_ = in;
}

void FtLineBuilder::End() {
  if (cut_) close();
}

void FtLineBuilder::close() {
  addCut(startX_, startY_);
  lastX_ = startX_;
  lastY_ = startY_;
  lastInRange_ = inRange(startX_, startY_);
  cut_ = false;
}

void FtLineBuilder::addCut(double x, double y) {
  cut_ = true;
  const double x0 = lastX_, y0 = lastY_, dx = x - x0, dy = y - y0;
  // Where the edge crosses the range's four sides; an edge with a non-finite end is clamped.
  std::array<double, 4> cuts{};
  std::size_t n = 0;
  if (std::isfinite(dx) && std::isfinite(dy)) {
    for (const double side : {-kFixedRangePixels, kFixedRangePixels}) {
      // A side the edge runs along (or is parallel to) is not crossed.
      const double tx = dx != 0 ? (side - x0) / dx : 0, ty = dy != 0 ? (side - y0) / dy : 0;
      for (const double t : {tx, ty}) {
        if (!(t > 0 && t < 1)) continue;
        // Kept in order: at most four, so inserting beats sorting.
        std::size_t i = n++;
        for (; i > 0 && cuts[i - 1] > t; --i)
          cuts[i] = cuts[i - 1];
        cuts[i] = t;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    Adder->Add(toFixed(clampToRange(x0 + cuts[i] * dx)), toFixed(clampToRange(y0 + cuts[i] * dy)));
  }
  Adder->Add(toFixed(clampToRange(x)), toFixed(clampToRange(y)));
}

}  // namespace tickmark::drawing
