// Bars of histograms and bar charts, seen in the pixels: inside the plot, without seams between
// neighbours, and from zero under the preset.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/settings.hpp"
#include "tickmark/chart/internal/stacked_chart_layout.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/testing/png_readers_test_util.hpp"

namespace tickmark {
namespace {

constexpr Color kRed{200, 0, 0, 255};
constexpr Color kBlue{0, 0, 200, 255};

template <class C>
testing_util::ReadPng RenderPng(const C& chart) {
  std::ostringstream out;
  chart.Render(PNG, out);
  testing_util::ReadPng png = testing_util::ReadPngWithLibpng(out.str());
  EXPECT_EQ(png.Error, "");
  return png;
}

bool Is(const testing_util::ReadPng& png, int x, int y, Color c) {
  const std::uint8_t* p = &png.RGBA[(static_cast<std::size_t>(y) * png.Width + x) * 4];
  return p[0] == c.R && p[1] == c.G && p[2] == c.B;
}

std::shared_ptr<HistogramSeries> Histogram(std::vector<double> xs, std::vector<double> ys,
                                           Color c = kRed) {
  return Make<HistogramSeries>({.Style = {.Show = true, .StrokeColor = c, .FillColor = c},
                                .InnerSeries = Make<ContinuousSeries>(
                                    {.XValues = std::move(xs), .YValues = std::move(ys)})});
}

TEST(BarsInPlot, AHistogramsRangeFromTheDataWidensByHalfABar) {
  // Points 1..5: half the mean distance, 0.5, at each end; points 0, 1 and 4: 1 at each end.
  struct Case {
    std::vector<double> xs;
    double min, max;
  };
  for (const Case& c : {Case{{1, 2, 3, 4, 5}, 0.5, 5.5}, Case{{4, 0, 1}, -1, 5}}) {
    const auto bars = Histogram(c.xs, std::vector<double>(c.xs.size(), 2));
    const internal::AxisRanges single = internal::LineChartRanges(Chart{.Series = {bars}});
    EXPECT_DOUBLE_EQ(single.X->GetMin(), c.min);
    EXPECT_DOUBLE_EQ(single.X->GetMax(), c.max);
    // As a stacked chart's panel, under a line over the same points.
    const auto line = Make<ContinuousSeries>({.XValues = c.xs, .YValues = c.xs});
    const StackedChart stacked{
        .Panels = {{.Chart = {.Series = {line}}}, {.Chart = {.Series = {bars}}}}};
    const std::shared_ptr<Range> shared =
        internal::SharedXRange(stacked, internal::Resolve(stacked));
    EXPECT_DOUBLE_EQ(shared->GetMin(), c.min);
    EXPECT_DOUBLE_EQ(shared->GetMax(), c.max);
  }
}

TEST(BarsInPlot, NeighbouringBarsShowNoSeamAndStayInsideThePlot) {
  // 33 bars on a 331-pixel-wide chart (bars of an odd width): one unbroken red run across every row
  // they fill, which starts and ends inside the image.
  const Chart chart{
      .Width = 331,
      .Height = 80,
      .Series = {Histogram({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                            18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33},
                           std::vector<double>(33, 1))}};
  const testing_util::ReadPng png = RenderPng(chart);
  ASSERT_EQ(png.Width, 331);
  for (const int y : {30, 40, 50}) {
    int first = -1, last = -1, red = 0;
    for (int x = 0; x < png.Width; ++x) {
      if (!Is(png, x, y, kRed)) continue;
      if (first < 0) first = x;
      last = x;
      ++red;
    }
    ASSERT_GE(first, 1) << "row " << y;
    EXPECT_LT(last, png.Width - 1) << "row " << y;
    EXPECT_EQ(red, last - first + 1) << "a seam in row " << y;
    EXPECT_GE(red, 33 * 9) << "row " << y;
  }
}

TEST(BarsInPlot, NegativeBarsHangFromZeroUnderThePreset) {
  const BarChart chart{.Preset = Preset::Publication,
                       .Width = 300,
                       .Height = 240,
                       .Bars = {{.Style = {.FillColor = kBlue}, .Label = "up", .Value = 10},
                                {.Style = {.FillColor = kRed}, .Label = "down", .Value = -17}}};
  const testing_util::ReadPng png = RenderPng(chart);
  // The rows each bar fills, in the column through its middle.
  const auto rows = [&](Color c) {
    std::vector<int> found;
    for (int x = 0; x < png.Width && found.empty(); ++x) {
      for (int y = 0; y < png.Height; ++y) {
        if (Is(png, x, y, c)) found.push_back(y);
      }
    }
    return found;
  };
  const std::vector<int> up = rows(kBlue), down = rows(kRed);
  ASSERT_FALSE(up.empty());
  ASSERT_FALSE(down.empty());
  // The rising bar ends where the hanging one starts, at zero (their outlines between them), and
  // their lengths keep 10 : 17.
  EXPECT_LT(up.back(), down.front());
  EXPECT_LE(down.front() - up.back(), 6);
  const double ratio = static_cast<double>(down.size()) / static_cast<double>(up.size());
  EXPECT_NEAR(ratio, 1.7, 0.15);
}

}  // namespace
}  // namespace tickmark
