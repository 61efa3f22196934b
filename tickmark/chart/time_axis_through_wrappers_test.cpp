// A series that wraps a time series gives its x axis the time series' labels, on a single chart
// and as a stacked chart's bottom panel: no axis prints raw nanoseconds.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "absl/time/time.h"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/ema_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/linear_regression_series.hpp"
#include "tickmark/series/macd_series.hpp"
#include "tickmark/series/polynomial_regression_series.hpp"
#include "tickmark/series/sma_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/scoped_tz_test.hpp"
#include "tickmark/testing/svg_elements_test.hpp"

namespace tickmark {
namespace {

// 120 daily closes from 2024-01-01 UTC.
std::shared_ptr<TimeSeries> Closes() {
  auto s = Make<TimeSeries>({});
  for (int i = 0; i < 120; ++i) {
    // The int64 start makes the sum and the product 64-bit. The last day, i = 119, is second
    // 1714348800, which no 32-bit int could hold once multiplied by 1e9.
    s->XValues.push_back(Time::FromUnixNanos((std::int64_t{1704067200} + i * 86400) * 1'000'000'000,
                                             absl::UTCTimeZone()));
    // Prices climb for seven days and drop back, on a slow fall: 100 at i = 0, 105.4 at 6, 99.3 at
    // 7.
    s->YValues.push_back(100 + (i % 7) - i * 0.1);
  }
  return s;
}

// The texts of an SVG that read as a number of nanoseconds since the epoch (1.7e18, ...).
std::vector<std::string> RawNanoseconds(const std::string& svg) {
  std::vector<std::string> raw;
  for (const std::string& t : testing::SvgElements(svg).Texts()) {
    // Two spellings are caught: an exponent, as in 1.7e+18, and plain digits, as in the 19
    // characters of 1704067200000000000. A short number such as 105.40 fails the length test, and
    // a label with a dash, colon or letter fails the digits test.
    if (t.find("e18") != std::string::npos || t.find("e+18") != std::string::npos ||
        (t.size() > 12 && t.find_first_not_of("0123456789.") == std::string::npos)) {
      raw.push_back(t);
    }
  }
  return raw;
}

TEST(TimeAxisThroughWrappers, EveryWrapperOfATimeSeriesGetsTimeLabels) {
  const testing::ScopedTZ tz("UTC");
  struct Case {
    const char* name;
    // A factory and not a finished series, so the single and the stacked chart each get a new
    // wrapper around new closes. The wrapper receives a ValuesProvider pointer, whose static type
    // does not tell that a time series is behind it.
    std::function<std::shared_ptr<Series>(std::shared_ptr<ValuesProvider>)> wrap;
  };
  const Case cases[] = {
      {"histogram", [](auto in) { return Make<HistogramSeries>({.InnerSeries = std::move(in)}); }},
      {"SMA", [](auto in) { return Make<SMASeries>({.InnerSeries = std::move(in)}); }},
      {"EMA", [](auto in) { return Make<EMASeries>({.InnerSeries = std::move(in)}); }},
      {"Bollinger bands",
       [](auto in) { return Make<BollingerBandsSeries>({.InnerSeries = std::move(in)}); }},
      {"MACD line", [](auto in) { return Make<MACDLineSeries>({.InnerSeries = std::move(in)}); }},
      {"MACD signal",
       [](auto in) { return Make<MACDSignalSeries>({.InnerSeries = std::move(in)}); }},
      {"histogram of MACD values",
       [](auto in) {
         // Two layers lie between the axis and the times here, so the labels must come through
         // both.
         return Make<HistogramSeries>(
             {.InnerSeries = Make<MACDSeries>({.InnerSeries = std::move(in)})});
       }},
      {"linear regression",
       [](auto in) { return Make<LinearRegressionSeries>({.InnerSeries = std::move(in)}); }},
      {"polynomial regression",
       [](auto in) {
         return Make<PolynomialRegressionSeries>({.Degree = 2, .InnerSeries = std::move(in)});
       }},
  };
  const YAxis shownY{.Style = StyleShow()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Chart single{.Width = 600,
                       .Height = 300,
                       .XAxis = {.Style = StyleShow()},
                       .YAxis = shownY,
                       .Series = {c.wrap(Closes())}};
    std::string svg;
    try {
      svg = testing::RenderSvg(single);
    } catch (const Error& e) {
      ADD_FAILURE() << e.what();
      // Without an SVG the checks below would say nothing: an empty text holds no raw nanoseconds
      // either.
      continue;
    }
    // Comparing with an empty vector instead of a count makes a failure print the offending
    // labels.
    EXPECT_EQ(RawNanoseconds(svg), std::vector<std::string>{});
    // Guards the check above, which would also pass if the axes had drawn no labels at all.
    EXPECT_GE(testing::SvgElements(svg).Texts().size(), 4u);

    const StackedChart stacked{
        .Width = 600,
        .Height = 400,
        .Panels = {
            {.Chart = {.XAxis = {.Style = StyleShow()}, .YAxis = shownY, .Series = {Closes()}}},
            {.Chart = {
                 .XAxis = {.Style = StyleShow()}, .YAxis = shownY, .Series = {c.wrap(Closes())}}}}};
    EXPECT_EQ(RawNanoseconds(testing::RenderSvg(stacked)), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace tickmark
