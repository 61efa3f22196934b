#pragma once
// Conversion between times and the float nanosecond counts that series and ranges carry.
//
//   double ns = tickmark::util::ToFloat64(t);        // nanoseconds since 1970-01-01 UTC
//   tickmark::Time back = tickmark::util::FromFloat64(ns);

#include <vector>

#include "tickmark/time.hpp"

namespace tickmark::util {

// Nanoseconds since the Unix epoch as a double (saturating outside 1678..2262, so the zero Time
// gives the smallest int64 as a double).
[[nodiscard]] double ToFloat64(const Time& t) noexcept;
// ToFloat64 of each time, in order.
[[nodiscard]] std::vector<double> ToFloat64s(const std::vector<Time>& times);
// tf truncated toward zero (saturating; NaN gives the epoch) to nanoseconds since the epoch, in the
// process's local zone.
[[nodiscard]] Time FromFloat64(double tf) noexcept;

}  // namespace tickmark::util
