#pragma once
// A Range that maps log10 of values onto its pixel domain, for an x or y axis whose values span
// decades. Axes give it ticks at powers of ten (GenerateLogTicks).
//
//   auto y = tickmark::Make<tickmark::LogRange>({});          // bounds from the data
//   tickmark::Chart chart{.YAxis = {.Style = tickmark::StyleShow(), .Range = y}, ...};
//   tickmark::LogRange r({.Min = 1, .Max = 1000, .Domain = 300});
//   r.Translate(10);                                          // 100: one decade of three

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tickmark/continuous_range.hpp"
#include "tickmark/error.hpp"
#include "tickmark/make.hpp"
#include "tickmark/range.hpp"
#include "tickmark/series.hpp"

namespace tickmark {

// A logarithmic range over the positive bounds [Min, Max]: a ContinuousRange in all but the
// mapping (GetDelta is still Max - Min, which charts check for zero, infinity and NaN). A
// chart that takes its bounds from the data widens them to the nearest 1, 2 or 5
// times a power of ten (detail::WidenOwnDataBounds), and first
// checks that every value the range maps is positive and finite (see detail::CheckLogRangeData).
class LogRange : public ContinuousRange {
 public:
  LogRange() = default;
  // A range with the given fields.
  explicit LogRange(const Fields& fields) : ContinuousRange(fields) {}

  // "LogRange [min,max] => domain", the bounds in %g.
  [[nodiscard]] std::string String() const override;
  // ceil((log10 value - log10 Min) / (log10 Max - log10 Min) * Domain), or Domain minus that when
  // descending, saturated to int: a value at or below zero maps far below the axis (the int
  // minimum; the maximum when descending), NaN to 0, and so does every value of a range whose
  // bounds are not positive.
  [[nodiscard]] int Translate(double value) const override;
};

namespace detail {

// Bounds from the data for ranges that choose their own: widens a LogRange's positive, finite
// [Min, Max] to the nearest 1, 2 or 5 times a power of ten at or outside them (0.0019 .. 999,999
// becomes 0.001 .. 1,000,000). True for a LogRange or a RoundRange, which the chart's linear
// rounding of data bounds must leave alone; false for every other range, which is left unchanged.
[[nodiscard]] bool WidenOwnDataBounds(Range& r);

// Checks the values of the visible series that ranges map logarithmically: x values when xr is a
// LogRange, y values (both bounds of a band) when the range of the series' own y axis (yr for the
// primary, yra for the secondary) is one. The first value at or below zero or not finite gives
//   log axis: series "<name>" value <v> at index <i> is not a positive finite number
// (series #<position in the chart> when the series has no name).
[[nodiscard]] std::optional<Error> CheckLogRangeData(
    const std::vector<std::shared_ptr<Series>>& series, const Range& xr, const Range& yr,
    const Range& yra);

}  // namespace detail

}  // namespace tickmark
