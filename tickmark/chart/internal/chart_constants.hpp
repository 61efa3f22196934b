#pragma once
// Layout constants that more than one chart part uses, each in one place with its reason.
// Internal to the library.

#include <cstdint>
#include <limits>

namespace tickmark::internal {

// Starts the bounds of a data scan (min at this, max at its negative): any finite value narrows
// it, and a scan that finds nothing leaves a range wider than any data.
inline constexpr double kMaxFloat = std::numeric_limits<double>::max();

// The size, in points, of axis labels and of the text series draw (annotations) by default.
inline constexpr double kAxisFontSize = 10;

// The length, in pixels, of an axis tick mark.
inline constexpr std::int64_t kTickLength = 5;

// The gap, in pixels, between an axis (or the canvas edge it runs along) and its labels.
inline constexpr std::int64_t kAxisLabelMargin = 10;

}  // namespace tickmark::internal
