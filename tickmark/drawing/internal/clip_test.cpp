#include "tickmark/drawing/internal/clip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

#include "tickmark/drawing/internal/curve.hpp"
#include "tickmark/drawing/internal/dasher.hpp"
#include "tickmark/drawing/internal/path.hpp"
#include "tickmark/drawing/internal/recording_flattener_test.hpp"
#include "tickmark/drawing/internal/segment_clipper.hpp"

namespace tickmark::drawing {
namespace {

using testing::C;
using testing::CountingFlattener;
using testing::E;
using testing::Event;
using testing::J;
using testing::kNaN;
using testing::L;
using testing::M;
using testing::RecordingFlattener;
using testing::SameEvents;

constexpr ClipRect kRect{.Left = 0, .Top = 0, .Right = 10, .Bottom = 10};

TEST(ClipRect, SegmentSpanIsThePartInside) {
  struct Case {
    const char* name;
    double x0, y0, x1, y1;
    bool hits;
    double t0, t1;
  };
  const Case cases[] = {
      {"inside", 1, 1, 9, 9, true, 0, 1},
      {"on the border", 0, 0, 10, 0, true, 0, 1},
      {"enters from the left", -10, 5, 10, 5, true, 0.5, 1},
      {"leaves at the bottom", 5, 5, 5, 25, true, 0, 0.25},
      {"crosses it", -5, 5, 15, 5, true, 0.25, 0.75},
      {"passes a corner", -3, 1, 1, -3, false, 0, 0},
      {"wholly left", -5, -5, -1, 20, false, 0, 0},
      {"NaN is left to later stages", kNaN, 1, 2, 2, true, 0, 1},
  };
  for (const Case& c : cases) {
    const auto span = kRect.SegmentSpan(c.x0, c.y0, c.x1, c.y1);
    ASSERT_EQ(span.has_value(), c.hits) << c.name;
    if (!span) continue;
    EXPECT_DOUBLE_EQ(span->first, c.t0) << c.name;
    EXPECT_DOUBLE_EQ(span->second, c.t1) << c.name;
  }
}

TEST(ClipRect, ForAnImageIsItsInverseImageGrownByTheMargins) {
  const auto plain = ClipRectFor(NewIdentityMatrix(), 100, 50, 3);
  ASSERT_TRUE(plain);
  EXPECT_DOUBLE_EQ(plain->Left, -kClipMarginPixels - 3);
  EXPECT_DOUBLE_EQ(plain->Bottom, 50 + kClipMarginPixels + 3);

  Matrix tr = NewIdentityMatrix();
  tr.Translate(100, 0);
  tr.Rotate(std::numbers::pi / 2);  // user (x, y) lands at pixel (100 - y, x)
  const auto turned = ClipRectFor(tr, 100, 50, 0);
  ASSERT_TRUE(turned);
  EXPECT_NEAR(turned->Left, -kClipMarginPixels, 1e-9);
  EXPECT_NEAR(turned->Right, 50 + kClipMarginPixels, 1e-9);
  EXPECT_NEAR(turned->Top, -kClipMarginPixels, 1e-9);
  EXPECT_NEAR(turned->Bottom, 100 + kClipMarginPixels, 1e-9);

  EXPECT_FALSE(ClipRectFor(Matrix(), 10, 10, 0)) << "a singular transform clips nothing";
  EXPECT_FALSE(ClipRectFor(NewIdentityMatrix(), 10, 10, std::numeric_limits<double>::infinity()));
}

TEST(SegmentClipper, ForwardsInsideAndCutsAtTheBorder) {
  struct Case {
    const char* name;
    std::vector<Event> in, want;
  };
  const Case cases[] = {
      {"inside: unchanged",
       {M(1, 1), L(9, 1), J(), L(9, 9), L(1, 1), C(), E()},
       {M(1, 1), L(9, 1), J(), L(9, 9), L(1, 1), C(), E()}},
      {"leaves and comes back",
       {M(5, 5), L(5, 20), J(), L(8, 20), L(8, 5), C(), E()},
       {M(5, 5), L(5, 10), E(), M(8, 10), L(8, 5), E()}},
      {"crosses from outside to outside", {M(-5, 5), L(15, 5), E()}, {M(0, 5), L(10, 5), E(), E()}},
      {"wholly outside", {M(-5, -5), L(-1, 20), L(20, 20), E()}, {E()}},
  };
  for (const Case& c : cases) {
    RecordingFlattener rec;
    SegmentClipper clipper(kRect, rec);
    for (const Event& e : c.in) {
      switch (e.op) {
        case 'M':
          clipper.MoveTo(e.x, e.y);
          break;
        case 'L':
          clipper.LineTo(e.x, e.y);
          break;
        case 'J':
          clipper.LineJoin();
          break;
        case 'C':
          clipper.Close();
          break;
        default:
          clipper.End();
      }
    }
    EXPECT_TRUE(SameEvents(rec.events, c.want)) << c.name;
  }
}

// Dashes inside the rectangle sit where they would without it; a segment of ten million units
// outside costs a handful of calls instead of a million dashes.
// The dash boundaries strictly between x0 and x1, moves and lines alike (a bounded dasher's
// stream adds Ends).
std::vector<Event> BoundariesBetween(const std::vector<Event>& events, double x0, double x1) {
  std::vector<Event> out;
  for (const Event& e : events) {
    if (e.op != 'E' && e.x > x0 && e.x < x1) out.push_back(e);
  }
  return out;
}

// The segment (x0, y) to (x1, y) dashed by pattern from offset, without bounds into plain and
// within bounds into bounded.
void DashBothWays(std::span<const double> pattern, double offset, const DashBounds& bounds,
                  double x0, double x1, double y, RecordingFlattener& plain,
                  RecordingFlattener& bounded) {
  DashVertexConverter a(pattern, offset, plain);
  DashVertexConverter b(pattern, offset, bounds, bounded);
  for (Flattener* f : {static_cast<Flattener*>(&a), static_cast<Flattener*>(&b)}) {
    f->MoveTo(x0, y);
    f->LineTo(x1, y);
    f->End();
  }
}

TEST(Dasher, ClipLeavesDashesInsideInPlaceAndSkipsTheRest) {
  const double pattern[] = {3, 2};
  const ClipRect wide{.Left = -100, .Top = -100, .Right = 100, .Bottom = 100};
  RecordingFlattener plain, clipped;
  DashBothWays(pattern, 1, DashBounds{.Image = wide}, -200, 200, 0, plain, clipped);
  EXPECT_FALSE(BoundariesBetween(plain.events, -100, 100).empty());
  EXPECT_TRUE(SameEvents(BoundariesBetween(clipped.events, -100, 100),
                         BoundariesBetween(plain.events, -100, 100), 1e-9));

  CountingFlattener count;
  DashVertexConverter far(pattern, 0, DashBounds{.Image = wide}, count);
  far.MoveTo(-1e7, 50);
  far.LineTo(1e7, 50);
  far.End();
  EXPECT_LT(count.lines + count.moves, 200u);
}

// The strokes of the dashes of a stroke wider than the image reach across its segments only: of a
// long segment beside the image, only the dashes across it are cut, in their places.
TEST(Dasher, AWideStrokeCutsOnlyTheDashesAcrossTheImage) {
  const double pattern[] = {3, 2};
  const DashBounds wide{.Image = kRect, .HalfWidth = 1e6};
  RecordingFlattener plain, bounded;
  DashBothWays(pattern, 0, wide, -1e4, 1e4, 50, plain, bounded);
  EXPECT_FALSE(BoundariesBetween(plain.events, 0.5, 9.5).empty());
  EXPECT_TRUE(SameEvents(BoundariesBetween(bounded.events, 0.5, 9.5),
                         BoundariesBetween(plain.events, 0.5, 9.5), 1e-9));
  EXPECT_LT(bounded.events.size(), 40u) << "plain: " << plain.events.size();

  // A dash running on across a corner beside the image still turns it (its stroke makes the
  // corner's wedge, which a wide stroke brings into the image).
  const double longDash[] = {30, 2};
  RecordingFlattener corner;
  DashVertexConverter c(longDash, 0, wide, corner);
  c.MoveTo(-1000, 50);
  c.LineTo(-20, 50);  // 980 = 30 * 32 + 20: 10 units of the dash are left at the corner
  c.LineTo(-20, -1000);
  c.End();
  const auto& ev = corner.events;
  const auto at = std::find_if(ev.begin(), ev.end(), [](const Event& e) {
    return e.op == 'L' && std::abs(e.x + 20) < 1e-9 && std::abs(e.y - 50) < 1e-9;
  });
  ASSERT_NE(at, ev.end());
  ASSERT_NE(at + 1, ev.end());
  EXPECT_EQ(at[1].op, 'L');
  EXPECT_NEAR(at[1].x, -20, 1e-9);
  EXPECT_NEAR(at[1].y, 40, 1e-9);
  EXPECT_LT(ev.size(), 40u);
}

// Dash ends of up to 16 periods per dash are free; past that each dash spends on the budget, and
// once it is spent the stroke goes on solid, its later sub-paths too.
TEST(Dasher, AStrokeFarWiderThanItsPatternGoesSolidPastTheBudget) {
  const ClipRect image{.Left = 0, .Top = 0, .Right = 1000, .Bottom = 1000};
  const double pattern[] = {1, 1};
  const double cost = 2 * std::hypot(1000, 1000) - 16 * 2;  // a dash's ends past the free share
  struct Case {
    const char* name;
    double halfWidth, budget;
    std::size_t wantMoves;  // a sub-path a dash (and one at a line's end, its boundary)
  };
  const Case cases[] = {
      {"8 periods wide: free", 8, 0, 2 * 501},
      // The first dash is free and the next ten leave half a dash of the budget; the twelfth
      // overspends it and runs solid to the end, and so does the second line.
      {"wider than the image: eleven dashes", 1e9, 10.5 * cost, 12 + 1},
      {"NaN width counts as 0", kNaN, 0, 2 * 501},
  };
  for (const Case& c : cases) {
    CountingFlattener count;
    DashVertexConverter d(
        pattern, 0, DashBounds{.Image = image, .HalfWidth = c.halfWidth, .EndBudget = c.budget},
        count);
    d.MoveTo(0, 500);
    d.LineTo(1000, 500);
    d.End();
    d.MoveTo(0, 600);
    d.LineTo(1000, 600);
    d.End();
    EXPECT_EQ(count.moves, c.wantMoves) << c.name;
    EXPECT_EQ(count.lastX, 1000) << c.name;
  }
}

TEST(TraceArc, ClipKeepsThePointsThatCanReachIt) {
  // A circle of radius 1e9 around the rectangle: none of it reaches it, a few points remain.
  CountingFlattener far;
  (void)TraceArc(far, 5, 5, 1e9, 1e9, 0, 2 * std::numbers::pi, 1, &kRect);
  EXPECT_LT(far.lines, 64u);
  // A circle crossing the rectangle keeps its points there exactly.
  RecordingFlattener whole, clipped;
  (void)TraceArc(whole, 0, 0, 8, 8, 0, 2 * std::numbers::pi, 1);
  (void)TraceArc(clipped, 0, 0, 8, 8, 0, 2 * std::numbers::pi, 1, &kRect);
  std::vector<Event> inWhole, inClipped;
  for (const Event& e : whole.events)
    if (kRect.Contains(e.x, e.y)) inWhole.push_back(e);
  for (const Event& e : clipped.events)
    if (kRect.Contains(e.x, e.y)) inClipped.push_back(e);
  EXPECT_FALSE(inWhole.empty());
  EXPECT_TRUE(SameEvents(inClipped, inWhole, 1e-9));
  EXPECT_LT(clipped.events.size(), whole.events.size());
}

TEST(TraceQuad, ClipMakesPiecesOutsideItStraight) {
  CountingFlattener far;
  TraceQuad(far, {-1e9, 5, -1e9, -1e9, 5, -1e9}, kCurveFlatteningThreshold, &kRect);
  EXPECT_LT(far.lines, 64u);
  EXPECT_EQ(far.lastX, 5);
  EXPECT_EQ(far.lastY, -1e9);
  RecordingFlattener whole, clipped;
  TraceQuad(whole, {1, 1, 5, 9, 9, 1}, kCurveFlatteningThreshold);
  TraceQuad(clipped, {1, 1, 5, 9, 9, 1}, kCurveFlatteningThreshold, &kRect);
  EXPECT_TRUE(SameEvents(clipped.events, whole.events, 0)) << "a curve inside is unchanged";
}

// A dashed circle clipped while it is flattened: each run of its points outside the rectangle
// reaches the dasher as one stretch with the run's length, so the dashes inside sit where the
// whole circle puts them.
TEST(TraceArc, ClipKeepsTheDashesOfAnArcInPlace) {
  Path circle;
  circle.MoveTo(5, 5);
  circle.ArcTo(-40, 5, 45, 45, 0, 2 * std::numbers::pi);
  const double pattern[] = {3, 2};
  RecordingFlattener whole, clipped;
  DashVertexConverter a(pattern, 0, DashBounds{.Image = kRect}, whole);
  DashVertexConverter b(pattern, 0, DashBounds{.Image = kRect}, clipped);
  Flatten(circle, a, 1);
  Flatten(circle, b, 1, &kRect, CurveClip::ArcsOnly);
  const auto inside = [](const std::vector<Event>& v) {
    std::vector<Event> out;
    for (const Event& e : v) {
      if (e.op != 'E' && e.x > 0 && e.x < 10 && e.y > 0 && e.y < 10) out.push_back(e);
    }
    return out;
  };
  EXPECT_GT(inside(whole.events).size(), 2u);
  EXPECT_TRUE(SameEvents(inside(clipped.events), inside(whole.events), 1e-9));
  EXPECT_LT(clipped.events.size(), whole.events.size() / 2);
}

}  // namespace
}  // namespace tickmark::drawing
