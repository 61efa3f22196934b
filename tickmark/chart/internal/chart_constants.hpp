#pragma once
// Layout constants that more than one chart part uses, each in one place with its reason.
// Internal to the library.

#include <limits>

#include "tickmark/axis/internal/axis_constants.hpp"

namespace tickmark::internal {

// Starts the bounds of a data scan (min at this, max at its negative): any finite value narrows
// it, and a scan that finds nothing leaves a range wider than any data.
inline constexpr double kMaxFloat = std::numeric_limits<double>::max();

}  // namespace tickmark::internal
