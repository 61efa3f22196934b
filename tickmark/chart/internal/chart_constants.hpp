#pragma once
// Layout constants that more than one chart part uses, each in one place with its reason.
// Internal to the library.

#include <limits>

#include "tickmark/axis/internal/axis_constants.hpp"

namespace tickmark::internal {

// Starts the bounds of a data scan (min at this, max at its negative): any finite value narrows
// it, and a scan that finds nothing leaves a range wider than any data.
inline constexpr double kMaxFloat = std::numeric_limits<double>::max();

// A line or stacked chart title's top, in pixels, unless its padding sets one, and its size, in
// points, unless its style sets one.
inline constexpr int kLineChartTitleTop = 10;
inline constexpr double kLineChartTitleFontSize = 18;

// The gap, in pixels, between a title's bottom and the plot (or top panel) laid out below it.
inline constexpr std::int64_t kTitleGap = 10;

}  // namespace tickmark::internal
