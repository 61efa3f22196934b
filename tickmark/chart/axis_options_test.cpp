// The opt-in axis options end to end: round ticks on line and bar charts, calendar ticks and the
// label zone on time series, log ranges with every line, dot, area and band series.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "tickmark/axis/calendar_ticks.hpp"
#include "tickmark/axis/log_ticks.hpp"
#include "tickmark/axis/round_ticks.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/core/log_range.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/ema_series.hpp"
#include "tickmark/series/linear_regression_series.hpp"
#include "tickmark/series/sma_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/scoped_tz_test.hpp"
#include "tickmark/testing/svg_elements_test.hpp"

namespace tickmark {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Returns the text of every text element in the rendered SVG. EXPECT_TRUE only records a failure,
// so the texts found in a malformed document still reach the caller's matchers. An Error from the
// render passes through to the caller, which LogRangeDrawsEverySeriesKind relies on.
std::vector<std::string> SvgTexts(const Chart& chart) {
  const testing::SvgElements svg(testing::RenderSvg(chart));
  EXPECT_TRUE(svg.WellFormed);
  return svg.Texts();
}

// The same for a bar chart, rendered here straight into a string stream.
std::vector<std::string> SvgTexts(const BarChart& chart) {
  std::ostringstream out;
  chart.Render(SVG, out);
  const testing::SvgElements svg(out.str());
  EXPECT_TRUE(svg.WellFormed);
  return svg.Texts();
}

// Six points whose y values run from 643 to 1587. Neither end is a round number, so a label such
// as 600 or 1,600 can only come from a widened axis. The x values 0 to 5 already end on round
// ticks.
std::shared_ptr<ContinuousSeries> Prices(std::string name = "Prices") {
  return Make<ContinuousSeries>({.Name = std::move(name),
                                 .XValues = {0, 1, 2, 3, 4, 5},
                                 .YValues = {643, 880, 1210, 990, 1420, 1587}});
}

TEST(AxisOptions, RoundTicksWidenDataBoundsOfLineCharts) {
  Chart chart{.Height = 300,
              .XAxis = {.Style = StyleShow()},
              .YAxis = {.Style = StyleShow()},
              .Series = {Prices()}};
  // Without options the labels carry two decimals and no thousands separator, and the lowest tick
  // sits just under the smallest value, 643.
  EXPECT_THAT(SvgTexts(chart), Contains("640.00"));
  chart.XAxis.TickOptions.Round = true;
  chart.YAxis.TickOptions.Round = true;
  const auto texts = SvgTexts(chart);
  // 600 and 1,600 lie outside the data (643 to 1587), so finding them shows that the axis grew to
  // the next tick at both ends. The x axis has nothing to widen and keeps 0.0 and 5.0.
  EXPECT_THAT(texts, IsSupersetOf({"600", "1,000", "1,600", "0.0", "5.0"}));
  EXPECT_THAT(texts, Not(Contains("640.00")));
  // A caller's range keeps its bounds: only the multiples inside it are ticked.
  chart.YAxis.Range = Make<ContinuousRange>({.Min = 650, .Max = 1590});
  // Round is still set on the reused chart; only the range differs. With Min at 650 the tick at
  // 600 falls outside and must vanish, while 1,000 stays.
  const auto inside = SvgTexts(chart);
  EXPECT_THAT(inside, Contains("1,000"));
  EXPECT_THAT(inside, Not(Contains("600")));
}

// Covers the three starting points of a value axis: the smallest bar by default, zero with Round,
// and a tick below zero once a bar is negative.
TEST(AxisOptions, RoundBarAxisStartsAtZero) {
  BarChart chart{.YAxis = {.Style = StyleShow()},
                 .Bars = {{.Label = "a", .Value = 1210}, {.Label = "b", .Value = 1890}}};
  // The plain axis starts at the smallest bar, so 1210 itself is a tick label.
  EXPECT_THAT(SvgTexts(chart), Contains("1210.00"));
  // The assignment replaces the whole TickOptions, putting any field not named here back to its
  // default.
  chart.YAxis.TickOptions = {.Round = true, .Thousands = ThousandsStyle::Short};
  const auto texts = SvgTexts(chart);
  // Zero is written without a suffix, and the top tick, 2.0k, lies above the largest bar, 1890.
  EXPECT_THAT(texts, IsSupersetOf({"0", "1.0k", "2.0k"}));
  // Negative bars keep their own minimum, widened to the tick below it.
  chart.Bars[0].Value = -300;
  // -0.50k stands for -500, the tick below the new minimum of -300.
  EXPECT_THAT(SvgTexts(chart), Contains("-0.50k"));
}

// Gives n consecutive days at the given hour UTC, starting on 26 February 2024. As 2024 is a leap
// year, index 3 is 29 February and index 4 is 1 March; 30 days end on 26 March. Each day is
// counted from start, not from the day before it.
std::vector<Time> DaysAt(int n, int hour) {
  std::vector<Time> out;
  const Time start = Time::Date(2024, 2, 26, hour, 0, 0, 0, absl::UTCTimeZone());
  for (int i = 0; i < n; ++i)
    out.push_back(start.AddDate(0, 0, i));
  return out;
}

TEST(AxisOptions, CalendarTicksAndLabelZoneOnTimeSeries) {
  // 12:00 UTC is already the next day in Kiritimati (UTC+14), the local zone here.
  const testing::ScopedTZ tz("Pacific/Kiritimati");
  Chart chart{.XAxis = {.Style = StyleShow()},
              .YAxis = {.Style = StyleShow()},
              .Series = {Make<TimeSeries>(
                  {.XValues = DaysAt(30, 12), .YValues = std::vector<double>(30, 1.5)})}};
  // Every y value is 1.5, so a range taken from the data would have no height; the caller's range
  // supplies one.
  chart.YAxis.Range = Make<ContinuousRange>({.Min = 0, .Max = 3});
  // The first point, 26 February 12:00 UTC, is 02:00 on 27 February at UTC+14, and the label
  // follows the local zone.
  EXPECT_THAT(SvgTexts(chart), Contains("2024-02-27"));
  chart.XAxis.TickOptions.LabelZone = "UTC";
  const auto utcDates = SvgTexts(chart);
  // The points are unchanged; only the zone used to write them differs, which moves the first
  // label back to 26 February.
  EXPECT_THAT(utcDates, Contains("2024-02-26"));
  EXPECT_THAT(utcDates, Not(Contains("2024-02-27")));

  chart.XAxis.TickOptions.Calendar = true;
  // Every second day from the 1st of each month, at midnight UTC; the first carries the year.
  const auto calendar = SvgTexts(chart);
  // The first tick is the first midnight after the data starts at noon on 26 February. The
  // expected labels then stay two days apart across the month's end, Feb 29 being followed by Mar
  // 2. The year is a text element of its own.
  EXPECT_THAT(calendar, IsSupersetOf({"Feb 27", "2024", "Feb 29", "Mar 2", "Mar 24"}));
  EXPECT_THAT(calendar, Not(Contains("2024-03-02")));

  // The zone name is only a string when it is set; the Error is expected from Render.
  chart.XAxis.TickOptions.LabelZone = "Mars/Olympus_Mons";
  std::ostringstream out;
  try {
    chart.Render(SVG, out);
    ADD_FAILURE() << "an unknown zone rendered";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "cannot load time zone \"Mars/Olympus_Mons\"");
  }
}

TEST(AxisOptions, LogRangeErrorsNameTheSeriesAndIndex) {
  // One failing chart: logX puts the log range on the x axis instead of the y axis, and want is
  // the complete message.
  struct Case {
    std::vector<double> ys;
    std::string name;
    bool logX;
    std::string want;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The first case holds both -3 and 0 and must report -3, the earlier one. The unnamed series is
  // reported as #1 because positions count from zero and it stands second, after "ok".
  const Case cases[] = {
      {{1, 2, -3, 0},
       "Prices",
       false,
       "log axis: series \"Prices\" value -3 at index 2 is not a positive finite number"},
      {{1, 0}, "", false, "log axis: series #1 value 0 at index 1 is not a positive finite number"},
      {{1, nan},
       "Prices",
       false,
       "log axis: series \"Prices\" value nan at index 1 is not a positive finite number"},
      // x values 0, 1, ...: the first is not positive.
      {{1, 2},
       "Prices",
       true,
       "log axis: series \"Prices\" value 0 at index 0 is not a positive finite number"},
  };
  for (const Case& c : cases) {
    // The x values count from 0. That is harmless while x is linear, and it is the very value the
    // logX case must reject.
    std::vector<double> xs;
    for (std::size_t i = 0; i < c.ys.size(); ++i)
      xs.push_back(static_cast<double>(i));
    // The first series is positive on both axes, so the check has to go past it to reach the
    // faulty one. Only one axis gets a LogRange; the other is left without a caller's range.
    const Chart chart{
        .XAxis = {.Range = c.logX ? Make<LogRange>({}) : nullptr},
        .YAxis = {.Range = c.logX ? nullptr : Make<LogRange>({})},
        .Series = {Make<ContinuousSeries>({.Name = "ok", .XValues = {1, 2}, .YValues = {1, 2}}),
                   Make<ContinuousSeries>({.Name = c.name, .XValues = xs, .YValues = c.ys})}};
    std::ostringstream out;
    try {
      chart.Render(SVG, out);
      ADD_FAILURE() << c.want << ": rendered";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.want);
    }
  }
}

TEST(AxisOptions, LogRangeDrawsEverySeriesKind) {
  std::vector<double> xs;
  std::vector<double> ys;
  // The y values grow from 0.01 to about 1211 (0.01 × 1.35^39), a little over five decades, so
  // 0.01, 1 and 100 all fall inside the axis.
  for (int i = 0; i < 40; ++i) {
    xs.push_back(i + 1);
    ys.push_back(std::pow(1.35, i) * 0.01);
  }
  // One series carries a line, dots and a fill, so a single render covers all three; it also feeds
  // the derived series below.
  const auto prices = Make<ContinuousSeries>(
      {.Name = "area and dots",
       .Style = {.Show = true, .StrokeWidth = 1, .DotWidth = 2, .FillColor = {0, 0, 255, 40}},
       .XValues = xs,
       .YValues = ys});
  const std::shared_ptr<Series> kinds[] = {
      prices,
      Make<TimeSeries>({.XValues = DaysAt(40, 12), .YValues = ys}),
      Make<SMASeries>({.InnerSeries = prices}),
      Make<EMASeries>({.InnerSeries = prices}),
      Make<BollingerBandsSeries>(
          {.Style = {.Show = true, .StrokeWidth = 1, .FillColor = {0, 255, 0, 40}},
           .Period = 5,
           .K = 0.5,
           .InnerSeries = prices}),
      Make<LinearRegressionSeries>({.InnerSeries = prices}),
  };
  // Each series is drawn alone, which is why an unnamed one is reported as #0.
  for (const auto& s : kinds) {
    const Chart chart{.YAxis = {.Style = StyleShow(), .Range = Make<LogRange>({})}, .Series = {s}};
    std::vector<std::string> texts;
    try {
      texts = SvgTexts(chart);
    } catch (const Error& e) {
      // The straight line fitted to exponential growth falls below zero at its start: the Error
      // names it. Every other kind stays positive over this data.
      EXPECT_NE(dynamic_cast<const LinearRegressionSeries*>(s.get()), nullptr) << e.what();
      // The match stops after the minus sign, leaving the fitted value itself open.
      EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("log axis: series #0 value -"));
      continue;
    }
    EXPECT_THAT(texts, IsSupersetOf({"0.01", "1", "100"})) << s->GetName();
  }
}

// Calls the tick generators directly with extreme ranges, where a careless step could be zero,
// infinite or far too small and the loop would not end in reasonable time.
TEST(AxisOptions, HostileRangesStayBoundedAndReadable) {
  auto r = PNG(1000, 1000);
  const Style style{.FontSize = 10, .Font = GetDefaultFont()};
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Every result must stay within MaxIntermediateTicks + 1 ticks and show no "nan" in a label.
  const auto check = [](const std::vector<Tick>& ticks, const std::string& what) {
    EXPECT_LE(ticks.size(), static_cast<std::size_t>(MaxIntermediateTicks) + 1) << what;
    for (const Tick& t : ticks)
      EXPECT_EQ(t.Label.find("nan"), std::string::npos) << what << ": " << t.Label;
  };
  // These cover the smallest positive double, a span of 2e308 that overflows to infinity, a narrow
  // span between huge values, a subnormal span and an ordinary range for comparison.
  const std::pair<double, double> linear[] = {
      {0, 5e-324}, {-1e308, 1e308}, {1e300, 1e300 * 1.0001}, {0, 1e-310}, {-5, 5}};
  for (const auto& [min, max] : linear) {
    // One pixel leaves no room for labels, while the largest int leaves so much that room alone
    // would not limit the tick count.
    for (const int domain : {1, 2147483647}) {
      const ContinuousRange ra({.Min = min, .Max = max, .Domain = domain});
      check(GenerateRoundTicks(*r, ra, true, style, {}, {}),
            "round " + std::to_string(min) + ".." + std::to_string(max));
    }
  }
  // Not finite: the plain continuous ticks (which charts reject before ticking anyway).
  EXPECT_FALSE(GenerateRoundTicks(*r, ContinuousRange({.Min = 0, .Max = inf, .Domain = 100}), true,
                                  style, {}, {})
                   .empty());
  EXPECT_FALSE(GenerateRoundTicks(*r, ContinuousRange({.Min = nan, .Max = 1, .Domain = 100}), true,
                                  style, {}, {})
                   .empty());
  // The first two ranges span about 631 and 600 decades; the last covers a tiny part of one
  // decade.
  for (const auto& [min, max] : {std::pair{5e-324, 1e308}, {1e-300, 1e300}, {1.0, 1.0000001}}) {
    check(GenerateLogTicks(*r, LogRange({.Min = min, .Max = max, .Domain = 2147483647}), true,
                           style, {}),
          "log");
  }
  // The whole span of float times on the widest axis.
  const ContinuousRange times({.Min = -9.2e18, .Max = 9.2e18, .Domain = 2147483647});
  check(GenerateCalendarTicks(*r, times, style, {}, absl::UTCTimeZone()), "calendar");
}

}  // namespace
}  // namespace tickmark
