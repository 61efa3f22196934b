// End-to-end renders of line charts through the real back-ends and the embedded font.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/chart/chart.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/svg_elements_test.hpp"

namespace tickmark {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Parses out; fails the test (and leaves no elements) when it is not well-formed XML.
testing::SvgElements ParseSvg(const std::string& out) {
  // A malformed document is still returned, so the caller's own lookups go on and fail too; the
  // message quotes only the first 300 bytes.
  testing::SvgElements svg(out);
  if (!svg.WellFormed) ADD_FAILURE() << "not well-formed: " << out.substr(0, 300);
  return svg;
}

using testing::RenderSvg;

// Leaves Style unset, which keeps the series visible with the palette's default stroke. A style
// with a field set but without .Show = true would hide it.
std::shared_ptr<ContinuousSeries> Line(std::vector<double> xs, std::vector<double> ys) {
  return Make<ContinuousSeries>({.XValues = std::move(xs), .YValues = std::move(ys)});
}

// Steps by calendar days from noon UTC, so n = 3 gives 1, 2 and 3 March 2024 and n = 0 gives an
// empty vector.
std::vector<Time> Days(int n) {
  std::vector<Time> out;
  const Time start = Time::Date(2024, 3, 1, 12, 0, 0, 0, absl::UTCTimeZone());
  for (int i = 0; i < n; ++i)
    out.push_back(start.AddDate(0, 0, i));
  return out;
}

TEST(ChartSvg, TitledTimeSeriesChartWithAxes) {
  const Chart c{
      .Title = "Hello!",
      .TitleStyle = StyleShow(),
      .XAxis = {.Style = StyleShow()},
      .YAxis = {.Style = StyleShow(), .Range = Make<ContinuousRange>({.Min = 0, .Max = 4})},
      .Series = {Make<TimeSeries>({.XValues = Days(3), .YValues = {1, 2, 3}})}};
  const std::string out = RenderSvg(c);
  const auto svg = ParseSvg(out);
  EXPECT_EQ(svg.RootName, "svg");
  EXPECT_THAT(out, HasSubstr("width=\"1024\" height=\"400\""));
  const auto texts = svg.Texts();
  EXPECT_THAT(texts, Contains("Hello!"));
  // The supplied range of 0 to 4 sets the outermost labels; the data alone spans 1 to 3.
  EXPECT_THAT(texts, Contains("0.00"));
  EXPECT_THAT(texts, Contains("4.00"));
  // x labels are dates (in the process's local zone, so only their shape is checked).
  int dates = 0;
  // Matches the shape of 2024-03-01. The length is tested first, so indexes 4 and 7 are read only
  // from a string of ten characters, and a match adds 1 to the count.
  for (const auto& t : texts)
    dates += t.size() == 10 && t[4] == '-' && t[7] == '-';
  EXPECT_GE(dates, 2);
  // The title is centred near the top, in 18 points (23 px at 92 DPI), never rotated.
  const auto* title = svg.TextElement("Hello!");
  ASSERT_NE(title, nullptr);
  EXPECT_THAT(title->Attr("style"), HasSubstr("font-size:23.0px"));
  EXPECT_EQ(title->Attr("transform"), "");
}

TEST(ChartSvg, SeriesLineLandsOnThePixelGrid) {
  // Zero padding: the canvas is the whole 50 x 50 image; x and y 0..4 map by rounding up.
  const Chart c{.Width = 50,
                .Height = 50,
                .Background = {.Padding = NewBox(0, 0, 0, 0)},
                .Series = {Line({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4})}};
  // One unit is 50 / 4 = 12.5 px, so 1 to 4 round up to 13, 25, 38 and 50. The y pixel is the
  // height minus the rounded offset: 1 lands at 50 - 13 = 37 and 3 at 50 - 38 = 12.
  const auto svg = ParseSvg(RenderSvg(c));
  const auto paths = svg.Named("path");
  ASSERT_EQ(paths.size(), 3u);  // background, canvas, series
  // (The parser turns the line feeds between commands into spaces.)
  EXPECT_EQ(paths[2].Attr("d"), "M 0 50 L 13 37 L 25 25 L 38 12 L 50 0");
  EXPECT_THAT(paths[2].Attr("style"), HasSubstr("stroke:rgba(0,116,217,1.0)"));
  EXPECT_THAT(paths[2].Attr("style"), HasSubstr("stroke-width:1"));
  EXPECT_THAT(paths[0].Attr("style"), HasSubstr("fill:rgba(255,255,255,1.0)"));
}

TEST(ChartSvg, StyledSeriesFillsTheAreaUnderTheLine) {
  const Chart c{.Width = 50,
                .Height = 50,
                .Background = {.Padding = NewBox(0, 0, 0, 0)},
                .Series = {Make<ContinuousSeries>({.Style = {.Show = true,
                                                             .StrokeWidth = 1,
                                                             .StrokeColor = {0, 0, 255, 255},
                                                             .FillColor = {255, 0, 0, 255}},
                                                   .XValues = {0, 1, 2, 3, 4},
                                                   .YValues = {0, 1, 2, 3, 4}})}};
  const auto paths = ParseSvg(RenderSvg(c)).Named("path");
  // The fill is a path of its own, drawn before the stroke so the line stays on top: background,
  // canvas, fill, stroke.
  ASSERT_EQ(paths.size(), 4u);
  // The outline follows the line, drops to the bottom right corner, runs along the bottom edge to
  // x = 0 and closes at the first point. The last two points coincide because the line itself
  // starts at the bottom, at 0 50.
  EXPECT_EQ(paths[2].Attr("d"), "M 0 50 L 13 37 L 25 25 L 38 12 L 50 0 L 50 50 L 0 50 L 0 50");
  EXPECT_THAT(paths[2].Attr("style"), HasSubstr("fill:rgba(255,0,0,1.0)"));
  EXPECT_THAT(paths[3].Attr("style"), HasSubstr("stroke:rgba(0,0,255,1.0)"));
}

TEST(ChartSvg, DualAxesNamesAndTitleKeepTheirRotations) {
  const Chart c{
      .Title = "Two axes",
      .TitleStyle = StyleShow(),
      .XAxis = {.Name = "Day", .NameStyle = StyleShow(), .Style = StyleShow()},
      .YAxis = {.Name = "Price", .NameStyle = StyleShow(), .Style = StyleShow()},
      .YAxisSecondary = {.Name = "Volume", .NameStyle = StyleShow(), .Style = StyleShow()},
      .Series = {
          Line({1, 2, 3}, {10, 12, 11}),
          Make<ContinuousSeries>(
              {.YAxis = YAxisSecondary, .XValues = {1, 2, 3}, .YValues = {1000, 3000, 2000}})}};
  const auto svg = ParseSvg(RenderSvg(c));
  const auto* price = svg.TextElement("Price");
  const auto* volume = svg.TextElement("Volume");
  const auto* title = svg.TextElement("Two axes");
  ASSERT_TRUE(price && volume && title);
  EXPECT_THAT(price->Attr("transform"), HasSubstr("rotate(90.00,"));
  EXPECT_THAT(volume->Attr("transform"), HasSubstr("rotate(90.00,"));
  EXPECT_EQ(title->Attr("transform"), "");
  EXPECT_EQ(svg.TextElement("Day")->Attr("transform"), "");
  // The primary axis is on the right, the secondary one on the left.
  EXPECT_GT(std::stoi(price->Attr("x")), 900);
  EXPECT_LT(std::stoi(volume->Attr("x")), 100);
  // Only the secondary series reaches 3000; the primary one stops at 12. The label shows that the
  // left axis is scaled from its own data.
  EXPECT_THAT(svg.Texts(), Contains("3000.00"));
}

TEST(ChartSvg, CallerTextIsEscapedAndInvalidUtf8Replaced) {
  const Chart c{
      .Title = "<a & b>",
      .TitleStyle = StyleShow(),
      .XAxis = {.Name = "bad \xff byte", .NameStyle = StyleShow(), .Style = StyleShow()},
      .Series = {Line({1, 2}, {1, 2}),
                 Make<AnnotationSeries>(
                     {.Annotations = {{.Label = "\xc3(", .XValue = 1.5, .YValue = 1.5}}})}};
  // Parsing undoes the XML escapes, so the lookups below use the plain text. An unescaped < or &
  // would already make the document malformed.
  const auto svg = ParseSvg(RenderSvg(c));
  EXPECT_NE(svg.TextElement("<a & b>"), nullptr);
  // EF BF BD is U+FFFD, the replacement character, in UTF-8. It stands in for the single byte FF,
  // which never occurs in valid UTF-8.
  EXPECT_NE(svg.TextElement("bad \xEF\xBF\xBD byte"), nullptr);
  // C3 opens a two-byte sequence but ( cannot continue it, so only C3 is replaced and the bracket
  // is kept as text.
  EXPECT_NE(svg.TextElement("\xEF\xBF\xBD("), nullptr);
}

TEST(ChartSvg, RangeErrorStillWritesACompleteDocument) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Chart c{.Series = {Line({1, 2, 3, 4, 5}, {kInf, kInf, kInf, kInf, kInf})}};
  std::ostringstream out;
  // The error comes after output has begun: it is caught here, and the stream is then parsed as a
  // whole document.
  try {
    c.Render(SVG, out);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "infinite y-range delta");
  }
  const auto svg = ParseSvg(out.str());
  EXPECT_EQ(svg.RootName, "svg");
  EXPECT_EQ(svg.Named("path").size(), 1u);  // the background
}

TEST(ChartSvg, AnnotationsFitInsideTheChart) {
  const Chart c{
      .XAxis = {.Style = StyleShow()},
      .YAxis = {.Style = StyleShow()},
      .Series = {Line({0, 10}, {0, 10}),
                 Make<AnnotationSeries>({.Annotations = {
                                             {.Label = "top right", .XValue = 10, .YValue = 10},
                                             {.Label = "origin", .XValue = 0, .YValue = 0},
                                         }})}};
  const auto svg = ParseSvg(RenderSvg(c));
  // Both points lie on corners of the data range, where a callout would run over the edge unless
  // the canvas shrinks. The checks cover the text's position, not its full width.
  for (const char* label : {"top right", "origin"}) {
    const auto* t = svg.TextElement(label);
    ASSERT_NE(t, nullptr) << label;
    EXPECT_GE(std::stoi(t->Attr("x")), 0) << label;
    EXPECT_LE(std::stoi(t->Attr("x")), 1024) << label;
    EXPECT_GE(std::stoi(t->Attr("y")), 0) << label;
    EXPECT_LE(std::stoi(t->Attr("y")), 400) << label;
  }
}

// Doubles near 1 are about 2.2e-16 apart, so a span of 1e-9 still holds some 4.5 million distinct
// x values. Near 5 the gap is about 8.9e-16, which leaves only about 1,100 y values in 1e-12.
TEST(ChartSvg, NarrowRangeOnAHugeAxisStillRenders) {
  // So wide that the x ticks reach the cap, over a range of a billionth.
  const Chart c{.Width = 60000,
                .XAxis = {.Style = StyleShow()},
                .YAxis = {.Style = StyleShow()},
                .Series = {Line({1, 1 + 1e-9}, {5, 5 + 1e-12})}};
  const auto svg = ParseSvg(RenderSvg(c));
  EXPECT_GE(svg.Named("text").size(), 1000u);
  // 1025 is the cap on x labels; the 64 leaves room for the labels of the y axis on a chart 400 px
  // high.
  EXPECT_LE(svg.Named("text").size(), 1025u + 64u);
}

TEST(ChartSvg, OddSizesAndResolutionsStillRender) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int width, height;
    double dpi;
  };
  // A dpi of 0 means the default. A width of 2,000,000,000 still fits a 32-bit int, whose limit is
  // 2,147,483,647, but doubling it would not. The other resolutions are negative, NaN, very large
  // and close to zero.
  const Case cases[] = {{1, 1, 0},        {3, 2000, 0},    {2000000000, 50, 0}, {300, 200, -92},
                        {300, 200, kNaN}, {300, 200, 1e6}, {300, 200, 1e-300}};
  for (const auto& c : cases) {
    const Chart chart{.Title = "title",
                      .TitleStyle = StyleShow(),
                      .Width = c.width,
                      .Height = c.height,
                      .DPI = c.dpi,
                      .XAxis = {.Name = "x", .NameStyle = StyleShow(), .Style = StyleShow()},
                      .YAxis = {.Name = "y", .NameStyle = StyleShow(), .Style = StyleShow()},
                      .Series = {Line({0, 1, 2}, {2, 0, 1}),
                                 Make<AnnotationSeries>({.Annotations = {{.Label = "note"}}})}};
    const auto svg = ParseSvg(RenderSvg(chart));
    EXPECT_EQ(svg.RootName, "svg") << c.width << "x" << c.height << " at " << c.dpi;
  }
}

}  // namespace
}  // namespace tickmark
