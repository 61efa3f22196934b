#include "tickmark/drawing/internal/dasher.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tickmark/drawing/internal/recording_flattener_test.hpp"
#include "tickmark/drawing/internal/stroker.hpp"

namespace tickmark::drawing {
namespace {

using namespace testing;  // NOLINT: the recording helpers

// What the converter sends for a polyline along the x axis through the given x values.
std::vector<Event> Dashed(const std::vector<double>& dash, double offset,
                          const std::vector<double>& xs) {
  RecordingFlattener r;
  DashVertexConverter d(dash, offset, r);
  d.MoveTo(xs[0], 0);
  for (std::size_t i = 1; i < xs.size(); ++i)
    d.LineTo(xs[i], 0);
  return r.events;
}

TEST(Dasher, CutsSegmentByPattern) {
  EXPECT_TRUE(SameEvents(Dashed({10, 5}, 0, {0, 30}),
                         {M(0, 0), L(10, 0), E(), M(15, 0), L(25, 0), E(), M(30, 0), L(30, 0)}));
}

TEST(Dasher, CarriesAdvanceAcrossSegments) {
  // The first dash spans two and a half 4-pixel segments; the gap starts 2 pixels into the third.
  EXPECT_TRUE(
      SameEvents(Dashed({10, 5}, 0, {0, 4, 8, 12, 16}),
                 {M(0, 0), L(4, 0), L(8, 0), L(10, 0), E(), M(12, 0), E(), M(15, 0), L(16, 0)}));
}

TEST(Dasher, OffsetStartsEverySubPathInsideThePattern) {
  const std::vector<Event> once = {M(0, 0),  E(),      M(3, 0), L(13, 0), E(),
                                   M(18, 0), L(28, 0), E(),     M(30, 0)};
  EXPECT_TRUE(SameEvents(Dashed({10, 5}, 12, {0, 30}), once));

  // A MoveTo restarts the pattern at the offset, not where the previous sub-path left it.
  RecordingFlattener r;
  DashVertexConverter d(std::vector<double>{10, 5}, 12, r);
  d.MoveTo(0, 0);
  d.LineTo(30, 0);
  d.MoveTo(100, 0);
  d.LineTo(130, 0);
  std::vector<Event> twice = once;
  for (Event e : once)
    twice.push_back({e.op, e.x + (e.op == 'E' ? 0 : 100), e.y});
  EXPECT_TRUE(SameEvents(r.events, twice));
}

TEST(Dasher, NormalisesPatternAndOffset) {
  struct Case {
    std::string name;
    std::vector<double> dash;
    double offset;
    std::vector<double> sameAsDash;
    double sameAsOffset;
  };
  const std::vector<Case> cases = {
      {"one entry repeats", {5}, 0, {5, 5}, 0},
      {"odd count repeats", {10, 5, 3}, 0, {10, 5, 3, 10, 5, 3}, 0},
      {"negative offset counts back", {10, 5}, -3, {10, 5}, 12},
      {"offset past the period", {10, 5}, 27, {10, 5}, 12},
      {"huge offset", {10, 5}, 15e12 + 12, {10, 5}, 12},
      {"NaN offset", {10, 5}, kNaN, {10, 5}, 0},
      {"infinite offset", {10, 5}, -kInf, {10, 5}, 0},
  };
  const std::vector<double> xs = {0, 7, 31, 64};
  for (const Case& c : cases) {
    EXPECT_TRUE(SameEvents(Dashed(c.dash, c.offset, xs), Dashed(c.sameAsDash, c.sameAsOffset, xs)))
        << c.name;
  }
}

TEST(Dasher, UnsoundPatternsDrawSolid) {
  const std::vector<std::vector<double>> cases = {
      {}, {0}, {0, 0}, {-1, 5}, {10, -5}, {kNaN, 5}, {5, kInf}, {1e308, 1e308},
  };
  for (const auto& dash : cases) {
    RecordingFlattener r;
    DashVertexConverter d(dash, 3, r);
    EXPECT_TRUE(d.IsSolid()) << ::testing::PrintToString(dash);
    d.MoveTo(0, 0);
    d.LineTo(30, 0);
    d.LineJoin();
    d.LineTo(30, 30);
    d.Close();
    d.End();
    EXPECT_TRUE(SameEvents(r.events, {M(0, 0), L(30, 0), J(), L(30, 30), C(), E()}, 0))
        << ::testing::PrintToString(dash);
  }
}

TEST(Dasher, ZeroLengthEntriesAndSegmentsStayFinite) {
  // A gap of length 0 ends a dash and starts the next at the same point.
  EXPECT_TRUE(SameEvents(
      Dashed({10, 0}, 0, {0, 10, 10, 25}),
      {M(0, 0), L(10, 0), E(), M(10, 0), L(10, 0), L(10, 0), L(20, 0), E(), M(20, 0), L(25, 0)}));
  // Dashes of length 0 are dots (zero-length pieces the stroker ignores).
  EXPECT_TRUE(SameEvents(Dashed({0, 5}, 0, {0, 10}), {M(0, 0), L(0, 0), E(), M(5, 0), L(5, 0), E(),
                                                      M(10, 0), L(10, 0), E(), M(10, 0)}));
}

TEST(Dasher, NonFiniteSegmentKeepsStateAndPattern) {
  RecordingFlattener r;
  DashVertexConverter d(std::vector<double>{10, 5}, 0, r);
  d.MoveTo(0, 0);
  d.LineTo(4, 0);
  d.LineTo(kNaN, 0);  // forwarded inside the dash, no advance
  d.LineTo(4, 0);     // from NaN: forwarded again
  d.LineTo(20, 0);    // the dash still has 6 to go
  const std::vector<Event>& got = r.events;
  ASSERT_EQ(got.size(), 8u);
  EXPECT_TRUE(std::isnan(got[2].x));
  EXPECT_TRUE(SameEvents({got[0], got[1], got[3], got[4], got[5], got[6], got[7]},
                         {M(0, 0), L(4, 0), L(4, 0), L(10, 0), E(), M(15, 0), L(20, 0)}));
}

TEST(Dasher, TinyEntriesOverLongSegmentAreCapped) {
  CountingFlattener count;
  DashVertexConverter d(std::vector<double>{1e-9, 1e-9}, 0, count);
  d.MoveTo(0, 0);
  d.LineTo(1e6, 0);  // 2e15 boundaries uncapped
  d.LineTo(1e6, 1);  // the pattern restarts at the previous segment's end
  EXPECT_LE(count.lines + count.moves, 2 * kMaxDashBoundariesPerSegment + 4);
  EXPECT_EQ(count.lastX, 1e6);
  EXPECT_EQ(count.lastY, 1);
}

TEST(Dasher, CloseOnlyWhileSubPathIsOnePiece) {
  // A short closed triangle inside the first dash is closed as usual.
  EXPECT_TRUE(SameEvents(
      [] {
        RecordingFlattener r;
        DashVertexConverter d(std::vector<double>{100, 5}, 0, r);
        Path p;
        p.MoveTo(0, 0);
        p.LineTo(10, 0);
        p.LineTo(0, 10);
        p.Close();
        Flatten(p, d, 1);
        return r.events;
      }(),
      {M(0, 0), L(10, 0), J(), L(0, 10), J(), L(0, 0), C(), E()}));

  // A dashed square whose outline (80 long, period 11) ends 3 into a dash: that last dash, along
  // the left side from (0, 3) to (0, 0), must survive the Close.
  RecordingFlattener r;
  LineStroker s(r);
  DashVertexConverter d(std::vector<double>{7, 4}, 0, s);
  Path square;
  square.MoveTo(0, 0);
  square.LineTo(20, 0);
  square.LineTo(20, 20);
  square.LineTo(0, 20);
  square.Close();
  Flatten(square, d, 1);
  EXPECT_NE(Winding(r.events, 0, 1.5), 0);  // the last dash
  EXPECT_EQ(Winding(r.events, 0, 5), 0);    // the gap before it
  EXPECT_NE(Winding(r.events, 0, 10), 0);   // the dash before that
  EXPECT_NE(Winding(r.events, 3, 0), 0);    // the first dash
  EXPECT_EQ(Winding(r.events, 10, 10), 0);
}

}  // namespace
}  // namespace tickmark::drawing
