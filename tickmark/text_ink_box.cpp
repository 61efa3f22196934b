#include "tickmark/text_ink_box.hpp"

#include <cmath>
#include <numbers>

#include "tickmark/util/convert.hpp"
#include "tickmark/util/int_clamp.hpp"

namespace tickmark {
namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;

}  // namespace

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
  if (rotateRadians) {
    const double degrees = std::fmod(*rotateRadians, 2 * std::numbers::pi) * kRadiansToDegrees;
    box = box.Corners().Rotate(degrees).Box();
  }
  // A huge font size or DPI measures as far as pixel coordinates reach and no further, so that the
  // layout arithmetic over a few such boxes stays far from the int64 limits.
  box.Top = util::ClampInt(box.Top);
  box.Left = util::ClampInt(box.Left);
  box.Right = util::ClampInt(box.Right);
  box.Bottom = util::ClampInt(box.Bottom);
  return box;
}

}  // namespace tickmark
