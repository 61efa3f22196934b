#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "absl/strings/str_split.h"
#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/internal/legend_layout.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/series/band_series.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/box_plot_series.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/internal/series_fill.hpp"
#include "tickmark/series/sample_histogram_series.hpp"
#include "tickmark/series/stacked_area_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"
#include "tickmark/util/date.hpp"

namespace tickmark {
namespace {

// What the legend drew, read from the calls after a marker element drawn just before it: every
// paint's path points, every text's box, and the legend's frame (its first paint's bounds).
struct LegendDrawing {
  std::vector<ImagePoint> Points;
  std::vector<Box> Texts;
  Box Frame;
  std::vector<testing::FakeRenderer::Paint> Paints;       // the legend's
  std::vector<testing::FakeRenderer::Paint> ChartPaints;  // those before, background included
  std::vector<ImagePoint> ChartPoints;                    // everything drawn before the legend
};

// Reads the fake's recorded operations, "M x y", "L x y" and "C radius x y", and ignores the rest.
// A circle adds two opposite corners of its bounding square, which is enough for bounds checks: "C
// 3 10 20" adds (7, 17) and (13, 23).
void AddPathPoints(const std::vector<std::string>& path, std::vector<ImagePoint>& out) {
  for (const auto& op : path) {
    const std::vector<std::string> f = absl::StrSplit(op, ' ');
    if (f.size() == 3 && (f[0] == "M" || f[0] == "L")) {
      out.push_back({std::stoll(f[1]), std::stoll(f[2])});
    } else if (f.size() == 4 && f[0] == "C") {
      // Rounds a fractional radius up, so 2.5 counts as 3 and the square is not smaller than the
      // circle.
      const auto radius = static_cast<std::int64_t>(std::stod(f[1]) + 0.999);
      const std::int64_t x = std::stoll(f[2]);
      const std::int64_t y = std::stoll(f[3]);
      out.push_back({x - radius, y - radius});
      out.push_back({x + radius, y + radius});
    }
  }
}

Box BoundsOf(const std::vector<std::string>& path) {
  std::vector<ImagePoint> points;
  AddPathPoints(path, points);
  // Starts inside out so that the first point sets all four sides. A path without points returns
  // this inverted box.
  Box b{.Top = INT64_MAX, .Left = INT64_MAX, .Right = INT64_MIN, .Bottom = INT64_MIN};
  for (const auto& p : points) {
    b.Left = std::min(b.Left, p.X);
    b.Right = std::max(b.Right, p.X);
    b.Top = std::min(b.Top, p.Y);
    b.Bottom = std::max(b.Bottom, p.Y);
  }
  return b;
}

LegendDrawing RenderLegend(Chart chart, const LegendOptions& options) {
  testing::FakeRenderer r;
  std::size_t paintsBefore = 0;
  std::size_t textsBefore = 0;
  chart.Elements.push_back([&](Renderer&, const ElementContext&) {
    paintsBefore = r.Paints.size();
    textsBefore = r.Texts.size();
  });
  chart.Elements.push_back(Legend(chart, options));
  std::ostringstream out;
  chart.Render(testing::ProviderFor(r), out);
  LegendDrawing d;
  // The first paint is the background, which covers the whole image.
  for (std::size_t i = 1; i < r.Paints.size(); ++i) {
    AddPathPoints(r.Paints[i].Path, i < paintsBefore ? d.ChartPoints : d.Points);
    (i < paintsBefore ? d.ChartPaints : d.Paints).push_back(r.Paints[i]);
  }
  for (std::size_t i = 0; i < r.Texts.size(); ++i) {
    const auto& t = r.Texts[i];
    const Box b{t.Y - r.LineHeight, t.X, t.X + r.WidthOf(t.Body), t.Y};
    if (i >= textsBefore) {
      d.Texts.push_back(b);
    } else {
      d.ChartPoints.push_back({b.Left, b.Top});
      d.ChartPoints.push_back({b.Right, b.Bottom});
    }
  }
  if (!d.Paints.empty()) d.Frame = BoundsOf(d.Paints.front().Path);
  return d;
}

// The default style is entirely unset, which the legend still lists.
std::shared_ptr<ContinuousSeries> Line(std::string name, std::vector<double> xs,
                                       std::vector<double> ys, Style style = {}) {
  return Make<ContinuousSeries>(
      {.Name = std::move(name), .Style = std::move(style), .XValues = xs, .YValues = ys});
}

// A chart with count series named long enough to need several columns.
Chart ManySeries(int count, int width, int height) {
  Chart c{.Width = width,
          .Height = height,
          .XAxis = {.Style = StyleShow()},
          .YAxis = {.Style = StyleShow()}};
  for (int i = 0; i < count; ++i) {
    // Multiplying by 1.0 makes the value a double; a plain int variable would be a narrowing
    // conversion in the braced list.
    c.Series.push_back(Line("series number " + std::to_string(i), {0, 1, 2}, {1.0 * i, 2, 3}));
  }
  return c;
}

// There is no default case, so a compiler that checks switches over enums can point out a
// placement missing here. The final return is reached only by a value that is none of the
// enumerators.
const char* Name(LegendPlacement p) {
  switch (p) {
    case LegendTopLeft:
      return "top left";
    case LegendTopRight:
      return "top right";
    case LegendBottomLeft:
      return "bottom left";
    case LegendBottomRight:
      return "bottom right";
    case LegendOutsideRight:
      return "outside right";
    case LegendBelow:
      return "below";
    case LegendBest:
      return "best";
    case LegendBestOrOutside:
      return "best or outside";
  }
  return "?";
}

// A new placement has to be added here by hand to be covered by the bounds test.
constexpr LegendPlacement kPlacements[] = {LegendTopLeft,     LegendTopRight,     LegendBottomLeft,
                                           LegendBottomRight, LegendOutsideRight, LegendBelow,
                                           LegendBest,        LegendBestOrOutside};

TEST(LegendPlacement, NothingOfTheLegendLiesOutsideTheImage) {
  struct Case {
    int series;
    int width;
    int height;
  };
  // The small images force shortening as well as several columns. In the 300 wide image an outside
  // right legend gets at most 100 pixels, while "series number 10" has 16 code points and needs
  // 112.
  const Case cases[] = {{3, 400, 300}, {12, 400, 200}, {60, 300, 150}, {200, 1024, 400}};
  for (const Case& c : cases) {
    for (const LegendPlacement p : kPlacements) {
      SCOPED_TRACE(std::to_string(c.series) + " series, " + std::to_string(c.width) + "x" +
                   std::to_string(c.height) + ", " + Name(p));
      const LegendDrawing d =
          RenderLegend(ManySeries(c.series, c.width, c.height), {.Placement = p});
      // Without this check a legend that drew nothing would pass, as the loops below would have
      // nothing to look at.
      ASSERT_FALSE(d.Texts.empty());
      for (const auto& pt : d.Points) {
        EXPECT_TRUE(pt.X >= 0 && pt.X <= c.width && pt.Y >= 0 && pt.Y <= c.height)
            << pt.X << "," << pt.Y;
      }
      for (const auto& t : d.Texts) {
        EXPECT_TRUE(t.Left >= 0 && t.Right <= c.width && t.Top >= 0 && t.Bottom <= c.height)
            << t.String();
        // Every label sits inside the frame.
        EXPECT_TRUE(t.Left >= d.Frame.Left && t.Right <= d.Frame.Right && t.Top >= d.Frame.Top &&
                    t.Bottom <= d.Frame.Bottom)
            << t.String() << " in " << d.Frame.String();
      }
    }
  }
}

// Renders directly rather than through RenderLegend, because it needs the text bodies and not
// their boxes.
TEST(LegendPlacement, LongListsFlowIntoColumnsAndEndWithAnEllipsis) {
  struct Case {
    int series;
    int height;
    bool cut;
  };
  const Case cases[] = {{3, 400, false}, {12, 200, false}, {200, 300, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.series);
    testing::FakeRenderer r;
    Chart chart = ManySeries(c.series, 1024, c.height);
    chart.Elements.push_back(Legend(chart, LegendOptions{.Placement = LegendOutsideRight}));
    std::ostringstream out;
    chart.Render(testing::ProviderFor(r), out);
    int labels = 0;
    bool ellipsis = false;
    for (const auto& t : r.Texts) {
      // Counts by prefix, so a label shortened somewhere after "series number" is still counted.
      if (t.Body.starts_with("series number")) ++labels;
      // Only a text that is nothing but the ellipsis marks a cut list; a shortened label has
      // characters before it.
      if (t.Body == "\u2026") ellipsis = true;
    }
    EXPECT_EQ(ellipsis, c.cut);
    if (c.cut) {
      // The lower bound catches a legend that gives up after a few entries, the upper one a legend
      // that claims to be cut but lists everything.
      EXPECT_GT(labels, 10);
      EXPECT_LT(labels, c.series);
    } else {
      EXPECT_EQ(labels, c.series);
    }
  }
}

TEST(LegendPlacement, OutsidePlacementsShrinkThePlotInsteadOfCoveringIt) {
  for (const LegendPlacement p : {LegendOutsideRight, LegendBelow}) {
    SCOPED_TRACE(Name(p));
    const LegendDrawing d = RenderLegend(ManySeries(5, 600, 300), {.Placement = p});
    ASSERT_FALSE(d.ChartPoints.empty());
    // The comparison is strict: nothing the chart drew may even touch the frame's near edge. The
    // background is not among these points, or the test could not pass.
    for (const auto& pt : d.ChartPoints) {
      if (p == LegendOutsideRight) {
        EXPECT_LT(pt.X, d.Frame.Left) << pt.X << "," << pt.Y << " " << d.Frame.String();
      } else {
        EXPECT_LT(pt.Y, d.Frame.Top) << pt.X << "," << pt.Y << " " << d.Frame.String();
      }
    }
  }
}

TEST(LegendPlacement, BestTakesTheCornerWithTheFewestPointsOrMovesOutside) {
  // Clusters of points fill the corners named; the legend lands in the one left empty.
  const auto cluster = [](double x0, double y0, std::vector<double>& xs, std::vector<double>& ys) {
    // Adds 100 points in steps of 0.3, so a cluster starting at 7 ends at 9.7 and stays within the
    // value range of 0 to 10.
    for (int i = 0; i < 10; ++i) {
      for (int j = 0; j < 10; ++j) {
        xs.push_back(x0 + i * 0.3);
        ys.push_back(y0 + j * 0.3);
      }
    }
  };
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> filled;  // lower-left corners of clusters
    // The corner LegendBest must choose, checked by comparing its frame with that of a legend
    // asked for there directly.
    LegendPlacement expected;
    LegendPlacement expectedOrOutside;  // of LegendBestOrOutside
  };
  // The two expectations differ when the emptiest corner still holds a point. With "bottom left
  // empty", the single point (0, 0) is fewer than a cluster, so Best stays in that corner, but
  // BestOrOutside accepts no covered point and moves outside right.
  const Case cases[] = {
      {"bottom right empty", {{0, 7}, {7, 7}, {0, 0}}, LegendBottomRight, LegendBottomRight},
      // The bottom left and top right corners also hold a point each: (0, 0) and (10, 10).
      {"bottom left empty", {{0, 7}, {7, 7}, {7, 0}}, LegendBottomLeft, LegendOutsideRight},
      {"top right empty", {{0, 7}, {0, 0}, {7, 0}}, LegendTopRight, LegendOutsideRight},
      {"top left empty", {{7, 7}, {0, 0}, {7, 0}}, LegendTopLeft, LegendTopLeft},
      {"all filled", {{0, 7}, {7, 7}, {0, 0}, {7, 0}}, LegendTopLeft, LegendOutsideRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These two points fix the value ranges, so the clusters land in the same places whichever
    // corners are filled.
    std::vector<double> xs{0, 10};  // the corners of the value ranges
    std::vector<double> ys{0, 10};
    for (const auto& [x, y] : c.filled)
      cluster(x, y, xs, ys);
    // The stroke width of -1 turns the connecting line off, leaving just the dots.
    const Style dots{.Show = true,
                     .StrokeWidth = -1,
                     .StrokeColor = ColorBlack,
                     .DotColor = ColorBlack,
                     .DotWidth = 1};
    Chart chart{.Width = 400, .Height = 400, .Series = {Line("points", xs, ys, dots)}};
    const LegendDrawing best = RenderLegend(chart, {.Placement = LegendBest});
    const LegendDrawing expected = RenderLegend(chart, {.Placement = c.expected});
    EXPECT_TRUE(best.Frame.Equals(expected.Frame))
        << best.Frame.String() << " vs " << expected.Frame.String();
    // Moved outside, the plot is laid out as for an outside legend, the chart's points and all.
    const LegendDrawing orOutside = RenderLegend(chart, {.Placement = LegendBestOrOutside});
    const LegendDrawing expectedOrOutside = RenderLegend(chart, {.Placement = c.expectedOrOutside});
    EXPECT_TRUE(orOutside.Frame.Equals(expectedOrOutside.Frame))
        << orOutside.Frame.String() << " vs " << expectedOrOutside.Frame.String();
    // A mismatch here does not stop the test, so the loop below runs to the shorter length and
    // never reads past either list.
    EXPECT_EQ(orOutside.ChartPoints.size(), expectedOrOutside.ChartPoints.size());
    for (std::size_t i = 0;
         i < std::min(orOutside.ChartPoints.size(), expectedOrOutside.ChartPoints.size()); ++i) {
      EXPECT_EQ(orOutside.ChartPoints[i].X, expectedOrOutside.ChartPoints[i].X) << i;
      EXPECT_EQ(orOutside.ChartPoints[i].Y, expectedOrOutside.ChartPoints[i].Y) << i;
    }
  }
}

TEST(LegendPlacement, EntriesShowWhatTheSeriesDraws) {
  const std::vector<double> xs{0, 1, 2, 3};
  const std::vector<double> ys{1, 3, 2, 4};
  const Color red{200, 0, 0, 255};
  Chart chart{.Width = 600, .Height = 400};
  chart.Series = {
      Line("dashed", xs, ys,
           {.Show = true, .StrokeWidth = 2, .StrokeColor = red, .StrokeDashArray = {4, 2}}),
      Line("filled", xs, ys,
           {.Show = true, .StrokeWidth = 1, .StrokeColor = red, .FillColor = {0, 0, 200, 255}}),
      Line("dotted", xs, ys,
           {.Show = true, .StrokeWidth = -1, .StrokeColor = red, .DotColor = red, .DotWidth = 3}),
      Make<BollingerBandsSeries>(
          {.Name = "band",
           .Style = {.Show = true, .StrokeColor = red, .FillColor = {0, 200, 0, 255}},
           .Period = 2,
           .InnerSeries = Line("", xs, ys)}),
      // Unstyled: the band's built-in light fill, as the band is drawn.
      Make<BollingerBandsSeries>(
          {.Name = "plain band", .Period = 2, .InnerSeries = Line("", xs, ys)}),
      // Without a fill the bars are outlines, and so is the sample.
      Make<HistogramSeries>({.Name = "bars",
                             .Style = {.Show = true, .StrokeWidth = 1, .StrokeColor = red},
                             .InnerSeries = Line("", xs, ys)}),
  };
  const LegendDrawing d = RenderLegend(chart, {.Placement = LegendTopRight});
  // The frame, then per entry its sample (the fake records a circle, then its FillStroke); a band
  // is its fill, then its upper and lower edges.
  std::string ops;
  for (const auto& p : d.Paints)
    ops += p.Op + " ";
  ASSERT_EQ(ops,
            "FillStroke Stroke FillStroke Circle FillStroke Fill Stroke Stroke Fill Stroke Stroke "
            "FillStroke ");
  EXPECT_EQ(d.Paints[1].State.StrokeDashArray, (std::vector<double>{4, 2}));
  EXPECT_EQ(d.Paints[1].State.StrokeWidth, 2);
  EXPECT_EQ(d.Paints[2].State.FillColor, (Color{0, 0, 200, 255}));
  EXPECT_EQ(d.Paints[3].Path.front().substr(0, 4), "C 3 ");
  EXPECT_EQ(d.Paints[4].State.FillColor, red);
  EXPECT_EQ(d.Paints[5].State.FillColor, (Color{0, 200, 0, 255}));
  EXPECT_EQ(d.Paints[6].State.StrokeColor, red);
  EXPECT_EQ(d.Paints[8].State.FillColor, DefaultAxisColor.WithAlpha(32));
  // The band's edges are its two long sides, without the ends.
  ASSERT_EQ(d.Paints[6].Path.size(), 2u);
  EXPECT_EQ(d.Paints[6].Path[0].substr(0, 2), "M ");
  EXPECT_NE(d.Paints[6].Path[0], d.Paints[7].Path[0]);
  EXPECT_EQ(d.Paints[11].State.FillColor, Color{});
  EXPECT_EQ(d.Paints[11].State.StrokeColor, red);
  // The plain band's sample takes the colours the band itself was drawn in.
  const auto band = std::find_if(d.ChartPaints.begin(), d.ChartPaints.end(), [](const auto& p) {
    return p.State.FillColor == DefaultAxisColor.WithAlpha(32);
  });
  ASSERT_NE(band, d.ChartPaints.end());
  EXPECT_EQ(d.Paints[9].State.StrokeColor, band->State.StrokeColor);
}

// A candle sample is a rising and a falling candle painted exactly as the chart paints its own:
// the same operations in the same fills, strokes and widths, with and without the preset (which
// colours candles by direction).
TEST(LegendPlacement, CandleSamplesTakeTheColoursOfTheChartsCandles) {
  const Time day = util::Date::Date(2024, 3, 4, util::Date::Eastern());
  const auto candles = Make<CandlestickSeries>(
      {.Name = "ACME",
       .Style = {.Show = true, .StrokeWidth = 1, .StrokeColor = {90, 90, 90, 255}},
       .CandleValues = {
           {.Timestamp = day, .High = 5, .Low = 1, .Open = 2, .Close = 4},
           {.Timestamp = util::Date::NextDay(day), .High = 5, .Low = 1, .Open = 4, .Close = 2}}});
  const auto signature = [](const testing::FakeRenderer::Paint& p) {
    return p.Op + " " + p.State.FillColor.String() + " " + p.State.StrokeColor.String() + " " +
           std::to_string(p.State.StrokeWidth);
  };
  for (const Preset preset : {Preset::Default, Preset::Publication}) {
    SCOPED_TRACE(preset == Preset::Default ? "default" : "publication");
    const LegendDrawing d =
        RenderLegend(Chart{.Preset = preset, .Width = 400, .Height = 300, .Series = {candles}},
                     {.Placement = LegendTopRight});
    // Each candle: its body, then the tick at the high, the wick and the tick at the low.
    ASSERT_EQ(d.Paints.size(), 1u + 8u);
    ASSERT_GE(d.ChartPaints.size(), 8u);
    const std::size_t chartFirst = d.ChartPaints.size() - 8;
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(signature(d.Paints[1 + i]), signature(d.ChartPaints[chartFirst + i])) << i;
    }
    EXPECT_EQ(d.Paints[1].State.FillColor, ColorAlternateGreen);
    EXPECT_EQ(d.Paints[5].State.FillColor, ColorRed);
  }
}

// Unstyled series drawn as areas take a translucent fill of their stroke colour; each sample fills
// with the colour its series filled with: a band and a stacked area as a fill under their edges
// (both, or the upper one), sample histograms and box plots as a filled and outlined bar.
TEST(LegendPlacement, AreaSamplesFillAsTheirSeriesDo) {
  struct Case {
    const char* name;
    std::shared_ptr<Series> series;
    std::string ops;  // the sample's paints
  };
  const auto stack =
      std::make_shared<AreaStack>(AreaStack{.XValues = {0, 1, 2}, .Layers = {{1, 2, 3}}});
  const Case cases[] = {
      {"band",
       Make<BandSeries>(
           {.Name = "S", .XValues = {0, 1, 2}, .LowerValues = {1, 1, 1}, .UpperValues = {2, 3, 2}}),
       "Fill Stroke Stroke "},
      {"stacked area", Make<StackedAreaSeries>({.Name = "S", .Stack = stack}), "Fill Stroke "},
      {"sample histogram",
       Make<SampleHistogramSeries>({.Name = "S", .Samples = {1, 2, 2, 3, 3, 3}}), "FillStroke "},
      {"box plot",
       Make<BoxPlotSeries>(
           {.Name = "S", .Categories = {{.Label = "a", .Samples = {1, 2, 3, 4, 5}}}}),
       "FillStroke "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LegendDrawing d = RenderLegend(Chart{.Width = 400, .Height = 300, .Series = {c.series}},
                                         {.Placement = LegendTopRight});
    std::string ops;
    for (std::size_t i = 1; i < d.Paints.size(); ++i)
      ops += d.Paints[i].Op + " ";
    ASSERT_EQ(ops, c.ops);
    const Color fill = d.Paints[1].State.FillColor;
    EXPECT_EQ(fill.A, internal::kAreaFillAlpha);
    EXPECT_TRUE(std::any_of(d.ChartPaints.begin(), d.ChartPaints.end(),
                            [&](const auto& p) { return p.State.FillColor == fill; }));
  }
}

TEST(LegendGrid, FitsSlotsInsideTheSpaceAllowed) {
  struct Case {
    const char* name;
    int entries;
    std::int64_t maxWidth, maxHeight;
    bool rowFirst;
    int rows, columns;
    std::size_t shown;
    bool cut;
  };
  // Labels 50 wide and rows 10 high: an entry is 80 wide, rows are 16 apart, columns 90.
  const Case cases[] = {
      {"one column", 3, 500, 500, false, 3, 1, 3, false},
      {"two columns", 5, 500, 60, false, 3, 2, 5, false},
      {"cut", 20, 200, 60, false, 3, 2, 5, true},
      {"rows first", 5, 200, 500, true, 3, 2, 5, false},
      {"no room for a label", 3, 40, 500, false, 0, 0, 0, false},
      {"no height", 3, 500, 15, false, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::int64_t> widths(static_cast<std::size_t>(c.entries), 50);
    const internal::LegendGrid g =
        internal::FitLegend(widths, 10, c.maxWidth, c.maxHeight, c.rowFirst);
    EXPECT_EQ(g.Rows, c.rows);
    EXPECT_EQ(g.Columns, c.columns);
    EXPECT_EQ(g.Shown, c.shown);
    EXPECT_EQ(g.Cut, c.cut);
    // The limits apply only to a grid that holds something; the cases without room are covered by
    // the zero counts above.
    if (g.Fits()) {
      EXPECT_LE(g.Width, c.maxWidth);
      EXPECT_LE(g.Height, c.maxHeight);
    }
  }
}

TEST(LegendLabel, TooWideLabelsAreShortenedWithAnEllipsis) {
  testing::FakeRenderer r;  // 7 pixels per code point
  struct Case {
    std::string label;
    std::int64_t maxWidth;
    std::string expected;
  };
  // "short" needs exactly 35 pixels and is kept whole, so the limit is inclusive. "shorter" needs
  // 49, and the five code points that fit are four letters and the ellipsis. The accented label
  // shows that code points are counted and not bytes: 21 pixels hold two letters and the ellipsis.
  // In 5 pixels not even the ellipsis fits, yet it is still returned alone.
  const Case cases[] = {
      {"short", 35, "short"},
      {"shorter", 35, "shor\u2026"},
      {"\u00e9t\u00e9s", 21, "\u00e9t\u2026"},
      {"abc", 5, "\u2026"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(internal::FitLabel(r, c.label, c.maxWidth), c.expected) << c.label;
  }
}

}  // namespace
}  // namespace tickmark
