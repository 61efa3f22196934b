/*
 * Checks the curve tracers against geometry computed independently of them, and checks that bad
 * input cannot make them emit without bound. The tests drive the tracers with no clip rectangle,
 * feeding a flattener that either records LineTo events or counts them. Recorded points are
 * compared with the parametric form of the curve or with the ellipse equation, while the
 * degenerate cases are held to a line count and, where it is meaningful, to the last point. The
 * tests share no state, since a new flattener is made for each traced curve.
 */
#include "tickmark/drawing/internal/curve.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "tickmark/drawing/internal/recording_flattener_test.hpp"

namespace tickmark::drawing {
namespace {

using namespace testing;  // NOLINT: the recording helpers

// Distance from (px, py) to the nearest of many samples of the curve's parametric form.
template <class Eval>
double DistanceToCurve(Eval eval, double px, double py) {
  // A NaN point leaves this at kInf, because std::min keeps its first argument when the comparison
  // is false, so the caller's upper bound fails.
  double best = kInf;
  // Sampling can only overstate the distance, by up to about half the gap between samples. The
  // cubic below moves fastest at its ends, 300 / 4000 = 0.075 per sample, so half a gap is 0.0375
  // and fits under the 0.05 tolerance. A faster curve needs more samples or a looser tolerance.
  for (int i = 0; i <= 4000; ++i) {
    const auto [x, y] = eval(i / 4000.0);
    best = std::min(best, std::hypot(x - px, y - py));
  }
  return best;
}

TEST(Subdivide, SplitsAtMidpointAndAllowsAliasing) {
  const QuadCurve quad = {0, 0, 4, 8, 8, 0};
  QuadCurve q1, q2;
  SubdivideQuad(quad, q1, q2);
  // Halving small integers is exact in binary, so plain equality works. The side midpoints are (2,
  // 4) and (6, 4), and their midpoint (4, 4) must appear in both halves.
  EXPECT_EQ(q1, (QuadCurve{0, 0, 2, 4, 4, 4}));
  EXPECT_EQ(q2, (QuadCurve{4, 4, 6, 4, 8, 0}));
  QuadCurve inPlace = quad, first;
  SubdivideQuad(inPlace, first, inPlace);  // the second half written over its own input
  EXPECT_EQ(first, q1);
  EXPECT_EQ(inPlace, q2);

  const CubicCurve cubic = {0, 0, 0, 8, 8, 8, 8, 0};
  CubicCurve c1, c2;
  SubdivideCubic(cubic, c1, c2);
  EXPECT_EQ(c1, (CubicCurve{0, 0, 0, 4, 2, 6, 4, 6}));
  EXPECT_EQ(c2, (CubicCurve{4, 6, 6, 6, 8, 4, 8, 0}));
  CubicCurve cubicInPlace = cubic, cubicFirst;
  SubdivideCubic(cubicInPlace, cubicFirst, cubicInPlace);
  EXPECT_EQ(cubicFirst, c1);
  EXPECT_EQ(cubicInPlace, c2);
}

TEST(TraceQuad, EmitsPointsOnTheCurveInOrderEndingAtItsEnd) {
  const QuadCurve q = {0, 0, 50, 100, 100, 0};
  RecordingFlattener r;
  TraceQuad(r, q, 0.5);
  // The control point starts 100 off the chord, and each split quarters that offset vertically.
  // The threshold 0.5 accepts offsets below about 0.71, which takes four splits everywhere, or 16
  // lines. The range leaves room for tuning the test.
  ASSERT_GE(r.events.size(), 8u);
  EXPECT_LE(r.events.size(), 64u);
  EXPECT_TRUE(SameEvents({r.events.back()}, {L(100, 0)}, 0));
  double prevX = 0;
  for (const Event& e : r.events) {
    // Here x = 100t, so strictly growing x proves parameter order and rules out repeated points.
    EXPECT_GT(e.x, prevX);
    prevX = e.x;
    const double d = DistanceToCurve(
        [&](double t) {
          const double u = 1 - t;
          return std::make_pair(2 * u * t * 50 + t * t * 100, 2 * u * t * 100);
        },
        e.x, e.y);
    EXPECT_LT(d, 0.05) << e.x << "," << e.y;
  }
}

TEST(TraceQuad, EmitsNothingWhenControlPointIsOnTheChordLine) {
  const std::vector<QuadCurve> cases = {
      {0, 0, 5, 0, 10, 0},   // on the chord
      {0, 0, 20, 0, 10, 0},  // on the chord's line, past its end
      {3, 3, 3, 3, 3, 3},    // all coincident
  };
  for (const QuadCurve& q : cases) {
    RecordingFlattener r;
    TraceQuad(r, q, 0.5);
    // Not even the end point arrives, so a caller that needs it must add it.
    EXPECT_TRUE(r.events.empty()) << q[2] << "," << q[3];
  }
}

TEST(TraceCubic, NearlyStraightCurveIsOneLine) {
  RecordingFlattener r;
  TraceCubic(r, {0, 0, 3, 0.1, 7, -0.1, 10, 0}, 0.5);
  // Each control point is 0.1 off a chord of length 10, so the sum of the scaled offsets is 2, and
  // 2^2 = 4 is below 0.5 * 100.
  EXPECT_TRUE(SameEvents(r.events, {L(10, 0)}, 0));
}

TEST(TraceCubic, EmitsPointsOnTheCurveEndingAtItsEnd) {
  const CubicCurve c = {0, 0, 0, 100, 100, 100, 100, 0};
  RecordingFlattener r;
  TraceCubic(r, c, 0.5);
  ASSERT_GE(r.events.size(), 8u);
  EXPECT_LE(r.events.size(), 64u);
  EXPECT_TRUE(SameEvents({r.events.back()}, {L(100, 0)}, 0));
  for (const Event& e : r.events) {
    const double d = DistanceToCurve(
        [&](double t) {
          const double u = 1 - t;
          return std::make_pair(3 * u * t * t * 100 + t * t * t * 100,
                                3 * u * u * t * 100 + 3 * u * t * t * 100);
        },
        e.x, e.y);
    EXPECT_LT(d, 0.05) << e.x << "," << e.y;
  }
}

// Curves that never pass the flatness test must still end, quickly and at their end point.
TEST(TraceCurves, DegenerateAndNonFiniteCurvesTerminate) {
  struct Case {
    std::string name;
    std::vector<double> points;  // 6 for a quadratic, 8 for a cubic
    double threshold;
    std::size_t maxLines;
    bool endsAtEnd;  // the last LineTo is the curve's end point (compared only when finite)
  };
  // The loop has a zero-length chord, so its test reads 0 < 0 and it must be split although its
  // ends meet. A square is never below a negative threshold, which leaves only the segment cap to
  // stop the cubic.
  const std::vector<Case> cases = {
      {"cubic, four coincident points", {2, 2, 2, 2, 2, 2, 2, 2}, 0.5, 1, true},
      {"cubic, loop back to its start", {0, 0, 10, 10, -10, 10, 0, 0}, 0.5, 256, true},
      {"quad, NaN control point", {0, 0, kNaN, 1, 2, 2}, 0.5, 1, true},
      {"quad, infinite start", {-kInf, 0, 1, 1, 2, 2}, 0.5, 1, true},
      {"cubic, NaN end", {0, 0, 1, 1, 2, 2, kNaN, 3}, 0.5, 1, false},
      {"cubic, infinite control", {0, 0, 1, kInf, 2, 2, 3, 3}, 0.5, 1, true},
      // Split this deep, a quadratic's pieces collapse numerically and the exact-zero stop ends it
      // early (Flatten still adds the end point).
      {"quad, huge coordinates", {-1e300, 0, 0, 1e300, 1e300, 0}, 0.5, kMaxCurveSegments, false},
      {"cubic, huge coordinates",
       {-1e300, 0, 0, 1e300, 1e300, 1e300, 1e300, 0},
       0.5,
       kMaxCurveSegments,
       true},
      {"quad, negative threshold", {0, 0, 50, 100, 100, 0}, -1, kMaxCurveSegments, false},
      {"cubic, negative threshold", {0, 0, 0, 1, 1, 1, 1, 0}, -1, kMaxCurveSegments, true},
      {"cubic, NaN threshold", {0, 0, 0, 1, 1, 1, 1, 0}, kNaN, 1, true},
  };
  for (const Case& c : cases) {
    CountingFlattener count;
    // Any size but 6 is taken as a cubic, so a row with more than 8 values would write past k.
    if (c.points.size() == 6) {
      QuadCurve q;
      std::copy(c.points.begin(), c.points.end(), q.begin());
      TraceQuad(count, q, c.threshold);
    } else {
      CubicCurve k;
      std::copy(c.points.begin(), c.points.end(), k.begin());
      TraceCubic(count, k, c.threshold);
    }
    EXPECT_GE(count.lines, 1u) << c.name;
    EXPECT_LE(count.lines, c.maxLines) << c.name;
    if (c.endsAtEnd) {
      // The end point is the last pair in both layouts. Rows with a NaN end must clear endsAtEnd,
      // as NaN equals nothing.
      EXPECT_EQ(count.lastX, c.points[c.points.size() - 2]) << c.name;
      EXPECT_EQ(count.lastY, c.points.back()) << c.name;
    }
  }
}

TEST(TraceArc, ReturnsEndPointAndEmitsPointsOnTheEllipse) {
  struct Case {
    double start, angle;
  };
  const double pi = std::numbers::pi;
  // A quarter turn forwards, one backwards, and a sweep from -1 to 4 that passes pi, where atan2
  // jumps to negative angles.
  for (const Case c : {Case{0, pi / 2}, Case{pi, -pi / 2}, Case{-1, 5}}) {
    RecordingFlattener r;
    const auto [x, y] = TraceArc(r, 50, 50, 20, 10, c.start, c.angle, 1);
    EXPECT_NEAR(x, 50 + std::cos(c.start + c.angle) * 20, 1e-12);
    EXPECT_NEAR(y, 50 + std::sin(c.start + c.angle) * 10, 1e-12);
    // Without this, an arc that emitted nothing would pass the loop unchecked.
    ASSERT_FALSE(r.events.empty());
    // Each point follows the previous one in the sweep's direction, and none lands within a
    // quarter step of the end.
    double prev = c.start;
    for (const Event& e : r.events) {
      // Dividing by the radii maps the ellipse to the unit circle, where atan2 gives the arc's own
      // angle parameter.
      const double ex = (e.x - 50) / 20, ey = (e.y - 50) / 10;
      EXPECT_NEAR(ex * ex + ey * ey, 1, 1e-12);
      // Picks the turn nearest to prev, which is right while steps stay under half a turn. With
      // prev 3.10 and atan2 giving -2.93, the difference -6.03 becomes 0.25, so a is 3.35.
      const double a = prev + std::remainder(std::atan2(ey, ex) - prev, 2 * pi);
      // Multiplying by the sweep lets one check serve both directions.
      EXPECT_GT((a - prev) * c.angle, 0) << "start " << c.start;
      prev = a;
    }
    EXPECT_GT((c.start + c.angle - prev) * c.angle, 0);
  }
}

TEST(TraceArc, HostileInputsTerminate) {
  struct Case {
    std::string name;
    double rx, start, angle, scale;
    std::size_t maxLines;
  };
  // A scale of -1 puts the acos argument above 1 and gives a NaN step, and at radius 1e17 adding
  // 0.125 is lost to rounding and gives a zero step. Both fall back to the sweep divided by the
  // cap. A zero scale gives a step of pi, longer than the sweep of 3.
  const std::vector<Case> cases = {
      {"NaN sweep", 10, 0, kNaN, 1, 0},
      {"infinite sweep", 10, 0, kInf, 1, 0},
      {"NaN start", 10, kNaN, 1, 1, 0},
      {"NaN radius", kNaN, 0, 1, 1, 0},
      {"negative scale, counter-clockwise", 10, 0, -3, -1, kMaxCurveSegments},
      {"zero scale", 10, 0, 3, 0, 1},
      {"huge radius", 1e17, 0, 1, 1, kMaxCurveSegments},
      {"huge sweep", 10, 0, 1e12, 1, kMaxCurveSegments},
      {"huge start", 10, 1e20, 1, 1, kMaxCurveSegments},
      {"zero sweep", 10, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    CountingFlattener count;
    (void)TraceArc(count, 0, 0, c.rx, c.rx, c.start, c.angle, c.scale);
    EXPECT_LE(count.lines, c.maxLines) << c.name;
  }
}

}  // namespace
}  // namespace tickmark::drawing
