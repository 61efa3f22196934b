// Chart records decoded from fuzz bytes (series values with NaN and infinities, sizes, labels of
// arbitrary bytes, styles, ticks, grid lines, formatter patterns, throwing callbacks) rendered by
// every chart kind to every back-end: each render ends in a tickmark::Error (or the caller's own
// exception) or writes a well-formed image, an SVG that parses as XML or a PNG that decodes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "absl/time/time.h"
#include "fuzz/fuzz_input.hpp"
#include "fuzz/fuzz_records.hpp"
#include "tickmark/axis/market_hours_range.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/error.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/ema_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/linear_regression_series.hpp"
#include "tickmark/series/macd_series.hpp"
#include "tickmark/series/polynomial_regression_series.hpp"
#include "tickmark/series/sma_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/output_check_test_util.hpp"

namespace {

using namespace tickmark;
using tickmark::fuzz::CallerFailure;
using tickmark::fuzz::FuzzInput;

// A chart side: default, ordinary, tiny, zero-area, negative or huge. Huge charts are rendered
// only as SVG, whose document does not grow with the pixel count.
int PickSide(FuzzInput& in) {
  switch (in.Choice(8)) {
    case 0:
      return 0;
    case 1:
      return in.Int<int>(-5, 5);
    case 2:
      return in.Raw<int>();
    default:
      return in.Int<int>(20, 900);
  }
}

// No range, a continuous one with arbitrary bounds, or (for the x axis, now and then) a
// market-hours range, unset (filled from the data) or over a few weeks around 2016. A value far
// outside a market-hours range makes it index the centuries in between (about half a second, and
// twenty times that under the sanitizers), so such ranges are kept rare.
std::shared_ptr<Range> PickRange(FuzzInput& in, bool x) {
  if (x && in.Choice(32) == 0) {
    if (in.Bool()) return Make<MarketHoursRange>({.Domain = in.Raw<int>()});
    const auto at = [&] {
      return Time(absl::FromUnixSeconds(1451606400 + in.Int<std::int64_t>(0, 60 * 86400)),
                  absl::UTCTimeZone());
    };
    return Make<MarketHoursRange>({.Min = at(), .Max = at(), .Descending = in.Bool()});
  }
  if (in.Choice(3) != 0) return nullptr;
  return Make<ContinuousRange>(
      {.Min = in.Double(), .Max = in.Double(), .Domain = in.Raw<int>(), .Descending = in.Bool()});
}

// Values: a few decoded ones, or a long run that repeats them (large series stay cheap to encode).
std::vector<double> PickValues(FuzzInput& in) {
  std::vector<double> v(in.Choice(12));
  for (double& x : v)
    x = in.Double();
  if (!v.empty() && in.Choice(8) == 0) {
    const std::size_t n = in.Int<std::size_t>(0, 20000);
    for (std::size_t i = v.size(); i < n; ++i)
      v.push_back(v[i % v.size()] + static_cast<double>(i));
  }
  return v;
}

// A derived series (averages, bands, MACD, regressions, histogram, candlesticks) over a plain
// series, which the chart may show too.
std::shared_ptr<Series> PickDerived(FuzzInput& in, YAxisType axis,
                                    const std::shared_ptr<ValuesProvider>& inner) {
  const auto period = [&] { return in.Choice(4) == 0 ? in.Raw<int>() : in.Int<int>(-2, 40); };
  const std::string name = in.String(16);
  const Style style = fuzz::PickStyle(in);
  switch (in.Choice(9)) {
    case 0:
      return Make<SMASeries>(
          {.Name = name, .Style = style, .YAxis = axis, .Period = period(), .InnerSeries = inner});
    case 1:
      return Make<EMASeries>(
          {.Name = name, .Style = style, .YAxis = axis, .Period = period(), .InnerSeries = inner});
    case 2:
      return Make<BollingerBandsSeries>({.Name = name,
                                         .Style = style,
                                         .YAxis = axis,
                                         .Period = period(),
                                         .K = in.Double(),
                                         .InnerSeries = inner});
    case 3:
      return Make<MACDLineSeries>({.Name = name,
                                   .Style = style,
                                   .YAxis = axis,
                                   .InnerSeries = inner,
                                   .PrimaryPeriod = period(),
                                   .SecondaryPeriod = period()});
    case 4:
      return Make<MACDSignalSeries>({.Name = name,
                                     .Style = style,
                                     .YAxis = axis,
                                     .InnerSeries = inner,
                                     .PrimaryPeriod = period(),
                                     .SecondaryPeriod = period(),
                                     .SignalPeriod = period()});
    case 5:
      return Make<LinearRegressionSeries>({.Name = name,
                                           .Style = style,
                                           .YAxis = axis,
                                           .Limit = period(),
                                           .Offset = period(),
                                           .InnerSeries = inner});
    case 6:
      return Make<PolynomialRegressionSeries>({.Name = name,
                                               .Style = style,
                                               .YAxis = axis,
                                               .Limit = period(),
                                               .Offset = period(),
                                               .Degree = in.Int<int>(-2, 24),
                                               .InnerSeries = inner});
    case 7:
      return Make<HistogramSeries>(
          {.Name = name, .Style = style, .YAxis = axis, .InnerSeries = inner});
    default: {
      std::vector<CandleValue> candles(in.Choice(3) == 0 ? in.Choice(8) : 0);
      for (CandleValue& c : candles) {
        c = {Time(absl::FromUnixSeconds(1451606400 + in.Int<std::int64_t>(-1'000'000, 1'000'000)),
                  absl::UTCTimeZone()),
             in.Double(), in.Double(), in.Double(), in.Double()};
      }
      return Make<CandlestickSeries>({.Name = name,
                                      .Style = style,
                                      .YAxis = axis,
                                      .CandleValues = std::move(candles),
                                      .InnerSeries = inner});
    }
  }
}

std::shared_ptr<Series> PickSeries(FuzzInput& in, std::vector<std::shared_ptr<Series>>& plain) {
  const auto axis = static_cast<YAxisType>(in.Int<int>(0, 2));
  if (!plain.empty() && in.Choice(3) == 0) {
    auto inner = std::dynamic_pointer_cast<ValuesProvider>(plain[in.Choice(plain.size())]);
    if (inner) return PickDerived(in, axis, inner);
  }
  switch (in.Choice(4)) {
    case 0: {
      std::vector<Time> xs(in.Choice(12));
      for (Time& t : xs) {
        t = in.Choice(8) == 0
                ? Time(absl::FromUnixSeconds(in.Raw<std::int64_t>()), absl::UTCTimeZone())
                : Time(absl::FromUnixSeconds(1451606400 +
                                             in.Int<std::int64_t>(-1'000'000'000, 1'000'000'000)),
                       absl::UTCTimeZone());
      }
      return Make<TimeSeries>({.Name = in.String(16),
                               .Style = fuzz::PickStyle(in),
                               .YAxis = axis,
                               .XValues = std::move(xs),
                               .YValues = PickValues(in)});
    }
    case 1: {
      std::vector<Value2> notes(in.Choice(5));
      for (Value2& n : notes)
        n = {fuzz::PickStyle(in), in.String(32, 140000), in.Double(), in.Double()};
      return Make<AnnotationSeries>({.Name = in.String(16),
                                     .Style = fuzz::PickStyle(in),
                                     .YAxis = axis,
                                     .Annotations = std::move(notes)});
    }
    default: {
      auto c = Make<ContinuousSeries>({.Name = in.String(16),
                                       .Style = fuzz::PickStyle(in),
                                       .YAxis = axis,
                                       .XValueFormatter = fuzz::PickFormatter(in),
                                       .YValueFormatter = fuzz::PickFormatter(in),
                                       .XValues = PickValues(in),
                                       .YValues = PickValues(in)});
      plain.push_back(c);
      return c;
    }
  }
}

XAxis PickXAxis(FuzzInput& in) {
  XAxis a;
  a.Name = in.String(24, 140000);
  a.NameStyle = fuzz::PickStyle(in);
  a.Style = fuzz::PickStyle(in);
  a.ValueFormatter = fuzz::PickFormatter(in);
  a.Range = PickRange(in, true);
  a.TickStyle = fuzz::PickStyle(in);
  a.Ticks = fuzz::PickTicks(in);
  a.TickPosition = static_cast<TickPosition>(in.Int<int>(0, 3));
  a.GridLines = fuzz::PickGridLines(in);
  a.GridMajorStyle = fuzz::PickStyle(in);
  a.GridMinorStyle = fuzz::PickStyle(in);
  return a;
}

YAxis PickYAxis(FuzzInput& in) {
  YAxis a;
  a.Name = in.String(24, 140000);
  a.NameStyle = fuzz::PickStyle(in);
  a.Style = fuzz::PickStyle(in);
  a.Zero = {in.Bool(), fuzz::PickStyle(in), in.Double()};
  a.AxisType = static_cast<YAxisType>(in.Int<int>(0, 2));
  a.ValueFormatter = fuzz::PickFormatter(in);
  a.Range = PickRange(in, false);
  a.TickStyle = fuzz::PickStyle(in);
  a.Ticks = fuzz::PickTicks(in);
  a.GridLines = fuzz::PickGridLines(in);
  a.GridMajorStyle = fuzz::PickStyle(in);
  a.GridMinorStyle = fuzz::PickStyle(in);
  return a;
}

Chart PickChart(FuzzInput& in) {
  Chart c;
  c.Title = in.String(32, 140000);
  c.TitleStyle = fuzz::PickStyle(in);
  c.Width = PickSide(in);
  c.Height = PickSide(in);
  if (in.Bool()) c.DPI = in.Choice(3) == 0 ? in.Double() : in.Fraction(1, 400);
  c.Background = fuzz::PickStyle(in);
  c.Canvas = fuzz::PickStyle(in);
  c.XAxis = PickXAxis(in);
  c.YAxis = PickYAxis(in);
  c.YAxisSecondary = PickYAxis(in);
  const std::size_t n = in.Choice(5);
  std::vector<std::shared_ptr<Series>> plain;
  for (std::size_t i = 0; i < n; ++i)
    c.Series.push_back(in.Choice(16) == 0 ? nullptr : PickSeries(in, plain));
  return c;
}

// Labelled values for bars and slices: arbitrary numbers, labels and styles. At most 300: every
// slice or bar is painted on its own, and with a stroke wider than the image each one covers all
// of it, so thousands of them cost minutes under the sanitizers (work the caller asked for).
Values PickLabelledValues(FuzzInput& in) {
  Values vs;
  std::vector<double> numbers = PickValues(in);
  if (numbers.size() > 300) numbers.resize(300);
  for (const double v : numbers) {
    vs.push_back({in.Choice(4) == 0 ? fuzz::PickStyle(in) : Style{},
                  vs.size() < 16 ? in.String(24, 4000) : std::string(), v});
  }
  return vs;
}

std::int64_t PickSide64(FuzzInput& in) {
  return in.Choice(16) == 0 ? in.Raw<std::int64_t>() : PickSide(in);
}

BarChart PickBarChart(FuzzInput& in) {
  BarChart c;
  c.Title = in.String(32, 4000);
  c.TitleStyle = fuzz::PickStyle(in);
  c.Width = PickSide64(in);
  c.Height = PickSide64(in);
  if (in.Bool()) c.DPI = in.Choice(3) == 0 ? in.Double() : in.Fraction(1, 400);
  c.BarWidth = in.Choice(4) == 0 ? in.Raw<int>() : in.Int<int>(-2, 120);
  c.Background = fuzz::PickStyle(in);
  c.XAxis = fuzz::PickStyle(in);
  c.YAxis = PickYAxis(in);
  c.BarSpacing = in.Choice(4) == 0 ? in.Raw<int>() : in.Int<int>(-2, 120);
  c.Bars = PickLabelledValues(in);
  return c;
}

PieChart PickPieChart(FuzzInput& in) {
  PieChart c;
  c.Title = in.String(32, 4000);
  c.TitleStyle = fuzz::PickStyle(in);
  c.Width = PickSide64(in);
  c.Height = PickSide64(in);
  if (in.Bool()) c.DPI = in.Choice(3) == 0 ? in.Double() : in.Fraction(1, 400);
  c.Background = fuzz::PickStyle(in);
  c.Canvas = fuzz::PickStyle(in);
  c.SliceStyle = fuzz::PickStyle(in);
  c.Values = PickLabelledValues(in);
  return c;
}

// Extra elements: one that throws, one that draws, the legend of a line chart (which keeps a
// reference to the chart, so it is added to the chart that renders).
template <class Record>
void AddElements(FuzzInput& in, Record& c) {
  switch (in.Choice(6)) {
    case 0:
      c.Elements.push_back([](Renderer&, const Box&, const Style&) { throw CallerFailure{}; });
      break;
    case 2:
      if constexpr (std::is_same_v<Record, Chart>) {
        c.Elements.push_back(in.Bool() ? Legend(c) : Legend(c, fuzz::PickStyle(in)));
      }
      break;
    case 1:
      c.Elements.push_back([label = in.String(32)](Renderer& r, const Box& canvas, const Style& s) {
        s.WriteToRenderer(r);
        r.MoveTo(static_cast<int>(canvas.Left), static_cast<int>(canvas.Top));
        r.LineTo(static_cast<int>(canvas.Right), static_cast<int>(canvas.Bottom));
        r.Stroke();
        r.Text(label, static_cast<int>(canvas.Left), static_cast<int>(canvas.Bottom));
      });
      break;
    default:
      break;
  }
}

// Renders with the provider; a finished image must be well-formed.
template <class R>
void RenderAndCheck(const R& record, const RendererProvider& provider, bool raster) {
  std::ostringstream out;
  try {
    record.Render(provider, out);
  } catch (const Error&) {
    return;
  } catch (const CallerFailure&) {
    return;
  }
  const std::string bytes = out.str();
  if (raster) {
    FUZZ_CHECK(testing_util::DecodesAsPng(bytes, static_cast<int>(record.GetWidth()),
                                          static_cast<int>(record.GetHeight())));
  } else {
    FUZZ_CHECK(testing_util::IsWellFormedSvg(bytes));
  }
}

// Renders the record to SVG, and to PNG when the image is at most about two megapixels (the 1 GiB
// cap has its own tests, and huge rasters would only slow the fuzzer down).
template <class Record>
void RenderBoth(FuzzInput& in, Record& record) {
  AddElements(in, record);
  RenderAndCheck(record, SVG, false);
  const std::int64_t w = record.GetWidth(), h = record.GetHeight();
  const bool small = w <= 2'000'000 && h <= 2'000'000 && (w <= 0 || h <= 0 || w * h <= 2'000'000);
  if (small) RenderAndCheck(record, PNG, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  switch (in.Choice(4)) {
    case 0: {
      BarChart bar = PickBarChart(in);
      RenderBoth(in, bar);
      break;
    }
    case 1: {
      PieChart pie = PickPieChart(in);
      RenderBoth(in, pie);
      break;
    }
    default: {
      Chart chart = PickChart(in);
      (void)tickmark::internal::ValidateSeries(chart.Series);
      RenderBoth(in, chart);
      break;
    }
  }
  return 0;
}
