/*
 * Checks the integer rectangle, the float point and the rotatable four-corner box against results
 * worked out by hand. Rectangles list their sides as top, left, right, bottom, while points are x
 * then y, so expected values have to be read with that switch in mind. Equals ignores IsSet, which
 * is why the flag gets assertions of its own wherever a method keeps or drops it. The helpers box
 * and square build fresh values and the tests share only constants, so they can run in any order.
 */
#include "tickmark/core/box.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tickmark {
namespace {

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// A box that is not marked set, from its sides.
Box box(std::int64_t top, std::int64_t left, std::int64_t right, std::int64_t bottom) {
  return Box{top, left, right, bottom, false};
}

TEST(Box, CloneAndEqualsCompareSidesOnly) {
  const Box a = box(5, 5, 15, 15);
  const Box c = a.Clone();
  EXPECT_TRUE(c.Equals(a));
  EXPECT_TRUE(a.Equals(c));
  EXPECT_EQ(c.IsSet, a.IsSet);
  EXPECT_FALSE(a.Equals(box(10, 10, 30, 30)));
  EXPECT_TRUE(NewBox(5, 5, 15, 15).Equals(a));  // IsSet ignored
  EXPECT_TRUE(NewBox(5, 5, 15, 15).Clone().IsSet);
}

TEST(Box, IsBiggerThanAndIsSmallerThan) {
  struct Case {
    Box a, b;
    bool bigger, smaller;
  };
  // Bigger needs just one side reaching out, while smaller needs all four strictly inside. In the
  // last row Left 0 lies beyond 1 although the other three sides are inside, so that box counts as
  // bigger.
  const Case cases[] = {
      {box(5, 5, 25, 25), box(10, 10, 20, 20), true, false},
      {box(5, 5, 25, 25), box(1, 1, 30, 30), false, true},
      {box(1, 1, 30, 30), box(5, 5, 25, 25), true, false},
      {box(5, 5, 25, 25), box(5, 5, 25, 25), false, false},  // equal: neither
      {box(5, 0, 25, 25), box(1, 1, 30, 30), true, false},   // one side out
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.IsBiggerThan(c.b), c.bigger) << c.a.String() << " vs " << c.b.String();
    EXPECT_EQ(c.a.IsSmallerThan(c.b), c.smaller) << c.a.String() << " vs " << c.b.String();
  }
}

TEST(Box, GrowShiftAndCenter) {
  const Box a = box(1, 2, 15, 15);
  const Box b = box(4, 5, 30, 35);
  const Box g = a.Grow(b);
  EXPECT_TRUE(g.Equals(box(1, 2, 30, 35))) << g.String();
  EXPECT_FALSE(g.Equals(a));
  EXPECT_FALSE(g.Equals(b));
  // Grow drops the mark even when both inputs are set and equal, so a caller that needs zero sides
  // to count has to mark the union again.
  EXPECT_FALSE(NewBox(1, 2, 3, 4).Grow(NewBox(1, 2, 3, 4)).IsSet);

  const Box s = NewBox(5, 5, 10, 10).Shift(1, 2);
  // x moves Left and Right, y moves Top and Bottom: Top 5 + 2 = 7, Left 5 + 1 = 6, Right 10 + 1 =
  // 11, Bottom 10 + 2 = 12.
  EXPECT_TRUE(s.Equals(box(7, 6, 11, 12))) << s.String();
  EXPECT_FALSE(s.IsSet);

  EXPECT_EQ(box(10, 10, 20, 30).Center(), std::make_pair(std::int64_t{15}, std::int64_t{20}));
  // Width 5 and height 3 are halved as integers, giving 2 and 1 rather than 2.5 and 1.5.
  EXPECT_EQ(box(0, 0, 5, 3).Center(), std::make_pair(std::int64_t{2}, std::int64_t{1}));
  // Inverted boxes: widths are absolute, the centre still starts from Left and Top.
  EXPECT_EQ(box(30, 20, 10, 10).Center(), std::make_pair(std::int64_t{25}, std::int64_t{40}));
}

TEST(Box, WidthHeightAndAspect) {
  EXPECT_EQ(box(10, 20, 5, 40).Width(), 15);
  EXPECT_EQ(box(10, 20, 5, 40).Height(), 30);
  EXPECT_DOUBLE_EQ(box(0, 0, 30, 10).Aspect(), 3);
  EXPECT_TRUE(std::isinf(box(0, 0, 30, 0).Aspect()));
  EXPECT_TRUE(std::isnan(box(0, 0, 0, 0).Aspect()));
}

TEST(Box, ExtremeSidesSaturateInsteadOfOverflowing) {
  const Box huge = box(kMin64, kMin64, kMax64, kMax64);
  EXPECT_EQ(huge.Width(), kMax64);
  EXPECT_EQ(huge.Height(), kMax64);
  // The width is already clamped to kMax64 before it is halved, so the centre lands near a quarter
  // of the way along the span, not near 0.
  EXPECT_EQ(huge.Center().first, kMin64 + kMax64 / 2);
  const Box shifted = NewBox(kMax64, kMin64, 0, 0).Shift(-1, 1);
  // Top + 1 and Left - 1 would both leave the int64 range and stay at their limits, while Right
  // and Bottom move normally to -1 and 1.
  EXPECT_TRUE(shifted.Equals(box(kMax64, kMin64, -1, 1))) << shifted.String();
  const Box far = NewBox(kMax64 - 1, 0, 0, kMax64);
  // Two saturations in a row: the overshoot 0 - kMin64 clamps to kMax64, and adding that to a Top
  // of kMax64 - 1 clamps again.
  EXPECT_EQ(far.OuterConstrain(box(0, 0, 0, 0), box(kMin64, 0, 0, 0)).Top, kMax64);
}

TEST(Box, FitKeepsTheWiderOrTallerDimension) {
  const Box a = NewBox(64, 64, 192, 192);
  const Box b = NewBox(16, 16, 256, 170);
  const Box c = NewBox(16, 16, 170, 256);

  const Box ab = a.Fit(b);
  // b is 240 by 154, an aspect of about 1.558, so the width 128 stays and the height becomes 128 /
  // 1.558 = 82.1. Truncated to 82 and halved, that is 41 on each side of the middle 128: 87 to
  // 169.
  EXPECT_TRUE(ab.Equals(box(87, 64, 192, 169))) << ab.String();
  // Truncating to whole pixels moves the aspect slightly, here 128 / 82 = 1.561 against 1.558, so
  // the comparison needs a tolerance.
  EXPECT_NEAR(ab.Aspect(), b.Aspect(), 0.02);
  EXPECT_FALSE(ab.IsSet);

  const Box ac = a.Fit(c);
  // The mirrored case: c has an aspect of about 0.642, so the height stays and the width becomes
  // 128 * 0.642 = 82.1, again 41 on each side of 128.
  EXPECT_TRUE(ac.Equals(box(64, 87, 169, 192))) << ac.String();
  EXPECT_NEAR(ac.Aspect(), c.Aspect(), 0.02);

  // Equal aspects: a clone, IsSet kept.
  const Box same = a.Fit(NewBox(0, 0, 10, 10));
  EXPECT_TRUE(same.Equals(a));
  EXPECT_TRUE(same.IsSet);

  // Degenerate other boxes give degenerate results, never undefined arithmetic.
  const Box flat = a.Fit(box(0, 0, 10, 0));  // infinite aspect: zero height at the middle
  EXPECT_TRUE(flat.Equals(box(128, 64, 192, 128))) << flat.String();
  const Box empty = a.Fit(box(0, 0, 0, 0));  // NaN aspect: zero width at the middle
  EXPECT_TRUE(empty.Equals(box(64, 128, 128, 192))) << empty.String();
}

TEST(Box, ConstrainAndOuterConstrain) {
  const Box a = NewBox(64, 64, 192, 192);
  const Box ab = a.Constrain(NewBox(16, 16, 256, 170));
  EXPECT_TRUE(ab.Equals(box(64, 64, 192, 170))) << ab.String();
  EXPECT_TRUE(ab.IsSet);
  const Box ac = a.Constrain(NewBox(16, 16, 170, 256));
  EXPECT_TRUE(ac.Equals(box(64, 64, 170, 192))) << ac.String();
  // The mark comes from the receiver, so a set argument does not pass its own on.
  EXPECT_FALSE(box(0, 0, 10, 10).Constrain(NewBox(1, 1, 5, 5)).IsSet);

  const Box bounds = NewBox(0, 0, 100, 100);
  const Box canvas = NewBox(5, 5, 95, 95);
  struct Case {
    Box other, want;
  };
  // Each side of canvas moves inward by the overshoot of the same side. In the third row other
  // passes the bounds by 1, 2, 3 and 4, so 5, 5, 95, 95 becomes 6, 7, 92, 91.
  const Case cases[] = {
      {box(-10, 5, 50, 50), box(15, 5, 95, 95)},
      {box(5, 5, 110, 50), box(5, 5, 85, 95)},
      {box(-1, -2, 103, 104), box(6, 7, 92, 91)},  // every side out
      {box(0, 0, 100, 100), box(5, 5, 95, 95)},    // touching the bounds: no change
  };
  for (const Case& c : cases) {
    const Box got = canvas.OuterConstrain(bounds, c.other);
    EXPECT_TRUE(got.Equals(c.want)) << c.other.String() << " gave " << got.String();
    EXPECT_TRUE(got.IsSet);
  }
}

TEST(Box, ZeronessAndSideDefaults) {
  const Box unset;
  const Box zeroSet = NewBox(0, 0, 0, 0);
  EXPECT_TRUE(unset.IsZero());
  EXPECT_FALSE(zeroSet.IsZero());
  EXPECT_FALSE(box(0, 0, 1, 0).IsZero());

  EXPECT_EQ(unset.GetTop(7), 7);
  // Only the first default is consulted; the 9 has no effect.
  EXPECT_EQ(unset.GetLeft({8, 9}), 8);
  EXPECT_EQ(unset.GetRight(), 0);
  EXPECT_EQ(unset.GetBottom({}), 0);
  EXPECT_EQ(zeroSet.GetTop(7), 0);
  EXPECT_EQ(zeroSet.GetBottom(7), 0);
  // Unset box, some sides non-zero: those sides win, the zero ones take the default.
  const Box partial = box(0, 3, 0, 4);
  EXPECT_EQ(partial.GetTop(7), 7);
  EXPECT_EQ(partial.GetLeft(7), 3);
  EXPECT_EQ(partial.GetRight(7), 7);
  EXPECT_EQ(partial.GetBottom(7), 4);
}

TEST(Box, StringAndCorners) {
  EXPECT_EQ(NewBox(1, -2, 3, 4).String(), "box(1,-2,3,4)");
  EXPECT_EQ(box(kMin64, 0, 0, kMax64).String(),
            "box(-9223372036854775808,0,0,9223372036854775807)");
  EXPECT_EQ(NewBox(10, 10, 210, 110).Shift(5, 0).String(), "box(10,15,215,110)");
  const Box2d corners = NewBox(1, 2, 3, 4).Corners();
  // Corners are x then y, so TopLeft is (Left, Top) = (2, 1), the reverse of the order in which
  // NewBox takes those two sides.
  EXPECT_TRUE(corners.TopLeft.Equals({2, 1}));
  EXPECT_TRUE(corners.TopRight.Equals({3, 1}));
  EXPECT_TRUE(corners.BottomRight.Equals({3, 4}));
  EXPECT_TRUE(corners.BottomLeft.Equals({2, 4}));
}

TEST(Point, ShiftEqualsAndString) {
  EXPECT_EQ(Point({10, 3}).String(), "P{10.00,3.00}");
  // -0.125 is exact in binary, and the tie rounds to the even digit, -0.12. 2.005 is stored
  // slightly below its decimal value, so it prints as 2.00.
  EXPECT_EQ(Point({-0.125, 2.005}).String(), "P{-0.12,2.00}");  // the exact binary values
  EXPECT_TRUE(Point({1, 2}).Shift(0.5, -1).Equals({1.5, 1}));
  EXPECT_FALSE(Point({1, 2}).Equals({1, 2.0000001}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(Point({nan, 0}).Equals({nan, 0}));
}

// The square (5,5)-(15,15) as a Box2d.
Box2d square() {
  // The fields run TopLeft, TopRight, BottomRight, BottomLeft, whereas Points starts at TopRight.
  return {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
}

TEST(Box2d, PointsSizeCenterAndBox) {
  const Box2d sq = square();
  const auto pts = sq.Points();
  EXPECT_TRUE(pts[0].Equals(sq.TopRight));
  EXPECT_TRUE(pts[1].Equals(sq.BottomRight));
  EXPECT_TRUE(pts[2].Equals(sq.BottomLeft));
  EXPECT_TRUE(pts[3].Equals(sq.TopLeft));
  EXPECT_DOUBLE_EQ(sq.Width(), 10);
  EXPECT_DOUBLE_EQ(sq.Height(), 10);
  EXPECT_EQ(sq.Center(), std::make_pair(10.0, 10.0));
  const Box b = sq.Box();
  EXPECT_TRUE(b.Equals(box(5, 5, 15, 15))) << b.String();
  EXPECT_FALSE(b.IsSet);

  const Box2d skewed{{1.9, -2.5}, {10.7, 0}, {12.2, 8.9}, {0.5, 7}};
  EXPECT_DOUBLE_EQ(skewed.Width(), 12.2 - 0.5);
  EXPECT_DOUBLE_EQ(skewed.Height(), 8.9 + 2.5);
  const Box sb = skewed.Box();
  // Top comes from -2.5 and becomes -2, where rounding down would give -3; Left 0.5 becomes 0.
  EXPECT_TRUE(sb.Equals(box(-2, 0, 12, 8))) << sb.String();  // truncated toward zero
  EXPECT_EQ(sq.String(), "Box2d{P{5.00,5.00},P{15.00,5.00},P{15.00,15.00},P{5.00,15.00}}");
}

TEST(Box2d, BoxSaturatesCornersThatDoNotFitAnInteger) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Box2d wild{{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}, {nan, 1e300}};
  const Box b = wild.Box();
  EXPECT_EQ(b.Top, kMin64);
  EXPECT_EQ(b.Left, kMin64);  // min(-1e300, NaN) keeps the first
  EXPECT_EQ(b.Right, kMax64);
  EXPECT_EQ(b.Bottom, kMax64);
  // Rotating such a box stays defined too.
  const Box2d r = wild.Rotate(90);
  // The NaN in BottomLeft.X also enters the centre, and converting the centre to integers before
  // rotating keeps it out of the other corners.
  EXPECT_FALSE(std::isnan(r.TopLeft.X));
}

TEST(Box2d, RotateTurnsClockwiseOnAnIntegerGrid) {
  const Box2d r = square().Rotate(45);
  // The centre is (10, 10) and the corner offset (-5, -5) turns into (0, -7.07). The offset is
  // truncated before the centre is added, giving 10 - 7 = 3; truncating the sum 2.93 would give 2.
  EXPECT_TRUE(r.TopLeft.Equals({10, 3})) << r.TopLeft.String();
  EXPECT_TRUE(r.TopRight.Equals({17, 10})) << r.TopRight.String();
  EXPECT_TRUE(r.BottomRight.Equals({10, 17})) << r.BottomRight.String();
  EXPECT_TRUE(r.BottomLeft.Equals({3, 10})) << r.BottomLeft.String();

  const Box2d quarter = square().Rotate(90);
  EXPECT_TRUE(quarter.TopLeft.Equals({15, 5})) << quarter.String();  // top left went right
  // Beyond 90 degrees the corner pairs no longer bound the box: Top is below Bottom. (The rotated
  // offsets carry tiny float errors that truncation turns into whole pixels: the top left lands
  // on (15, 14), not (15, 15).)
  const Box2d half = square().Rotate(180);
  EXPECT_TRUE(half.TopLeft.Equals({15, 14})) << half.String();
  const Box inverted = half.Box();
  // Box still takes Top from the former top corners, now near y 15, and Bottom from the former
  // bottom corners, now near y 5.
  EXPECT_GT(inverted.Top, inverted.Bottom) << inverted.String();

  // Fractions of the corners and of the centre are dropped before rotating.
  const Box2d frac{{5.9, 5.9}, {15.9, 5.9}, {15.9, 15.9}, {5.9, 15.9}};
  // Corners 5.9 and 15.9 become 5 and 15 and the centre 10.9 becomes 10, so even a rotation by 0
  // changes a box with fractions.
  EXPECT_EQ(frac.Rotate(0).String(), square().String());
}

TEST(Box2d, ShiftMovesEveryCorner) {
  // Unlike Rotate, Shift works in floats and keeps the half pixel.
  const Box2d s = square().Shift(1.5, -2);
  EXPECT_TRUE(s.TopLeft.Equals({6.5, 3}));
  EXPECT_TRUE(s.TopRight.Equals({16.5, 3}));
  EXPECT_TRUE(s.BottomRight.Equals({16.5, 13}));
  EXPECT_TRUE(s.BottomLeft.Equals({6.5, 13}));
}

TEST(Box2d, OverlapsCountsEdgeCrossingsOnly) {
  const Box2d sq = square();
  struct Case {
    const char* name;
    Box2d other;
    bool want;
  };
  const Case cases[] = {
      {"shifted right by width + 1", sq.Shift(11, 0), false},
      {"shifted down by height + 1", sq.Shift(0, 11), false},
      {"shifted right by 5", sq.Shift(5, 0), true},
      {"shifted down by 5", sq.Shift(0, 5), true},
      {"shifted right by the width (shared edge)", sq.Shift(10, 0), true},
      {"itself", sq, true},
      {"inside, touching nothing", {{7, 7}, {13, 7}, {13, 13}, {7, 13}}, false},
      {"around it, touching nothing", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sq.Overlaps(c.other), c.want) << c.name;
    // The result must not depend on which box is the receiver, including when one contains the
    // other.
    EXPECT_EQ(c.other.Overlaps(sq), c.want) << c.name << " (reversed)";
  }
  const Box2d rotated = sq.Rotate(45);
  EXPECT_TRUE(rotated.Shift(5, 0).Overlaps(rotated));
  // The rotated square spans x 3 to 17; moved by 20 it starts at 23, clear of the first.
  EXPECT_FALSE(rotated.Shift(20, 0).Overlaps(rotated));
}

}  // namespace
}  // namespace tickmark
