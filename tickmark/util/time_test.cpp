/*
 * Pins both directions of the time conversion and then their composition. Expected counts are
 * written as literals or int64 limits, so a wrong epoch, sign or rounding shows up directly, while
 * zone handling is checked separately from the instant.
 */
#include "tickmark/util/time.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tickmark::util {
namespace {

TEST(TimeUtil, ToFloat64CountsNanosecondsSinceTheEpoch) {
  const absl::TimeZone utc = absl::UTCTimeZone();
  EXPECT_EQ(ToFloat64(Time::Date(1970, 1, 1, 0, 0, 0, 0, utc)), 0);
  EXPECT_EQ(ToFloat64(Time::FromUnixNanos(1'500'000'000, utc)), 1.5e9);
  // One second before the epoch must come out negative, not wrapped or clamped to zero.
  EXPECT_EQ(ToFloat64(Time::Date(1969, 12, 31, 23, 59, 59, 0, utc)), -1e9);
  // The zone does not matter, only the instant.
  const Time t = Time::Date(2016, 7, 18, 9, 30, 0, 0, absl::FixedTimeZone(-4 * 3600));
  EXPECT_EQ(ToFloat64(t), ToFloat64(t.In(utc)));
  // Outside the years that fit, the count saturates.
  EXPECT_EQ(ToFloat64(Time()), static_cast<double>(std::numeric_limits<std::int64_t>::min()));
}

TEST(TimeUtil, FromFloat64TruncatesIntoTheLocalZone) {
  const Time t = FromFloat64(1.5e9);
  EXPECT_EQ(t.Instant(), absl::UnixEpoch() + absl::Milliseconds(1500));
  EXPECT_EQ(t.Zone(), absl::LocalTimeZone());
  // 1.9 and -1.9 tell truncation from the alternatives: flooring would give -2 for the second,
  // rounding 2 for the first.
  EXPECT_EQ(FromFloat64(1.9).UnixNanos(), 1);
  EXPECT_EQ(FromFloat64(-1.9).UnixNanos(), -1);
  EXPECT_EQ(FromFloat64(std::numeric_limits<double>::quiet_NaN()).UnixNanos(), 0);
  EXPECT_EQ(FromFloat64(1e300).UnixNanos(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(FromFloat64(-1e300).UnixNanos(), std::numeric_limits<std::int64_t>::min());
}

TEST(TimeUtil, RoundTripsWholeNanosecondsThatFitADouble) {
  const absl::TimeZone utc = absl::UTCTimeZone();
  // Near 1.47e18 adjacent doubles lie 256 apart, so exact equality holds only for counts that are
  // multiples of 256, as this one is; adding 1 to it would not survive the trip.
  for (const std::int64_t nanos : {std::int64_t{0}, std::int64_t{1'468'848'600'000'000'000},
                                   std::int64_t{-86'400'000'000'000}}) {
    EXPECT_EQ(FromFloat64(ToFloat64(Time::FromUnixNanos(nanos, utc))).UnixNanos(), nanos);
  }
}

}  // namespace
}  // namespace tickmark::util
