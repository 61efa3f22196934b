#include "tickmark/backend/internal/text_ink_box.hpp"

#include <cmath>

#include "tickmark/backend/internal/styled_renderer.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::internal {

Box TextInkBox(const drawing::StringBounds& b, std::optional<double> rotateRadians) {
  if (b.Left > b.Right) return Box{};  // no outline points at all
  double l = b.Left, t = b.Top, r = b.Right, bottom = b.Bottom;
  if (l < 0) {
    r -= l;
    l = 0;
  }
  if (t < 0) {
    bottom -= t;
    t = 0;
  }
  // A left bearing (or a top below the baseline) widens the box rather than moving it.
  if (l > 0) {
    r += l;
    l = 0;
  }
  if (t > 0) {
    bottom += t;
    t = 0;
  }
  Box box;
  box.Top = util::TruncInt64(std::ceil(t));
  box.Left = util::TruncInt64(std::ceil(l));
  box.Right = util::TruncInt64(std::ceil(r));
  box.Bottom = util::TruncInt64(std::ceil(bottom));
  return internal::FinishTextBox(box, rotateRadians);
}

}  // namespace tickmark::internal
