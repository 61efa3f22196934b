#pragma once
// Integer layout rectangles, float points and rotatable four-corner boxes.
//
//   auto canvas = tickmark::NewBox(10, 10, 210, 110);  // top, left, right, bottom; marked set
//   canvas.Width();                                    // 200
//   canvas.Shift(5, 0).String();                       // "box(10,15,215,110)"
//
// Coordinates are pixels, origin at the top left, y growing downward. No operation requires
// Top <= Bottom or Left <= Right; widths and heights are absolute differences. Integer sums and
// differences saturate at the int64 limits instead of overflowing.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace tickmark {

struct Box2d;

// An integer rectangle. IsSet marks a box given explicitly, so that its zero sides count.
struct Box {
  // The sides in pixels.
  std::int64_t Top = 0;
  std::int64_t Left = 0;
  std::int64_t Right = 0;
  std::int64_t Bottom = 0;
  // Given explicitly: zero sides count as set.
  bool IsSet = false;

  // False when IsSet; otherwise true when all four sides are 0.
  [[nodiscard]] bool IsZero() const noexcept;
  // "box(top,left,right,bottom)".
  [[nodiscard]] std::string String() const;

  // The side when IsSet or non-zero; else the first default given; else 0.
  [[nodiscard]] std::int64_t GetTop(
      std::initializer_list<std::int64_t> defaults = {}) const noexcept;
  // Like GetTop, for the left side.
  [[nodiscard]] std::int64_t GetLeft(
      std::initializer_list<std::int64_t> defaults = {}) const noexcept;
  // Like GetTop, for the right side.
  [[nodiscard]] std::int64_t GetRight(
      std::initializer_list<std::int64_t> defaults = {}) const noexcept;
  // Like GetTop, for the bottom side.
  [[nodiscard]] std::int64_t GetBottom(
      std::initializer_list<std::int64_t> defaults = {}) const noexcept;
  // GetTop({fallback}).
  [[nodiscard]] std::int64_t GetTop(std::int64_t fallback) const noexcept {
    return GetTop({fallback});
  }
  // GetLeft({fallback}).
  [[nodiscard]] std::int64_t GetLeft(std::int64_t fallback) const noexcept {
    return GetLeft({fallback});
  }
  // GetRight({fallback}).
  [[nodiscard]] std::int64_t GetRight(std::int64_t fallback) const noexcept {
    return GetRight({fallback});
  }
  // GetBottom({fallback}).
  [[nodiscard]] std::int64_t GetBottom(std::int64_t fallback) const noexcept {
    return GetBottom({fallback});
  }

  // |Right - Left| and |Bottom - Top| (the largest int64 when the distance does not fit).
  [[nodiscard]] std::int64_t Width() const noexcept;
  // |Bottom - Top| (the largest int64 when it does not fit).
  [[nodiscard]] std::int64_t Height() const noexcept;
  // (Left + Width / 2, Top + Height / 2), halves rounded down.
  [[nodiscard]] std::pair<std::int64_t, std::int64_t> Center() const noexcept;
  // Width / Height as floats; a zero height gives an infinite or NaN ratio.
  [[nodiscard]] double Aspect() const noexcept;

  // A copy.
  [[nodiscard]] Box Clone() const noexcept { return *this; }
  // The four sides are pairwise equal; IsSet is ignored.
  [[nodiscard]] bool Equals(const Box& other) const noexcept;
  // The receiver reaches beyond other on at least one side.
  [[nodiscard]] bool IsBiggerThan(const Box& other) const noexcept;
  // The receiver lies strictly inside other on all four sides.
  [[nodiscard]] bool IsSmallerThan(const Box& other) const noexcept;
  // The union rectangle; not marked set.
  [[nodiscard]] Box Grow(const Box& other) const noexcept;
  // Moved by (x, y); not marked set.
  [[nodiscard]] Box Shift(std::int64_t x, std::int64_t y) const noexcept;
  // The sides as the float corners of a Box2d.
  [[nodiscard]] Box2d Corners() const noexcept;
  // A box inside the receiver with other's aspect ratio, centred on the fitted axis; not set.
  // Equal aspects give a clone. When other is relatively wider the width is kept and the half
  // height is trunc(oa > 1 ? width / oa : height * oa) >> 1 (oa = other's aspect); when it is
  // relatively taller the height is kept and the half width is trunc(oa > 1 ? height / oa :
  // width * oa) >> 1.
  [[nodiscard]] Box Fit(const Box& other) const noexcept;
  // The intersection (IsSet kept from the receiver).
  [[nodiscard]] Box Constrain(const Box& other) const noexcept;
  // The receiver shrunk by as much as other reaches outside bounds on each side (IsSet kept).
  [[nodiscard]] Box OuterConstrain(const Box& bounds, const Box& other) const noexcept;
};

// A box with the four sides given, marked set (so zero sides count).
[[nodiscard]] constexpr Box NewBox(std::int64_t top, std::int64_t left, std::int64_t right,
                                   std::int64_t bottom) noexcept {
  return Box{top, left, right, bottom, true};
}

// A float point.
struct Point {
  // The coordinates in pixels.
  double X = 0;
  double Y = 0;

  // Moved by (x, y).
  [[nodiscard]] Point Shift(double x, double y) const noexcept { return {X + x, Y + y}; }
  // Exact float comparison.
  [[nodiscard]] bool Equals(const Point& other) const noexcept {
    return X == other.X && Y == other.Y;
  }
  // "P{x,y}" with two decimals.
  [[nodiscard]] std::string String() const;
};

// A rotatable box of four independent corners. After a rotation the names still denote the same
// corners of the unrotated box, not the current extremes.
struct Box2d {
  // The corners.
  Point TopLeft{};
  Point TopRight{};
  Point BottomRight{};
  Point BottomLeft{};

  // Clockwise from the top right: TopRight, BottomRight, BottomLeft, TopLeft.
  [[nodiscard]] std::array<Point, 4> Points() const noexcept;
  // max(TopRight.X, BottomRight.X) - min(TopLeft.X, BottomLeft.X).
  [[nodiscard]] double Width() const noexcept;
  // max(BottomLeft.Y, BottomRight.Y) - min(TopLeft.Y, TopRight.Y).
  [[nodiscard]] double Height() const noexcept;
  // Top = min(TopLeft.Y, TopRight.Y), Left = min(TopLeft.X, BottomLeft.X), Right =
  // max(TopRight.X, BottomRight.X), Bottom = max(BottomLeft.Y, BottomRight.Y), each truncated
  // toward zero (saturating at the int64 limits; NaN gives 0); not set. Only these corner pairs are
  // compared, so after a rotation beyond 90 degrees the box can be inverted (Top below Bottom).
  [[nodiscard]] tickmark::Box Box() const noexcept;
  // The midpoint of the mean left, right, top and bottom coordinates of the corner pairs.
  [[nodiscard]] std::pair<double, double> Center() const noexcept;
  // Rotated about the centre on an integer grid; positive angles turn clockwise on screen. The
  // centre and the corners are truncated toward zero (saturating) before rotating, so fractional
  // parts are lost.
  [[nodiscard]] Box2d Rotate(double thetaDegrees) const noexcept;
  // Every corner moved by (x, y).
  [[nodiscard]] Box2d Shift(double x, double y) const noexcept;
  // Some edge of the receiver crosses or touches some edge of other (containment alone is not
  // overlap).
  [[nodiscard]] bool Overlaps(const Box2d& other) const noexcept;
  // "Box2d{tl,tr,br,bl}" with each corner's String.
  [[nodiscard]] std::string String() const;
};

}  // namespace tickmark
