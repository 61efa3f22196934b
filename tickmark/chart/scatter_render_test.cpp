// Scatter series drawn through whole charts: marker areas, colours by value, stamping against
// paths, bad input.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/chart/chart.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/scatter_series.hpp"
#include "tickmark/testing/image_collector_test.hpp"
#include "tickmark/testing/layout_check_test_util.hpp"

namespace tickmark {
namespace {

using testing_util::ImageCollector;

// A 100 x 100 chart without axes or padding whose ranges put value (x, y) at pixel (x, 100 - y).
Chart Plain(std::shared_ptr<Series> s) {
  // Called once for each axis, so x and y get separate range objects. The fixed 0 to 100 range on
  // a 100 pixel side makes one unit one pixel and keeps the scale independent of the data, so
  // points outside it do not stretch the axes.
  const auto range = [] { return Make<ContinuousRange>({.Min = 0, .Max = 100}); };
  return Chart{
      .Width = 100,
      .Height = 100,
      .Background = {.Padding = {.Top = 0, .Left = 0, .Right = 0, .Bottom = 0, .IsSet = true}},
      .XAxis = {.Range = range()},
      .YAxis = {.Range = range()},
      .Series = {std::move(s)}};
}

// The ink of an image of black marks on white: the sum of each pixel's darkness, in pixels.
double Ink(const drawing::RGBAImage& img) {
  // Reads the red channel alone, which is enough for black, white and the greys between them. A
  // partly covered edge pixel counts by its share: a red value of 128 adds about 0.5, so smooth
  // edges still add up to the shape's area.
  double ink = 0;
  for (int y = 0; y < img.Height; ++y) {
    for (int x = 0; x < img.Width; ++x)
      ink += (255.0 - img.At(x, y)[0]) / 255.0;
  }
  return ink;
}

drawing::RGBAImage Draw(const Chart& c, const RendererProvider& provider = PNG) {
  ImageCollector out;
  c.Render(provider, out);
  return out.Image;
}

TEST(ScatterRender, MarkerAreasFollowTheirShapes) {
  constexpr double kSize = 24;
  // For size 24 this is about 452 pixels, the area of a circle of that diameter, and the other
  // solid shapes are expected to match it. Plus and cross are two bars of 24 by 4.8 whose shared
  // square of 4.8 by 4.8 is counted once: 230.4 - 23.04 = 207.36.
  const double circle = std::numbers::pi * kSize * kSize / 4;
  const double bars = 2 * kSize * kSize / 5 - kSize * kSize / 25;
  const struct {
    MarkerShape shape;
    double area;
  } cases[] = {
      {MarkerShape::Circle, circle},     {MarkerShape::Square, circle},
      {MarkerShape::TriangleUp, circle}, {MarkerShape::TriangleDown, circle},
      {MarkerShape::Diamond, circle},    {MarkerShape::Star, circle},
      {MarkerShape::Plus, bars},         {MarkerShape::Cross, bars},
  };
  for (const auto& c : cases) {
    const Chart chart =
        Plain(Make<ScatterSeries>({.Style = {.Show = true, .FillColor = {0, 0, 0, 255}},
                                   .XValues = {50},
                                   .YValues = {50},
                                   .Marker = c.shape,
                                   .MarkerSize = kSize}));
    // Stamped on the PNG back-end (exact corners), and traced as paths through a renderer that
    // cannot stamp, whose corners are whole pixels (up to half a pixel along each edge).
    EXPECT_NEAR(Ink(Draw(chart)), c.area, c.area * 0.03) << static_cast<int>(c.shape);
    testing_util::DrawnLayout drawn;
    EXPECT_NEAR(Ink(Draw(chart, testing_util::Recording(PNG, drawn))), c.area, c.area * 0.16)
        << static_cast<int>(c.shape);
  }
}

TEST(ScatterRender, SizeValuesScaleTheArea) {
  // Areas run linearly from MinSize² to MaxSize²: the middle value gets the mean area.
  const auto chart = [](double v) {
    // Only the first point lies on the chart. The two at -500 add the size values 0 and 10 to the
    // data without leaving ink, so the ink measured belongs to the marker of size value v.
    return Plain(Make<ScatterSeries>({.Style = {.Show = true, .FillColor = {0, 0, 0, 255}},
                                      .XValues = {50, -500, -500},
                                      .YValues = {50, -500, -500},
                                      .SizeValues = {v, 0, 10},
                                      .SizeScale = {.MinSize = 10, .MaxSize = 30}}));
  };
  // The area of a disc is this factor times its diameter squared. Diameters 10 and 30 give squares
  // of 100 and 900, so v = 5 should give 500, about 393 pixels. Scaling the diameter instead would
  // give 20 squared, 400, about 314 pixels, well outside the tolerance of 15.
  const double quarter = std::numbers::pi / 4;
  EXPECT_NEAR(Ink(Draw(chart(0))), quarter * 100, 5);
  EXPECT_NEAR(Ink(Draw(chart(5))), quarter * 500, 15);
  EXPECT_NEAR(Ink(Draw(chart(10))), quarter * 900, 25);
  EXPECT_NEAR(Ink(Draw(chart(99))), quarter * 900, 25);  // above Max: MaxSize
  EXPECT_NEAR(Ink(Draw(chart(std::numeric_limits<double>::quiet_NaN()))), 0, 0.5);
}

TEST(ScatterRender, MarkerCentreTakesTheMapColourOfItsValue) {
  const ColorMap map = Viridis();
  for (const double v : {0.0, 0.3, 0.75, 1.0}) {
    // The values 0 and 1 on the two extra points fix the colour range, so v reaches the map
    // unchanged. Those points sit in the bottom left corner, and with a marker size of 12 they do
    // not reach the pixel read at (50, 50).
    const Chart chart = Plain(Make<ScatterSeries>({.XValues = {50, 0, 0},
                                                   .YValues = {50, 0, 0},
                                                   .MarkerSize = 12,
                                                   .ColorValues = {v, 0, 1}}));
    const drawing::RGBAImage img = Draw(chart);
    const std::uint8_t* p = img.At(50, 50);
    const Color want = map.At(v);
    EXPECT_EQ(p[0], want.R) << v;
    EXPECT_EQ(p[1], want.G) << v;
    EXPECT_EQ(p[2], want.B) << v;
  }
}

TEST(ScatterRender, BadInputIsAnErrorNamingSeriesAndIndex) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    ScatterSeries::Fields fields;
    const char* message;
    // The first index without a partner when the lengths differ, the index of the offending value,
    // or -1 when the error concerns the whole series. With 3 x values and 2 y values, index 2 is
    // the first x that has no y.
    int valueIndex;
  } cases[] = {
      {{.XValues = {1, 2, 3}, .YValues = {1, 2}},
       "series \"s\": scatter series has 3 x values and 2 y values",
       2},
      {{.XValues = {1, 2}, .YValues = {1, 2}, .SizeValues = {1}},
       "series \"s\": scatter series has 2 points and 1 size values",
       1},
      {{.XValues = {1, 2}, .YValues = {1, 2}, .ColorValues = {nan, nan}},
       "series \"s\": every color value is NaN or infinite",
       -1},
      {{.XValues = {1, 2},
        .YValues = {1, 2},
        .ColorValues = {1, -1},
        .ColorScale = {.Norm = {.Kind = NormKind::Log}}},
       "series \"s\": log color norm: color value -1 at index 1 is not positive",
       1},
  };
  for (const auto& c : cases) {
    ScatterSeries::Fields f = c.fields;
    f.Name = "s";
    // A valid line comes first, so the scatter series must be reported as index 1 and not as 0. It
    // also gives Render something it could draw before reaching the bad series, which the check
    // for empty output below would notice.
    const Chart chart{.Series = {Make<ContinuousSeries>({.XValues = {0, 1}, .YValues = {0, 1}}),
                                 Make<ScatterSeries>(std::move(f))}};
    std::ostringstream out;
    try {
      chart.Render(PNG, out);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.message);
      // Where() is a pointer, so the test stops here if it is null instead of reading through it
      // in the lines below.
      ASSERT_NE(e.Where(), nullptr) << c.message;
      EXPECT_EQ(e.Where()->SeriesName, "s");
      EXPECT_EQ(e.Where()->SeriesIndex, 1);
      EXPECT_EQ(e.Where()->ValueIndex, c.valueIndex) << c.message;
    }
    EXPECT_TRUE(out.str().empty()) << "drew half for " << c.message;
  }
}

}  // namespace
}  // namespace tickmark
