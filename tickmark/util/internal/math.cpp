/*
 * Implements stateless helpers for rounding, angles and layout geometry. The span and
 * initializer-list overloads share one template each for extremes and for sums, so both argument
 * kinds give the same result. The functions that move integer points compute in doubles, truncate
 * with TruncInt64 and add the centre back with saturation, so huge or NaN offsets still end in a
 * defined integer.
 */
#include "tickmark/util/internal/math.hpp"

#include <cmath>
#include <limits>

#include "tickmark/util/internal/convert.hpp"

namespace tickmark::util::Math {
namespace {

// The first value seeds both results. Comparisons with NaN are false, so a later NaN replaces
// nothing and a leading NaN is never replaced.
template <typename Values>
std::pair<double, double> minAndMax(const Values& values) noexcept {
  auto it = values.begin();
  if (it == values.end()) return {0, 0};
  double lo = *it;
  double hi = *it;
  for (++it; it != values.end(); ++it) {
    const double v = *it;
    if (hi < v) hi = v;
    if (lo > v) lo = v;
  }
  return {lo, hi};
}

template <typename Values>
double sum(const Values& values) noexcept {
  double total = 0;
  for (const double v : values)
    total += v;
  return total;
}

}  // namespace

std::int64_t MinInt(std::initializer_list<std::int64_t> values) noexcept {
  std::int64_t result = std::numeric_limits<std::int32_t>::max();
  for (const std::int64_t v : values) {
    if (v < result) result = v;
  }
  return result;
}

std::int64_t MaxInt(std::initializer_list<std::int64_t> values) noexcept {
  std::int64_t result = std::numeric_limits<std::int32_t>::min();
  for (const std::int64_t v : values) {
    if (v > result) result = v;
  }
  return result;
}

double Mean(std::initializer_list<double> values) noexcept {
  // With no values this is 0.0 / 0.0, hence NaN; the cast keeps it a floating-point division.
  return sum(values) / static_cast<double>(values.size());
}

std::pair<std::int64_t, std::int64_t> RotateCoordinate(std::int64_t cx, std::int64_t cy,
                                                       std::int64_t x, std::int64_t y,
                                                       double thetaRadians) noexcept {
  // Differences of the float forms, so that extreme coordinates cannot overflow.
  const double dx = static_cast<double>(x) - static_cast<double>(cx);
  const double dy = static_cast<double>(y) - static_cast<double>(cy);
  const double cos = std::cos(thetaRadians);
  const double sin = std::sin(thetaRadians);
  // Truncation acts on the offset, before the centre is added, so points round toward the centre:
  // an offset of -7.07 from 10 gives 3.
  return {AddSaturating(cx, TruncInt64(dx * cos - dy * sin)),
          AddSaturating(cy, TruncInt64(dx * sin + dy * cos))};
}

bool LinesIntersect(double l0x0, double l0y0, double l0x1, double l0y1, double l1x0, double l1y0,
                    double l1x1, double l1y1) noexcept {
  // Solves l0 start + t * s1 = l1 start + s * s2, where t is the position along l0 and s along l1.
  // For (0,0)-(10,10) and (0,10)-(10,0), denom is -200 and both s and t are 0.5.
  const double s1x = l0x1 - l0x0;
  const double s1y = l0y1 - l0y0;
  const double s2x = l1x1 - l1x0;
  const double s2y = l1y1 - l1y0;
  const double denom = -s2x * s1y + s1x * s2y;
  // A zero denominator (parallel segments) gives an infinite or NaN s, which fails the test.
  const double s = (-s1y * (l0x0 - l1x0) + s1x * (l0y0 - l1y0)) / denom;
  // Written as a negated range test so that a NaN s also returns here.
  if (!(s >= 0 && s <= 1)) return false;
  const double t = (s2x * (l0y0 - l1y0) - s2y * (l0x0 - l1x0)) / denom;
  return t >= 0 && t <= 1;
}

std::pair<double, double> MinAndMax(std::span<const double> values) noexcept {
  return minAndMax(values);
}

std::pair<double, double> MinAndMax(std::initializer_list<double> values) noexcept {
  return minAndMax(values);
}

double GetRoundToForDelta(double delta) noexcept {
  // Walks down the powers of ten by repeated division; for delta <= 0 or NaN the cursor underflows
  // to 0 after a few hundred steps.
  for (double cursor = 1e10; cursor > 0; cursor /= 10) {
    if (delta > cursor) return cursor / 10;
  }
  return 0;
}

// Rounds toward positive infinity, also below zero: -17 to 5 is ceil(-3.4) = -3, giving -15.
double RoundUp(double value, double roundTo) noexcept {
  return roundTo * std::ceil(value / roundTo);
}

// Rounds toward negative infinity: -17 to 5 is floor(-3.4) = -4, giving -20.
double RoundDown(double value, double roundTo) noexcept {
  return roundTo * std::floor(value / roundTo);
}

std::int64_t AbsInt(std::int64_t value) noexcept {
  if (value == std::numeric_limits<std::int64_t>::min()) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return value < 0 ? -value : value;
}

double Sum(std::initializer_list<double> values) noexcept {
  return sum(values);
}

double Sum(std::span<const double> values) noexcept {
  return sum(values);
}

double PercentToRadians(double pct) noexcept {
  return pct * 360 * kRadiansPerDegree;
}

double RadianAdd(double base, double delta) noexcept {
  const double value = base + delta;
  if (value > kTwoPi) return std::fmod(value, kTwoPi);
  // A tiny negative value plus 2 pi can round to exactly 2 pi; the remainder then makes it 0.
  if (value < 0) return std::fmod(value + kTwoPi, kTwoPi);
  return value;
}

std::pair<std::int64_t, std::int64_t> CirclePoint(std::int64_t cx, std::int64_t cy, double radius,
                                                  double thetaRadians) noexcept {
  // Sine drives x and cosine drives y because the angle starts at straight up; dy is subtracted
  // below because y grows downward. Centre (100, 100), radius 50 and pi / 4 give 35 for both, so
  // (135, 65).
  const std::int64_t dx = TruncInt64(radius * std::sin(thetaRadians));
  const std::int64_t dy = TruncInt64(radius * std::cos(thetaRadians));
  return {AddSaturating(cx, dx), SubSaturating(cy, dy)};
}

}  // namespace tickmark::util::Math
