#pragma once
// Conversion between times and the float nanosecond counts that series and ranges carry.

#include "tickmark/time.hpp"

namespace tickmark::util {

// Nanoseconds since the Unix epoch as a double (saturating outside 1678..2262).
[[nodiscard]] double ToFloat64(const Time& t) noexcept;
// tf truncated toward zero (saturating) to nanoseconds since the epoch, in the local zone.
[[nodiscard]] Time FromFloat64(double tf) noexcept;

}  // namespace tickmark::util
