#pragma once
// A Range that maps log10 of values onto its pixel domain, for an x or y axis whose values span
// decades. Axes give it ticks at powers of ten (GenerateLogTicks).
//
//   auto y = tickmark::Make<tickmark::LogRange>({});          // bounds from the data
//   tickmark::Chart chart{.YAxis = {.Style = tickmark::StyleShow(), .Range = y}, ...};
//   tickmark::LogRange r({.Min = 1, .Max = 1000, .Domain = 300});
//   r.Translate(10);                                          // 100: one decade of three

#include <string>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/make.hpp"

namespace tickmark {

// A logarithmic range over the positive bounds [Min, Max]: a ContinuousRange in all but the
// mapping (GetDelta is still Max - Min, which charts check for zero, infinity and NaN). A chart
// that takes its bounds from the data widens them to the nearest 1, 2 or 5 times a power of ten,
// and first checks that every value the range maps is positive and finite (its Error names the
// series and index of the first that is not).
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

}  // namespace tickmark
