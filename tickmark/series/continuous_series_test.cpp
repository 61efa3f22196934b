/*
 * Checks point access, batch reads, validation and formatters of the number series, and runs the
 * time series through the same tables so that both keep one pairing rule. The tables include
 * unequal and empty arrays, where a missing bound would read outside one of them. The batch test
 * takes its expected points from GetValues, so it relies on the tests that check GetValues against
 * written-out numbers.
 */
#include "tickmark/series/continuous_series.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "absl/strings/str_format.h"
#include "tickmark/series/fake_values_provider_test.hpp"
#include "tickmark/series/time_series.hpp"

namespace tickmark {
namespace {

using testing::Steps;

TEST(ContinuousSeries, ReadsItsValues) {
  ContinuousSeries s({.Name = "Test Series", .XValues = Steps(1, 10), .YValues = Steps(1, 10)});
  EXPECT_EQ(s.GetName(), "Test Series");
  EXPECT_EQ(s.Len(), 10);
  EXPECT_EQ(s.GetValues(0), std::make_pair(1.0, 1.0));
  EXPECT_EQ(s.GetValues(9), std::make_pair(10.0, 10.0));
  EXPECT_EQ(s.GetLastValues(), std::make_pair(10.0, 10.0));
  EXPECT_EQ(s.GetYAxis(), YAxisPrimary);
}

TEST(PlainSeries, MismatchedLengthsAndBadIndexesStayInsideTheArrays) {
  struct Case {
    std::vector<double> xs, ys;
    int len;
    std::pair<double, double> last;
  };
  // The first row pairs 3 x values with 2 y values: two points, the last being (2, 20), while x
  // value 3 is never returned.
  const Case cases[] = {
      {{1, 2, 3}, {10, 20}, 2, {2, 20}},
      {{1}, {10, 20, 30}, 1, {1, 10}},
      {{}, {10, 20}, 0, {0, 0}},
      {{}, {}, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    ContinuousSeries s({.XValues = c.xs, .YValues = c.ys});
    EXPECT_EQ(s.Len(), c.len) << c.xs.size() << "x" << c.ys.size();
    EXPECT_EQ(s.GetLastValues(), c.last) << c.xs.size() << "x" << c.ys.size();
    // Index c.len is outside the series even when the longer array still holds a value there.
    for (int bad :
         {-1, c.len, c.len + 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
      EXPECT_EQ(s.GetValues(bad), std::make_pair(0.0, 0.0)) << bad;
    }

    // Each time is 5 nanoseconds after the epoch, so the last x is 5.0 for any number of points.
    std::vector<Time> times(c.xs.size(), Time::FromUnixNanos(5, absl::UTCTimeZone()));
    TimeSeries t({.XValues = times, .YValues = c.ys});
    EXPECT_EQ(t.Len(), c.len);
    EXPECT_EQ(t.GetValues(c.len), std::make_pair(0.0, 0.0));
    // Without points there is no time to report, so 5.0 is expected only when the pairing holds
    // one.
    if (c.len > 0) {
      EXPECT_EQ(t.GetLastValues(), std::make_pair(5.0, c.last.second));
    }
  }
}

// The batch read gives what GetValues gives point by point, the default for any ValuesProvider
// included (which reads only the points asked for), with (0, 0) for points outside the paired
// arrays.
TEST(PlainSeries, BatchReadsMatchGetValues) {
  // Nine x values and seven y values pair into seven points.
  const std::vector<double> xs = Steps(1, 9), ys = Steps(11, 17);
  std::vector<Time> times;
  for (double x : xs) {
    // A time series reports x as Unix nanoseconds, so these times stand for the same numbers as
    // xs.
    times.push_back(Time::FromUnixNanos(static_cast<std::int64_t>(x), absl::UTCTimeZone()));
  }
  const ContinuousSeries continuous({.XValues = xs, .YValues = ys});
  const TimeSeries time({.XValues = times, .YValues = ys});
  const testing::StrictValues strict(Steps(1, 7), ys);
  const ValuesProvider* providers[] = {&continuous, &time, &strict};
  struct Case {
    int start, count;
  };
  // Of the 7 points, {3, 4} ends exactly on the last, {5, 4} runs two past it, {-2, 4} starts two
  // before the first, {7, 2} lies wholly past the end and {0, 0} asks for nothing.
  const Case cases[] = {{0, 7}, {0, 1}, {3, 4}, {5, 4}, {-2, 4}, {7, 2}, {0, 0}};
  for (const ValuesProvider* vp : providers) {
    for (const auto& c : cases) {
      const bool inside = c.start >= 0 && c.start + c.count <= 7;
      if (vp == &strict && !inside) continue;  // outside reads are the caller's fault there
      // No expected value is -1, so a slot the batch read leaves unwritten fails the comparison,
      // even where (0, 0) is due.
      std::vector<double> bx(static_cast<std::size_t>(c.count), -1);
      std::vector<double> by(static_cast<std::size_t>(c.count), -1);
      vp->GetValuesBatch(c.start, bx, by);
      for (int i = 0; i < c.count; ++i) {
        const auto [wx, wy] = vp->GetValues(c.start + i);
        EXPECT_EQ(bx[static_cast<std::size_t>(i)], wx) << c.start << "+" << i;
        EXPECT_EQ(by[static_cast<std::size_t>(i)], wy) << c.start << "+" << i;
      }
    }
  }
}

TEST(PlainSeries, ValidateNamesTheMissingArray) {
  struct Case {
    std::size_t xs, ys;
    std::string continuousError, timeError;
  };
  // With both arrays empty the x message is expected, because XValues is checked first.
  const Case cases[] = {
      {10, 10, "", ""},
      {10, 0, "continuous series must have yvalues set", "time series must have yvalues set"},
      {0, 10, "continuous series must have xvalues set", "time series must have xvalues set"},
      {0, 0, "continuous series must have xvalues set", "time series must have xvalues set"},
      {3, 7, "", ""},  // lengths are not compared
  };
  // Maps a missing error to an empty string, so one comparison covers both success and failure.
  auto message = [](const std::optional<Error>& e) { return e ? std::string(e->what()) : ""; };
  for (const auto& c : cases) {
    // The parentheses matter: they ask for c.xs elements of value 1, where braces would list the
    // elements themselves.
    ContinuousSeries s(
        {.XValues = std::vector<double>(c.xs, 1), .YValues = std::vector<double>(c.ys, 1)});
    EXPECT_EQ(message(s.Validate()), c.continuousError) << c.xs << "x" << c.ys;
    TimeSeries t({.XValues = std::vector<Time>(c.xs), .YValues = std::vector<double>(c.ys, 1)});
    EXPECT_EQ(message(t.Validate()), c.timeError) << c.xs << "x" << c.ys;
  }
}

TEST(ContinuousSeries, OffersItsFormattersOrTheFloatDefault) {
  // The two suffixes differ so that swapped formatters would be noticed.
  ContinuousSeries custom({
      .XValueFormatter =
          [](const FormatValue& v) { return absl::StrFormat("%.6f foo", std::get<double>(v)); },
      .YValueFormatter =
          [](const FormatValue& v) { return absl::StrFormat("%.6f bar", std::get<double>(v)); },
  });
  const auto [xf, yf] = custom.GetValueFormatters();
  EXPECT_EQ(xf(0.1), "0.100000 foo");
  EXPECT_EQ(yf(0.1), "0.100000 bar");

  const auto [dxf, dyf] = ContinuousSeries().GetValueFormatters();
  // The formatters are called next, so the test stops here if either is empty.
  ASSERT_TRUE(dxf && dyf);
  EXPECT_EQ(dxf(0.1), "0.10");
  EXPECT_EQ(dyf(1234.0), "1234.00");
}

}  // namespace
}  // namespace tickmark
