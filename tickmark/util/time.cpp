/*
 * Converts times to double nanosecond counts and back; the count carries no zone, so a round trip
 * ends in the local one.
 */
#include "tickmark/util/time.hpp"

#include "tickmark/util/internal/convert.hpp"

namespace tickmark::util {

double ToFloat64(const Time& t) noexcept {
  // Inexact for present-day times: near 1.7e18 adjacent doubles are 256 ns apart.
  return static_cast<double>(t.UnixNanos());
}

std::vector<double> ToFloat64s(const std::vector<Time>& times) {
  std::vector<double> out;
  out.reserve(times.size());
  for (const Time& t : times)
    out.push_back(ToFloat64(t));
  return out;
}

Time FromFloat64(double tf) noexcept {
  return Time::FromUnixNanos(TruncInt64(tf), absl::LocalTimeZone());
}

}  // namespace tickmark::util
