#pragma once
// The stateless math group: rounding for ticks and ranges, angles, and layout geometry.
//
//   tickmark::util::Math::GetRoundToForDelta(12345);   // 1000
//   tickmark::util::Math::MinInt({3, 1, 2});           // 1

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <utility>

namespace tickmark::util::Math {

// a + b, saturating at the int64 limits instead of overflowing.
[[nodiscard]] constexpr std::int64_t AddSaturating(std::int64_t a, std::int64_t b) noexcept {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

// a - b, saturating at the int64 limits instead of overflowing.
[[nodiscard]] constexpr std::int64_t SubSaturating(std::int64_t a, std::int64_t b) noexcept {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if (b < 0 && a > kMax + b) return kMax;
  if (b > 0 && a < kMin + b) return kMin;
  return a - b;
}

// Starts at 2147483647 and takes the smaller of it and each value; no values give 2147483647, and
// values all above it give it too (the 32-bit start clips them).
[[nodiscard]] std::int64_t MinInt(std::initializer_list<std::int64_t> values) noexcept;
// Starts at -2147483648 and takes the larger; no values give -2147483648, and values all below it
// give it too.
[[nodiscard]] std::int64_t MaxInt(std::initializer_list<std::int64_t> values) noexcept;
// The sum in order divided by the count; no values give NaN.
[[nodiscard]] double Mean(std::initializer_list<double> values) noexcept;
// One turn in radians.
inline constexpr double kTwoPi = 6.283185307179586;
// Degrees in a radian (180 / pi), and radians in a degree (pi / 180).
inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;

// degrees * kRadiansPerDegree.
[[nodiscard]] constexpr double DegreesToRadians(double degrees) noexcept {
  return degrees * kRadiansPerDegree;
}
// radians * kDegreesPerRadian.
[[nodiscard]] constexpr double RadiansToDegrees(double radians) noexcept {
  return radians * kDegreesPerRadian;
}
// (x, y) rotated about (cx, cy) by theta (clockwise on screen, y down): the offset from the centre
// is rotated in floats, each rotated component truncated toward zero (saturating) and added back
// to cx or cy (saturating at the int64 limits).
[[nodiscard]] std::pair<std::int64_t, std::int64_t> RotateCoordinate(std::int64_t cx,
                                                                     std::int64_t cy,
                                                                     std::int64_t x, std::int64_t y,
                                                                     double thetaRadians) noexcept;
// Whether segment l0 (l0x0, l0y0)-(l0x1, l0y1) and segment l1 intersect. End points count, so
// segments touching at an end intersect; parallel and collinear segments never do.
[[nodiscard]] bool LinesIntersect(double l0x0, double l0y0, double l0x1, double l0y1, double l1x0,
                                  double l1y0, double l1x1, double l1y1) noexcept;

// (min, max); no values give (0, 0). NaNs after the first value are skipped; a NaN first value is
// both results.
[[nodiscard]] std::pair<double, double> MinAndMax(std::span<const double> values) noexcept;
// As MinAndMax(span).
[[nodiscard]] std::pair<double, double> MinAndMax(std::initializer_list<double> values) noexcept;
// The rounding unit for a span of values: walking a cursor down from 10^10 by repeated division by
// 10, the first cursor below delta (strictly) divided by 10: 10 gives 0.1, 1000 gives 10, 12345
// gives 1000, anything above 10^10 gives 10^9. 0 when delta <= 0 or NaN.
[[nodiscard]] double GetRoundToForDelta(double delta) noexcept;
// roundTo * ceil(value / roundTo) (NaN when roundTo is 0).
[[nodiscard]] double RoundUp(double value, double roundTo) noexcept;
// roundTo * floor(value / roundTo) (NaN when roundTo is 0).
[[nodiscard]] double RoundDown(double value, double roundTo) noexcept;
// |value|; the smallest int64 gives the largest (its negation does not fit).
[[nodiscard]] std::int64_t AbsInt(std::int64_t value) noexcept;
// The sum in order.
[[nodiscard]] double Sum(std::initializer_list<double> values) noexcept;
// The sum in order.
[[nodiscard]] double Sum(std::span<const double> values) noexcept;
// A fraction of a turn in radians: pct * 360 * pi / 180 (1.0 is one full turn).
[[nodiscard]] double PercentToRadians(double pct) noexcept;
// base + delta brought back into range: above 2 pi, its remainder by 2 pi; below 0, the remainder
// of (value + 2 pi) by 2 pi; otherwise unchanged (exactly 2 pi stays 2 pi). The remainder keeps
// the dividend's sign (std::fmod), so a value below -2 pi stays negative: RadianAdd(0, -10) is
// about -3.717. NaN and infinite inputs give NaN.
[[nodiscard]] double RadianAdd(double base, double delta) noexcept;
// The point at theta (0 straight up, clockwise on screen) on a circle:
// (cx + trunc(r sin), cy - trunc(r cos)), truncations and sums saturating.
[[nodiscard]] std::pair<std::int64_t, std::int64_t> CirclePoint(std::int64_t cx, std::int64_t cy,
                                                                double radius,
                                                                double thetaRadians) noexcept;

}  // namespace tickmark::util::Math
