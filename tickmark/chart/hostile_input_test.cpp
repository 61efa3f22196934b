// Hostile caller input for every chart kind and back-end: NaN, infinities, extreme and denormal
// numbers, empty and huge series, degenerate and huge sizes, invalid UTF-8, 100 kB labels and
// throwing callbacks. Each case ends in its documented Error, the caller's own exception, or a
// well-formed image; ctest bounds the time each test may take.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <tuple>
#include <vector>

#include "tickmark/axis/grid_line.hpp"
#include "tickmark/axis/market_hours_range.hpp"
#include "tickmark/axis/tick.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/macd_series.hpp"
#include "tickmark/series/polynomial_regression_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/output_check_test_util.hpp"
#include "tickmark/text/text.hpp"
#include "tickmark/util/date.hpp"

namespace tickmark {
namespace {

using testing_util::DecodesAsPng;
using testing_util::IsWellFormedSvg;

// Pushes extreme values through every chart kind and through bare renderers, and pins down how
// each render ends. Most tests are tables: an edit changes a fresh base record, Outcome renders it
// and folds the ending into one string, and that string is compared with the expected one.
// Backends lets the same table run on SVG and PNG. Error messages are compared whole, so rewording
// one in the library means changing it here too. The later tests drive a renderer directly or
// compare two outputs byte for byte.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The smallest positive double. Half of it rounds to 0, so a span of a few of these cannot be
// divided into steps without underflow.
constexpr double kDenorm = std::numeric_limits<double>::denorm_min();

// What a caller's callback throws; it must come back out of Render unchanged.
struct CallerFailure {};

// The expected end of a render: a well-formed image (empty), an Error with this message, or the
// caller's exception (kCaller).
constexpr const char* kCaller = "<caller's exception>";

// Renders with the provider and says how it ended: "" for a well-formed image, the Error's
// message, kCaller, or a description of what went wrong.
template <class Record>
std::string Outcome(const Record& record, const RendererProvider& provider, bool raster) {
  std::ostringstream out;
  // CallerFailure has no base class, so it cannot land in the Error handler. If the library
  // wrapped it in an Error, the result would be that message instead of kCaller. Exceptions of
  // other types leave this function and fail the test.
  try {
    record.Render(provider, out);
  } catch (const Error& e) {
    return e.what();
  } catch (const CallerFailure&) {
    return kCaller;
  }
  const std::string bytes = out.str();
  // The decoded size is compared with the getters and not with the fields, because a record may
  // leave its size at 0 and get a default.
  if (raster) {
    return DecodesAsPng(bytes, record.GetWidth(), record.GetHeight()) ? "" : "<broken PNG>";
  }
  return IsWellFormedSvg(bytes) ? "" : "<broken SVG>";
}

// The back-ends each case runs on.
struct Backend {
  const char* name;
  RendererProvider provider;
  // Selects the check in Outcome, and in the line chart table whether wantPNG applies.
  bool raster;
};
std::vector<Backend> Backends() {
  return {{"SVG", SVG, false}, {"PNG", PNG, true}};
}

// A long label: 100 kB of words.
std::string LongLabel() {
  // Each round adds 8 bytes (five letters, a two-byte character and a space), so the loop stops
  // after 12,500 rounds at exactly 100,000 bytes. That stays under the library's text limit of
  // 131,072 bytes, so the label is laid out and not refused.
  std::string s;
  while (s.size() < 100'000)
    s += "label\xC3\xA9 ";
  return s;
}

// Invalid UTF-8, XML-hostile characters and control bytes.
const std::string kBadText = std::string("bad \xFF\xFE \xC0\x80 \xED\xA0\x80 <&>\"' \x01\x1B ") +
                             std::string(1, '\0') + " end";

std::shared_ptr<ContinuousSeries> Line(std::vector<double> xs, std::vector<double> ys) {
  return Make<ContinuousSeries>(
      {.Name = "line", .XValues = std::move(xs), .YValues = std::move(ys)});
}

// An edit that makes the line of xs and ys the chart's only series.
std::function<void(Chart&)> OnlyLine(std::vector<double> xs, std::vector<double> ys) {
  // The vectors are captured by value and copied again on each call, because the edit runs later
  // and once per back-end, long after the arguments are gone.
  return [xs, ys](Chart& c) { c.Series = {Line(xs, ys)}; };
}

// A chart with shown axes, a title and one ordinary series; each case edits it.
Chart BaseChart() {
  // Both axes are shown so that ticks, formatters and label layout take part in each case. The
  // data runs from 1 to 4 in x and in y, which is why cases with their own ticks often place them
  // at 1 and 4.
  return Chart{.Title = "Hostile",
               .TitleStyle = StyleShow(),
               .Width = 320,
               .Height = 200,
               .XAxis = {.Style = StyleShow()},
               .YAxis = {.Style = StyleShow()},
               .Series = {Line({1, 2, 3, 4}, {1, 4, 2, 3})}};
}

struct LineCase {
  std::string name;
  // Runs once per back-end, each time on a new chart, so it must give the same result when
  // repeated and must not move its captures away.
  std::function<void(Chart&)> edit;
  std::string want;  // "" for a well-formed image
  // What the PNG back-end ends in, when that differs (image size limits).
  std::optional<std::string> wantPNG = std::nullopt;
};

TEST(HostileInput, LineChart) {
  // The cases capture these locals by reference, so they have to be declared before the table and
  // outlive the loop that runs it.
  const std::string longLabel = LongLabel();
  // A sawtooth that climbs from 0 to 976 * 0.5 = 488 and drops back every 977 points.
  std::vector<double> many(50'000);
  for (std::size_t i = 0; i < many.size(); ++i)
    many[i] = static_cast<double>(i % 977) * 0.5;
  std::vector<double> manyX(many.size());
  for (std::size_t i = 0; i < manyX.size(); ++i)
    manyX[i] = static_cast<double>(i);

  // Whether large numbers pass depends on the span. From -1e308 to 1e308 it is 2e308, past the
  // largest double (about 1.8e308), and becomes infinite, while 1e307 to 1e308 spans 9e307 and is
  // drawn. A single point gives 1 - 1 = 0 and is refused as well.
  const LineCase cases[] = {
      // Data holding NaN or infinities end in a range error.
      {"NaN among the values", OnlyLine({1, 2, 3}, {1, kNaN, 3}), "nan y-range delta"},
      {"NaN first", OnlyLine({1, 2, 3}, {kNaN, 2, 3}), "nan y-range delta"},
      {"all NaN x", OnlyLine({kNaN, kNaN}, {1, 2}), "nan x-range delta"},
      {"+infinity", OnlyLine({1, 2}, {1, kInf}), "infinite y-range delta"},
      {"-infinity x", OnlyLine({-kInf, 2}, {1, 2}), "infinite x-range delta"},
      {"+-1e308", OnlyLine({1, 2}, {-1e308, 1e308}), "infinite y-range delta"},
      {"1e308 and 1e307", OnlyLine({1, 2}, {1e307, 1e308}), ""},
      {"-1e308 x", OnlyLine({-1e308, -1e307}, {1, 2}), ""},
      // A shown y axis rounds its bounds to a unit that underflows to 0 for a span of denormals.
      {"denormals", OnlyLine({kDenorm, 2 * kDenorm}, {kDenorm, 3 * kDenorm}), "nan y-range delta"},
      {"denormals, y axis hidden",
       [](Chart& c) {
         // With the axis hidden its bounds are not rounded, so the span of two denormal steps
         // survives and the chart is drawn.
         c.YAxis.Style.Show = false;
         c.Series = {Line({kDenorm, 2 * kDenorm}, {kDenorm, 3 * kDenorm})};
       },
       ""},
      {"one point", OnlyLine({1}, {1}),
       "zero x-range delta; there needs to be at least (2) values"},
      // No values leave the bounds at their sentinels, the largest float and its negative.
      {"empty series", OnlyLine({}, {}), "infinite x-range delta"},
      {"no series", [](Chart& c) { c.Series = {}; }, "please provide at least one series"},
      {"only null series", [](Chart& c) { c.Series = {nullptr}; },
       "please provide at least one series"},
      {"50000 points", [&](Chart& c) { c.Series = {Line(manyX, many)}; }, ""},
      {"zero size means default", [](Chart& c) { c.Width = c.Height = 0; }, ""},
      {"negative width", [](Chart& c) { c.Width = -1; }, "chart width and height must be positive"},
      {"1 x 1", [](Chart& c) { c.Width = c.Height = 1; }, ""},
      {"1 x 100000", [](Chart& c) { c.Width = 1, c.Height = 100000; }, ""},
      {"1 x 1000000", [](Chart& c) { c.Width = 1, c.Height = 1000000; }, "",
       "PNG: a 1x1000000 image has a side longer than 131072 pixels"},
      {"past the image size cap", [](Chart& c) { c.Width = c.Height = 16385; }, "",
       "NewRGBAImage: a 16385x16385 image needs more than 1073741824 bytes"},
      {"largest int sides", [](Chart& c) { c.Width = c.Height = std::numeric_limits<int>::max(); },
       "", "NewRGBAImage: a 2147483647x2147483647 image needs more than 1073741824 bytes"},
      {"invalid UTF-8 everywhere",
       [&](Chart& c) {
         c.Title = kBadText;
         c.XAxis.Name = c.YAxis.Name = kBadText;
         // The names are drawn only when their styles are shown; without this the bad text would
         // reach the title and ticks alone.
         c.XAxis.NameStyle = c.YAxis.NameStyle = StyleShow();
         // Explicit ticks set the bounds, so two different positions are needed to keep a span: 4
         // - 1 = 3.
         c.XAxis.Ticks = {{1, kBadText}, {4, kBadText}};
       },
       ""},
      {"100 kB labels",
       [&](Chart& c) {
         c.Title = longLabel;
         c.XAxis.Name = c.YAxis.Name = longLabel;
         c.XAxis.NameStyle = c.YAxis.NameStyle = StyleShow();
         c.YAxis.Ticks = {{1, longLabel}, {4, longLabel}};
         c.Series.push_back(Make<AnnotationSeries>(
             {.Annotations = {{.Label = longLabel, .XValue = 2, .YValue = 3}}}));
       },
       ""},
      {"throwing value formatter",
       [](Chart& c) {
         // The return type is spelled out because a lambda that only throws would deduce void and
         // could not stand in for a formatter returning a string.
         c.YAxis.ValueFormatter = [](const FormatValue&) -> std::string { throw CallerFailure{}; };
       },
       kCaller},
      {"throwing element",
       [](Chart& c) {
         c.Elements = {[](Renderer&, const Box&, const Style&) { throw CallerFailure{}; }};
       },
       kCaller},
      {"throwing holiday provider",
       [](Chart& c) {
         c.XAxis.Range = Make<MarketHoursRange>(
             {.HolidayProvider = [](const Time&) -> bool { throw CallerFailure{}; }});
         // A Monday noon and the Tuesday noon after it: two weekdays, so the weekend alone cannot
         // rule a day out and the range has to ask the holiday provider.
         const Time monday = Time::Date(2024, 1, 8, 12, 0, 0, 0, util::Date::Eastern());
         c.Series = {
             Make<TimeSeries>({.XValues = {monday, monday.AddDate(0, 0, 1)}, .YValues = {1, 2}})};
       },
       kCaller},
      {"invalid float pattern",
       [](Chart& c) {
         // Neither conversion fits a double: %d reads an int and %n writes through a pointer.
         // Handing them to printf would be undefined behaviour, so the pattern has to be rejected
         // before any formatting.
         c.XAxis.ValueFormatter = [](const FormatValue& v) {
           return FloatValueFormatterWithFormat(v, "%d %n");
         };
       },
       "invalid float format \"%d %n\": expected a pattern for one float, such as \"%.2f\""},
      {"NaN, infinite and huge DPI", [](Chart& c) { c.DPI = kNaN; }, ""},
      {"infinite DPI", [](Chart& c) { c.DPI = kInf; }, ""},
      {"negative huge DPI", [](Chart& c) { c.DPI = -1e308; }, ""},
      {"huge font sizes",
       [](Chart& c) {
         c.TitleStyle.FontSize = 1e308;
         c.XAxis.Style.FontSize = kInf;
         c.YAxis.Style.FontSize = -1e300;
       },
       ""},
      {"infinite and huge stroke widths",
       [](Chart& c) {
         c.XAxis.Style.StrokeWidth = kInf;
         c.YAxis.Style.StrokeWidth = -kInf;
         // The secondary axis needs both a shown style and a series assigned to it, otherwise its
         // stroke width would not come into play.
         c.YAxisSecondary = {.Style = StyleShow()};
         c.YAxisSecondary.Style.StrokeWidth = -1e308;
         c.Series.push_back(Make<ContinuousSeries>({.Style = {.Show = true, .StrokeWidth = 1e308},
                                                    .YAxis = YAxisSecondary,
                                                    .XValues = {1, 2},
                                                    .YValues = {5, 6}}));
       },
       ""},
      {"dash pattern of tiny entries",
       [](Chart& c) {
         // One dash and gap together are 2e-9 long, so a line of 100 pixels would hold 5e10 of
         // them. The render can end in time only if such a pattern is not cut dash by dash.
         c.Series = {Make<ContinuousSeries>(
             {.Style = {.Show = true, .StrokeWidth = 2, .StrokeDashArray = {1e-9, 1e-9}},
              .XValues = {1, 2, 3},
              .YValues = {1, 3, 2}})};
       },
       ""},
      {"huge paddings",
       [](Chart& c) {
         // Adding these sides to a position or subtracting them from a width overflows 64-bit
         // integers, which is undefined for signed types, so the layout has to limit them first.
         c.Background.Padding = {.Top = std::numeric_limits<std::int64_t>::max(),
                                 .Left = std::numeric_limits<std::int64_t>::min(),
                                 .Right = std::numeric_limits<std::int64_t>::max(),
                                 .Bottom = std::numeric_limits<std::int64_t>::min()};
       },
       ""},
      {"caller range without a span",
       [](Chart& c) { c.YAxis.Range = Make<ContinuousRange>({.Min = 2, .Max = 2}); },
       "zero y-range delta"},
      {"explicit ticks decide the bounds",
       [](Chart& c) {
         // The series itself is sound. The error shows that the bounds come from the ticks once a
         // caller gives them.
         c.XAxis.Ticks = {{kNaN, "nan"}, {1, "one"}};
       },
       "nan x-range delta"},
      {"caller range of NaN and infinity",
       [](Chart& c) { c.XAxis.Range = Make<ContinuousRange>({.Min = kNaN, .Max = kInf}); },
       "nan x-range delta"},
      {"explicit ticks of NaN, infinity and 3000 values",
       [](Chart& c) {
         // The order matters: here a finite tick comes first and the chart is drawn, while the
         // case with NaN as its first tick ends in an error. The span from -1e308 to 4 is still a
         // finite double.
         c.XAxis.Ticks = {{1, "one"}, {kNaN, "nan"}, {4, "four"}, {-1e308, "-big"}};
         // Ticks from 0 to 2.999 on a chart 200 pixels high make 15 per pixel row, so nearly all
         // the labels compete for the same place.
         for (int i = 0; i < 3000; ++i)
           c.YAxis.Ticks.push_back({i * 0.001, "t"});
       },
       ""},
      {"time series at the ends of time",
       [](Chart& c) {
         // The outer two times are infinite in absl, yet the series is drawn, so their conversion
         // to numbers has to leave a finite span.
         c.Series = {
             Make<TimeSeries>({.XValues = {Time(absl::InfinitePast(), absl::UTCTimeZone()), Time(),
                                           Time(absl::InfiniteFuture(), absl::UTCTimeZone())},
                               .YValues = {1, 2, 3}})};
       },
       ""},
  };
  for (const Backend& b : Backends()) {
    for (const LineCase& c : cases) {
      Chart chart = BaseChart();
      c.edit(chart);
      // Only the PNG back-end holds pixels, so only it meets size limits. A side of 16385 needs
      // 16385 * 16385 * 4 = 1,073,872,900 bytes, just over the limit of 1,073,741,824, and the SVG
      // of the same chart is still expected to be well formed.
      const std::string want = b.raster && c.wantPNG ? *c.wantPNG : c.want;
      EXPECT_EQ(Outcome(chart, b.provider, b.raster), want) << b.name << ": " << c.name;
    }
  }
}

BarChart BaseBarChart() {
  // The two bars differ in value because a bar chart refuses a data range of zero, as the case
  // with one bar shows.
  return BarChart{.Title = "Bars",
                  .TitleStyle = StyleShow(),
                  .Width = 320,
                  .Height = 200,
                  .XAxis = StyleShow(),
                  .YAxis = {.Style = StyleShow()},
                  .Bars = {{.Label = "a", .Value = 1}, {.Label = "b", .Value = 3}}};
}

PieChart BasePieChart() {
  return PieChart{.Title = "Slices",
                  .TitleStyle = StyleShow(),
                  .Width = 240,
                  .Height = 240,
                  .Values = {{.Label = "a", .Value = 1}, {.Label = "b", .Value = 3}}};
}

// Runs every case on both back-ends against a fresh copy of the base record.
template <class Record>
void RunCases(
    const std::function<Record()>& base,
    const std::vector<std::tuple<std::string, std::function<void(Record&)>, std::string>>& cases) {
  // Callers name the record type explicitly, since it cannot be deduced from a plain function
  // passed where a std::function is expected.
  for (const Backend& b : Backends()) {
    for (const auto& [name, edit, want] : cases) {
      Record record = base();
      edit(record);
      EXPECT_EQ(Outcome(record, b.provider, b.raster), want) << b.name << ": " << name;
    }
  }
}

// Labelled values with these numbers.
Values Labelled(const std::vector<double>& numbers) {
  // Keeps the order of the numbers, because the errors name a position: 1 followed by NaN is
  // reported as value 1.
  Values vs;
  for (const double v : numbers)
    vs.push_back({.Label = "v", .Value = v});
  return vs;
}

TEST(HostileInput, BarChart) {
  const std::string longLabel = LongLabel();
  std::vector<double> many(5000);
  for (std::size_t i = 0; i < many.size(); ++i)
    many[i] = static_cast<double>(i % 17);
  using Case = std::tuple<std::string, std::function<void(BarChart&)>, std::string>;
  // The widths in the messages are what is left for the bars after the axis labels: 290 of 320
  // pixels for the short labels, and 0 when the numbers have 309 digits. Sizes are 64-bit fields,
  // so a width of 2^40 can be stored and must be refused, not cut down to an int.
  const std::vector<Case> cases = {
      {"no bars", [](BarChart& c) { c.Bars = {}; }, "please provide at least one bar"},
      {"NaN",
       [](BarChart& c) {
         c.Bars = Labelled({1, kNaN});
       },
       "bar chart value 1 is not a finite number"},
      {"-infinity",
       [](BarChart& c) {
         c.Bars = Labelled({-kInf, 1});
       },
       "bar chart value 0 is not a finite number"},
      {"+-1e308",
       [](BarChart& c) {
         c.Bars = Labelled({-1e308, 1e308});
       },
       "invalid data range; cannot be infinite"},
      // Labels of 309-digit numbers leave the bars no room.
      {"1e308",
       [](BarChart& c) {
         c.Bars = Labelled({1e307, 1e308});
       },
       "canvas too narrow: 0 pixels wide for 2 bars (each bar needs a pixel)"},
      {"denormals",
       [](BarChart& c) {
         // Unlike the line chart with a shown y axis, a bar chart draws this tiny span.
         c.Bars = Labelled({kDenorm, 3 * kDenorm});
       },
       ""},
      {"one bar", [](BarChart& c) { c.Bars = Labelled({5}); },
       "invalid data range; cannot be zero"},
      {"negative bar width", [](BarChart& c) { c.BarWidth = -1; },
       "bar width and bar spacing must not be negative"},
      {"huge bar width and spacing",
       [](BarChart& c) { c.BarWidth = c.BarSpacing = std::numeric_limits<int>::max(); }, ""},
      {"5000 bars on a narrow canvas", [&](BarChart& c) { c.Bars = Labelled(many); },
       "canvas too narrow: 290 pixels wide for 5000 bars (each bar needs a pixel)"},
      {"negative height", [](BarChart& c) { c.Height = -5; },
       "chart width and height must be positive"},
      {"width past int", [](BarChart& c) { c.Width = std::int64_t{1} << 40; },
       "chart width and height must be at most 2147483647"},
      {"1 x 1", [](BarChart& c) { c.Width = c.Height = 1; },
       "canvas too narrow: 0 pixels wide for 2 bars (each bar needs a pixel)"},
      {"invalid UTF-8 and 100 kB labels",
       [&](BarChart& c) {
         c.Title = longLabel;
         c.Bars = {{.Label = kBadText, .Value = 1}, {.Label = longLabel, .Value = 2}};
       },
       ""},
      {"throwing value formatter",
       [](BarChart& c) {
         c.YAxis.ValueFormatter = [](const FormatValue&) -> std::string { throw CallerFailure{}; };
       },
       kCaller},
      {"throwing element",
       [](BarChart& c) {
         c.Elements = {[](Renderer&, const Box&, const Style&) { throw CallerFailure{}; }};
       },
       kCaller},
      // The infinite DPI and the NaN font size count as unset (92 DPI, 10 points).
      {"extreme DPI and font sizes",
       [](BarChart& c) {
         c.DPI = -kInf;
         c.TitleStyle.FontSize = 1e308;
         c.XAxis.FontSize = kNaN;
       },
       ""},
      {"huge paddings and stroke widths",
       [](BarChart& c) {
         // Left and right are both at the maximum, so no width can remain. The expected 0 pixels
         // shows that the subtraction stops there and does not wrap round to a large positive
         // width.
         c.Background.Padding = {.Top = std::numeric_limits<std::int64_t>::min(),
                                 .Left = std::numeric_limits<std::int64_t>::max(),
                                 .Right = std::numeric_limits<std::int64_t>::max(),
                                 .Bottom = std::numeric_limits<std::int64_t>::min()};
         c.XAxis.StrokeWidth = c.YAxis.Style.StrokeWidth = -1e308;
       },
       "canvas too narrow: 0 pixels wide for 2 bars (each bar needs a pixel)"},
  };
  RunCases<BarChart>(BaseBarChart, cases);
}

// Paddings that put a pie's centre at the end of the integer range, far off the image, with a
// radius of 2^62 pixels.
constexpr Box kFarOffPadding{.Top = std::numeric_limits<std::int64_t>::max(),
                             .Left = std::numeric_limits<std::int64_t>::min(),
                             .Right = std::numeric_limits<std::int64_t>::min(),
                             .Bottom = std::numeric_limits<std::int64_t>::max()};

TEST(HostileInput, PieChart) {
  const std::string longLabel = LongLabel();
  using Case = std::tuple<std::string, std::function<void(PieChart&)>, std::string>;
  const std::vector<Case> cases = {
      {"no values", [](PieChart& c) { c.Values = {}; }, "please provide at least one value"},
      {"NaN",
       [](PieChart& c) {
         c.Values = Labelled({1, kNaN});
       },
       "pie chart value 1 is not a finite number"},
      {"infinity", [](PieChart& c) { c.Values = Labelled({kInf}); },
       "pie chart value 0 is not a finite number"},
      {"only zeros and negatives",
       [](PieChart& c) {
         // Both numbers are finite and pass the first check. Zero and negative values get no
         // slice, so nothing is left to draw and the second check refuses the pie.
         c.Values = Labelled({0, -1e308});
       },
       "pie chart must contain at least (1) non-zero value"},
      {"1e308 twice",
       [](PieChart& c) {
         // A plain sum of the two is infinite, and dividing by it would give each slice a share of
         // 0.
         c.Values = Labelled({1e308, 1e308});
       },
       ""},
      {"denormal and huge",
       [](PieChart& c) {
         // The shares span the whole range of a double: the denormal divided by the total
         // underflows to 0 and the 1 becomes about 1e-308, so slices without a visible sweep must
         // still draw.
         c.Values = Labelled({kDenorm, 1e308, 1});
       },
       ""},
      {"10000 slices", [](PieChart& c) { c.Values = Labelled(std::vector<double>(10000, 1.0)); },
       ""},
      {"negative width", [](PieChart& c) { c.Width = -1; },
       "chart width and height must be positive"},
      {"height past int", [](PieChart& c) { c.Height = std::numeric_limits<std::int64_t>::max(); },
       "chart width and height must be at most 2147483647"},
      {"1 x 1", [](PieChart& c) { c.Width = c.Height = 1; }, ""},
      {"invalid UTF-8 and 100 kB labels",
       [&](PieChart& c) {
         c.Title = kBadText;
         c.Values = {{.Label = longLabel, .Value = 1}, {.Label = kBadText, .Value = 2}};
       },
       ""},
      {"throwing element",
       [](PieChart& c) {
         c.Elements = {[](Renderer&, const Box&, const Style&) { throw CallerFailure{}; }};
       },
       kCaller},
      {"extreme DPI, font and stroke",
       [](PieChart& c) {
         c.DPI = kNaN;
         c.SliceStyle = {.StrokeWidth = kInf, .StrokeDashArray = {1e-9, 1e-9}, .FontSize = 1e308};
       },
       ""},
      {"huge paddings", [](PieChart& c) { c.Background.Padding = kFarOffPadding; }, ""},
      // Each arc of the far pie flattens to 65,536 segments, whose dashes (cut, stroked and
      // rasterised) took seconds.
      {"dashed slices of a pie far off the image",
       [](PieChart& c) {
         c.Background.Padding = kFarOffPadding;
         c.SliceStyle = {.StrokeWidth = 5,
                         .StrokeColor = {0, 0, 255, 255},
                         .StrokeDashArray = {6.9, 6.9, 6.9, 6.9}};
         // 300 arcs of 65,536 segments make about 19.7 million segments, so those off the image
         // must be dropped before they are dashed.
         c.Values = Labelled(std::vector<double>(300, 1.0));
       },
       ""},
      // The same pie with a dashed outline wider than the image (the engine strokes a negative
      // width as its magnitude): every segment's dashes crossed the image, for minutes.
      {"a dashed outline 9e18 pixels wide around a pie far off the image",
       [](PieChart& c) {
         c.Background.Padding = kFarOffPadding;
         c.SliceStyle = {
             .StrokeWidth = -9.2e18, .StrokeColor = {0, 0, 255, 255}, .StrokeDashArray = {1.34}};
         c.Values = Labelled(std::vector<double>(30, 1.0));
       },
       ""},
  };
  RunCases<PieChart>(BasePieChart, cases);
}

// Wrapping a 100 kB label in a box wide enough for all of it (one line, which used to cost time
// quadratic in its length: minutes), and 10 kB of it in a narrow one (many lines that fit).
TEST(HostileInput, TextLayout) {
  // Ends in a space, which the first comparison below expects to get back: text that fits on one
  // line must be returned unchanged.
  const std::string longLabel = LongLabel();
  for (const Backend& b : Backends()) {
    auto r = b.provider(64, 48);
    const Style style{.FontSize = 10, .Font = GetDefaultFont()};
    for (const auto wrap : {Text::WrapFitWord, Text::WrapFitRune}) {
      // A box of 2^40 pixels holds the whole label, so either wrap has to return exactly one line.
      EXPECT_EQ(wrap(*r, longLabel, std::int64_t{1} << 40, style),
                std::vector<std::string>{longLabel})
          << b.name;
      // The cut at 10,000 bytes falls between two of the 8-byte words, so it does not split the
      // two-byte character. That leaves 1,250 words, and more than 100 lines means fewer than 13
      // words to a line on average.
      const auto lines = wrap(*r, longLabel.substr(0, 10000), 300, style);
      EXPECT_GT(lines.size(), 100u) << b.name;
    }
    const auto runes = Text::WrapFitRune(*r, longLabel.substr(0, 10000), 300, style);
    for (const std::string& line : runes)
      EXPECT_LT(r->MeasureText(line).Width(), 300) << b.name;
  }
  BarChart wide = BaseBarChart();
  // Bars this wide take the 100 kB label through the chart's own layout, not only through a direct
  // call to the wrap functions.
  wide.Width = 4000;
  wide.BarWidth = 3000;
  wide.Bars = {{.Label = longLabel, .Value = 1}, {.Label = "b", .Value = 2}};
  for (const Backend& b : Backends())
    EXPECT_EQ(Outcome(wide, b.provider, b.raster), "") << b.name;
}

// The renderer contract taken directly: extreme coordinates, radii, angles, dash patterns, font
// sizes and DPIs, and hostile text, on both back-ends. Measured boxes stay within the int range.
TEST(HostileInput, RendererCalls) {
  const std::string longLabel = LongLabel();
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  for (const Backend& b : Backends()) {
    // One renderer takes every combination below, 7 * 6 * 5 = 210 texts measured and drawn, so a
    // bad setting that spoils later state would show in the image saved at the end.
    auto r = b.provider(64, 48);
    r->SetFont(GetDefaultFont());
    for (const double dpi : {kNaN, kInf, -kInf, 0.0, -92.0, 1e308, kDenorm}) {
      for (const double size : {kNaN, kInf, -1e308, 0.0, 1e-300, 1e6}) {
        r->SetDPI(dpi);
        r->SetFontSize(size);
        for (const double theta : {0.0, kNaN, kInf, 1e300, 1.0}) {
          r->SetTextRotation(theta);
          const Box box = r->MeasureText(kBadText);
          for (const std::int64_t side : {box.Top, box.Left, box.Right, box.Bottom}) {
            // The sides are 64-bit, so a box past the int range would be seen here and not hidden
            // by wrapping.
            EXPECT_GE(side, kMin) << b.name << " dpi " << dpi << " size " << size;
            EXPECT_LE(side, kMax) << b.name << " dpi " << dpi << " size " << size;
          }
          r->Text(kBadText, 5, 40);
        }
      }
    }
    // Rotation, DPI and size go back to ordinary values, so that in the next text only the length
    // and the position are extreme.
    r->ClearTextRotation();
    r->SetDPI(92);
    r->SetFontSize(10);
    r->Text(longLabel, kMin, kMax);
    r->SetStrokeColor({0, 0, 0, 255});
    r->SetFillColor({255, 0, 0, 128});
    for (const double width : {kNaN, kInf, -1.0, 1e308, 0.5}) {
      r->SetStrokeWidth(width);
      // Set again on each pass because the second half of the loop replaces it with the tiny
      // pattern.
      r->SetStrokeDashArray({1e-300, 1e-300, kNaN, kInf, -1});
      // The line to the opposite corner covers 2^32 - 1 in each direction, more than an int can
      // hold, so differences of coordinates have to be taken in a wider type.
      r->MoveTo(kMin, kMin);
      r->LineTo(kMax, kMax);
      r->QuadCurveTo(kMin, kMax, kMax, kMin);
      r->ArcTo(kMax, kMin, kInf, kNaN, kNaN, 1e300);
      // Finite angles can be costly too: 1e9 is millions of full turns whether it is read as
      // radians or degrees, so the work must not grow with the sweep.
      r->ArcTo(10, 10, 1e300, 1e300, 0, 1e9);
      r->Close();
      r->FillStroke();
      // Pairs the tiny dashes with the largest radius. The outline of a circle of radius 1e300
      // could never be walked in steps of 1e-9.
      r->SetStrokeDashArray({1e-9, 1e-9});
      r->Circle(1e300, 32, 24);
      r->FillStroke();
      r->Circle(kNaN, kMax, kMin);
      r->Stroke();
    }
    std::ostringstream out;
    r->Save(out);
    // After all the calls the renderer must still save a whole picture of the size it was made
    // with.
    EXPECT_TRUE(b.raster ? DecodesAsPng(out.str(), 64, 48) : IsWellFormedSvg(out.str())) << b.name;
  }
}

// A provider whose length grows by one on every call, as a live feed read during a render might.
class GrowingValues final : public ValuesProvider {
 public:
  // A loop that asks for the length on each step never catches up, since the index and the length
  // both grow by one. A reader has to take the length once; the first call returns 101.
  [[nodiscard]] int Len() const override { return ++len_; }
  // Accepts any index, so a reader that goes past the length it saw first still gets numbers and
  // the effect shows up as time, not as a crash.
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override {
    return {index, static_cast<double>(index % 17)};
  }

 private:
  // Mutable because Len is const in the interface and still has to count its calls.
  mutable int len_ = 100;
};

// n values running 0, 1, 2, ...
std::vector<double> Counting(std::size_t n) {
  std::vector<double> v(n);
  for (std::size_t i = 0; i < n; ++i)
    v[i] = static_cast<double>(i);
  return v;
}

// Inputs that used to cost seconds or gigabytes, each of which must now end (in its Error or a
// well-formed image) within a second and a gigabyte on both back-ends.
TEST(HostileInput, BoundedWork) {
  const std::vector<double> xs1000 = Counting(1000);
  std::vector<double> zoomed(1000);
  // Neighbours are 20,000 apart. Against the range of 0 to 1 used below, each segment is about
  // 20,000 plot heights long and almost all of it lies outside the image.
  for (std::size_t i = 0; i < zoomed.size(); ++i)
    zoomed[i] = i % 2 == 0 ? 1e4 : -1e4;
  const std::vector<double> xsNoisy = Counting(300'000);
  std::vector<double> noisy(xsNoisy.size()), noisyHuge(xsNoisy.size());
  // Each point sits at the opposite end of the range from the one before, so every segment crosses
  // the full plot height. On a chart 320 pixels wide that is over 900 segments for each pixel
  // column.
  for (std::size_t i = 0; i < noisy.size(); ++i) {
    noisy[i] = i % 2 == 0 ? 1 : -1;
    noisyHuge[i] = i % 2 == 0 ? 1e12 : -1e12;
  }
  // Over the limit of 131,072 bytes, where the 100 kB label used in the other tests is under it:
  // this one has to be refused and not drawn.
  const std::string megabyte(1'000'000, 'x');
  const LineCase cases[] = {
      {"dashed series far outside a zoomed range",
       [&](Chart& c) {
         c.YAxis.Range = Make<ContinuousRange>({.Min = 0, .Max = 1});
         c.Series = {Make<ContinuousSeries>({.Style = {.Show = true,
                                                       .StrokeWidth = 1,
                                                       .StrokeColor = {0, 0, 255, 255},
                                                       .StrokeDashArray = {5, 5}},
                                             .XValues = xs1000,
                                             .YValues = zoomed})};
       },
       ""},
      {"2000 dots of radius 1e9",
       [&](Chart& c) {
         // Each dot covers the whole picture, so without a bound every one of the 2000 would mean
         // a full repaint.
         c.Series = {Make<ContinuousSeries>(
             {.Style = {.Show = true, .DotColor = {255, 0, 0, 255}, .DotWidth = 1e9},
              .XValues = Counting(2000),
              .YValues = Counting(2000)})};
       },
       ""},
      {"2000 dots sized 1e9 by a provider",
       [&](Chart& c) {
         // The style gives no dot width of its own, so the size can come only from the callback,
         // which is asked as points are drawn and cannot be checked beforehand.
         c.Series = {Make<ContinuousSeries>(
             {.Style = {.Show = true,
                        .DotColor = {255, 0, 0, 255},
                        .DotWidthProvider = [](const Range&, const Range&, int, double,
                                               double) { return 1e9; }},
              .XValues = Counting(2000),
              .YValues = Counting(2000)})};
       },
       ""},
      {"300,000 noisy points", [&](Chart& c) { c.Series = {Line(xsNoisy, noisy)}; }, ""},
      {"300,000 noisy points of +-1e12", [&](Chart& c) { c.Series = {Line(xsNoisy, noisyHuge)}; },
       ""},
      {"polynomial degree 1000 over 4000 points",
       [&](Chart& c) {
         // The chart and the regression share one series object, so the points exist once however
         // many series refer to them.
         auto inner = Line(Counting(4000), Counting(4000));
         c.Series = {inner,
                     Make<PolynomialRegressionSeries>({.Degree = 1000, .InnerSeries = inner})};
       },
       "polynomial degree must be at most 20, got 1000"},
      {"polynomial degree 200 over 100,000 points",
       [&](Chart& c) {
         auto inner = Line(Counting(100'000), Counting(100'000));
         c.Series = {inner,
                     Make<PolynomialRegressionSeries>({.Degree = 200, .InnerSeries = inner})};
       },
       "polynomial degree must be at most 20, got 200"},
      {"polynomial degree 20 over 10,000 points",
       [&](Chart& c) {
         // The highest degree allowed. The largest x is 9999, whose 20th power is about 1e80 and
         // still well inside the range of a double.
         auto inner = Line(Counting(10'000), Counting(10'000));
         c.Series = {inner, Make<PolynomialRegressionSeries>({.Degree = 20, .InnerSeries = inner})};
       },
       ""},
      {"a 1 MB title", [&](Chart& c) { c.Title = megabyte; },
       "text of 1000000 bytes is longer than the limit of 131072 bytes"},
      {"a formatter returning 1 MB labels",
       [&](Chart& c) { c.YAxis.ValueFormatter = [&](const FormatValue&) { return megabyte; }; },
       "text of 1000000 bytes is longer than the limit of 131072 bytes"},
      {"2000 ticks with 300-byte labels far off the image",
       [](Chart& c) {
         // The caller's range keeps the bounds at 0 to 1, which puts the ticks about a billion
         // plot widths away. Each label is under the text limit and 2000 is under the tick limit,
         // so nothing is refused and the 600,000 bytes of text have to be handled cheaply.
         c.XAxis.Range = Make<ContinuousRange>({.Min = 0, .Max = 1});
         for (int i = 0; i < 2000; ++i)
           c.XAxis.Ticks.push_back({.Value = 1e9 + i, .Label = std::string(300, 'w')});
       },
       ""},
      {"a million custom ticks",
       [](Chart& c) { c.XAxis.Ticks.assign(1'000'000, Tick{.Value = 2, .Label = "t"}); },
       "too many x axis ticks: 1000000, the limit is 10000"},
      {"a million grid lines",
       [](Chart& c) {
         c.YAxis.GridMajorStyle = StyleShow();
         c.YAxis.GridLines.assign(1'000'000, GridLine{.Value = 2});
       },
       "too many y axis grid lines: 1000000, the limit is 10000"},
      {"20,000 series in a legend",
       [](Chart& c) {
         // Copies one shared pointer 20,000 times, so the load is the number of entries and not
         // their data. The legend is made afterwards because it is built from the chart's series.
         c.Series.assign(20'000, Line({1, 2}, {1, 2}));
         c.Elements = {Legend(c)};
       },
       "too many series: 20000, the limit is 10000"},
      {"a million annotations",
       [](Chart& c) {
         c.Series.push_back(Make<AnnotationSeries>(
             {.Annotations = std::vector<Value2>(1'000'000, Value2{.Label = "a", .XValue = 2})}));
       },
       "too many annotations: 1000000, the limit is 10000"},
      // A render that runs out of memory (here an element that says so) ends in an Error.
      {"out of memory",
       [](Chart& c) {
         // Unlike CallerFailure, this exception does not come back as itself even though a
         // callback threw it: the render turns it into an Error.
         c.Elements = {[](Renderer&, const Box&, const Style&) { throw std::bad_alloc(); }};
       },
       "out of memory while rendering"},
      {"MACD signal over a provider that grows as it is read",
       [](Chart& c) {
         // The provider is made inside the edit, so each back-end starts from a length of 100 and
         // not from where the last run stopped.
         c.Series = {Make<MACDSignalSeries>({.InnerSeries = std::make_shared<GrowingValues>()})};
       },
       ""},
  };
  for (const Backend& b : Backends()) {
    for (const LineCase& c : cases) {
      Chart chart = BaseChart();
      c.edit(chart);
      // Compares with want alone, since these limits hold for both back-ends; a wantPNG set in
      // this table would have no effect.
      EXPECT_EQ(Outcome(chart, b.provider, b.raster), c.want) << b.name << ": " << c.name;
    }
  }
  for (const Backend& b : Backends()) {
    PieChart pie = BasePieChart();
    pie.Values = Labelled(std::vector<double>(1'000'000, 1.0));
    EXPECT_EQ(Outcome(pie, b.provider, b.raster),
              "too many pie chart values: 1000000, the limit is 10000")
        << b.name;
    // 4,000,000 characters drawn straight through a renderer.
    auto r = b.provider(100, 100);
    r->SetFont(GetDefaultFont());
    const std::string huge(4'000'000, 'w');
    // The limit belongs to the renderer as well as to the charts, so a caller who draws text
    // without a chart meets it too.
    EXPECT_THROW(r->Text(huge, 0, 50), Error) << b.name;
    EXPECT_THROW((void)r->MeasureText(huge), Error) << b.name;
  }
}

// A picture one pixel wide (or high) within the pixel limit is refused by the PNG back-end on
// every chart kind before any work: rows cost memory and time beyond their pixels.
TEST(HostileInput, ExtremeShapesOnEveryChartKind) {
  // A million pixels need only 4 MB, far below the byte limit, so it is the separate limit on a
  // side that must stop these pictures.
  const std::string want = "PNG: a 1x1000000 image has a side longer than 131072 pixels";
  Chart line = BaseChart();
  line.Width = 1, line.Height = 1'000'000;
  BarChart bars = BaseBarChart();
  bars.Width = 1, bars.Height = 1'000'000;
  PieChart pie = BasePieChart();
  pie.Width = 1, pie.Height = 1'000'000;
  // The panels keep their own 320 x 200, so the size in the message has to be that of the stack.
  const StackedChart stacked{
      .Width = 1, .Height = 1'000'000, .Panels = {{.Chart = BaseChart()}, {.Chart = BaseChart()}}};
  EXPECT_EQ(Outcome(line, PNG, true), want);
  EXPECT_EQ(Outcome(bars, PNG, true), want);
  EXPECT_EQ(Outcome(pie, PNG, true), want);
  EXPECT_EQ(Outcome(stacked, PNG, true), want);
  // The SVG back-end has no limit on a side, and the same stack is drawn in full.
  EXPECT_EQ(Outcome(stacked, SVG, false), "");
}

// Every back-end applies the text limit, however the text reaches it.
TEST(HostileInput, TextLimitOnEveryBackEnd) {
  const std::string megabyte(1'000'000, 'w');
  const std::string limit = "text of 1000000 bytes is longer than the limit of 131072 bytes";
  // Listed here instead of taken from Backends, because that list leaves out SelfContainedSVG.
  const std::pair<const char*, RendererProvider> backends[] = {
      {"SVG", SVG}, {"SelfContainedSVG", SelfContainedSVG}, {"PNG", PNG}};
  for (const auto& [name, provider] : backends) {
    Chart titled = BaseChart();
    titled.Title = megabyte;
    // Passing false is harmless for PNG here: the render is expected to end in an Error, and
    // Outcome returns that message before it looks at the flag.
    EXPECT_EQ(Outcome(titled, provider, false), limit) << name;
    Chart labelled = BaseChart();
    labelled.YAxis.ValueFormatter = [&](const FormatValue&) { return megabyte; };
    EXPECT_EQ(Outcome(labelled, provider, false), limit) << name;
    auto r = provider(100, 100);
    r->SetFont(GetDefaultFont());
    EXPECT_THROW(r->Text(megabyte, 0, 50), Error) << name;
    EXPECT_THROW((void)r->MeasureText(megabyte), Error) << name;
  }
}

// Settings without a sound value count as unset on both back-ends: no NaN or infinity reaches the
// SVG, and the PNG draws the labels its SVG shows (the same pixels as with the setting unset).
TEST(HostileInput, UnsoundSettingsCountAsUnset) {
  using Edit = std::function<void(Chart&)>;
  struct Case {
    std::string name;
    // The first puts in the unsound setting, the second makes the chart it must match. The second
    // does nothing where the base chart already leaves the setting alone.
    Edit edit, unset;
  };
  const Case cases[] = {
      {"NaN font size", [](Chart& c) { c.YAxis.Style.FontSize = kNaN; }, [](Chart&) {}},
      {"infinite font size", [](Chart& c) { c.YAxis.Style.FontSize = kInf; }, [](Chart&) {}},
      // The renderer's default, 10 points, not the title's own.
      {"negative infinite font size", [](Chart& c) { c.TitleStyle.FontSize = -kInf; },
       [](Chart& c) { c.TitleStyle.FontSize = 10; }},
      {"NaN DPI", [](Chart& c) { c.DPI = kNaN; }, [](Chart&) {}},
      {"infinite DPI", [](Chart& c) { c.DPI = kInf; }, [](Chart&) {}},
      {"dash {NaN, 2}",
       [](Chart& c) {
         // One unusable entry drops the whole pattern, so the chart to match has the same line
         // drawn solid, not one with dashes of 2.
         c.Series = {Make<ContinuousSeries>({.Style = {.Show = true,
                                                       .StrokeWidth = 2,
                                                       .StrokeColor = {0, 0, 255, 255},
                                                       .StrokeDashArray = {kNaN, 2}},
                                             .XValues = {1, 2, 3},
                                             .YValues = {1, 3, 2}})};
       },
       [](Chart& c) {
         c.Series = {Make<ContinuousSeries>(
             {.Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = {0, 0, 255, 255}},
              .XValues = {1, 2, 3},
              .YValues = {1, 3, 2}})};
       }},
  };
  for (const Backend& b : Backends()) {
    for (const Case& c : cases) {
      Chart edited = BaseChart(), plain = BaseChart();
      c.edit(edited);
      c.unset(plain);
      std::ostringstream a, p;
      edited.Render(b.provider, a);
      plain.Render(b.provider, p);
      // Comparing bytes works because both charts go through the same back-end, so it also relies
      // on equal charts giving equal output.
      EXPECT_EQ(a.str(), p.str()) << b.name << ": " << c.name;
    }
  }
  // A huge font size and DPI, and an infinite rotation, stay finite in the SVG; the PNG decodes.
  Chart big = BaseChart();
  big.TitleStyle.FontSize = 1e308;
  big.DPI = 1e308;
  big.YAxis.Name = "name";
  big.YAxis.NameStyle = {.Show = true, .TextRotationDegrees = kInf};
  EXPECT_EQ(Outcome(big, PNG, true), "");
  // Rendered again by hand because Outcome reports only the ending and the searches below need the
  // text.
  std::ostringstream svg;
  big.Render(SVG, svg);
  EXPECT_TRUE(IsWellFormedSvg(svg.str()));
  // A plain search of the whole document, so no title, name or label on this chart may contain
  // these letters itself.
  EXPECT_EQ(svg.str().find("nan"), std::string::npos);
  EXPECT_EQ(svg.str().find("inf"), std::string::npos);

  // Straight through the renderer: a NaN arc angle draws as a sweep of 0, an infinite rotation as
  // none.
  for (const Backend& b : Backends()) {
    auto odd = b.provider(60, 60), plain = b.provider(60, 60);
    // Both renderers get the same set-up, which leaves the arc angles and the rotation as the only
    // differences between them.
    for (auto* r : {odd.get(), plain.get()}) {
      r->SetFont(GetDefaultFont());
      r->SetStrokeColor({0, 0, 0, 255});
      r->SetStrokeWidth(2);
      r->SetFontSize(10);
    }
    odd->ArcTo(30, 30, 10, 10, kNaN, kNaN);
    plain->ArcTo(30, 30, 10, 10, 0, 0);
    odd->SetTextRotation(kInf);
    // Stroke and text come after the odd calls on purpose: the arc is only a path until it is
    // stroked, and the rotation shows only in text drawn later.
    for (auto* r : {odd.get(), plain.get()}) {
      r->Stroke();
      r->Text("label", 5, 50);
    }
    std::ostringstream a, p;
    odd->Save(a);
    plain->Save(p);
    EXPECT_EQ(a.str(), p.str()) << b.name;
    EXPECT_EQ(a.str().find("nan"), std::string::npos) << b.name;
  }
}

// A caller range over two denormals gives finite ticks: no label reads "nan".
TEST(HostileInput, DenormalRangeLabels) {
  Chart c = BaseChart();
  // The span is a single denormal step, so dividing it among several ticks rounds the step to 0,
  // and a further division by that step would give NaN.
  c.XAxis.Range = Make<ContinuousRange>({.Min = 0, .Max = kDenorm});
  std::ostringstream svg;
  c.Render(SVG, svg);
  EXPECT_TRUE(IsWellFormedSvg(svg.str()));
  EXPECT_EQ(svg.str().find("nan"), std::string::npos);
}

// A stream whose buffer throws: both back-ends report an Error, and a later Save writes a whole
// image.
TEST(HostileInput, SaveIntoAThrowingStream) {
  struct Throwing : std::streambuf {
    // No buffer area is set up, so single characters come here and blocks go to xsputn. Both
    // throw, so the first write fails whichever way the back-end does it.
    int_type overflow(int_type) override { throw CallerFailure{}; }
    std::streamsize xsputn(const char*, std::streamsize) override { throw CallerFailure{}; }
  };
  for (const Backend& b : Backends()) {
    auto r = b.provider(20, 20);
    r->MoveTo(0, 0);
    r->LineTo(10, 10);
    r->Stroke();
    Throwing buffer;
    std::ostream out(&buffer);
    // By default a stream catches what its buffer throws and only sets badbit. With this mask it
    // rethrows, so CallerFailure reaches Save, which must report an Error and not let it through
    // as Render does for a callback.
    out.exceptions(std::ios::badbit);
    EXPECT_THROW(r->Save(out), Error) << b.name;
    std::ostringstream again;
    // Uses the same renderer, so the failed attempt must not have used up or changed the drawing.
    r->Save(again);
    EXPECT_TRUE(b.raster ? DecodesAsPng(again.str(), 20, 20) : IsWellFormedSvg(again.str()))
        << b.name;
  }
}

}  // namespace
}  // namespace tickmark
