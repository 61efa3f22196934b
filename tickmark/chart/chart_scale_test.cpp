/*
 * Renders a line, a bar, a pie and a stacked chart at scale 1 and at scale 2, averages each 2x2
 * block of the larger picture into one pixel and compares the result with the smaller picture,
 * once through PNG and once through rasterised SVG. Cases() puts the four chart types behind one
 * function signature, so both comparison loops stay free of chart types. Render sets the scale on
 * its own copy of a chart and returns the output as a string. The last two tests need no raster:
 * they look for scaled numbers in the SVG text and check that bad scales raise an Error with
 * nothing written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/drawing/internal/image_checks_test.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/testing/svg_raster_test_util.hpp"

namespace tickmark {
namespace {

// A line chart with every element kind: title, axes with names and grid, a dashed line, a filled
// line, dots, a band, a histogram, annotations and a placed legend.
Chart EveryElement() {
  // The three vectors share one index. ys stays at 30 or more and wave between 5 and 15, so the
  // filled area never reaches the other lines.
  std::vector<double> xs, ys, wave;
  for (int i = 0; i < 60; ++i) {
    xs.push_back(i);
    ys.push_back(50 + 20 * std::sin(i * 0.2) + i * 0.3);
    wave.push_back(10 + 5 * std::cos(i * 0.3));
  }
  const auto prices = Make<ContinuousSeries>(
      {.Name = "prices",
       .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = {0, 116, 217, 255}},
       .XValues = xs,
       .YValues = ys});
  const auto filled = Make<ContinuousSeries>({.Name = "filled",
                                              .Style = {.Show = true,
                                                        .StrokeWidth = 1,
                                                        .StrokeColor = {0, 150, 0, 255},
                                                        .FillColor = {0, 150, 0, 60}},
                                              .XValues = xs,
                                              .YValues = wave});
  // Uses the same points as prices, so the dashed line and its dots lie along that line and both
  // are compared at the same place.
  const auto dashed = Make<ContinuousSeries>({.Name = "dashed",
                                              .Style = {.Show = true,
                                                        .StrokeWidth = 2,
                                                        .StrokeColor = {217, 101, 0, 255},
                                                        .StrokeDashArray = {6, 3},
                                                        .DotColor = {217, 101, 0, 255},
                                                        .DotWidth = 2},
                                              .XValues = xs,
                                              .YValues = ys});
  Chart c{
      .Title = "Every element",
      .TitleStyle = StyleShow(),
      .Width = 480,
      .Height = 300,
      .Background = {.Padding = {.Top = 40, .Left = 10, .Right = 10, .Bottom = 10}},
      .XAxis = {.Name = "x",
                .NameStyle = StyleShow(),
                .Style = StyleShow(),
                .GridMajorStyle = {.Show = true,
                                   .StrokeWidth = 1,
                                   .StrokeColor = {220, 220, 220, 255}}},
      .YAxis = {.Style = StyleShow()},
      .Series = {prices, filled, dashed,
                 Make<BollingerBandsSeries>({.Name = "band",
                                             .Style = {.Show = true,
                                                       .StrokeColor = {150, 150, 150, 255},
                                                       .FillColor = {200, 200, 200, 100}},
                                             .Period = 10,
                                             .InnerSeries = prices}),
                 Make<HistogramSeries>({.Name = "histogram", .InnerSeries = filled}),
                 Make<AnnotationSeries>(
                     {.Name = "notes",
                      .Annotations = {{.Label = "peak", .XValue = 8, .YValue = 70}}})},
  };
  // The legend takes the chart as an argument, so it is added once c exists with its series in
  // place.
  c.Elements.push_back(Legend(c, LegendOptions{.Placement = LegendOutsideRight}));
  return c;
}

BarChart Bars() {
  return {
      .Title = "Bars",
      .TitleStyle = StyleShow(),
      .Width = 400,
      .Height = 300,
      .XAxis = {.Show = true, .StrokeWidth = 1},
      .YAxis = {.Style = StyleShow()},
      .Bars = {{.Label = "a", .Value = 3}, {.Label = "b", .Value = 5}, {.Label = "c", .Value = 2}}};
}

PieChart Pie() {
  return {.Title = "Pie",
          .TitleStyle = StyleShow(),
          .Width = 300,
          .Height = 300,
          .Values = {{.Label = "one", .Value = 3},
                     {.Label = "two", .Value = 5},
                     {.Label = "three", .Value = 2}}};
}

// Two panels: the line chart with every element over a plain one.
StackedChart Panels() {
  // A panel stores a Chart by value, so lower needs no further life after the return.
  Chart lower{.XAxis = {.Style = StyleShow()},
              .YAxis = {.Style = StyleShow()},
              .Series = {Make<ContinuousSeries>(
                  {.XValues = {0, 10, 20, 30, 40}, .YValues = {2, 1, 4, 3, 5}})}};
  return {.Title = "Panels",
          .TitleStyle = StyleShow(),
          .Width = 400,
          .Height = 400,
          .Panels = {{.Chart = EveryElement(), .Weight = 2}, {.Chart = lower, .Weight = 1}}};
}

// The mean absolute difference per channel (of 255) between small and big reduced by a 2x2 box
// filter.
double MeanDifferenceHalved(const testing::DecodedPng& small, const testing::DecodedPng& big) {
  // EXPECT_EQ reports a wrong size but does not stop the function, hence the return below: without
  // it the loops would index past the end of the smaller buffer. ASSERT_EQ can't be used in a
  // function that returns a value. 255 is the largest mean possible, so the caller's limit fails
  // as well.
  EXPECT_EQ(big.Width, 2 * small.Width);
  EXPECT_EQ(big.Height, 2 * small.Height);
  if (big.Width != 2 * small.Width || big.Height != 2 * small.Height) return 255;
  const auto at = [](const testing::DecodedPng& d, int x, int y, int ch) {
    // Pixels lie row by row with four bytes each. In an image 960 wide, channel 1 of pixel (3, 2)
    // is at (2 * 960 + 3) * 4 + 1 = 7693. The cast makes the product a size_t before it can
    // overflow an int.
    return static_cast<double>(d.RGBA[(static_cast<std::size_t>(y) * d.Width + x) * 4 + ch]);
  };
  double sum = 0;
  for (int y = 0; y < small.Height; ++y) {
    for (int x = 0; x < small.Width; ++x) {
      for (int ch = 0; ch < 4; ++ch) {
        // Pixel (x, y) of the small image covers columns 2x and 2x + 1 and rows 2y and 2y + 1 of
        // the big one. The mean stays a double: values 255, 255, 0, 0 reduce to 127.5, which
        // differs from a 1x value of 128 by 0.5.
        const double reduced = (at(big, 2 * x, 2 * y, ch) + at(big, 2 * x + 1, 2 * y, ch) +
                                at(big, 2 * x, 2 * y + 1, ch) + at(big, 2 * x + 1, 2 * y + 1, ch)) /
                               4;
        sum += std::fabs(reduced - at(small, x, y, ch));
      }
    }
  }
  // Divides by the number of channel values, alpha included: 300 * 300 * 4 = 360,000 for the pie,
  // so a sum of 720,000 would give a mean of 2.
  return sum / (static_cast<double>(small.Width) * small.Height * 4);
}

// A template, because the chart types are separate structs that merely agree on a Scale field and
// a Render(provider, stream) method. The chart comes by value, so setting the scale leaves the
// caller's chart as it was.
template <class C>
std::string Render(C chart, double scale, const RendererProvider& rp) {
  chart.Scale = scale;
  std::ostringstream out;
  chart.Render(rp, out);
  return out.str();
}

// The name labels failures and also goes into the property keys and the names given to the SVG
// rasteriser, so it must be unique among the cases.
struct ScaleCase {
  const char* name;
  std::function<std::string(double scale, const RendererProvider& rp)> render;
};

// Each lambda builds its chart anew on each call. Series are held by shared pointer, so a chart
// kept between calls would share them between the 1x and the 2x render.
std::vector<ScaleCase> Cases() {
  return {
      {"line", [](double s, const RendererProvider& rp) { return Render(EveryElement(), s, rp); }},
      {"bar", [](double s, const RendererProvider& rp) { return Render(Bars(), s, rp); }},
      {"pie", [](double s, const RendererProvider& rp) { return Render(Pie(), s, rp); }},
      {"panels", [](double s, const RendererProvider& rp) { return Render(Panels(), s, rp); }},
  };
}

// The target: a chart at scale 2, halved, stays within 4 of 255 of the 1x chart on average.
constexpr double kMaxMeanDifference = 4;

TEST(ChartScale, TwiceTheScaleHalvedMatchesThePNG) {
  for (const ScaleCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const testing::DecodedPng one = testing::DecodePng(c.render(1, PNG));
    const testing::DecodedPng two = testing::DecodePng(c.render(2, PNG));
    const double diff = MeanDifferenceHalved(one, two);
    // Records the measured value under a key such as line_png_mean_difference, so the distance to
    // the limit can be read even when the test passes.
    RecordProperty(std::string(c.name) + "_png_mean_difference", std::to_string(diff));
    EXPECT_LT(diff, kMaxMeanDifference);
    EXPECT_GT(diff, 0);  // the 2x image is drawn anew, not copied
  }
}

TEST(ChartScale, TwiceTheScaleHalvedMatchesTheSVG) {
  for (const ScaleCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string oneSvg =
        testing_util::RasteriseSvg(c.render(1, SVG), std::string(c.name) + "_1x");
    // Leaves the whole test at the first case, as no other case could be rasterised either.
    if (oneSvg.empty()) GTEST_SKIP() << "rsvg-convert is not installed";
    const std::string twoSvg =
        testing_util::RasteriseSvg(c.render(2, SVG), std::string(c.name) + "_2x");
    const double diff =
        MeanDifferenceHalved(testing::DecodePng(oneSvg), testing::DecodePng(twoSvg));
    RecordProperty(std::string(c.name) + "_svg_mean_difference", std::to_string(diff));
    EXPECT_LT(diff, kMaxMeanDifference);
  }
}

// The expected numbers are twice the chart's: 200 x 100 becomes 400 x 200, the stroke 1.5 becomes
// 3 and the dashes 4, 2 become 8, 4.
TEST(ChartScale, ScalesEveryPixelQuantityOfTheSVG) {
  Chart c{.Width = 200,
          .Height = 100,
          .Series = {Make<ContinuousSeries>({.Style = {.Show = true,
                                                       .StrokeWidth = 1.5,
                                                       .StrokeColor = ColorBlack,
                                                       .StrokeDashArray = {4, 2}},
                                             .XValues = {0, 1},
                                             .YValues = {0, 1}})}};
  const std::string two = Render(c, 2, SVG);
  // The closing bracket right after the height is part of the search, so a viewBox in that place
  // would make it fail.
  EXPECT_NE(two.find("width=\"400\" height=\"200\">"), std::string::npos) << two;
  EXPECT_NE(two.find("stroke-width:3"), std::string::npos) << two;
  EXPECT_NE(two.find("stroke-dasharray=\"8.0, 4.0\""), std::string::npos) << two;
  // Shown at 1x: the 1x size with a viewBox of the drawn size.
  const std::string shown = Render(c, 2, SVGShownAt(2));
  EXPECT_NE(shown.find("width=\"200\" height=\"100\" viewBox=\"0 0 400 200\">"), std::string::npos)
      << shown;
  // Scale 1 and the default write the same bytes.
  EXPECT_EQ(Render(c, 1, SVG), Render(c, 0, SVG));
}

TEST(ChartScale, RejectsScalesThatAreNotFiniteAndPositive) {
  // One value per way to be wrong: -1 is finite but not positive, infinity is positive but not
  // finite, and NaN is neither. Zero is absent because it stands for the default scale, as the
  // test above shows.
  for (const double scale : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    Chart c{.Series = {Make<ContinuousSeries>({.XValues = {0, 1}, .YValues = {0, 1}})}};
    c.Scale = scale;
    std::ostringstream out;
    // A try block rather than EXPECT_THROW, so that the message can be compared too. ADD_FAILURE
    // runs if Render returns normally.
    try {
      c.Render(SVG, out);
      ADD_FAILURE() << "rendered at " << scale;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "chart scale must be finite and positive") << scale;
    }
    // The scale has to be checked before anything goes to the stream, so a caller never gets half
    // a document.
    EXPECT_TRUE(out.str().empty()) << scale;
  }
}

}  // namespace
}  // namespace tickmark
