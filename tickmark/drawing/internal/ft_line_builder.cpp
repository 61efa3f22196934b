#include "tickmark/drawing/internal/ft_line_builder.hpp"

#include "tickmark/util/internal/convert.hpp"

namespace tickmark::drawing {
namespace {

// Pixels to 26.6, truncated toward zero and saturated; v * 64 may overflow to infinity, which
// saturates too.
Fixed26 toFixed(double v) noexcept {
  return util::Trunc<Fixed26>(v * 64);
}

}  // namespace

void FtLineBuilder::MoveTo(double x, double y) {
  Adder->Start(toFixed(x), toFixed(y));
}

void FtLineBuilder::LineTo(double x, double y) {
  Adder->Add(toFixed(x), toFixed(y));
}

}  // namespace tickmark::drawing
