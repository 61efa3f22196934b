/*
 * Checks that a series reports its times as epoch nanoseconds, and that its formatters print a
 * date for x and two decimals for y.
 */
#include "tickmark/series/time_series.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

// Gives n consecutive midnights, fixed to UTC so the expected label does not depend on the
// machine's zone; Days(3) ends on 2024-03-03.
std::vector<Time> Days(int n) {
  std::vector<Time> out;
  const Time start = Time::Date(2024, 3, 1, 0, 0, 0, 0, absl::UTCTimeZone());
  for (int i = 0; i < n; ++i)
    out.push_back(start.AddDate(0, 0, i));
  return out;
}

TEST(TimeSeries, ValuesAreNanosecondsSinceTheEpochAndLabelsAreDates) {
  const auto now = std::chrono::system_clock::now();
  std::vector<std::chrono::system_clock::time_point> tps;
  // Counting d down makes the times ascend, so tps[0] is five days back and pairs with y = 1.
  for (int d = 5; d >= 1; --d)
    tps.push_back(now - std::chrono::hours(24 * d));
  TimeSeries s({.Name = "Test", .XValues = ToTimes(tps), .YValues = {1, 2, 3, 4, 5}});
  const auto [x0, y0] = s.GetValues(0);
  EXPECT_NE(x0, 0);
  EXPECT_EQ(y0, 1);
  EXPECT_EQ(x0, util::ToFloat64(Time(tps[0])));

  TimeSeries utc({.XValues = Days(3), .YValues = {1, 2, 3}});
  EXPECT_EQ(utc.GetLastValues().first, util::ToFloat64(Days(3)[2]));
  const auto [xf, yf] = utc.GetValueFormatters();
  EXPECT_EQ(xf(Days(3)[1]), "2024-03-02");
  EXPECT_EQ(yf(2.5), "2.50");
}

}  // namespace
}  // namespace tickmark
