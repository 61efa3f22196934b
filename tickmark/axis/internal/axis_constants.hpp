#pragma once
// Axis measures that the axes and the chart layouts share, each in one place with its reason.
// Internal to the library.

#include <cstdint>

namespace tickmark::internal {

// The size, in points, of axis labels and of the text series draw (annotations) by default.
inline constexpr double kAxisFontSize = 10;

// The length, in pixels, of an axis tick mark.
inline constexpr std::int64_t kTickLength = 5;

// The gap, in pixels, between an axis (or the canvas edge it runs along) and its labels.
inline constexpr std::int64_t kAxisLabelMargin = 10;

// The least free space, in pixels, between two neighbouring tick labels: the tick generators
// place no more ticks than leave it, so that labels never touch.
inline constexpr std::int64_t kTickLabelGap = 20;

// The gap, in pixels, between a y axis' labels and its name.
inline constexpr std::int64_t kYAxisNameMargin = 20;

}  // namespace tickmark::internal
