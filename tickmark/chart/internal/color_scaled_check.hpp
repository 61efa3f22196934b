#pragma once
// The input check of series that colour by value (scatter, heatmap) before anything is drawn.
// Internal to the library.

#include <optional>

#include "tickmark/chart/chart.hpp"
#include "tickmark/error.hpp"

namespace tickmark::internal {

// The first visible ColorScaleProvider series of c whose Validate fails, as an Error whose message
// is prefixed with `series "<name>": ` (or `series #<position>: `) and whose Where() names the
// series, its position and the value index the series' own error carries.
[[nodiscard]] std::optional<Error> CheckColorScaledSeries(const Chart& c);

}  // namespace tickmark::internal
