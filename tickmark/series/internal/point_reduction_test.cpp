/*
 * Checks the point reduction at three levels. Small tables pin which points ColumnReducer keeps
 * and where ShouldReducePoints switches over. Then whole charts are rendered with and without
 * KeepAllPoints and compared byte by byte, and an SVG render is measured by its number of line
 * commands to show that points really were dropped.
 */
#include "tickmark/series/internal/point_reduction.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/continuous_series.hpp"

namespace tickmark::internal {
namespace {

std::vector<PixelPoint> Reduce(const std::vector<PixelPoint>& in) {
  std::vector<PixelPoint> out;
  ColumnReducer r;
  const auto emit = [&](PixelPoint p) { out.push_back(p); };
  for (const PixelPoint& p : in)
    r.Add(p, emit);
  // The last run is held back until Flush, since only a point with a new X makes Add emit; without
  // this the final column would be missing.
  r.Flush(emit);
  return out;
}

TEST(ColumnReducer, KeepsFirstExtremesAndLastOfEachColumnInOrder) {
  struct Case {
    const char* name;
    std::vector<PixelPoint> in, want;
  };
  // In "max before min" the highest point is at index 1, the lowest at 3 and the last at 5, so
  // indices 0, 1, 3 and 5 stay and the rows 7 and 3 go. "two points" shows that equal points are
  // told apart by index, not by value: both are kept.
  const Case cases[] = {
      {"empty", {}, {}},
      {"one point", {{1, 5}}, {{1, 5}}},
      {"one per column", {{1, 5}, {2, 6}, {3, 4}}, {{1, 5}, {2, 6}, {3, 4}}},
      {"max before min",
       {{1, 5}, {1, 9}, {1, 7}, {1, 0}, {1, 3}, {1, 6}},
       {{1, 5}, {1, 9}, {1, 0}, {1, 6}}},
      {"min before max", {{1, 5}, {1, 0}, {1, 9}, {1, 6}}, {{1, 5}, {1, 0}, {1, 9}, {1, 6}}},
      {"the first is an extreme", {{1, 9}, {1, 5}, {1, 0}, {1, 6}}, {{1, 9}, {1, 0}, {1, 6}}},
      {"the last is an extreme", {{1, 5}, {1, 9}, {1, 6}, {1, 0}}, {{1, 5}, {1, 9}, {1, 0}}},
      {"two points", {{1, 5}, {1, 5}}, {{1, 5}, {1, 5}}},
      {"runs, not columns: a column visited twice keeps both runs",
       {{1, 0}, {1, 4}, {1, 2}, {2, 2}, {1, 9}, {1, 8}},
       {{1, 0}, {1, 4}, {1, 2}, {2, 2}, {1, 9}, {1, 8}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Reduce(c.in), c.want) << c.name;
}

TEST(ColumnReducer, DefaultAppliesAboveEightPointsPerColumn) {
  EXPECT_FALSE(ShouldReducePoints(8 * 100, 100));
  // The division is whole: 807 / 8 is 100, which is not above 100, so reduction starts at 808
  // points rather than 801.
  EXPECT_FALSE(ShouldReducePoints(8 * 100 + 7, 100));
  EXPECT_TRUE(ShouldReducePoints(8 * 101, 100));
  EXPECT_TRUE(ShouldReducePoints(9, 0));
  // A negative width counts as 0; compared as it is, 0 > -5 would turn reduction on for an empty
  // series.
  EXPECT_FALSE(ShouldReducePoints(0, -5));
}

// A dense series of about 200 points a column: noise alternating in sign (or a random walk when
// walk is set), stroked width wide over a translucent area.
Chart NoisyChart(bool keepAll, int points, double width = 1, bool walk = false) {
  std::vector<double> xs(static_cast<std::size_t>(points)), ys(xs.size());
  double y = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = static_cast<double>(i);
    // Repeatable noise from 0 to 999: 7919 shares no factor with 1000, so every 1000 points take
    // each value once.
    const double noise = static_cast<double>((i * 7919) % 1000);
    // The mean of the noise is 499.5, so the walk comes back to 0 after every 1000 points instead
    // of drifting away. Without walk the sign flips at each point: -919 at i = 1, then 838 at i =
    // 2.
    y = walk ? y + noise - 499.5 : (i % 2 == 0 ? 1.0 : -1.0) * noise;
    ys[i] = y;
  }
  return Chart{.Width = 200,
               .Height = 100,
               .Series = {Make<ContinuousSeries>({.Style = {.Show = true,
                                                            .StrokeWidth = width,
                                                            .StrokeColor = {0, 0, 255, 255},
                                                            .FillColor = {255, 0, 0, 64},
                                                            .KeepAllPoints = keepAll},
                                                  .XValues = xs,
                                                  .YValues = ys})}};
}

// The reduced render paints the same pixels as the full one. Values differ only at the
// anti-aliased edge of columns where the full line runs over itself (the rasteriser adds the
// coverage of overlaps, which the reduced line has fewer of): with these series 0.003% to 2.5%
// of the channel values, by up to 191 of 255.
TEST(ColumnReducer, DenseSeriesDrawsNearlyTheFullPicture) {
  // Over 200 columns this is 40000 / 8 = 5000 against 200, far above the threshold, so the chart
  // without KeepAllPoints is reduced.
  constexpr int kPoints = 40'000;
  drawing::RGBAImage full, reduced;
  // Both a stream, as Render takes, and an RGBACollector, so the PNG render hands over its pixels
  // as an image to compare.
  struct Collect : std::ostringstream, RGBACollector {
    drawing::RGBAImage* into;
    explicit Collect(drawing::RGBAImage* i) : into(i) {}
    void SetRGBA(const drawing::RGBAImage& img) override { *into = img; }
  };
  for (const double width : {1.0, 2.5}) {
    for (const bool walk : {false, true}) {
      Collect a(&full), b(&reduced);
      NoisyChart(true, kPoints, width, walk).Render(PNG, a);
      NoisyChart(false, kPoints, width, walk).Render(PNG, b);
      // Has to stop the test on failure, because the loop indexes both images by the size of the
      // full one.
      ASSERT_EQ(full.Pix.size(), reduced.Pix.size());
      std::size_t differ = 0, paintedDiffer = 0;
      for (std::size_t i = 0; i < full.Pix.size(); ++i) {
        differ += full.Pix[i] != reduced.Pix[i];
        // Every fourth byte is a pixel's alpha; this counts pixels that are painted in one picture
        // and fully transparent in the other.
        if (i % 4 == 3) paintedDiffer += (full.Pix[i] == 0) != (reduced.Pix[i] == 0);
      }
      EXPECT_EQ(paintedDiffer, 0u) << "width " << width << ", walk " << walk;
      // For 200 by 100 pixels of four bytes the limit is 80000 / 25 = 3200 values, or 4%, which
      // leaves room above the 2.5% noted for these series.
      EXPECT_LT(differ, full.Pix.size() / 25) << "width " << width << ", walk " << walk;
    }
  }

  std::ostringstream svg;
  NoisyChart(false, kPoints).Render(SVG, svg);
  const std::string doc = svg.str();
  // Counts each capital L in the document, so letters outside the paths are included too; the
  // limit of 1600 is still far below the 40000 points of the series.
  const auto lines = static_cast<std::size_t>(std::count(doc.begin(), doc.end(), 'L'));
  EXPECT_LT(lines, 2 * 4 * 200u) << "area and line, at most four points a column each";
}

}  // namespace
}  // namespace tickmark::internal
