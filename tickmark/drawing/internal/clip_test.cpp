#include "tickmark/drawing/internal/clip.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "tickmark/drawing/internal/curve.hpp"
#include "tickmark/drawing/internal/dasher.hpp"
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
TEST(Dasher, ClipLeavesDashesInsideInPlaceAndSkipsTheRest) {
  const double pattern[] = {3, 2};
  const ClipRect wide{.Left = -100, .Top = -100, .Right = 100, .Bottom = 100};
  RecordingFlattener plain, clipped;
  DashVertexConverter a(pattern, 1, plain);
  DashVertexConverter b(pattern, 1, wide, clipped);
  for (Flattener* f : {static_cast<Flattener*>(&a), static_cast<Flattener*>(&b)}) {
    f->MoveTo(-200, 0);
    f->LineTo(200, 0);
    f->End();
  }
  // The dash boundaries strictly inside, moves and lines alike (the clipped stream adds Ends).
  const auto boundaries = [](const std::vector<Event>& v) {
    std::vector<Event> out;
    for (const Event& e : v) {
      if (e.op != 'E' && e.x > -100 && e.x < 100) out.push_back(e);
    }
    return out;
  };
  EXPECT_FALSE(boundaries(plain.events).empty());
  EXPECT_TRUE(SameEvents(boundaries(clipped.events), boundaries(plain.events), 1e-9));

  CountingFlattener count;
  DashVertexConverter far(pattern, 0, wide, count);
  far.MoveTo(-1e7, 50);
  far.LineTo(1e7, 50);
  far.End();
  EXPECT_LT(count.lines + count.moves, 200u);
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

}  // namespace
}  // namespace tickmark::drawing
