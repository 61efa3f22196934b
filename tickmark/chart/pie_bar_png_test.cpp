// End-to-end renders of bar and pie charts through the PNG back-end and the embedded font.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/testing/pie_values_test.hpp"

namespace tickmark {
namespace {

// A stream that takes the raw image instead of PNG bytes.
class ImageStream final : public std::ostringstream, public RGBACollector {
 public:
  void SetRGBA(const drawing::RGBAImage& image) override { Image = image; }
  // The colour at (x, y), opaque images being the rule for charts.
  [[nodiscard]] Color At(int x, int y) const {
    const std::uint8_t* p = Image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  drawing::RGBAImage Image;
};

template <class Chart>
std::string RenderPng(const Chart& chart) {
  std::ostringstream out;
  chart.Render(PNG, out);
  return out.str();
}

bool IsPng(const std::string& bytes) {
  return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

TEST(PieChartPng, SevenSlicesWriteAnImage) {
  const std::string png = RenderPng(
      PieChart{.Canvas = {.FillColor = ColorLightGray}, .Values = testing::SevenSlices()});
  EXPECT_TRUE(IsPng(png));
  EXPECT_TRUE(IsPng(RenderPng(PieChart{.Values = {{.Label = "Blue", .Value = 5},
                                                  {.Label = "Green", .Value = 5},
                                                  {.Label = "Gray", .Value = 0}}})));
}

TEST(PieChartPng, SingleValueIsADiscWithoutASeam) {
  ImageStream out;
  PieChart{.Width = 300, .Height = 300, .Values = {{.Value = 3}}}.Render(PNG, out);
  ASSERT_EQ(out.Image.Width, 300);
  const Color slice = GetAlternateColor(0);
  struct Case {
    int x, y;
    Color want;
  };
  // Disc centre (150, 150), radius 145: the 3 o'clock radius is no different from the rest.
  for (const Case c : {Case{150, 150, slice}, Case{200, 150, slice}, Case{270, 150, slice},
                       Case{150, 30, slice}, Case{2, 2, ColorWhite}, Case{297, 297, ColorWhite}}) {
    EXPECT_EQ(out.At(c.x, c.y), c.want) << c.x << "," << c.y << ": " << out.At(c.x, c.y).String();
  }
}

TEST(BarChartPng, LabelledChartWritesAnImage) {
  const Style shown = StyleShow();
  EXPECT_TRUE(IsPng(RenderPng(BarChart{.Title = "Test Title",
                                       .TitleStyle = shown,
                                       .Width = 1024,
                                       .XAxis = shown,
                                       .YAxis = {.Style = shown},
                                       .Bars = {{.Label = "One", .Value = 1},
                                                {.Label = "Two", .Value = 2},
                                                {.Label = "Three", .Value = 3},
                                                {.Label = "Four", .Value = 4},
                                                {.Label = "Five", .Value = 5}}})));
}

TEST(BarChartPng, BarsArePaintedInTheirSlots) {
  ImageStream out;
  BarChart{.Bars = {{.Value = 1}, {.Value = 2}, {.Value = 3}, {.Value = 4}, {.Value = 5}}}.Render(
      PNG, out);
  ASSERT_EQ(out.Image.Width, 1024);
  // Slots 150 wide from x 20, each bar 50 pixels into its slot and 50 wide; the canvas runs from
  // y 20 to 350.
  EXPECT_EQ(out.At(695, 100), GetAlternateColor(4));  // the tallest bar
  EXPECT_EQ(out.At(245, 340), GetAlternateColor(1));
  EXPECT_EQ(out.At(150, 300), ColorWhite);  // a gap
  EXPECT_EQ(out.At(95, 300), ColorWhite);   // above the bar of no height
  EXPECT_EQ(out.At(900, 200), ColorWhite);  // right of the bars
}

}  // namespace
}  // namespace tickmark
