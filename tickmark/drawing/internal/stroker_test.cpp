/*
 * Checks the stroker through the exact events it sends to a recording stage and through the
 * winding number of the resulting outline at chosen points. Most cases go through Stroked, which
 * builds a path and flattens it into a stroker of half width 1. The later ones call the stroker
 * directly, to reach its state between sub-paths, a following transform and the lent scratch
 * vector.
 */
#include "tickmark/drawing/internal/stroker.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tickmark/drawing/internal/recording_flattener_test.hpp"
#include "tickmark/drawing/internal/transformer.hpp"

namespace tickmark::drawing {
namespace {

using namespace testing;  // NOLINT: the recording helpers

// The outline of a polyline stroked with half width 1.
std::vector<Event> Stroked(const std::vector<std::pair<double, double>>& points,
                           bool close = false) {
  RecordingFlattener r;
  LineStroker s(r);
  s.HalfLineWidth = 1;
  Path p;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      p.MoveTo(points[i].first, points[i].second);
    } else {
      p.LineTo(points[i].first, points[i].second);
    }
  }
  if (close) p.Close();
  Flatten(p, s, 1);
  return r.events;
}

TEST(LineStroker, SegmentBecomesButtEndedRectangle) {
  const std::vector<Event> got = Stroked({{0, 0}, {10, 0}});
  EXPECT_TRUE(SameEvents(got, {M(0, -1), L(10, -1), L(10, 1), L(0, 1), L(0, -1), E()}));
  // The rectangle spans y from -1 to 1, so 0.9 is just inside its edge.
  EXPECT_EQ(Winding(got, 5, 0.9), 1);
  EXPECT_EQ(Winding(got, 10.1, 0), 0);  // no extension past the end points
  EXPECT_EQ(Winding(got, -0.1, 0), 0);
}

TEST(LineStroker, CornerIsCutStraightWithoutJoin) {
  const std::vector<Event> got = Stroked({{0, 0}, {10, 0}, {10, 10}});
  // The second segment's offset is (1, 0). The left side therefore steps from (10, -1) to (11, 0),
  // and the right side comes back through (9, 0) to (10, 1).
  EXPECT_TRUE(SameEvents(got, {M(0, -1), L(10, -1), L(11, 0), L(11, 10), L(9, 10), L(9, 0),
                               L(10, 1), L(0, 1), L(0, -1), E()}));
  // The cut runs along x - y = 11: this point gives 10.4, the next one 11.6.
  EXPECT_NE(Winding(got, 10.2, -0.2), 0);  // inside the cut corner
  EXPECT_EQ(Winding(got, 10.8, -0.8), 0);  // where a mitre would reach
}

TEST(LineStroker, EmitsNoOutlineWithoutSegments) {
  struct Case {
    std::string name;
    std::vector<std::pair<double, double>> points;
  };
  const std::vector<Case> cases = {
      {"single point", {{3, 3}}},
      {"zero-length segment", {{3, 3}, {3, 3}}},
      {"NaN point", {{3, 3}, {std::numeric_limits<double>::quiet_NaN(), 3}}},
      {"segment of infinite length", {{3, 3}, {std::numeric_limits<double>::infinity(), 3}}},
  };
  // The lone E() shows that End is still forwarded. For the infinite segment the offset's y is
  // infinity divided by infinity, a NaN, so it is dropped like the NaN point.
  for (const Case& c : cases)
    EXPECT_TRUE(SameEvents(Stroked(c.points), {E()})) << c.name;
  EXPECT_TRUE(SameEvents(Stroked({{3, 3}}, true), {E()}));
}

TEST(LineStroker, IgnoredSegmentIsBridged) {
  // The NaN vertex is skipped: the stroke goes straight from (0, 0) to (10, 0).
  const std::vector<Event> got =
      Stroked({{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 5}, {10, 0}});
  EXPECT_TRUE(SameEvents(got, {M(0, -1), L(10, -1), L(10, 1), L(0, 1), L(0, -1), E()}));
}

// The points give three sides of the square; the fourth, tested at (0.5, 5) and (-0.5, 5), comes
// from closing the path.
TEST(LineStroker, ClosedSubPathIsFilledAsRing) {
  const std::vector<Event> got = Stroked({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {5, 0.5}, {5, -0.5}, {9.5, 5}, {5, 10.5}, {0.5, 5}, {-0.5, 5}, {0.5, 0.5}}) {
    EXPECT_NE(Winding(got, x, y), 0) << x << "," << y;
  }
  // The inner loop runs from 1 to 9 on both axes, and its direction cancels the outer loop's
  // winding.
  EXPECT_EQ(Winding(got, 5, 5), 0);  // the hole
  EXPECT_EQ(Winding(got, 5, -1.5), 0);
}

TEST(LineStroker, EachSubPathIsOnePolygonAndStateResets) {
  RecordingFlattener r;
  LineStroker s(r);  // HalfLineWidth starts at 0.5
  s.MoveTo(0, 0);
  s.LineTo(0, 4);
  s.End();
  // Had End kept the current point, this segment would start at (0, 4) and its outline would be
  // slanted.
  s.LineTo(2, 0);  // no MoveTo: starts afresh at (0, 0)
  s.End();
  EXPECT_TRUE(
      SameEvents(r.events, {M(0.5, 0), L(0.5, 4), L(-0.5, 4), L(-0.5, 0), L(0.5, 0), E(),
                            M(0, -0.5), L(2, -0.5), L(2, 0.5), L(0, 0.5), L(0, -0.5), E()}));
  EXPECT_EQ(s.Cap, LineCap::RoundCap);
  EXPECT_EQ(s.Join, LineJoin::RoundJoin);
}

TEST(LineStroker, StrokesInUserUnitsBeforeTheTransform) {
  RecordingFlattener r;
  Transformer toPixels(Matrix(2, 0, 0, 2, 0, 10), r);
  LineStroker s(toPixels);
  s.HalfLineWidth = 1;
  s.MoveTo(0, 0);
  s.LineTo(10, 0);
  s.End();
  // The user-space outline lies at y = -1 and y = 1, which the matrix maps to 2 * -1 + 10 = 8 and
  // 2 * 1 + 10 = 12. The width is thus scaled with the path.
  EXPECT_TRUE(SameEvents(r.events, {M(0, 8), L(20, 8), L(20, 12), L(0, 12), L(0, 8), E()}));
}

TEST(LineStroker, LentScratchKeepsCapacityAcrossStrokes) {
  std::vector<double> scratch;
  const std::vector<Event> want = Stroked({{0, 0}, {10, 0}, {10, 10}});
  // The second round runs on the storage handed back by the first and must give the same outline.
  for (int stroke = 0; stroke < 2; ++stroke) {
    RecordingFlattener r;
    {
      // The inner block ends the stroker's life before the checks, since its destructor is what
      // returns the storage to scratch.
      LineStroker s(r, scratch);
      s.HalfLineWidth = 1;
      s.MoveTo(0, 0);
      s.LineTo(10, 0);
      s.LineTo(10, 10);
      s.End();
    }
    EXPECT_TRUE(SameEvents(r.events, want)) << "stroke " << stroke;
    EXPECT_TRUE(scratch.empty());
    // Two segments store two right-side points each, 8 doubles in all.
    EXPECT_GE(scratch.capacity(), 8u);
  }
}

}  // namespace
}  // namespace tickmark::drawing
