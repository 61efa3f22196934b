/*
 * Checks the zero value, calendar fields across zones, normalisation, the int64 limits of
 * UnixNanos and the error for an unknown zone.
 */
#include "tickmark/time.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "tickmark/error.hpp"

namespace tickmark {
namespace {

TEST(Time, ZeroValueIsYearOneUtc) {
  Time zero;
  EXPECT_TRUE(zero.IsZero());
  EXPECT_EQ(zero.Year(), 1);
  EXPECT_EQ(zero.Month(), 1);
  EXPECT_EQ(zero.Day(), 1);
  EXPECT_FALSE(Time(std::chrono::system_clock::now()).IsZero());
}

TEST(Time, CalendarFieldsFollowTheValuesZone) {
  const auto ny = LoadZone("America/New_York");
  const Time t = Time::Date(2016, 7, 18, 9, 30, 0, 5, ny);
  EXPECT_EQ(t.Hour(), 9);
  EXPECT_EQ(t.Nanosecond(), 5);
  EXPECT_EQ(t.Weekday(), absl::Weekday::monday);
  // New York is four hours behind UTC in July, so 09:30 there is 13:30 UTC.
  EXPECT_EQ(t.In(absl::UTCTimeZone()).Hour(), 13);
  EXPECT_EQ(t.String(), "2016-07-18T09:30:00-04:00");
  // 18 July plus 14 days is 32 July, which becomes 1 August.
  EXPECT_EQ(t.AddDate(0, 0, 14).Day(), 1);  // normalised into August
  EXPECT_EQ(Time::Date(2016, 13, 1, 0, 0, 0, 0, ny).Year(), 2017);
}

TEST(Time, UnixNanosSaturatesOutsideTheRepresentableYears) {
  const auto utc = absl::UTCTimeZone();
  EXPECT_EQ(Time::FromUnixNanos(1'500'000'000, utc).UnixNanos(), 1'500'000'000);
  // Year 3000 lies above the int64 nanosecond range and the zero time in year 1 below it, so each
  // end is hit once.
  EXPECT_EQ(Time::Date(3000, 1, 1, 0, 0, 0, 0, utc).UnixNanos(),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Time().UnixNanos(), std::numeric_limits<std::int64_t>::min());
}

TEST(Time, UnknownZoneIsAnErrorNamingIt) {
  try {
    (void)LoadZone("Nowhere/Atlantis");
    // Without this line a call that does not throw would pass the test.
    FAIL() << "expected an Error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Nowhere/Atlantis"), std::string::npos);
  }
}

}  // namespace
}  // namespace tickmark
