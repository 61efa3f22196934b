#pragma once
// The stateless math group: rounding for ticks and ranges, angles, and layout geometry.
//
//   tickmark::util::Math::GetRoundToForDelta(12345);   // 1000
//   tickmark::util::Math::MinInt({3, 1, 2});           // 1

#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

namespace tickmark::util::Math {

// Starts at 2147483647 and takes the smaller of it and each value; no values give 2147483647.
[[nodiscard]] std::int64_t MinInt(std::initializer_list<std::int64_t> values) noexcept;
// Starts at -2147483648 and takes the larger; no values give -2147483648.
[[nodiscard]] std::int64_t MaxInt(std::initializer_list<std::int64_t> values) noexcept;
// The sum in order divided by the count; no values give NaN.
[[nodiscard]] double Mean(std::initializer_list<double> values) noexcept;
// degrees * pi / 180.
[[nodiscard]] double DegreesToRadians(double degrees) noexcept;
// (x, y) rotated about (cx, cy) by theta (clockwise on screen), each rotated offset truncated.
[[nodiscard]] std::pair<std::int64_t, std::int64_t> RotateCoordinate(std::int64_t cx,
                                                                     std::int64_t cy,
                                                                     std::int64_t x, std::int64_t y,
                                                                     double thetaRadians) noexcept;
// Whether segment l0 and segment l1 intersect (end points included; parallel never do).
[[nodiscard]] bool LinesIntersect(double l0x0, double l0y0, double l0x1, double l0y1, double l1x0,
                                  double l1y0, double l1x1, double l1y1) noexcept;

// (min, max); no values give (0, 0); NaNs after the first value are skipped.
[[nodiscard]] std::pair<double, double> MinAndMax(std::span<const double> values) noexcept;
[[nodiscard]] std::pair<double, double> MinAndMax(std::initializer_list<double> values) noexcept;
// The rounding unit for a span: the largest power of ten below delta, divided by 10, starting from
// 10^10; 0 when delta <= 0 or NaN.
[[nodiscard]] double GetRoundToForDelta(double delta) noexcept;
// roundTo * ceil(value / roundTo).
[[nodiscard]] double RoundUp(double value, double roundTo) noexcept;
// roundTo * floor(value / roundTo).
[[nodiscard]] double RoundDown(double value, double roundTo) noexcept;
// |value| (saturating at the largest value for the smallest integer).
[[nodiscard]] std::int64_t AbsInt(std::int64_t value) noexcept;
// The sum in order.
[[nodiscard]] double Sum(std::initializer_list<double> values) noexcept;
[[nodiscard]] double Sum(std::span<const double> values) noexcept;
// A fraction of a turn in radians: pct * 2 pi.
[[nodiscard]] double PercentToRadians(double pct) noexcept;
// base + delta normalised into [0, 2 pi] (exactly 2 pi stays 2 pi).
[[nodiscard]] double RadianAdd(double base, double delta) noexcept;
// The point at theta (0 straight up, clockwise) on a circle: (cx + trunc(r sin), cy - trunc(r cos)).
[[nodiscard]] std::pair<std::int64_t, std::int64_t> CirclePoint(std::int64_t cx, std::int64_t cy,
                                                                double radius,
                                                                double thetaRadians) noexcept;

}  // namespace tickmark::util::Math
