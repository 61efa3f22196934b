// End-to-end renders of line charts through the PNG back-end and the embedded font.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/axis/xaxis.hpp"
#include "tickmark/axis/yaxis.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/text/text.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;

// A stream that takes the raster image itself instead of PNG bytes.
class ImageCollector : public std::ostringstream, public RGBACollector {
 public:
  void SetRGBA(const drawing::RGBAImage& image) override { Image = image; }
  drawing::RGBAImage Image;

  // The straight colour of pixel (x, y).
  [[nodiscard]] Color At(int x, int y) const {
    const std::uint8_t* p = Image.At(x, y);
    if (p[3] == 0) return {0, 0, 0, 0};
    auto un = [&](std::uint8_t c) { return static_cast<std::uint8_t>(c * 255 / p[3]); };
    return {un(p[0]), un(p[1]), un(p[2]), p[3]};
  }
};

std::shared_ptr<ContinuousSeries> Line(std::vector<double> xs, std::vector<double> ys,
                                       Style style = {}) {
  return Make<ContinuousSeries>(
      {.Style = std::move(style), .XValues = std::move(xs), .YValues = std::move(ys)});
}

// Whether c is within tolerance of want in every channel: a 1-pixel line through pixel corners
// covers about 0.9 of the pixels it crosses, so its colour arrives slightly blended.
::testing::AssertionResult Near(Color c, Color want, int tolerance = 40) {
  const auto d = [](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)); };
  if (d(c.R, want.R) <= tolerance && d(c.G, want.G) <= tolerance && d(c.B, want.B) <= tolerance &&
      c.A == want.A) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << c.String() << " is not near " << want.String();
}

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kFirst{0, 116, 217, 255};

Chart Tiny(std::shared_ptr<ContinuousSeries> s) {
  return Chart{.Width = 50,
               .Height = 50,
               .Background = {.Padding = NewBox(0, 0, 0, 0)},
               .Canvas = {.Padding = NewBox(0, 0, 0, 0)},
               .Series = {std::move(s)}};
}

TEST(ChartPng, LineFromCornerToCorner) {
  ImageCollector out;
  Tiny(Line({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4})).Render(PNG, out);
  ASSERT_EQ(out.Image.Width, 50);
  EXPECT_EQ(out.At(0, 0), kWhite);
  EXPECT_EQ(out.At(49, 49), kWhite);
  EXPECT_TRUE(Near(out.At(0, 49), kFirst));
  EXPECT_TRUE(Near(out.At(49, 0), kFirst));
  // On the line, anti-aliased: lighter than the line colour, but not white.
  const Color mid = out.At(24, 24);
  EXPECT_NE(mid, kWhite);
  EXPECT_NE(mid, kFirst);
  EXPECT_GE(mid.R, kFirst.R);
  EXPECT_GE(mid.G, kFirst.G);
}

TEST(ChartPng, StyledSeriesFillsBelowTheLine) {
  ImageCollector out;
  Tiny(Line({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4},
            {.Show = true,
             .StrokeWidth = 1,
             .StrokeColor = {0, 0, 255, 255},
             .FillColor = {255, 0, 0, 255}}))
      .Render(PNG, out);
  EXPECT_EQ(out.At(0, 0), kWhite);
  EXPECT_EQ(out.At(49, 49), (Color{255, 0, 0, 255}));
  EXPECT_TRUE(Near(out.At(0, 49), Color{0, 0, 255, 255}));
  EXPECT_TRUE(Near(out.At(49, 0), Color{0, 0, 255, 255}));
}

// The corner pixels of the 50 x 50 diagonal get the coverage the rasteriser computes, the exact
// area of each pixel inside the stroke: the line from (0, 50) to (50, 0), 1 pixel wide, runs along
// the diagonal of every pixel it crosses, end pixels included (its butt ends lie on the image's
// corners), and leaves out two corner triangles with legs 1 - 1/sqrt(2) of each: 91.4% of the
// pixel, 90.6% once the stroke's offset is truncated to 1/64 pixel. So the corners blend the series
// colour with what lies under them, like every pixel of the diagonal: (24, 129, 221) over white,
// and blue at 90.6% over the half-red fill for the styled chart. Painting them in the full colour
// would take a coverage rule other than area (a sample at the pixel's centre, which lies on the
// line); integer coordinates on pixel centres instead would leave (24, 24), on the line, white.
TEST(ChartPng, DiagonalEndPixelsGetTheAreaTheStrokeCovers) {
  ImageCollector plain;
  Tiny(Line({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4})).Render(PNG, plain);
  EXPECT_EQ(plain.At(0, 49), (Color{24, 129, 221, 255}));
  EXPECT_EQ(plain.At(49, 0), (Color{24, 129, 221, 255}));
  EXPECT_EQ(plain.At(1, 48), plain.At(0, 49)) << "an end pixel is covered as an inner one";
  const double coverage = (255 - plain.At(0, 49).R) / 255.0;
  EXPECT_NEAR(coverage, 1 - (1 - 1 / std::sqrt(2.0)) * (1 - 1 / std::sqrt(2.0)), 0.01);

  ImageCollector styled;
  Tiny(Line({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4},
            {.Show = true,
             .StrokeWidth = 1,
             .StrokeColor = {0, 0, 255, 255},
             .FillColor = {255, 0, 0, 255}}))
      .Render(PNG, styled);
  // Under the stroke, the fill covers half the pixel: (255, 128, 128); blue at 90.6% over it.
  EXPECT_EQ(styled.At(0, 49), (Color{24, 12, 243, 255}));
  EXPECT_EQ(styled.At(49, 0), (Color{24, 12, 243, 255}));
}

TEST(ChartPng, TitledTimeSeriesChartIsANonEmptyPng) {
  std::vector<Time> days;
  const Time start = Time::Date(2024, 3, 1, 12, 0, 0, 0, absl::UTCTimeZone());
  for (int i = 0; i < 3; ++i)
    days.push_back(start.AddDate(0, 0, i));
  const Chart c{
      .Title = "Hello!",
      .TitleStyle = StyleShow(),
      .XAxis = {.Style = StyleShow()},
      .YAxis = {.Style = StyleShow(), .Range = Make<ContinuousRange>({.Min = 0, .Max = 4})},
      .Series = {Make<TimeSeries>({.XValues = days, .YValues = {1, 2, 3}})}};
  std::ostringstream out;
  c.Render(PNG, out);
  const std::string png = out.str();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

// The PNG back-end at its initial 96 DPI with the default font at 10 points (a function, so the
// font is not parsed during static initialisation).
Style AxisDefaults() {
  return {.StrokeWidth = 1,
          .StrokeColor = {51, 51, 51, 255},
          .FontSize = 10,
          .FontColor = {51, 51, 51, 255},
          .Font = GetDefaultFont()};
}

TEST(ChartPng, AxesMeasureWithTheDefaultFont) {
  auto r = PNG(100, 100);
  const ContinuousRange range({.Min = 1, .Max = 3, .Domain = 100});
  const std::vector<Tick> ticks{{1, "1.0"}, {2, "2.0"}, {3, "3.0"}};
  const Box canvas = NewBox(0, 0, 100, 100);
  const Box x = XAxis{}.Measure(*r, canvas, range, AxisDefaults(), ticks);
  EXPECT_EQ(x.Width(), 122);
  EXPECT_EQ(x.Height(), 21);
  const Box y = YAxis{}.Measure(*r, canvas, range, AxisDefaults(), ticks);
  EXPECT_EQ(y.Width(), 32);
  EXPECT_EQ(y.Height(), 110);
  const Box ya =
      YAxis{.AxisType = YAxisSecondary}.Measure(*r, canvas, range, AxisDefaults(), ticks);
  EXPECT_EQ(ya.Width(), 32);
  EXPECT_EQ(ya.Height(), 110);
  EXPECT_EQ(ya.Left, -32);
  EXPECT_EQ(ya.Right, 0);
}

TEST(ChartPng, AxesChooseTicksThatFit) {
  auto r = PNG(1024, 1024);
  const ContinuousRange range({.Min = 10, .Max = 100, .Domain = 1024});
  EXPECT_EQ(XAxis{}.GetTicks(*r, range, AxisDefaults(), {}).size(), 16u);
  EXPECT_EQ(YAxis{}.GetTicks(*r, range, AxisDefaults(), {}).size(), 32u);
}

TEST(ChartPng, WrapsWithTheDefaultFont) {
  auto r = PNG(1024, 1024);
  const Style style{.FontSize = 24, .Font = GetDefaultFont()};
  EXPECT_THAT(Text::WrapFitWord(*r, "this is a test string", 100, style),
              ElementsAre("this is", "a test", "string"));
  EXPECT_EQ(Text::WrapFitWord(*r, "this\nis\na\ntest\nstring that is very long", 100, style).size(),
            8u);
  // Breaks before "e" and before "g"; every line fits.
  const auto runes = Text::WrapFitRune(*r, "this is a test string", 150, style);
  EXPECT_THAT(runes, ElementsAre("this is a t", "est strin", "g"));
  for (const auto& line : runes)
    EXPECT_LT(r->MeasureText(line).Width(), 150) << line;
}

TEST(ChartPng, AnnotationsMeasureAndDraw) {
  AnnotationSeries s({.Style = StyleShow()});
  for (int i = 1; i <= 4; ++i) {
    s.Annotations.push_back(
        {.Label = std::to_string(i) + ".0", .XValue = double(i), .YValue = double(i)});
  }
  auto r = PNG(110, 110);
  const ContinuousRange range({.Min = 1, .Max = 4, .Domain = 100});
  const Box canvas = NewBox(5, 5, 105, 105);
  const Style defaults{.FontSize = 10, .Font = GetDefaultFont()};
  const Box box = s.Measure(*r, canvas, range, range, defaults);
  EXPECT_TRUE(box.Equals(Box{-5, 5, 146, 115})) << box.String();

  s.Style = {.Show = true,
             .StrokeWidth = 1,
             .StrokeColor = {0, 0, 0, 255},
             .FillColor = {255, 255, 255, 255}};
  s.Render(*r, canvas, range, range, defaults);
  ImageCollector out;
  r->Save(out);
  // Just outside the pointed side of the "2.0" callout, whose tip is at (38, 72).
  const std::uint8_t* p = out.Image.At(38, 70);
  EXPECT_EQ(p[0] | p[1] | p[2], 0);
}

}  // namespace
}  // namespace tickmark
