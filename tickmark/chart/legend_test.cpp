#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/sma_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"
#include "tickmark/testing/font_test_util.hpp"
#include "tickmark/testing/svg_elements_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

std::shared_ptr<ContinuousSeries> Line(std::string name, Style style = {}) {
  return Make<ContinuousSeries>(
      {.Name = std::move(name), .Style = std::move(style), .XValues = {1, 2}, .YValues = {1, 2}});
}

// What a render of c gives its elements: its series and their defaults, over canvas and the
// element defaults.
ElementContext ContextOf(const Chart& c, const Box& canvas, const Style& defaults) {
  return {.CanvasBox = canvas,
          .Defaults = defaults,
          .Series = c.Series,
          .SeriesDefaults = [&c](int index) {
            return internal::LineChartSeriesDefaults(c.GetColorPalette(), c.Font, index);
          }};
}

// The sample lines drawn: "x1,y1-x2,y2 colour width".
std::vector<std::string> SampleLines(const testing::FakeRenderer& r) {
  std::vector<std::string> out;
  for (const auto& p : r.PaintsOf("Stroke")) {
    std::string line = p.Path.at(0).substr(2) + "-" + p.Path.at(1).substr(2);
    out.push_back(line + " " + p.State.StrokeColor.String());
  }
  return out;
}

TEST(Legend, ListsVisibleSeriesColouredByTheirPosition) {
  Chart chart;
  chart.Series = {
      Line("alpha"),                                         // 0: listed
      Line("hidden", Style{.StrokeWidth = 2}),               // 1: style set without Show
      Line("shown", Style{.Show = true, .StrokeWidth = 2}),  // 2: listed
      Make<AnnotationSeries>({.Name = "notes", .Annotations = {{.Label = "x"}}}),  // 3: never
      nullptr,                                                                     // 4: ignored
      Line(""),       // 5: listed, but an empty name takes no row
      Line("omega"),  // 6: listed
  };
  testing::FakeRenderer r;  // 7 pixels per character, 10 high
  Legend(chart)(r, ContextOf(chart, NewBox(100, 50, 900, 400), Style{}));

  ASSERT_EQ(r.Texts.size(), 3u);
  EXPECT_EQ(r.Texts[0].Body, "alpha");
  EXPECT_EQ(r.Texts[1].Body, "shown");
  EXPECT_EQ(r.Texts[2].Body, "omega");
  // Baselines 15, 45 and 75 below the top: no gap for the empty name.
  EXPECT_EQ(r.Texts[0].Y, 115);
  EXPECT_EQ(r.Texts[1].Y, 145);
  EXPECT_EQ(r.Texts[2].Y, 175);
  for (const auto& t : r.Texts)
    EXPECT_EQ(t.X, 55) << t.Body;

  // Labels are 35 wide: lines from 5 past the label to 5 inside the rows' right edge (55 + 35 + 5 +
  // 25 - 5), at mid height, each in the palette colour of its series' position.
  const auto colour = [](int i) { return DefaultColorPalette->GetSeriesColor(i).String(); };
  EXPECT_THAT(SampleLines(r),
              ElementsAre("95 110-115 110 " + colour(0), "95 140-115 140 " + colour(2),
                          "95 170-115 170 " + colour(6)));

  // The frame: 5 + 35 + 5 + 25 + 5 wide, three rows of 10 with two gaps of 20, padding 5.
  const auto frames = r.PaintsOf("FillStroke");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_THAT(frames[0].Path,
              ElementsAre("M 50 100", "L 125 100", "L 125 180", "L 50 180", "L 50 100"));
}

TEST(Legend, TwoRowsTenPixelsHighSitThirtyApart) {
  Chart chart;
  chart.Series = {Line("a"), Line("bbbbbbbbbb")};
  testing::FakeRenderer r;
  r.Measure = [](std::string_view body) {
    return Box{0, 0, static_cast<std::int64_t>(body.size()) * 6, 10};
  };
  const Box cb = NewBox(20, 30, 500, 300);
  Legend(chart)(r, ContextOf(chart, cb, Style{}));
  ASSERT_EQ(r.Texts.size(), 2u);
  EXPECT_EQ(r.Texts[0].Y, cb.Top + 15);
  EXPECT_EQ(r.Texts[1].Y, cb.Top + 45);
  const auto frame = r.PaintsOf("FillStroke").at(0).Path;
  // W + 40 wide for the widest label W = 60; bottom at cb.Top + 50.
  EXPECT_THAT(frame, ElementsAre("M 30 20", "L 130 20", "L 130 70", "L 30 70", "L 30 20"));
  // Every line ends at the same x, 10 inside the frame; the widest label's is 20 long.
  EXPECT_THAT(SampleLines(r),
              ElementsAre("46 30-120 30 " + DefaultColorPalette->GetSeriesColor(0).String(),
                          "100 60-120 60 " + DefaultColorPalette->GetSeriesColor(1).String()));
}

TEST(Legend, StylesCascadeFromCallerToChartToBuiltIn) {
  const Color kBlue{0, 0, 255, 255};
  const auto font = std::make_shared<testing_util::NamedFont>("Chart Font");
  struct Case {
    const char* name;
    std::optional<Style> user;
    Style chartDefaults;
    double fontSize;
    Color fontColor, fill, stroke;
    double strokeWidth;
  };
  const Case cases[] = {
      {"built-in", std::nullopt, {}, 8, DefaultTextColor, ColorWhite, DefaultAxisColor, 1},
      {"caller font size only",
       Style{.FontSize = 12},
       {},
       12,
       DefaultTextColor,
       ColorWhite,
       DefaultAxisColor,
       1},
      {"chart defaults over built-in",
       std::nullopt,
       {.FontSize = 30},
       30,
       DefaultTextColor,
       ColorWhite,
       DefaultAxisColor,
       1},
      {"caller over chart defaults",
       Style{.FontSize = 12},
       {.FontSize = 30},
       12,
       DefaultTextColor,
       ColorWhite,
       DefaultAxisColor,
       1},
      {"caller frame and text",
       Style{.StrokeWidth = 3, .FillColor = kBlue, .FontColor = ColorRed},
       {},
       8,
       ColorRed,
       kBlue,
       DefaultAxisColor,
       3},
  };
  for (const auto& c : cases) {
    Chart chart;
    chart.Series = {Line("a")};
    testing::FakeRenderer r;
    const Renderable legend = c.user ? Legend(chart, *c.user) : Legend(chart);
    Style chartDefaults = c.chartDefaults;
    chartDefaults.Font = font;
    legend(r, ContextOf(chart, NewBox(0, 0, 100, 100), chartDefaults));
    ASSERT_EQ(r.Texts.size(), 1u) << c.name;
    EXPECT_EQ(r.Texts[0].State.FontSize, c.fontSize) << c.name;
    EXPECT_EQ(r.Texts[0].State.FontColor, c.fontColor) << c.name;
    EXPECT_EQ(r.Texts[0].State.Font, font) << c.name;  // the chart's font
    EXPECT_EQ(r.CallsStartingWith("MeasureText").size(), 2u) << c.name;
    const auto frame = r.PaintsOf("FillStroke").at(0);
    EXPECT_EQ(frame.State.FillColor, c.fill) << c.name;
    EXPECT_EQ(frame.State.StrokeColor, c.stroke) << c.name;
    EXPECT_EQ(frame.State.StrokeWidth, c.strokeWidth) << c.name;
  }
}

TEST(Legend, ReadsTheSeriesWhenDrawnAndCarriesDashes) {
  Chart chart;
  const Renderable legend = Legend(chart);
  testing::FakeRenderer empty;
  legend(empty, ContextOf(chart, NewBox(10, 20, 300, 200), Style{}));
  // No rows: a 10 by 10 frame and nothing else.
  EXPECT_THAT(empty.PaintsOf("FillStroke").at(0).Path,
              ElementsAre("M 20 10", "L 30 10", "L 30 20", "L 20 20", "L 20 10"));
  EXPECT_TRUE(empty.Texts.empty());
  EXPECT_TRUE(empty.PaintsOf("Stroke").empty());

  // Added after Legend was called; the line takes the series' own dashes and width over the
  // chart's series defaults.
  chart.Series.push_back(Make<SMASeries>(
      {.Name = "SMA", .Style = Style{.Show = true, .StrokeWidth = 2, .StrokeDashArray = {4, 2}}}));
  testing::FakeRenderer r;
  legend(r, ContextOf(chart, NewBox(10, 20, 300, 200), Style{}));
  ASSERT_EQ(r.Texts.size(), 1u);
  const auto lines = r.PaintsOf("Stroke");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].State.StrokeWidth, 2);
  EXPECT_EQ(lines[0].State.StrokeDashArray, (std::vector<double>{4, 2}));
  EXPECT_EQ(lines[0].State.StrokeColor, DefaultColorPalette->GetSeriesColor(0));

  // The renderer operations, in order: text options, measuring, the frame, then per row the
  // label and its line.
  std::vector<std::string> ops;
  for (const auto& call : r.Calls) {
    const std::string op = call.substr(0, call.find(' '));
    if (ops.empty() || ops.back() != op) ops.push_back(op);
  }
  EXPECT_THAT(
      ops, ElementsAre("SetStrokeColor", "SetStrokeWidth", "SetStrokeDashArray", "SetFillColor",
                       "SetFont", "SetFontColor", "SetFontSize", "ClearTextRotation", "MeasureText",
                       // the frame
                       "SetStrokeColor", "SetStrokeWidth", "SetStrokeDashArray", "SetFillColor",
                       "SetFont", "SetFontColor", "SetFontSize", "ClearTextRotation", "M", "L",
                       "FillStroke", "ResetStyle",
                       // text options again, then the row
                       "SetStrokeColor", "SetStrokeWidth", "SetStrokeDashArray", "SetFillColor",
                       "SetFont", "SetFontColor", "SetFontSize", "ClearTextRotation", "MeasureText",
                       "Text", "SetStrokeColor", "SetStrokeWidth", "SetStrokeDashArray", "M", "L",
                       "Stroke"));
}

// A chart carrying its legend, made and returned by a function.
Chart ChartWithLegend() {
  Chart chart{.Width = 300,
              .Height = 200,
              .Series = {Line("alpha"), Line("beta", Style{.Show = true, .StrokeWidth = 2})}};
  chart.Elements.push_back(Legend(chart));
  return chart;
}

std::string SvgOf(const Chart& c) {
  std::ostringstream out;
  c.Render(SVG, out);
  return out.str();
}

// The legend keeps nothing of the chart it was made from: a chart with a legend can be returned,
// copied and moved, the original going out of scope, and renders as the chart made in place
// (under AddressSanitizer a kept reference is a use after scope).
TEST(Legend, ChartsCarryingALegendCanBeReturnedCopiedAndMoved) {
  Chart inPlace = ChartWithLegend();
  inPlace.Elements = {Legend(inPlace)};
  const std::string reference = SvgOf(inPlace);
  EXPECT_THAT(reference, HasSubstr(">alpha<"));
  EXPECT_THAT(reference, HasSubstr(">beta<"));

  EXPECT_EQ(SvgOf(ChartWithLegend()), reference) << "returned from a function";
  std::vector<Chart> charts;
  {
    const Chart original = ChartWithLegend();
    charts.push_back(original);
  }
  EXPECT_EQ(SvgOf(charts[0]), reference) << "copied, the original gone";
  const Chart moved = std::move(charts[0]);
  charts.clear();
  EXPECT_EQ(SvgOf(moved), reference) << "moved, the vector cleared";

  // The legend lists the series of the chart that draws it.
  Chart more = moved;
  more.Series.push_back(Line("gamma"));
  EXPECT_THAT(SvgOf(more), HasSubstr(">gamma<"));
  EXPECT_THAT(SvgOf(moved), Not(HasSubstr(">gamma<")));
}

// A stream that takes the raw image instead of PNG bytes.
class RasterOf final : public std::ostringstream, public RGBACollector {
 public:
  drawing::RGBAImage Image;
  void SetRGBA(const drawing::RGBAImage& image) override { Image = image; }
};

// The whole chart through the real back-ends and the embedded font.
TEST(Legend, RendersInAChartToPNGAndSVG) {
  Chart chart;
  chart.Series = {Make<ContinuousSeries>(
      {.Name = "A test series", .XValues = {1, 2, 3, 4, 5}, .YValues = {1, 2, 3, 4, 5}})};
  chart.Elements.push_back(Legend(chart));

  std::ostringstream png;
  chart.Render(PNG, png);
  ASSERT_GT(png.str().size(), 8u);
  EXPECT_EQ(png.str().substr(0, 8), "\x89PNG\r\n\x1a\n");

  // The raster: without axes the canvas starts at (5, 5), so the frame's left edge runs down
  // x = 5 (its 1-pixel stroke straddles columns 4 and 5) over the white canvas, and the label is
  // drawn in dark text inside it.
  RasterOf raster;
  chart.Render(PNG, raster);
  ASSERT_EQ(raster.Image.Width, 1024);
  const auto dark = [&](int x, int y) { return raster.Image.At(x, y)[0] < 200; };
  EXPECT_TRUE(dark(4, 12) || dark(5, 12));
  EXPECT_FALSE(dark(2, 12));
  int darkInLabel = 0;
  for (int y = 10; y < 22; ++y) {
    for (int x = 10; x < 60; ++x)
      darkInLabel += dark(x, y) ? 1 : 0;
  }
  EXPECT_GT(darkInLabel, 20);

  std::ostringstream svg;
  chart.Render(SVG, svg);
  const std::string doc = svg.str();
  const testing::SvgElements parsed(doc);
  ASSERT_TRUE(parsed.WellFormed) << doc;
  const std::vector<testing::SvgElement> texts = parsed.Named("text");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().Text, "A test series");  // the legend is drawn last
  // In the legend's font size, 8 points at 92 DPI, and the embedded font.
  EXPECT_THAT(texts.back().Attr("style"), HasSubstr("font-size:10.2"));
  EXPECT_THAT(texts.back().Attr("style"), HasSubstr("Roboto"));
}

}  // namespace
}  // namespace tickmark
