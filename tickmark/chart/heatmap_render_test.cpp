// Heatmap series and colour bars drawn through whole charts: cell colours, labels, bad input, the
// colour bar's ticks and its room beside a legend.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/axis/category_range.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/color_bar.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/preset.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/heatmap_series.hpp"
#include "tickmark/series/scatter_series.hpp"
#include "tickmark/testing/image_collector_test.hpp"
#include "tickmark/testing/layout_check_test_util.hpp"

namespace tickmark {
namespace {

// Draws whole charts and checks the result in one of three forms: decoded pixels, SVG text, or the
// layout that a recording provider notes while it passes drawing on. The heatmap tests rest on
// Plain, whose bare grid lets a cell's pixels be worked out by hand. The bad-input table puts a
// line in front of the heatmap, so the reported series index has to be the real one. The colour
// bar tests add the bar as a chart element after the series are in place, then read back its
// labels or any layout faults.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A 100 x 100 chart without axes or padding: a 2 x 2 grid fills it, cell (row r, column c) over
// pixels [50 c, 50 c + 50) x [50 - 50 r, 100 - 50 r).
Chart Plain(std::shared_ptr<Series> s) {
  // IsSet goes with the zeros because four zero sides alone look the same as a padding nobody
  // filled in.
  return Chart{
      .Width = 100,
      .Height = 100,
      .Background = {.Padding = {.Top = 0, .Left = 0, .Right = 0, .Bottom = 0, .IsSet = true}},
      .Series = {std::move(s)}};
}

TEST(HeatmapRender, CellsTakeTheMapColourOfTheirValues) {
  // The norm ends at 3 although the largest cell is 2, so a scale fitted to the data shows up as a
  // failure: value 1 must take the colour at 1/3, not at 1/2.
  const ColorScale scale{.Map = Magma(), .Norm = {.Min = 0, .Max = 3}};
  const Chart chart =
      Plain(Make<HeatmapSeries>({.Values = {{0, 1}, {2, kNaN}}, .ColorScale = scale}));
  testing_util::ImageCollector out;
  chart.Render(PNG, out);
  // The points are cell centres. Row 1 lies above row 0, so the value 2 at row 1, column 0 covers
  // y from 0 to 50 and is probed at (25, 25).
  const struct {
    int x, y;
    double v;
  } cells[] = {{25, 75, 0}, {75, 75, 1}, {25, 25, 2}};
  for (const auto& c : cells) {
    const std::uint8_t* p = out.Image.At(c.x, c.y);
    const Color want = Magma().At(c.v / 3);
    EXPECT_EQ(p[0], want.R) << c.v;
    EXPECT_EQ(p[1], want.G) << c.v;
    EXPECT_EQ(p[2], want.B) << c.v;
  }
  // The NaN cell is left empty: the white background shows.
  const std::uint8_t* empty = out.Image.At(75, 25);
  EXPECT_EQ(empty[0], 255);
  EXPECT_EQ(empty[1], 255);
}

TEST(HeatmapRender, LabelsContrastWithTheirCells) {
  // With no norm given, the values 0 and 1 are also the ends of the data, so the two cells take
  // the two ends of the map, where the label colour has to differ.
  const Chart chart = Plain(Make<HeatmapSeries>(
      {.Values = {{0, 1}}, .ColorScale = {.Map = Viridis()}, .ShowValues = true}));
  testing_util::DrawnLayout drawn;
  std::ostringstream out;
  chart.Render(testing_util::Recording(SVG, drawn), out);
  EXPECT_THAT(out.str(), ::testing::HasSubstr(">0.00<"));
  EXPECT_THAT(out.str(), ::testing::HasSubstr(">1.00<"));
  // Dark purple gets white text, bright yellow dark text.
  EXPECT_THAT(out.str(), ::testing::HasSubstr("fill:rgba(255,255,255,1.0)"));
  EXPECT_THAT(out.str(), ::testing::HasSubstr("fill:rgba(51,51,51,1.0)"));
}

TEST(HeatmapRender, BadInputIsAnErrorNamingSeriesAndIndex) {
  // The index is -1 when no single value is to blame. Otherwise its meaning follows the message:
  // the row for ragged rows, the cell for the log norm, the edge for unordered edges. The last
  // case is one row over the limit: 2049 x 2048 is 4,196,352 cells, while 2048 x 2048 is exactly
  // 4,194,304.
  const struct {
    HeatmapSeries::Fields fields;
    const char* message;
    int valueIndex;
  } cases[] = {
      {{}, "series \"h\": heatmap series must have values set", -1},
      {{.Values = {{}}}, "series \"h\": heatmap series must have values set", -1},
      {{.Values = {{1, 2}, {3}}},
       "series \"h\": heatmap series row 1 has 1 values, row 0 has 2",
       1},
      {{.Values = {{kNaN, kNaN}}}, "series \"h\": every cell value is NaN or infinite", -1},
      {{.Values = {{1, 0}}, .ColorScale = {.Norm = {.Kind = NormKind::Log}}},
       "series \"h\": log color norm: cell value 0 at index 1 is not positive",
       1},
      {{.Values = {{1, 2}}, .XEdges = {0, 1}},
       "series \"h\": heatmap series has 2 columns and 2 x edges; it needs 3",
       -1},
      {{.Values = {{1, 2}}, .XEdges = {0, 2, 1}},
       "series \"h\": heatmap series x edge 2 is not finite and above the one before it",
       2},
      {{.Values = std::vector<std::vector<double>>(2049, std::vector<double>(2048, 1))},
       "series \"h\": heatmap series has more than 4194304 cells",
       -1},
  };
  for (const auto& c : cases) {
    HeatmapSeries::Fields f = c.fields;
    f.Name = "h";
    // The valid line takes index 0, so the heatmap's errors must carry index 1.
    const Chart chart{.Series = {Make<ContinuousSeries>({.XValues = {0, 1}, .YValues = {0, 1}}),
                                 Make<HeatmapSeries>(std::move(f))}};
    std::ostringstream out;
    try {
      chart.Render(PNG, out);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.message);
      // Fatal, unlike the checks around it, because the next two lines dereference the pointer.
      ASSERT_NE(e.Where(), nullptr) << c.message;
      EXPECT_EQ(e.Where()->SeriesIndex, 1);
      EXPECT_EQ(e.Where()->ValueIndex, c.valueIndex) << c.message;
    }
    // The input has to be refused before the first byte is written, so a caller's stream never
    // holds part of an image.
    EXPECT_TRUE(out.str().empty()) << "drew half for " << c.message;
  }
}

// Every text drawn: on a chart without axes or title, the colour bar's labels.
std::vector<std::string> Labels(const testing_util::DrawnLayout& drawn) {
  std::vector<std::string> labels;
  for (const auto& t : drawn.Texts)
    labels.push_back(t.Body);
  return labels;
}

TEST(ColorBar, TicksAreRoundAndCoverTheNorm) {
  // The labels are the allowed ones, lowest first. The first norm is empty and follows the data,
  // so 0.13 to 0.87 allows 0.2 to 0.8. The second keeps its own -1 to 1 although the data covers
  // only 0 to 0.5.
  const struct {
    ColorNorm norm;
    std::vector<double> values;
    std::vector<std::string> labels;
  } cases[] = {
      {{}, {0.13, 0.87}, {"0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8"}},
      {{.Min = -1, .Max = 1}, {0, 0.5}, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
      {{.Kind = NormKind::Log}, {1, 1000}, {"1", "10", "100", "1k"}},
  };
  for (const auto& c : cases) {
    Chart chart{.Width = 300,
                .Height = 200,
                .Series = {Make<ScatterSeries>({.XValues = {0, 1},
                                                .YValues = {0, 1},
                                                .ColorValues = c.values,
                                                .ColorScale = {.Norm = c.norm}})}};
    chart.Elements.push_back(ColorBar());
    testing_util::DrawnLayout drawn;
    std::ostringstream out;
    chart.Render(testing_util::Recording(PNG, drawn), out);
    const std::vector<std::string> labels = Labels(drawn);
    // A bar may leave ticks out: 0.2, 0.4, 0.6, 0.8 passes with four labels. A label drawn twice
    // fails, since each one must match a different allowed entry.
    EXPECT_THAT(labels, ::testing::IsSubsetOf(c.labels));
    EXPECT_GE(labels.size(), 3u);
    EXPECT_EQ(labels.front(), c.labels.front()) << "the norm's low end is a tick";
  }
}

TEST(ColorBar, SitsBesideAnOutsideLegendWithoutOverlap) {
  for (const ColorBarPlacement placement : {ColorBarPlacement::Right, ColorBarPlacement::Below}) {
    Chart chart{
        .Preset = Preset::Publication,
        .Title = "Scatter",
        .Width = 480,
        .Height = 320,
        .XAxis = {.Name = "x"},
        .YAxis = {.Name = "y"},
        .Series = {Make<ScatterSeries>({.Name = "points",
                                        .XValues = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                        .YValues = {0, 9, 1, 8, 2, 7, 3, 6, 4, 5},
                                        .ColorValues = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}),
                   Make<ContinuousSeries>(
                       {.Name = "trend", .XValues = {0, 9, 0, 9}, .YValues = {0, 9, 9, 0}})}};
    // The legend is made from the chart itself, so this has to come after the series are set.
    chart.Elements.push_back(Legend(chart, LegendOptions{.Placement = LegendOutsideRight}));
    chart.Elements.push_back(ColorBar({.Name = "value", .Placement = placement}));
    testing_util::DrawnLayout drawn;
    std::ostringstream out;
    chart.Render(testing_util::Recording(PNG, drawn), out);
    EXPECT_THAT(testing_util::LayoutFaults(drawn), ::testing::IsEmpty())
        << static_cast<int>(placement);
  }
}

}  // namespace
}  // namespace tickmark
