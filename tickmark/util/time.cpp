/*
 * Reads the instant as an int64 before widening, and truncates back to int64 before attaching the
 * local zone.
 */
#include "tickmark/util/time.hpp"

#include "tickmark/util/internal/convert.hpp"

namespace tickmark::util {

double ToFloat64(const Time& t) noexcept {
  return static_cast<double>(t.UnixNanos());
}

Time FromFloat64(double tf) noexcept {
  return Time::FromUnixNanos(TruncInt64(tf), absl::LocalTimeZone());
}

}  // namespace tickmark::util
