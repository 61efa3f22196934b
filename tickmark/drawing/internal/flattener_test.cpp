#include "tickmark/drawing/internal/flattener.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "tickmark/drawing/internal/curve.hpp"
#include "tickmark/drawing/internal/recording_flattener_test.hpp"

namespace tickmark::drawing {
namespace {

using namespace testing;  // NOLINT: the recording helpers

std::vector<Event> Flattened(const Path& p, double scale = 1) {
  RecordingFlattener r;
  Flatten(p, r, scale);
  return r.events;
}

TEST(Flatten, StraightCommandsStreamWithJoinsCloseAndEnd) {
  Path square;
  square.MoveTo(0, 0);
  square.LineTo(10, 0);
  square.LineTo(10, 10);
  square.Close();
  EXPECT_TRUE(
      SameEvents(Flattened(square), {M(0, 0), L(10, 0), J(), L(10, 10), J(), L(0, 0), C(), E()}));

  // A later MoveTo ends the previous sub-path first; Close goes back to the latest start.
  Path two;
  two.MoveTo(1, 1);
  two.LineTo(2, 1);
  two.MoveTo(5, 5);
  two.LineTo(6, 5);
  two.Close();
  EXPECT_TRUE(SameEvents(Flattened(two),
                         {M(1, 1), L(2, 1), J(), E(), M(5, 5), L(6, 5), J(), L(5, 5), C(), E()}));

  EXPECT_TRUE(SameEvents(Flattened(Path()), {E()}));
}

TEST(Flatten, CurvesEndWithTheirEndPointRepeatedAndNoJoin) {
  Path onChord;  // control point on the chord: the tracer emits nothing
  onChord.MoveTo(0, 0);
  onChord.QuadCurveTo(5, 0, 10, 0);
  EXPECT_TRUE(SameEvents(Flattened(onChord), {M(0, 0), L(10, 0), E()}));

  Path coincident;
  coincident.MoveTo(3, 3);
  coincident.QuadCurveTo(3, 3, 3, 3);
  EXPECT_TRUE(SameEvents(Flattened(coincident), {M(3, 3), L(3, 3), E()}));

  Path nearlyStraight;  // control points 0.1 pixel off the chord
  nearlyStraight.MoveTo(0, 0);
  nearlyStraight.CubicCurveTo(3, 0.1, 7, -0.1, 10, 0);
  EXPECT_TRUE(SameEvents(Flattened(nearlyStraight), {M(0, 0), L(10, 0), L(10, 0), E()}));
}

TEST(Flatten, CurveStartsAtCurrentPointEvenAfterArc) {
  // The quadratic starts at the arc's end point (50, 60), not at the arc's stored angles.
  Path p;
  p.ArcTo(50, 50, 10, 10, 0, std::numbers::pi / 2);
  p.QuadCurveTo(100, 100, 150, 60);

  RecordingFlattener want;
  want.MoveTo(60, 50);
  const auto [ex, ey] = TraceArc(want, 50, 50, 10, 10, 0, std::numbers::pi / 2, 1);
  want.LineTo(ex, ey);
  TraceQuad(want, {ex, ey, 100, 100, 150, 60}, kCurveFlatteningThreshold);
  want.LineTo(150, 60);
  want.End();
  EXPECT_NEAR(ex, 50, 1e-12);
  EXPECT_NEAR(ey, 60, 1e-12);
  EXPECT_TRUE(SameEvents(Flattened(p), want.events, 0));
}

TEST(Flatten, ArcToleranceFollowsScale) {
  struct Case {
    double scale;
    std::size_t lines;  // LineTo calls: the arc's intermediate points plus its end point
  };
  // Radius 100: step 2 acos(100 / 100.125) ~ 0.1 radian at scale 1, so a full circle gets 63.
  for (const Case c : {Case{1, 63}, Case{4, 126}}) {
    Path circle;
    circle.ArcTo(0, 0, 100, 100, 0, 2 * std::numbers::pi);
    const std::vector<Event> events = Flattened(circle, c.scale);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.size() - 2, c.lines) << "scale " << c.scale;  // minus MoveTo and End
    const Event last = events[events.size() - 2];
    EXPECT_NEAR(last.x, 100, 1e-9);
    EXPECT_NEAR(last.y, 0, 1e-9);
    for (const Event& e : events) {
      if (e.op == 'L') {
        EXPECT_NEAR(std::hypot(e.x, e.y), 100, 1e-9);
      }
    }
  }
}

TEST(Flatten, StopsAtBrokenCommandAndStillEnds) {
  Path p;
  p.Components = {PathComponent::MoveToComponent, PathComponent::LineToComponent,
                  PathComponent::CubicCurveToComponent};
  p.Points = {0, 0, 1, 1, 2, 2};  // the cubic's floats are missing
  EXPECT_TRUE(SameEvents(Flattened(p), {M(0, 0), L(1, 1), J(), E()}));

  p.Components = {PathComponent::MoveToComponent, static_cast<PathComponent>(-1)};
  EXPECT_TRUE(SameEvents(Flattened(p), {M(0, 0), E()}));
}

TEST(Flatten, NonFiniteCurvesEndQuickly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Path p;
  p.MoveTo(0, 0);
  p.QuadCurveTo(nan, 1, 2, 2);
  p.CubicCurveTo(inf, 0, 1, 1, 3, 3);
  p.ArcTo(0, 0, 10, 10, 0, inf);
  CountingFlattener count;
  Flatten(p, count, 1);
  EXPECT_LE(count.lines, 10u);
  EXPECT_EQ(count.ends, 1u);
}

}  // namespace
}  // namespace tickmark::drawing
