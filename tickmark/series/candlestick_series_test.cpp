/*
 * Checks candles from three sides: aggregation from points, drawing into a recording renderer, and
 * reuse of the kept candles. Tests that depend on how points fall into days set the process zone
 * with ScopedTZ, since grouping follows it, while expected timestamps are built in New York time.
 * Expected prices and pixels come from simple formulas, so they can be worked out by hand.
 * CountingProvider wraps a TimeSeries that the test still holds, which lets one test count point
 * reads and edit the data behind the series.
 */
#include "tickmark/series/candlestick_series.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "absl/strings/str_format.h"
#include "tickmark/backend/colors.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/draw_candlestick_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"
#include "tickmark/testing/scoped_tz_test.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

namespace D = util::Date;

using testing::ScopedTZ;

Time NewYork(int year, int month, int day, int hour, int minute) {
  return Time::Date(year, month, day, hour, minute, 0, 0, D::Eastern());
}

// A provider that counts its reads.
class CountingProvider : public ValuesProvider {
 public:
  explicit CountingProvider(std::shared_ptr<TimeSeries> s) : s_(std::move(s)) {}
  // Not counted: Reads covers point reads only, which are what an aggregation spends.
  [[nodiscard]] int Len() const override { return s_->Len(); }
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override {
    ++Reads;
    return s_->GetValues(index);
  }
  // Mutable because GetValues is const.
  mutable long Reads = 0;

 private:
  // Shared with the test, so points edited there are seen through this provider.
  std::shared_ptr<TimeSeries> s_;
};

TEST(CandleValue, FormatsItsDateAndPrices) {
  const CandleValue c{.Timestamp = D::Date(2017, 5, 15, D::Eastern()),
                      .High = 9.5,
                      .Low = 8.25,
                      .Open = 8.5,
                      .Close = 9};
  EXPECT_EQ(c.String(), "candle 2017-05-15 high: 9.50 low: 8.25 open: 8.50 close: 9.00");
  EXPECT_FALSE(c.IsZero());
  EXPECT_TRUE(CandleValue{}.IsZero());
}

TEST(CandlestickSeries, ValidateNeedsCandlesOrAnInnerSeries) {
  const std::string want =
      "candlestick series requires either `CandleValues` or `InnerSeries` to be set";
  // With neither source, each reader has to return its empty result before it would dereference
  // InnerSeries.
  CandlestickSeries none;
  ASSERT_TRUE(none.Validate().has_value());
  EXPECT_EQ(none.Validate()->what(), want);
  EXPECT_EQ(none.Len(), 0);
  EXPECT_EQ(none.GetBoundedValues(0), std::make_tuple(0.0, 0.0, 0.0));
  EXPECT_TRUE(none.GetCandleValues().empty());
  EXPECT_TRUE(none.GenerateCandleValues().empty());

  // A timestamp alone is enough: Validate looks at whether there are candles, not at their prices.
  CandlestickSeries given({.CandleValues = {{.Timestamp = D::Date(2017, 5, 15, D::Eastern())}}});
  EXPECT_FALSE(given.Validate().has_value());
  CandlestickSeries inner({.InnerSeries = Make<TimeSeries>({})});
  EXPECT_FALSE(inner.Validate().has_value());
  EXPECT_EQ(inner.Len(), 0);  // an empty inner series gives no candles
}

TEST(CandlestickSeries, AggregatesOneCandlePerWeekday) {
  // In New York the 09:30 to 22:29 points of a day share one date; in UTC the evening ones would
  // fall on the next.
  const ScopedTZ zone("America/New_York");
  auto prices = Make<TimeSeries>({});
  // The modulus scatters the prices, so the high is neither the first nor the last point. For the
  // 15th, k = 0 gives 15 (open and low), k = 419 gives 15 + 50 / 10 = 20 (close), and the high is
  // 15 + 100 / 10 = 25.
  const auto price = [](const Time& day, int k) { return day.Day() + ((k * 37) % 101) / 10.0; };
  const auto addDay = [&](const Time& day) {
    for (int k = 0; k < 420; ++k) {
      // Integer division spreads 420 points over 779 minutes: k = 0 is minute 570 (09:30) and k =
      // 419 is minute 1349 (22:29). Each step is one or two minutes, so times within a day
      // strictly increase.
      const int minute = 9 * 60 + 30 + k * 779 / 419;  // 09:30 to 22:29
      prices->XValues.push_back(
          NewYork(static_cast<int>(day.Year()), day.Month(), day.Day(), minute / 60, minute % 60));
      prices->YValues.push_back(price(day, k));
    }
  };
  const Time first = D::Date(2017, 5, 15, D::Eastern());
  // The loop below adds this day again from d = 0, so times jump back from 22:29 to 09:30 and the
  // aggregation has to sort. Both copies hold the same prices, so the expected candle does not
  // change.
  addDay(first);  // the first day's points appear twice
  for (int d = 0; d < 59; ++d) {
    const Time day = first.AddDate(0, 0, d);
    if (!D::IsWeekendDay(day.Weekday())) addDay(day);
  }
  CandlestickSeries s({.InnerSeries = prices});
  const std::vector<CandleValue> candles = s.GetCandleValues();
  // 59 days from Monday 2017-05-15 are eight full weeks and three weekdays: 8 * 5 + 3 = 43. The
  // doubled first day must not add a candle.
  ASSERT_EQ(candles.size(), 43u);
  ASSERT_EQ(s.Len(), 43);
  EXPECT_EQ(candles.front().Timestamp, D::Date(2017, 5, 15, D::Eastern()));
  EXPECT_EQ(candles.back().Timestamp, D::Date(2017, 7, 12, D::Eastern()));
  // Each candle holds its day's first, last, highest and lowest price.
  for (const CandleValue& c : candles) {
    const Time day = c.Timestamp;
    // Recomputed with the same formula that filled the series, so the doubles can be compared
    // exactly.
    double high = price(day, 0), low = price(day, 0);
    for (int k = 1; k < 420; ++k) {
      high = std::max(high, price(day, k));
      low = std::min(low, price(day, k));
    }
    EXPECT_EQ(c.Open, price(day, 0)) << c.String();
    EXPECT_EQ(c.Close, price(day, 419)) << c.String();
    EXPECT_EQ(c.High, high) << c.String();
    EXPECT_EQ(c.Low, low) << c.String();
    EXPECT_EQ(c.Timestamp.Hour(), 12) << c.String();
  }
  EXPECT_EQ(s.GetBoundedValues(1),
            std::make_tuple(util::ToFloat64(D::Date(2017, 5, 16, D::Eastern())), candles[1].Low,
                            candles[1].High));
}

TEST(CandlestickSeries, GroupsByTheLocalCalendarDay) {
  // 09:30 and 22:29 New York time are one day in New York but two in UTC.
  auto prices = Make<TimeSeries>(
      {.XValues = {NewYork(2017, 5, 15, 9, 30), NewYork(2017, 5, 15, 22, 29)}, .YValues = {1, 2}});
  // One series serves both zones. GenerateCandleValues is used because a zone change leaves the
  // inner series' key as it was, so GetCandleValues would return the candles grouped in the
  // earlier zone.
  CandlestickSeries s({.InnerSeries = prices});
  {
    const ScopedTZ zone("America/New_York");
    EXPECT_EQ(s.GenerateCandleValues().size(), 1u);
  }
  {
    const ScopedTZ zone("UTC");
    const auto candles = s.GenerateCandleValues();
    ASSERT_EQ(candles.size(), 2u);
    // 22:29 in New York is 02:29 UTC on the 16th. The candle takes that UTC date but is stamped at
    // noon New York time.
    EXPECT_EQ(candles[1].Timestamp, D::Date(2017, 5, 16, D::Eastern()));
    EXPECT_EQ(candles[1].Open, 2);
  }
}

TEST(CandlestickSeries, TakesUnsortedPointsInTimeOrder) {
  const ScopedTZ zone("America/New_York");
  // Two days, each 10:00, 11:00, 12:00, 13:00 with prices 1, 5, 0, 3 (day two: + 10).
  std::vector<Time> times;
  std::vector<double> values;
  for (int day : {15, 16}) {
    for (int h = 0; h < 4; ++h) {
      times.push_back(NewYork(2017, 5, day, 10 + h, 0));
      // The 15th gets 1, 5, 0, 3 and the 16th gets 11, 15, 10, 13, so open, high, low and close
      // all differ within a day and a mix-up would show.
      values.push_back((day - 15) * 10 + std::vector<double>{1, 5, 0, 3}[static_cast<size_t>(h)]);
    }
  }
  const std::vector<CandleValue> sorted =
      CandlestickSeries({.InnerSeries = Make<TimeSeries>({.XValues = times, .YValues = values})})
          .GetCandleValues();
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0].String(), "candle 2017-05-15 high: 5.00 low: 0.00 open: 1.00 close: 3.00");
  EXPECT_EQ(sorted[1].String(),
            "candle 2017-05-16 high: 15.00 low: 10.00 open: 11.00 close: 13.00");

  // The same points interleaved and reversed give the same candles, not one per run of days.
  const std::vector<int> order = {7, 0, 6, 1, 5, 2, 4, 3};
  std::vector<Time> shuffledTimes;
  std::vector<double> shuffledValues;
  // Indexes 0 to 3 are the 15th and 4 to 7 the 16th, so the order switches day at each step, and
  // the 16th also runs backwards. Grouping without sorting would give eight candles.
  for (int i : order) {
    shuffledTimes.push_back(times[static_cast<size_t>(i)]);
    shuffledValues.push_back(values[static_cast<size_t>(i)]);
  }
  const std::vector<CandleValue> shuffled =
      CandlestickSeries(
          {.InnerSeries = Make<TimeSeries>({.XValues = shuffledTimes, .YValues = shuffledValues})})
          .GetCandleValues();
  ASSERT_EQ(shuffled.size(), 2u);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(shuffled[i].String(), sorted[i].String()) << i;
}

TEST(CandlestickSeries, CandleValuesWinOverTheInnerSeries) {
  const CandleValue c{
      .Timestamp = D::Date(2017, 5, 15, D::Eastern()), .High = 4, .Low = 1, .Open = 2, .Close = 3};
  // The inner point has another date and a price of 50, so a result taken from the wrong source is
  // easy to tell.
  CandlestickSeries s({.CandleValues = {c},
                       .InnerSeries = Make<TimeSeries>(
                           {.XValues = {NewYork(2017, 6, 1, 10, 0)}, .YValues = {50}})});
  EXPECT_EQ(s.Len(), 1);
  EXPECT_EQ(s.GetBoundedValues(0), std::make_tuple(util::ToFloat64(c.Timestamp), 1.0, 4.0));
  EXPECT_EQ(s.GetCandleValues()[0].String(), c.String());
  EXPECT_EQ(s.GenerateCandleValues().at(0).Open, 50);  // the inner series' own candle
  // With one candle, 1 is the first index past the end.
  for (int bad : {-1, 1, 2})
    EXPECT_EQ(s.GetBoundedValues(bad), std::make_tuple(0.0, 0.0, 0.0)) << bad;
}

// (top, left, right, bottom) of a Draw::Box path.
std::vector<std::string> BoxPath(std::int64_t top, std::int64_t left, std::int64_t right,
                                 std::int64_t bottom) {
  // Starts at the top left corner, goes round by the right side and repeats the first point to
  // close the outline.
  return {absl::StrFormat("M %d %d", left, top), absl::StrFormat("L %d %d", right, top),
          absl::StrFormat("L %d %d", right, bottom), absl::StrFormat("L %d %d", left, bottom),
          absl::StrFormat("L %d %d", left, top)};
}

TEST(DrawCandlestickSeries, DrawsBodiesFromOpenToCloseAndWicksFromHighToLow) {
  const Time day = D::Date(2017, 5, 15, D::Eastern());
  // The x range is exactly the trading session, 390 minutes from 09:30 to 16:00, so the body
  // should fill the canvas from x = 5 to x = 395.
  const double open = util::ToFloat64(D::On(util::NYSEOpen(), day));
  const double close = util::ToFloat64(D::On(util::NYSEClose(), day));
  // One day across 390 pixels (a pixel a minute), prices 0 to 20 across 200 pixels.
  const ContinuousRange xr({.Min = open, .Max = close, .Domain = 390});
  const ContinuousRange yr({.Min = 0, .Max = 20, .Domain = 200});
  // The arguments are top, left, right, bottom. Pixel y is 210 minus 10 per price unit, so price
  // 10 lies at 110 and price 12 at 90.
  const Box canvas = NewBox(10, 5, 395, 210);
  struct Case {
    std::string name;
    double open, close;
    Color fill;
    std::int64_t top, bottom;
  };
  // Top takes the y of the lower of open and close and bottom that of the higher, whichever came
  // first, so rise and fall share one box and differ only in fill. An unchanged price counts as
  // not rising and is red.
  const Case cases[] = {
      {"rise", 10, 12, ColorAlternateGreen, 210 - 100, 210 - 120},
      {"fall", 12, 10, ColorRed, 210 - 100, 210 - 120},
      {"flat", 10, 10, ColorRed, 210 - 100, 210 - 100},
  };
  for (const auto& c : cases) {
    CandlestickSeries s(
        {.CandleValues = {
             {.Timestamp = day, .High = 15, .Low = 5, .Open = c.open, .Close = c.close}}});
    testing::FakeRenderer r;
    // The series has no style of its own, so the stroke width of 2 must come from the defaults
    // passed here.
    s.Render(r, canvas, xr, yr, Style{.StrokeWidth = 2});
    // One fill for the body, then three strokes for the wick.
    ASSERT_EQ(r.Paints.size(), 4u) << c.name;
    EXPECT_EQ(r.Paints[0].Op, "FillStroke") << c.name;
    EXPECT_EQ(r.Paints[0].Path, BoxPath(c.top, 5, 395, c.bottom)) << c.name;
    EXPECT_EQ(r.Paints[0].State.FillColor, c.fill) << c.name;
    // A bar at the high (210 - 150 = 60), a vertical line at the middle of the session (5 + 390 /
    // 2 = 200), and a bar at the low (210 - 50 = 160).
    const std::vector<std::vector<std::string>> wicks = {
        {"M 5 60", "L 395 60"}, {"M 200 60", "L 200 160"}, {"M 5 160", "L 395 160"}};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(r.Paints[i + 1].Op, "Stroke") << c.name;
      EXPECT_EQ(r.Paints[i + 1].Path, wicks[i]) << c.name << " " << i;
      EXPECT_EQ(r.Paints[i + 1].State.StrokeColor, DefaultStrokeColor) << c.name;
      EXPECT_EQ(r.Paints[i + 1].State.StrokeWidth, 2) << c.name;
    }
    EXPECT_EQ(r.Calls.back(), "ResetStyle") << c.name;
  }

  // A colour from the series or the chart's defaults wins over the built-in ones.
  CandlestickSeries s(
      {.Style = {.FillColor = {1, 2, 3, 255}},
       .CandleValues = {{.Timestamp = day, .High = 15, .Low = 5, .Open = 1, .Close = 2}}});
  testing::FakeRenderer r;
  // The price rises from 1 to 2, so the body would be green without the series' fill colour. The
  // stroke colour is set only in the defaults and must still reach the wick.
  s.Render(r, canvas, xr, yr, Style{.StrokeWidth = 1, .StrokeColor = {7, 7, 7, 255}});
  ASSERT_EQ(r.Paints.size(), 4u);
  EXPECT_EQ(r.Paints[0].State.FillColor, (Color{1, 2, 3, 255}));
  EXPECT_EQ(r.Paints[1].State.StrokeColor, (Color{7, 7, 7, 255}));

  // Without candles nothing is drawn.
  testing::FakeRenderer empty;
  CandlestickSeries({.InnerSeries = Make<TimeSeries>({})}).Render(empty, canvas, xr, yr, Style{});
  EXPECT_TRUE(empty.Calls.empty());
}

TEST(CandlestickSeries, XExtentCoversTheCandlesWholeNewYorkDays) {
  // Midnight in New York, where a day's span starts and the previous one ends.
  const auto nanos = [](int y, int m, int d) {
    return util::ToFloat64(Time::Date(y, m, d, 0, 0, 0, 0, D::Eastern()));
  };
  struct Case {
    const char* name;
    std::vector<Time> stamps;
    double min, max;
  };
  // The upper bound is the midnight after the last day: stamps on the 17th and 15th give the 15th
  // to the 18th. For the 23-hour day, adding 24 hours would end at 01:00 on the 13th.
  const Case cases[] = {
      {"noon timestamps, out of order",
       {D::Date(2017, 5, 17, D::Eastern()), D::Date(2017, 5, 15, D::Eastern())},
       nanos(2017, 5, 15),
       nanos(2017, 5, 18)},
      // 02:00 UTC on the 16th is the 15th in New York, where the body is drawn.
      {"read in New York",
       {Time::Date(2017, 5, 16, 2, 0, 0, 0, absl::UTCTimeZone())},
       nanos(2017, 5, 15),
       nanos(2017, 5, 16)},
      {"across the spring change (a 23-hour day)",
       {D::Date(2017, 3, 12, D::Eastern())},
       nanos(2017, 3, 12),
       nanos(2017, 3, 13)},
  };
  for (const Case& c : cases) {
    std::vector<CandleValue> candles;
    for (const Time& t : c.stamps)
      candles.push_back({.Timestamp = t, .High = 2, .Low = 1, .Open = 1, .Close = 2});
    const auto extent = CandlestickSeries({.CandleValues = candles}).GetXExtent();
    ASSERT_TRUE(extent.has_value()) << c.name;
    EXPECT_EQ(extent->first, c.min) << c.name;
    EXPECT_EQ(extent->second, c.max) << c.name;
  }
  EXPECT_FALSE(CandlestickSeries({.InnerSeries = Make<TimeSeries>({})}).GetXExtent());
  // Timestamps at the ends of time give the ends of the float times, in order.
  const auto ends =
      CandlestickSeries(
          {.CandleValues = {{.Timestamp = Time(absl::InfinitePast(), D::Eastern())},
                            {.Timestamp = Time(absl::InfiniteFuture(), D::Eastern())}}})
          .GetXExtent();
  ASSERT_TRUE(ends.has_value());
  // Only the order is checked; the infinite timestamps are clamped before their days are taken.
  EXPECT_LT(ends->first, ends->second);
}

TEST(CandlestickSeries, ReadsTheInnerSeriesOncePerPassAndFollowsItsChanges) {
  const ScopedTZ zone("America/New_York");
  auto prices = Make<TimeSeries>({});
  // 20 days of six hourly points make 120 points. Day d runs from d * 10 + 10 up to d * 10 + 15,
  // so its low is its first point.
  for (int d = 1; d <= 20; ++d) {
    for (int h = 10; h < 16; ++h) {
      prices->XValues.push_back(NewYork(2017, 6, d, h, 0));
      prices->YValues.push_back(d * 10 + h);
    }
  }
  const auto inner = std::make_shared<CountingProvider>(prices);
  CandlestickSeries s({.InnerSeries = inner});
  const int n = prices->Len();

  // A range pass that re-reads Len() on every step, then a draw.
  for (int i = 0; i < s.Len(); ++i)
    (void)s.GetBoundedValues(i);
  // The ranges do not fit the data; this draw is here only for the reads it causes.
  const ContinuousRange xr({.Min = 0, .Max = 1, .Domain = 100});
  testing::FakeRenderer r;
  s.Render(r, NewBox(0, 0, 100, 100), xr, xr, Style{});
  // The limit is 2 * 120 + 150 = 390 reads. Aggregating on each call would cost at least 120 reads
  // every time, thousands over the loop above.
  EXPECT_EQ(s.Len(), 20);
  // Two aggregations (the first read, then index 0) and three reads per call for the checks.
  EXPECT_LE(inner->Reads, 2 * n + 3 * 50);

  // Appending a point, changing the last price or replacing the inner series is seen at once.
  prices->XValues.push_back(NewYork(2017, 6, 21, 10, 0));
  // Time and price are both appended before the next read, so the two lists match again by then.
  prices->YValues.push_back(1);
  EXPECT_EQ(s.Len(), 21);
  // The length is unchanged here, so the change is noticed through the last point's price. The
  // 21st has only this point, which makes it the candle's low.
  prices->YValues.back() = 2;
  EXPECT_EQ(std::get<1>(s.GetBoundedValues(20)), 2);
  // A middle point edited in place is seen from the next pass starting at index 0.
  prices->YValues[6] = -5;  // the first point of 2017-06-02
  // Has to come before the read of index 1: index 0 triggers the aggregation that picks up the
  // edit. The first day's own low is still 20.
  EXPECT_EQ(std::get<1>(s.GetBoundedValues(0)), 10 * 1 + 10);
  EXPECT_EQ(std::get<1>(s.GetBoundedValues(1)), -5);
  // The new object has a different address, so the kept candles are dropped on the next read
  // without a pass from index 0.
  s.InnerSeries = Make<TimeSeries>({.XValues = {NewYork(2017, 6, 1, 10, 0)}, .YValues = {7}});
  EXPECT_EQ(s.Len(), 1);
  EXPECT_EQ(std::get<2>(s.GetBoundedValues(0)), 7);
}

}  // namespace
}  // namespace tickmark
