#pragma once
// What a chart asks of log and round ranges when it takes their bounds from the data: their own
// widening, and the check that every value a log range maps is positive and finite.

#include <memory>
#include <optional>
#include <vector>

#include "tickmark/core/range.hpp"
#include "tickmark/error.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark::internal {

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

}  // namespace tickmark::internal
