/*
 * Does the arithmetic of layout boxes: integer rectangles whose sides are measured, merged,
 * clipped and fitted, and four-corner float boxes that can be turned and tested for crossing.
 * Integer sums go through Pixels, which saturates, and are unwrapped with Value() at the end of
 * each expression. Corners() leads from the integer form to the float form and Box2d::Box() leads
 * back, truncating fractions. The operations return new values and leave their operands unchanged.
 */
#include "tickmark/core/box.hpp"

#include <algorithm>

#include "absl/strings/str_format.h"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark {
namespace {

using internal::Pixels;

// The side when the box is set or the side is non-zero; else the first default; else 0.
std::int64_t side(const Box& box, std::int64_t value,
                  std::initializer_list<std::int64_t> defaults) noexcept {
  if (box.IsSet || value != 0) return value;
  return defaults.size() > 0 ? *defaults.begin() : 0;
}

// |a - b|, saturating at the largest int64 when the distance does not fit.
std::int64_t distance(std::int64_t a, std::int64_t b) noexcept {
  // The smaller is taken from the larger, so the result is never negative and the order of the
  // sides does not matter.
  return (a >= b ? Pixels{a} - Pixels{b} : Pixels{b} - Pixels{a}).Value();
}

// Truncated toward zero, then halved by an arithmetic shift (the layout convention for halves).
std::int64_t halfOf(double v) noexcept {
  // For example 7.9 becomes 7 and then 3.
  return util::TruncInt64(v) >> 1;
}

}  // namespace

bool Box::IsZero() const noexcept {
  if (IsSet) return false;
  return Top == 0 && Left == 0 && Right == 0 && Bottom == 0;
}

std::string Box::String() const {
  return absl::StrFormat("box(%d,%d,%d,%d)", Top, Left, Right, Bottom);
}

std::int64_t Box::GetTop(std::initializer_list<std::int64_t> defaults) const noexcept {
  return side(*this, Top, defaults);
}
std::int64_t Box::GetLeft(std::initializer_list<std::int64_t> defaults) const noexcept {
  return side(*this, Left, defaults);
}
std::int64_t Box::GetRight(std::initializer_list<std::int64_t> defaults) const noexcept {
  return side(*this, Right, defaults);
}
std::int64_t Box::GetBottom(std::initializer_list<std::int64_t> defaults) const noexcept {
  return side(*this, Bottom, defaults);
}

std::int64_t Box::Width() const noexcept {
  return distance(Right, Left);
}
std::int64_t Box::Height() const noexcept {
  return distance(Bottom, Top);
}

std::pair<std::int64_t, std::int64_t> Box::Center() const noexcept {
  return {(Pixels{Left} + Width() / 2).Value(), (Pixels{Top} + Height() / 2).Value()};
}

double Box::Aspect() const noexcept {
  // Both are converted before the division: integer division would lose the fraction and is
  // undefined for a zero height.
  return static_cast<double>(Width()) / static_cast<double>(Height());
}

bool Box::Equals(const Box& other) const noexcept {
  return Top == other.Top && Left == other.Left && Right == other.Right && Bottom == other.Bottom;
}

// Not the opposite of IsSmallerThan: for two equal boxes both are false.
bool Box::IsBiggerThan(const Box& other) const noexcept {
  return Top < other.Top || Bottom > other.Bottom || Left < other.Left || Right > other.Right;
}

bool Box::IsSmallerThan(const Box& other) const noexcept {
  return Top > other.Top && Bottom < other.Bottom && Left > other.Left && Right < other.Right;
}

// Zero sides take part even when a box is not set: a default box grown by box(10,10,210,110) gives
// box(0,0,210,110).
Box Box::Grow(const Box& other) const noexcept {
  using util::Math::MaxInt;
  using util::Math::MinInt;
  return {MinInt({Top, other.Top}), MinInt({Left, other.Left}), MaxInt({Right, other.Right}),
          MaxInt({Bottom, other.Bottom}), false};
}

// The sides saturate one by one, so a box pushed against an int64 limit can change its size.
Box Box::Shift(std::int64_t x, std::int64_t y) const noexcept {
  return {(Pixels{Top} + y).Value(), (Pixels{Left} + x).Value(), (Pixels{Right} + x).Value(),
          (Pixels{Bottom} + y).Value(), false};
}

Box2d Box::Corners() const noexcept {
  const auto left = static_cast<double>(Left);
  const auto top = static_cast<double>(Top);
  const auto right = static_cast<double>(Right);
  const auto bottom = static_cast<double>(Bottom);
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

Box Box::Fit(const Box& other) const noexcept {
  const double ba = Aspect();
  const double oa = other.Aspect();
  // This copy keeps IsSet, while the fitted boxes below come back with it cleared.
  if (oa == ba) return Clone();

  const auto bw = static_cast<double>(Width());
  const auto bh = static_cast<double>(Height());
  const std::int64_t bw2 = halfOf(bw);
  const std::int64_t bh2 = halfOf(bh);
  if (oa > ba) {
    // other is relatively wider: keep the width, centre a shorter box vertically.
    const std::int64_t noh2 = halfOf(oa > 1 ? bw / oa : bh * oa);
    // For box(10,10,210,110) and an aspect of 4, the new height is 200 / 4 = 50 and its half 25;
    // the middle is 10 + 50 = 60, so Top is 35 and Bottom 85.
    const Pixels middle = Pixels{Top} + bh2;
    return {(middle - noh2).Value(), Left, Right, (middle + noh2).Value(), false};
  }
  // other is relatively taller: keep the height, centre a narrower box horizontally.
  const std::int64_t now2 = halfOf(oa > 1 ? bh / oa : bw * oa);
  const Pixels middle = Pixels{Left} + bw2;
  return {Top, (middle - now2).Value(), (middle + now2).Value(), Bottom, false};
}

// Boxes that do not meet give crossed sides, not an empty box: spans 0 to 10 and 20 to 30 give
// Left 20 and Right 10, and Width still reports 10.
Box Box::Constrain(const Box& other) const noexcept {
  Box result = *this;
  result.Top = std::max(Top, other.Top);
  result.Left = std::max(Left, other.Left);
  result.Right = std::min(Right, other.Right);
  result.Bottom = std::min(Bottom, other.Bottom);
  return result;
}

// Each side moves inward by the overshoot and is not clamped to bounds. If other ends at 215 and
// bounds at 200, Right drops by 15 wherever it was; a side that other keeps within bounds stays
// put.
Box Box::OuterConstrain(const Box& bounds, const Box& other) const noexcept {
  Box result = *this;
  if (other.Top < bounds.Top) {
    result.Top = (Pixels{result.Top} + (Pixels{bounds.Top} - other.Top)).Value();
  }
  if (other.Left < bounds.Left) {
    result.Left = (Pixels{result.Left} + (Pixels{bounds.Left} - other.Left)).Value();
  }
  if (other.Right > bounds.Right) {
    result.Right = (Pixels{result.Right} - (Pixels{other.Right} - bounds.Right)).Value();
  }
  if (other.Bottom > bounds.Bottom) {
    result.Bottom = (Pixels{result.Bottom} - (Pixels{other.Bottom} - bounds.Bottom)).Value();
  }
  return result;
}

std::string Point::String() const {
  return absl::StrFormat("P{%.2f,%.2f}", X, Y);
}

// Neighbours in this order, with the last joined to the first, are the edges of the box; Overlaps
// relies on that.
std::array<Point, 4> Box2d::Points() const noexcept {
  return {TopRight, BottomRight, BottomLeft, TopLeft};
}

// Unlike Box::Width this takes no absolute value: after half a turn the right corners lie on the
// left, and a box 100 wide measures -100.
double Box2d::Width() const noexcept {
  return std::max(TopRight.X, BottomRight.X) - std::min(TopLeft.X, BottomLeft.X);
}

double Box2d::Height() const noexcept {
  return std::max(BottomLeft.Y, BottomRight.Y) - std::min(TopLeft.Y, TopRight.Y);
}

// The return type is qualified because the member function Box hides the type's name inside this
// struct.
tickmark::Box Box2d::Box() const noexcept {
  using util::TruncInt64;
  return {TruncInt64(std::min(TopLeft.Y, TopRight.Y)),
          TruncInt64(std::min(TopLeft.X, BottomLeft.X)),
          TruncInt64(std::max(TopRight.X, BottomRight.X)),
          TruncInt64(std::max(BottomLeft.Y, BottomRight.Y)), false};
}

// Equal to the average of all four corners, so it does not depend on how far the box has been
// turned.
std::pair<double, double> Box2d::Center() const noexcept {
  using util::Math::Mean;
  const double left = Mean({TopLeft.X, BottomLeft.X});
  const double right = Mean({TopRight.X, BottomRight.X});
  const double top = Mean({TopLeft.Y, TopRight.Y});
  const double bottom = Mean({BottomLeft.Y, BottomRight.Y});
  return {(right - left) / 2 + left, (bottom - top) / 2 + top};
}

Box2d Box2d::Rotate(double thetaDegrees) const noexcept {
  using util::TruncInt64;
  const auto [fcx, fcy] = Center();
  // All four corners turn about this one truncated centre. Even a turn of 0 degrees drops
  // fractions, and repeated turns add up their rounding, so it is better to turn the original box
  // once.
  const std::int64_t cx = TruncInt64(fcx);
  const std::int64_t cy = TruncInt64(fcy);
  const double theta = util::Math::DegreesToRadians(thetaDegrees);
  const auto rotate = [&](const Point& p) {
    const auto [x, y] =
        util::Math::RotateCoordinate(cx, cy, TruncInt64(p.X), TruncInt64(p.Y), theta);
    return Point{static_cast<double>(x), static_cast<double>(y)};
  };
  return {rotate(TopLeft), rotate(TopRight), rotate(BottomRight), rotate(BottomLeft)};
}

Box2d Box2d::Shift(double x, double y) const noexcept {
  return {TopLeft.Shift(x, y), TopRight.Shift(x, y), BottomRight.Shift(x, y),
          BottomLeft.Shift(x, y)};
}

// Tries the 16 pairs of edges and stops at the first hit; the index modulo 4 closes each outline
// from its last corner to its first.
bool Box2d::Overlaps(const Box2d& other) const noexcept {
  const std::array<Point, 4> pa = Points();
  const std::array<Point, 4> pb = other.Points();
  for (std::size_t i = 0; i < 4; ++i) {
    const Point& a0 = pa[i];
    const Point& a1 = pa[(i + 1) % 4];
    for (std::size_t j = 0; j < 4; ++j) {
      const Point& b0 = pb[j];
      const Point& b1 = pb[(j + 1) % 4];
      if (util::Math::LinesIntersect(a0.X, a0.Y, a1.X, a1.Y, b0.X, b0.Y, b1.X, b1.Y)) return true;
    }
  }
  return false;
}

std::string Box2d::String() const {
  return absl::StrFormat("Box2d{%s,%s,%s,%s}", TopLeft.String(), TopRight.String(),
                         BottomRight.String(), BottomLeft.String());
}

}  // namespace tickmark
