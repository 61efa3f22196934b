#include "tickmark/drawing/internal/glyph_path.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tickmark/font/font.hpp"

namespace tickmark::drawing {
namespace {

// A point in whole pixels (26.6 units are 64 per pixel), y up as in the font.
GlyphPoint On(int x, int y) {
  return {x * 64, y * 64, true};
}
GlyphPoint Off(int x, int y) {
  return {x * 64, y * 64, false};
}

int Count(const Path& p, PathComponent kind) {
  int n = 0;
  for (PathComponent k : p.Components)
    n += k == kind;
  return n;
}

std::string Commands(const std::vector<GlyphPoint>& points, double dx = 0, double dy = 0) {
  Path p;
  DrawContour(p, points, dx, dy);
  return p.String();
}

TEST(DrawContour, TurnsOnAndOffCurvePointsIntoLinesAndQuadratics) {
  struct Case {
    const char* name;
    std::vector<GlyphPoint> points;
    std::string want;
  };
  // y is flipped: font y 2 becomes -2.
  const std::vector<Case> cases = {
      {"empty", {}, ""},
      {"one point", {On(1, 2)}, "MoveTo: 1.000000, -2.000000\nLineTo: 1.000000, -2.000000\n"},
      {"all on",
       {On(0, 0), On(4, 0), On(4, 4)},
       "MoveTo: 0.000000, 0.000000\nLineTo: 4.000000, 0.000000\nLineTo: 4.000000, -4.000000\n"
       "LineTo: 0.000000, 0.000000\n"},
      {"off between on",
       {On(0, 0), Off(2, 2), On(4, 0)},
       "MoveTo: 0.000000, 0.000000\nQuadCurveTo: 2.000000, -2.000000, 4.000000, 0.000000\n"
       "LineTo: 0.000000, 0.000000\n"},
      {"two off: implied midpoint, closed by a curve",
       {On(0, 0), Off(2, 2), Off(6, 2)},
       "MoveTo: 0.000000, 0.000000\nQuadCurveTo: 2.000000, -2.000000, 4.000000, -2.000000\n"
       "QuadCurveTo: 6.000000, -2.000000, 0.000000, 0.000000\n"},
      {"first off, last on: starts at the last point",
       {Off(2, 2), On(4, 0), On(0, 0)},
       "MoveTo: 0.000000, 0.000000\nQuadCurveTo: 2.000000, -2.000000, 4.000000, 0.000000\n"
       "LineTo: 0.000000, 0.000000\n"},
      {"all off: starts at the midpoint of the last and first",
       {Off(0, 0), Off(4, 0), Off(4, 4), Off(0, 4)},
       "MoveTo: 0.000000, -2.000000\nQuadCurveTo: 0.000000, 0.000000, 2.000000, 0.000000\n"
       "QuadCurveTo: 4.000000, 0.000000, 4.000000, -2.000000\n"
       "QuadCurveTo: 4.000000, -4.000000, 2.000000, -4.000000\n"
       "QuadCurveTo: 0.000000, -4.000000, 0.000000, -2.000000\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Commands(c.points), c.want) << c.name;
}

TEST(DrawContour, ConvertsFixedPointAndOffsetsToTheBaseline) {
  // (32, 96) in 26.6 is (0.5, 1.5) pixels; flipped and moved to the baseline point (10, 20).
  const std::vector<GlyphPoint> points = {{32, 96, true}};
  EXPECT_EQ(Commands(points, 10, 20),
            "MoveTo: 10.500000, 18.500000\nLineTo: 10.500000, 18.500000\n");
}

TEST(DrawContour, FlipsTheSaturatedCoordinateLimitsWithoutOverflow) {
  // Outline coordinates saturate at the int32 limits; -INT32_MIN does not fit in an int32.
  const std::vector<GlyphPoint> points = {{0, INT32_MIN, true}, {INT32_MIN, INT32_MAX, true}};
  EXPECT_EQ(Commands(points),
            "MoveTo: 0.000000, 33554432.000000\nLineTo: -33554432.000000, -33554431.984375\n"
            "LineTo: 0.000000, 33554432.000000\n");
}

TEST(DrawGlyph, SplitsContoursAtTheirEndsAndSurvivesBadEnds) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> ends;
    int wantMoves;
    int wantCommands;
  };
  // Six on-curve points.
  GlyphOutline glyph;
  for (int i = 0; i < 6; ++i)
    glyph.Points.push_back(On(i, i % 2));
  const std::vector<Case> cases = {
      {"two contours of three", {2, 5}, 2, 8},
      {"one contour", {5}, 1, 7},
      {"end past the points counts as the last", {1, 99}, 2, 8},
      {"end going backwards is an empty contour", {3, 1, 5}, 2, 8},
      {"points after the last end are unused", {2}, 1, 4},
      {"no ends: no contours", {}, 0, 0},
  };
  for (const Case& c : cases) {
    glyph.ContourEnds = c.ends;
    Path p;
    DrawGlyph(p, glyph, 0, 0);
    int moves = 0;
    for (PathComponent k : p.Components)
      moves += k == PathComponent::MoveToComponent;
    EXPECT_EQ(moves, c.wantMoves) << c.name;
    EXPECT_EQ(static_cast<int>(p.Components.size()), c.wantCommands) << c.name;
  }
}

TEST(DrawGlyph, DrawsTheDefaultFontsLowercaseLAsARectangle) {
  // 'l' of Roboto Medium is one contour of four on-curve corners; at scale 960 (10 points at
  // 96 DPI) its stem spans x 66..180 and y 0..720 in 26.6 units.
  const auto font = GetDefaultFont();
  GlyphOutline glyph;
  font->LoadOutline(960, font->Index(U'l'), glyph);
  Path p;
  DrawGlyph(p, glyph, 100, 50);
  EXPECT_EQ(p.String(),
            "MoveTo: 102.812500, 38.750000\nLineTo: 102.812500, 50.000000\n"
            "LineTo: 101.031250, 50.000000\nLineTo: 101.031250, 38.750000\n"
            "LineTo: 102.812500, 38.750000\n");
}

TEST(DrawGlyph, DrawsTheDefaultFontsLowercaseOAsTwoCurvedLoops) {
  const auto font = GetDefaultFont();
  GlyphOutline glyph;
  font->LoadOutline(960, font->Index(U'o'), glyph);
  Path p;
  DrawGlyph(p, glyph, 0, 0);
  EXPECT_EQ(Count(p, PathComponent::MoveToComponent), 2);  // the outer and the inner loop
  EXPECT_GT(Count(p, PathComponent::QuadCurveToComponent), 8);
  // Every point lies within the glyph's ink: x in 0..9, y from the x-height (about -8.3) to just
  // below the baseline.
  for (std::size_t i = 0; i < p.Points.size(); i += 2) {
    EXPECT_GE(p.Points[i], 0);
    EXPECT_LE(p.Points[i], 9);
    EXPECT_GE(p.Points[i + 1], -9);
    EXPECT_LE(p.Points[i + 1], 0.5);
  }
}

}  // namespace
}  // namespace tickmark::drawing
