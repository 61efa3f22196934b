#include "tickmark/chart/bar_series.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/internal/bar_series_layout.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"
#include "tickmark/testing/layout_check_test_util.hpp"
#include "tickmark/testing/values_chart_test.hpp"

namespace tickmark {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Pair;

// Two series over two categories on a value axis from -10 to 10 over 200 pixels: slots of 100
// pixels (bars 60 wide, 40 apart) from x 20, zero at y 120.
BarChart TwoByTwo(bool stacked, bool horizontal = false) {
  return {.Width = 240,
          .Height = 270,
          .BarWidth = 60,
          .YAxis = {.Range = Make<ContinuousRange>({.Min = -10, .Max = 10})},
          .BarSpacing = 40,
          .Categories = {"a", "b"},
          .Series = {{.Name = "one", .Values = {4, -2}}, {.Name = "two", .Values = {6, -3}}},
          .Stacked = stacked,
          .Horizontal = horizontal};
}

// The (left, top, right, bottom) of the bars drawn (FillStroke boxes after the background).
std::vector<std::vector<int>> Bars(const testing::FakeRenderer& r) {
  std::vector<std::vector<int>> out;
  const auto fills = r.PaintsOf("FillStroke");
  for (std::size_t i = 1; i < fills.size(); ++i) {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::sscanf(fills[i].Path[0].c_str(), "M %d %d", &left, &top);
    std::sscanf(fills[i].Path[2].c_str(), "L %d %d", &right, &bottom);
    out.push_back({left, top, right, bottom});
  }
  return out;
}

TEST(BarSeries, GroupedSideBySideOrStackedPerSignFromZero) {
  struct Case {
    bool stacked;
    bool horizontal;
    std::vector<std::vector<int>> bars;
  };
  const Case cases[] = {
      // Each series half of the 60-pixel group, from the zero row at 120.
      {false,
       false,
       {{40, 80, 70, 120}, {70, 60, 100, 120}, {140, 120, 170, 140}, {170, 120, 200, 150}}},
      // The second series on the first: 4 + 6 up, -2 - 3 down.
      {true,
       false,
       {{40, 80, 100, 120}, {40, 20, 100, 80}, {140, 120, 200, 140}, {140, 140, 200, 170}}},
      // Horizontal: slots down the 200-pixel canvas from y 20, zero at x 120 (10 pixels are kept
      // right of the canvas), the first category at the top.
      {false,
       true,
       {{120, 40, 160, 70}, {120, 70, 180, 100}, {100, 140, 120, 170}, {90, 170, 120, 200}}},
      {true,
       true,
       {{120, 40, 160, 100}, {160, 40, 220, 100}, {100, 140, 120, 200}, {70, 140, 100, 200}}},
  };
  for (const Case& c : cases) {
    testing::FakeRenderer r;
    ASSERT_EQ(testing::RenderFake(TwoByTwo(c.stacked, c.horizontal), r), "");
    EXPECT_EQ(Bars(r), c.bars) << c.stacked << c.horizontal;
  }
}

TEST(BarSeries, TheValueRangeTakesInZeroStacksAndErrorBars) {
  struct Case {
    const char* name;
    bool stacked;
    std::vector<BarSeries> series;
    double lo, hi;
  };
  const std::vector<Case> cases{
      {"grouped positive", false, {{.Values = {3, 5}}, {.Values = {4, 1}}}, 0, 5},
      {"stacked per sign", true, {{.Values = {3, -5}}, {.Values = {4, -1}}}, -6, 7},
      {"mixed signs stack apart",
       true,
       {{.Values = {3}}, {.Values = {-2}}, {.Values = {4}}},
       -2,
       7},
      {"error bars",
       false,
       {{.Values = {3, -1}, .ErrorsLow = {4, 0.5}, .ErrorsHigh = {1, 0}}},
       -1.5,
       4},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(internal::BarSeriesExtent(c.series, c.stacked), Pair(c.lo, c.hi)) << c.name;
  }
}

TEST(BarSeries, RaggedOrBadValuesAreErrors) {
  struct Case {
    BarChart chart;
    const char* message;
  };
  const std::vector<Case> cases{
      {{.Series = {{.Values = {1}}}}, "please provide at least one category"},
      {{.Bars = {{.Label = "a"}}, .Categories = {"a"}, .Series = {{.Values = {1}}}},
       "a chart of bar series takes its categories from Categories, not Bars"},
      {{.Categories = {"a", "b"}, .Series = {{.Values = {1, 2}}, {.Values = {1}}}},
       "bar series 1 has 1 values for 2 categories"},
      {{.Categories = {"a", "b"}, .Series = {{.Values = {1, NAN}}}},
       "bar series 0 value 1 is not a finite number"},
      {{.Categories = {"a"}, .Series = {{.Values = {1}, .Errors = {1, 2}}}},
       "bar series 0 has 2 errors for 1 categories"},
      {{.Categories = {"a"}, .Series = {{.Values = {1}, .ErrorsHigh = {-1}}}},
       "bar series 0 error 0 must be a finite, non-negative number"},
      // A named series is named too.
      {{.Categories = {"a", "b"},
        .Series = {{.Values = {1, 2}}, {.Name = "South", .Values = {3, INFINITY}}}},
       "bar series 1 (South) value 1 is not a finite number"},
      {{.Categories = {"a"}}, "please provide at least one bar series for the categories"},
      // A horizontal chart of Bars fails as the vertical one does.
      {{.Horizontal = true}, "please provide at least one bar"},
  };
  for (const Case& c : cases) {
    testing::FakeRenderer r;
    int width = -1;
    EXPECT_EQ(testing::RenderFake(c.chart, r, &width), c.message);
    EXPECT_EQ(width, -1) << c.message;  // refused before a renderer is made
  }
}

TEST(BarSeries, ErrorBarsValueLabelsAndLegendRows) {
  BarChart chart = TwoByTwo(false);
  chart.Series[0].Errors = {1, 0};
  chart.ValueLabels = StyleShow();
  chart.Elements = {Legend(chart)};
  testing::FakeRenderer r;
  ASSERT_EQ(testing::RenderFake(chart, r), "");
  std::vector<std::string> strokes;
  for (const auto& p : r.PaintsOf("Stroke"))
    strokes.push_back(p.Path[0] + " " + p.Path[1]);
  // The first bar's error bar from 3 to 5 at its centre, with caps a quarter of its width.
  EXPECT_THAT(strokes, Contains("M 55 90 L 55 70"));
  EXPECT_THAT(strokes, Contains("M 48 90 L 62 90"));
  std::vector<std::string> texts;
  for (const auto& t : r.Texts)
    texts.push_back(t.Body);
  for (const char* label : {"4.00", "-2.00", "6.00", "-3.00", "one", "two"}) {
    EXPECT_THAT(texts, Contains(label));
  }
}

TEST(BarSeries, OneSeriesValueLabelsSitBeyondEachBar) {
  // Bars from zero (the round ticks) on a range from -10 to 10: labels above the positive bar's
  // end, below the negative one's.
  BarChart chart{.Width = 240,
                 .Height = 270,
                 .BarWidth = 60,
                 .YAxis = {.TickOptions = {.Round = true}},
                 .BarSpacing = 40,
                 .Bars = {{.Label = "a", .Value = 10}, {.Label = "b", .Value = -10}},
                 .ValueLabels = StyleShow()};
  testing_util::DrawnLayout drawn;
  std::ostringstream out;
  ASSERT_NO_THROW(chart.Render(testing_util::Recording(SVG, drawn), out));
  const auto bars = std::vector(drawn.Rectangles.begin() + 1, drawn.Rectangles.end());
  ASSERT_EQ(bars.size(), 2u);
  ASSERT_EQ(drawn.Texts.size(), 2u);  // the value labels (the axes are hidden)
  EXPECT_EQ(drawn.Texts[0].Body, "10.00");
  EXPECT_LT(drawn.Texts[0].Area.Bottom, bars[0].Area.Top);
  EXPECT_EQ(drawn.Texts[1].Body, "-10.00");
  EXPECT_GT(drawn.Texts[1].Area.Top, bars[1].Area.Bottom);
}

// Grouped bars with error bars, stacked bars of both signs and horizontal bars with long labels,
// each with value labels and a legend of its series.
std::vector<BarChart> EverydayBarCharts() {
  const std::vector<std::string> quarters{"First quarter", "Second quarter", "Third quarter",
                                          "Fourth quarter"};
  BarChart grouped{
      .Title = "Revenue by quarter and region",
      .Width = 640,
      .Height = 360,
      .BarWidth = 100,
      .BarSpacing = 40,
      .Categories = quarters,
      .Series = {{.Name = "North", .Values = {42.5, 46.1, 39.8, 51.2}, .Errors = {3, 2.5, 4, 3.5}},
                 {.Name = "South", .Values = {17.3, 21.9, 25.4, 23.0}, .Errors = {2, 2, 3, 2.5}}},
      .ValueLabels = {.Show = true, .FontSize = 8}};
  BarChart stacked = grouped;
  stacked.Title = "Cash flow by quarter";
  stacked.Series = {{.Name = "Sales", .Values = {120, 135, 150, 128}},
                    {.Name = "Services", .Values = {40, 38, 52, 61}},
                    {.Name = "Salaries", .Values = {-90, -90, -95, -95}}};
  stacked.Stacked = true;
  BarChart horizontal = grouped;
  horizontal.Categories = {"Waiting for reviews of changes that are already finished", "Meetings",
                           "Flaky tests and slow continuous integration runs", "Other"};
  horizontal.Series = {{.Name = "2025", .Values = {31.5, 24.2, 18.9, 5.3}},
                       {.Name = "2026", .Values = {28.1, 26.0, 12.4, 7.7}}};
  horizontal.Title = "What slows your team down most? (share of answers, %)";
  horizontal.Horizontal = true;
  std::vector<BarChart> charts{grouped, stacked, horizontal};
  for (BarChart& c : charts) {
    c.Preset = Preset::Publication;
    // Where the bars leave room: over the short bars at the bottom of horizontal charts.
    c.Elements = {
        Legend(c, LegendOptions{.Placement = c.Horizontal ? LegendBottomRight : LegendTopRight})};
  }
  return charts;
}

TEST(BarSeries, PresetFillsBarsWithThePaletteAndKeepsEveryLabelClear) {
  for (const BarChart& chart : EverydayBarCharts()) {
    testing_util::DrawnLayout drawn;
    std::ostringstream out;
    ASSERT_NO_THROW(chart.Render(testing_util::Recording(PNG, drawn), out)) << chart.Title;
    EXPECT_THAT(testing_util::LayoutFaults(drawn), ::testing::IsEmpty()) << chart.Title;
    // Every part is a filled rectangle (after the background), then the legend's frame and a
    // swatch per series.
    std::size_t parts = 0;
    for (const BarSeries& s : chart.Series)
      parts += s.Values.size();
    EXPECT_EQ(drawn.Rectangles.size(), 1 + parts + 1 + chart.Series.size()) << chart.Title;
  }
}

}  // namespace
}  // namespace tickmark
