// Stacked charts: the panel boxes, the shared x range, aligned canvases and shared x ticks as
// layout values, then the same properties in the PNG and SVG images, and the errors.

#include "tickmark/chart/stacked_chart.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/chart/internal/stacked_chart_layout.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"
#include "tickmark/testing/svg_elements_test.hpp"

namespace tickmark {
namespace {

using testing::FakeRenderer;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The axis argument picks the y axis the series is measured against; the middle panel uses it to
// put a second line on the secondary axis. The x and y vectors are paired by index, so callers
// pass equally many of each.
std::shared_ptr<ContinuousSeries> Line(std::vector<double> xs, std::vector<double> ys,
                                       YAxisType axis = YAxisPrimary) {
  return Make<ContinuousSeries>(
      {.YAxis = axis, .XValues = std::move(xs), .YValues = std::move(ys)});
}

// A panel with shown axes whose data span xs and whose y values reach yMax, so that panels with
// different yMax measure differently wide y labels.
Chart PanelChart(std::vector<double> xs, double yMax, const Style& canvas = {}) {
  // The y values are always the two numbers 0 and yMax, so xs must hold two x values as well. Both
  // axes are shown because hidden ones would have no labels whose widths could differ between
  // panels.
  return Chart{.Canvas = canvas,
               .XAxis = {.Style = StyleShow()},
               .YAxis = {.Style = StyleShow()},
               .Series = {Line(std::move(xs), {0, yMax})}};
}

// Three panels 3 : 1 : 1 whose y labels measure 1, 7 and 4 digits wide; the middle one also shows
// a secondary axis left of its canvas.
StackedChart ThreePanels() {
  // The x spans overlap without any one holding the others: 0 to 50, 10 to 60 and 20 to 40. The
  // union, 0 to 60, takes its minimum from the top panel and its maximum from this one, so a
  // shared range taken from a single panel cannot pass for the union.
  Chart middle = PanelChart({10, 60}, 2500000);
  middle.YAxisSecondary.Style = StyleShow();
  // This series, on the secondary axis, gives that axis values of its own from -5 to 5, apart from
  // the 0 to 2500000 of the primary one.
  middle.Series.push_back(Line({10, 60}, {-5, 5}, YAxisSecondary));
  return StackedChart{.Width = 800,
                      .Height = 600,
                      .Panels = {{.Chart = PanelChart({0, 50}, 8), .Weight = 3},
                                 {.Chart = middle},
                                 {.Chart = PanelChart({20, 40}, 1000)}}};
}

// Reads the size and palette through the getters, so unset fields arrive with their defaults: a
// chart that sets no Width and Height is laid out at 1024 by 768. DPI and Scale are not passed on,
// so a test that sets them on the chart would see no effect here.
internal::RenderContext ContextFor(const StackedChart& c, Renderer& r) {
  return {.R = r,
          .Font = c.Font,
          .Palette = c.GetColorPalette(),
          .Width = c.GetWidth(),
          .Height = c.GetHeight()};
}

internal::StackedChartLayout LayOut(const StackedChart& c, Renderer& r) {
  auto laidOut = internal::LayOutStackedChart(c, internal::Resolve(c), ContextFor(c, r));
  if (const Error* err = std::get_if<Error>(&laidOut)) throw *err;
  return std::get<0>(std::move(laidOut));
}

// Keeps the positions and drops the labels, so the ticks of a labelled and an unlabelled panel can
// be compared as equal.
std::vector<double> TickValues(const std::vector<Tick>& ticks) {
  std::vector<double> out;
  for (const auto& t : ticks)
    out.push_back(t.Value);
  return out;
}

TEST(PanelBoxes, SplitTheAreaByWeightWithGaps) {
  struct Case {
    std::vector<double> weights;
    int gap;
    std::vector<std::int64_t> heights;
    std::vector<std::int64_t> around{};
  };
  const Box area{100, 5, 805, 610};  // 510 high
  const Case cases[] = {
      {{3, 1, 1}, 5, {300, 100, 100}},
      {{1}, 8, {510}},
      {{1, 1}, 0, {255, 255}},
      {{1, 1, 1}, 0, {170, 170, 170}},
      {{2, 1}, 9, {334, 167}},
      {{1e308, 1e308}, 10, {250, 250}},  // weights whose sum overflows
      {{1, 1e-300}, 0, {510, 0}},
      {{1, 1, 1}, 400, {0, 0, 0}},  // gaps taller than the area
      // The rooms kept around the canvases come off first; the canvases share the rest 3 : 1.
      {{3, 1}, 10, {340, 160}, {10, 50}},
      {{1, 1, 1}, 0, {170, 170, 170}, {6, 6, 6}},
      {{1, 1}, 0, {235, 275}, {0, 40}},
      {{1, 1}, 0, {255, 255}, {300, 300}},  // rooms that leave nothing to share are not kept
      {{1, 1}, 0, {255, 255}, {40}},        // not one room per panel: none kept
  };
  for (const auto& tc : cases) {
    std::vector<Panel> panels;
    for (double w : tc.weights)
      panels.push_back({.Weight = w});
    const std::vector<Box> boxes = internal::PanelBoxes(area, panels, tc.gap, tc.around);
    ASSERT_EQ(boxes.size(), tc.heights.size());
    SCOPED_TRACE(::testing::Message() << "weights[0] " << tc.weights[0] << " gap " << tc.gap);
    EXPECT_EQ(boxes.front().Top, area.Top);
    const bool gapsFit = tc.gap * static_cast<int>(tc.weights.size() - 1) <= area.Height();
    if (gapsFit) {
      EXPECT_EQ(boxes.back().Bottom, area.Bottom);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].Height(), tc.heights[i]) << "panel " << i;
      EXPECT_EQ(boxes[i].Left, area.Left);
      EXPECT_EQ(boxes[i].Right, area.Right);
      if (i > 0) {
        EXPECT_EQ(boxes[i].Top, boxes[i - 1].Bottom + tc.gap) << "panel " << i;
      }
    }
  }
}

TEST(StackedChartLayout, SharedXRangeIsTheUnionOrTheCallersRange) {
  FakeRenderer r;
  {
    const StackedChart c = ThreePanels();
    const auto layout = LayOut(c, r);
    // The address of this range is compared below, not its values: every panel must hold the same
    // object, or a later change to the range would reach only some of them.
    const Range& x = *layout.Layouts[0].Ranges.X;
    EXPECT_EQ(x.GetMin(), 0);
    EXPECT_EQ(x.GetMax(), 60);
    for (const auto& l : layout.Layouts)
      EXPECT_EQ(l.Ranges.X.get(), &x);
  }
  {
    StackedChart c = ThreePanels();
    // Narrower than the data's 0 to 60, so a layout that widened a given range to the union would
    // show up in the bounds checked below.
    c.XRange = Make<ContinuousRange>({.Min = 15, .Max = 45});
    const auto layout = LayOut(c, r);
    for (const auto& l : layout.Layouts)
      EXPECT_EQ(l.Ranges.X, c.XRange);
    EXPECT_EQ(c.XRange->GetMin(), 15);
    EXPECT_EQ(c.XRange->GetMax(), 45);
    // Layout writes to the caller's range object: its domain becomes the width in pixels of the
    // canvas that all panels share, while its bounds stay as set.
    EXPECT_EQ(c.XRange->GetDomain(), layout.Layouts[0].Canvas.Width());
  }
  {
    // A zero range of the caller's gets the union; the panels' own x ranges are not used.
    StackedChart c = ThreePanels();
    c.XRange = Make<ContinuousRange>({});
    // These bounds lie outside all the data. If the panel's own range took part in the union, the
    // maximum would come out as 200 instead of 60.
    c.Panels[1].Chart.XAxis.Range = Make<ContinuousRange>({.Min = 100, .Max = 200});
    // The layout itself is not needed; the checks read what it wrote into the caller's range.
    static_cast<void>(LayOut(c, r));
    EXPECT_EQ(c.XRange->GetMin(), 0);
    EXPECT_EQ(c.XRange->GetMax(), 60);
  }
}

TEST(StackedChartLayout, CanvasesAlignAndXTicksAreShared) {
  FakeRenderer r;
  for (const bool everyPanel : {false, true}) {
    SCOPED_TRACE(everyPanel ? "labels on every panel" : "labels on the bottom panel");
    StackedChart c = ThreePanels();
    c.XLabelsOnEveryPanel = everyPanel;
    const auto layout = LayOut(c, r);
    const std::vector<Box>& boxes = layout.Boxes;
    const internal::LineChartLayout& bottom = layout.Layouts.back();
    ASSERT_FALSE(bottom.Ticks.X.empty());
    for (std::size_t i = 0; i < layout.Layouts.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "panel " << i);
      const auto& l = layout.Layouts[i];
      EXPECT_EQ(l.Canvas.Left, bottom.Canvas.Left);
      EXPECT_EQ(l.Canvas.Right, bottom.Canvas.Right);
      EXPECT_GE(l.Canvas.Top, boxes[i].Top);
      EXPECT_LE(l.Canvas.Bottom, boxes[i].Bottom);
      EXPECT_EQ(l.Ranges.Y->GetDomain(), l.Canvas.Height());
      EXPECT_EQ(TickValues(l.Ticks.X), TickValues(bottom.Ticks.X));
      const bool labelled = everyPanel || i + 1 == layout.Layouts.size();
      for (const auto& t : l.Ticks.X)
        EXPECT_EQ(t.Label.empty(), !labelled) << t.Value;
    }
    // The middle panel's secondary axis and the widest labels decide both edges for all.
    FakeRenderer lone;
    internal::LineChartSettings middle = layout.Panels[1];
    middle.XAxis.Style.Show = false;
    auto alone = internal::LayOutLineChart(middle, ContextFor(c, lone), boxes[1]);
    EXPECT_EQ(std::get<0>(alone).Canvas.Left, bottom.Canvas.Left);
    EXPECT_EQ(std::get<0>(alone).Canvas.Right, bottom.Canvas.Right);
    // The weights share out the canvases' height: x labels under a canvas take no part of its
    // panel's share, so the 3 : 1 : 1 panels' plots are 3 : 1 : 1.
    const std::int64_t unit = bottom.Canvas.Height();
    ASSERT_GT(unit, 50);
    EXPECT_NEAR(layout.Layouts[0].Canvas.Height(), 3 * unit, 2);
    EXPECT_NEAR(layout.Layouts[1].Canvas.Height(), unit, 1);
    const auto below = [&](std::size_t i) {
      return boxes[i].Bottom - layout.Layouts[i].Canvas.Bottom;
    };
    EXPECT_EQ(below(2) > below(1), !everyPanel) << "x labels under the bottom canvas only";
  }
}

TEST(StackedChartLayout, UpperPanelsDrawNeitherLabelsNorSublabels) {
  // Days from December to March: calendar ticks put the year under the label where it changes.
  std::vector<Time> days;
  std::vector<double> values;
  for (int i = 0; i < 120; ++i) {
    // The start is midnight UTC on 1 December 2023 in Unix seconds, so index 31 falls on 1 January
    // and the year changes within the data. The 64-bit cast matters because the product in
    // nanoseconds is far beyond what an int holds.
    days.push_back(Time::FromUnixNanos((1701388800 + std::int64_t{i} * 86400) * 1'000'000'000,
                                       absl::UTCTimeZone()));
    // Cycles through 0 to 6, so the y range has a height and the layout does not stop on a zero y
    // delta.
    values.push_back(i % 7);
  }
  const XAxis calendar{.Style = StyleShow(), .TickOptions = ReadableTickOptions()};
  // Called once per panel, so each gets a series object of its own instead of sharing one.
  const auto panel = [&] {
    return Chart{.XAxis = calendar,
                 .YAxis = {.Style = StyleShow()},
                 .Series = {Make<TimeSeries>({.XValues = days, .YValues = values})}};
  };
  const StackedChart c{.Panels = {{.Chart = panel()}, {.Chart = panel()}}};
  FakeRenderer r;
  const auto layout = LayOut(c, r);
  const auto hasSublabel = [](const std::vector<Tick>& ticks) {
    return std::any_of(ticks.begin(), ticks.end(),
                       [](const Tick& t) { return !t.Sublabel.empty(); });
  };
  // The bottom panel must really have a sublabel; otherwise empty sublabels in the upper panel
  // would prove nothing. The next check likewise makes sure that the loop over the upper ticks
  // runs.
  ASSERT_TRUE(hasSublabel(layout.Layouts.back().Ticks.X));
  ASSERT_FALSE(layout.Layouts.front().Ticks.X.empty());
  for (const Tick& t : layout.Layouts.front().Ticks.X) {
    EXPECT_EQ(t.Label, "") << t.Value;
    EXPECT_EQ(t.Sublabel, "") << t.Value;
  }
}

// The image test's chart: each panel's canvas in its own colour, hairline axes and series (so the
// fill shows to the canvas' edges), red x grid lines, x labels "x<value>".
constexpr Color kCanvasColors[] = {
    {255, 240, 150, 255}, {190, 240, 190, 255}, {200, 220, 255, 255}};
constexpr Color kGridColor{255, 0, 0, 255};

StackedChart ImageChart(bool labelsOnEveryPanel) {
  StackedChart c = ThreePanels();
  c.XLabelsOnEveryPanel = labelsOnEveryPanel;
  const Style hairline{.Show = true, .StrokeWidth = 0.01};
  // The index also selects the canvas colour, so the chart must not have more panels than
  // kCanvasColors has entries.
  for (std::size_t i = 0; i < c.Panels.size(); ++i) {
    Chart& p = c.Panels[i].Chart;
    p.Canvas = {.FillColor = kCanvasColors[i]};
    p.XAxis.Style = hairline;
    p.XAxis.GridMajorStyle = {.Show = true, .StrokeWidth = 1, .StrokeColor = kGridColor};
    // The leading x lets the SVG test tell x labels from y labels by their first character. The
    // formatter expects a double and std::get throws for any other type, which holds here because
    // the series have plain numeric x values.
    p.XAxis.ValueFormatter = [](const FormatValue& v) {
      return "x" + std::to_string(static_cast<int>(std::get<double>(v)));
    };
    p.YAxis.Style = hairline;
    if (p.YAxisSecondary.Style.Show) p.YAxisSecondary.Style = hairline;
    // The cast is valid only because every series of ThreePanels comes from Line, which makes a
    // ContinuousSeries.
    for (auto& s : p.Series)
      static_cast<ContinuousSeries&>(*s).Style = hairline;
  }
  return c;
}

// A stream that takes the raster image itself instead of PNG bytes.
class ImageCollector : public std::ostringstream, public RGBACollector {
 public:
  // Keeps the image in a member so that the test can read its pixels after Render has returned.
  void SetRGBA(const drawing::RGBAImage& image) override { Image = image; }
  drawing::RGBAImage Image;
};

// Allows a difference of 8 per channel and ignores alpha. The canvas colours differ from one
// another by far more in at least one channel (the first two by 65 in red), so a pixel cannot
// match two of them.
bool Near(const std::uint8_t* p, Color want) {
  const auto d = [](int a, int b) { return std::abs(a - b) <= 8; };
  return d(p[0], want.R) && d(p[1], want.G) && d(p[2], want.B);
}

// Per panel, from the row through the middle of its box: the canvas' first and last column, and
// the columns a red grid line touches.
struct Row {
  // Means that no canvas pixel has been found; 0 would be a valid column.
  int Left = -1;
  int Right = -1;
  std::set<int> Grid;
};

TEST(StackedChartImage, PngCanvasesShareEdgesAndGridColumns) {
  const StackedChart c = ImageChart(false);
  ImageCollector png;
  c.Render(PNG, png);
  const std::vector<Box> boxes = internal::PanelBoxes(
      internal::LineChartBox(c.Background, c.GetWidth(), c.GetHeight()), c.Panels, c.Gap);
  std::vector<Row> rows;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // The middle row of the panel's box, chosen to cross the canvas and its vertical grid lines.
    const int y = static_cast<int>((boxes[i].Top + boxes[i].Bottom) / 2);
    Row row;
    for (int x = 0; x < c.GetWidth(); ++x) {
      const std::uint8_t* p = png.Image.At(x, y);
      // The first match fixes the left edge and each later one moves the right edge along. Pixels
      // of grid lines or series in between match nothing and do no harm.
      if (Near(p, kCanvasColors[i])) {
        if (row.Left < 0) row.Left = x;
        row.Right = x;
      }
      // Also counts partly covered pixels, such as (255, 120, 75), half red over the first canvas.
      // None of the canvas colours passes: the first has too much green, and the red of the other
      // two is not above 200.
      if (p[0] > 200 && p[1] < 200 && p[2] < 200) row.Grid.insert(x);
    }
    rows.push_back(row);
  }
  // A row where no canvas was found has -1 for both edges and would equal another such row, so the
  // first row must be plausible before the others are compared with it.
  ASSERT_GT(rows[0].Right - rows[0].Left, 100);
  ASSERT_FALSE(rows[0].Grid.empty());
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "panel " << i);
    EXPECT_EQ(rows[i].Left, rows[0].Left);
    EXPECT_EQ(rows[i].Right, rows[0].Right);
    EXPECT_EQ(rows[i].Grid, rows[0].Grid);
  }
}

// The numbers of an SVG path's d attribute at even (x) or odd (y) positions.
std::vector<double> PathCoordinates(const std::string& d, int parity) {
  // Only numbers advance the counter, so x values have even positions and y values odd ones. For
  // "M 10 20 L 30 20", parity 0 gives 10 and 30, parity 1 gives 20 and 20. A path with another
  // command letter, such as A, makes std::stod throw.
  std::vector<double> out;
  std::istringstream in(d);
  std::string word;
  int n = 0;
  while (in >> word) {
    if (word == "M" || word == "L" || word == "Z") continue;
    if (n++ % 2 == parity) out.push_back(std::stod(word));
  }
  return out;
}

// Writes the colour as it appears in a style attribute. The alpha is fixed at 1.0, so this finds
// opaque colours only, which all the test's constants are.
std::string RgbaStyle(Color c) {
  return "rgba(" + std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B) +
         ",1.0)";
}

TEST(StackedChartImage, SvgCanvasesShareEdgesTicksAndOnlyTheBottomIsLabelled) {
  for (const bool everyPanel : {false, true}) {
    SCOPED_TRACE(everyPanel ? "labels on every panel" : "labels on the bottom panel");
    const StackedChart c = ImageChart(everyPanel);
    const testing::SvgElements svg(testing::RenderSvg(c));
    ASSERT_TRUE(svg.WellFormed);
    // The canvases, top to bottom: their left and right x, and their bottom y.
    std::vector<std::pair<double, double>> edges;
    std::vector<double> bottoms;
    // Going through the colours in the outer loop orders the results by panel, whatever order the
    // paths have in the document.
    for (const Color color : kCanvasColors) {
      for (const auto& e : svg.Named("path")) {
        if (e.Attr("style").find("fill:" + RgbaStyle(color)) == std::string::npos) continue;
        const auto xs = PathCoordinates(e.Attr("d"), 0);
        const auto ys = PathCoordinates(e.Attr("d"), 1);
        edges.emplace_back(*std::min_element(xs.begin(), xs.end()),
                           *std::max_element(xs.begin(), xs.end()));
        bottoms.push_back(*std::max_element(ys.begin(), ys.end()));
      }
    }
    // One path per canvas colour; with more or fewer, the indices below would no longer stand for
    // panels.
    ASSERT_EQ(edges.size(), 3U);
    // The grid lines of each panel: x positions of the red paths within its canvas.
    std::vector<std::vector<double>> grid(3);
    for (const auto& e : svg.Named("path")) {
      if (e.Attr("style").find("stroke:" + RgbaStyle(kGridColor)) == std::string::npos) continue;
      // A vertical grid line has the same x at both ends, so its first point is enough to place
      // it.
      const double x = PathCoordinates(e.Attr("d"), 0).front();
      const double y = PathCoordinates(e.Attr("d"), 1).front();
      for (std::size_t i = 0; i < 3; ++i) {
        // SVG y values grow downwards. A line belongs to a panel if it starts within a pixel of
        // that canvas' bottom, or above it but below the previous canvas' bottom. The break counts
        // a line for one panel only.
        if (std::abs(y - bottoms[i]) < 1 || (i > 0 && y > bottoms[i - 1] && y < bottoms[i]) ||
            (i == 0 && y < bottoms[0])) {
          grid[i].push_back(x);
          break;
        }
      }
    }
    ASSERT_FALSE(grid[0].empty());
    for (std::size_t i = 1; i < 3; ++i) {
      SCOPED_TRACE(::testing::Message() << "panel " << i);
      EXPECT_EQ(edges[i], edges[0]);
      EXPECT_EQ(grid[i], grid[0]);
    }
    // x labels: under the bottom canvas only, unless every panel has them.
    int labels = 0;
    int bottomLabels = 0;
    for (const auto& e : svg.Named("text")) {
      if (e.Text.empty() || e.Text[0] != 'x') continue;
      ++labels;
      // A larger y is further down, so this counts the labels below the lowest canvas.
      if (std::stod(e.Attr("y")) > bottoms[2]) ++bottomLabels;
    }
    EXPECT_GT(bottomLabels, 2);
    // The ticks are shared, so labelling every panel must give exactly three times the bottom
    // panel's labels; otherwise every x label has to be a bottom one. The check above keeps this
    // from holding with no labels at all.
    EXPECT_EQ(labels, bottomLabels * (everyPanel ? 3 : 1));
  }
}

TEST(StackedChartRender, GapsTallerThanTheImageLeaveEmptyPanels) {
  StackedChart c = ThreePanels();
  // Two gaps take 2000 pixels of an image 600 high. Rendering must still finish with a well-formed
  // document, and the image keeps its height.
  c.Gap = 1000;
  const testing::SvgElements svg(testing::RenderSvg(c));
  ASSERT_TRUE(svg.WellFormed);
  EXPECT_EQ(svg.RootAttrs.at("height"), "600");
}

TEST(StackedChartRender, BadInputEndsInAnError) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and change
    // only the chart they are given.
    void (*change)(StackedChart&);
    std::string message;
    bool writesBackground;  // the range errors end the render after the background
  };
  const Case cases[] = {
      {"no panels", [](StackedChart& c) { c.Panels.clear(); }, "please provide at least one panel",
       false},
      {"too many panels", [](StackedChart& c) { c.Panels.resize(10001, c.Panels[0]); },
       "too many panels: 10001, the limit is 10000", false},
      {"negative gap", [](StackedChart& c) { c.Gap = -1; }, "panel gap must not be negative",
       false},
      {"zero weight", [](StackedChart& c) { c.Panels[1].Weight = 0; },
       "panel 2: weight must be positive", false},
      {"negative weight", [](StackedChart& c) { c.Panels[0].Weight = -3; },
       "panel 1: weight must be positive", false},
      {"NaN weight", [](StackedChart& c) { c.Panels[2].Weight = kNaN; },
       "panel 3: weight must be positive", false},
      {"infinite weight", [](StackedChart& c) { c.Panels[2].Weight = kInf; },
       "panel 3: weight must be positive", false},
      {"panel without series", [](StackedChart& c) { c.Panels[1].Chart.Series.clear(); },
       "panel 2: please provide at least one series", false},
      {"panel without visible series",
       [](StackedChart& c) {
         // The style sets a stroke width but leaves Show false, which hides the series. The style
         // that Line leaves untouched does not hide one.
         c.Panels[2].Chart.Series = {Make<ContinuousSeries>(
             {.Style = {.StrokeWidth = 1}, .XValues = {0, 1}, .YValues = {0, 1}})};
       },
       "panel 3: must have (1) visible series; make sure if you set a style, you set .Show = true",
       false},
      {"flat panel",
       [](StackedChart& c) {
         c.Panels[1].Chart.YAxis.Style = {};  // a shown axis rounds the bounds apart
         c.Panels[1].Chart.Series = {Line({0, 9}, {4, 4})};
       },
       "panel 2: zero y-range delta", true},
      {"NaN in a panel",
       [](StackedChart& c) {
         // The x range is shared, so its error names no panel, unlike the y range error of the
         // case before.
         c.Panels[2].Chart.Series = {Line({0, kNaN}, {0, 1})};
       },
       "nan x-range delta", true},
      {"one x value in all",
       [](StackedChart& c) {
         // All panels must change: a single one with other x values would give the union a width.
         for (auto& p : c.Panels)
           p.Chart.Series = {Line({5, 5}, {0, 1})};
       },
       "zero x-range delta; there needs to be at least (2) values", true},
  };
  for (const auto& tc : cases) {
    for (const RendererProvider& backend : {RendererProvider(PNG), RendererProvider(SVG)}) {
      SCOPED_TRACE(tc.name);
      // Each run starts from a new chart, because the case edits it and rendering changes the
      // ranges it holds.
      StackedChart c = ThreePanels();
      tc.change(c);
      std::ostringstream out;
      try {
        c.Render(backend, out);
        ADD_FAILURE() << "no error";
      } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), tc.message);
      }
      // Errors found before the range checks must leave the stream empty; range errors come after
      // the background has been written, for PNG and SVG alike.
      EXPECT_EQ(out.str().empty(), !tc.writesBackground);
    }
  }
}

}  // namespace
}  // namespace tickmark
