#pragma once
// A saturating pixel quantity for layout arithmetic.
//
//   const Pixels top{box.Top};
//   const Pixels baseline = top + padding + textBox.Height();   // never overflows
//   r.Text(label, left.ToInt(), baseline.ToInt());              // int only at the renderer
//
// Layout adds caller boxes, paddings, stroke widths and text extents, all unbounded, so its sums
// run in 64 bits and saturate at the int64 limits rather than overflowing (undefined behaviour).
// The renderer takes int pixels: a coordinate far outside the image (a data point beyond a
// caller's range) must reach it as a far-away pixel, not a wrapped-around one, so the one way to
// an int clamps.

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark::internal {

// A pixel distance or coordinate in 64 bits.
//
// Guarantees: +, -, * and negation never overflow; a result beyond the int64 limits is the limit
// it passed. Built only explicitly, from a signed integer (never from a float, which must be
// truncated first); read back as int64 by Value() and as a clamped int by ToInt().
class Pixels {
 public:
  constexpr Pixels() noexcept = default;
  template <std::signed_integral I>
  constexpr explicit Pixels(I value) noexcept : value_(value) {}

  // The 64-bit value, for a Box side or another int64 field.
  [[nodiscard]] constexpr std::int64_t Value() const noexcept { return value_; }
  // The value clamped to the range of int: the renderer's coordinates.
  [[nodiscard]] constexpr int ToInt() const noexcept { return util::ClampInt(value_); }
  // Half, rounded toward negative infinity (an arithmetic shift right by one).
  [[nodiscard]] constexpr Pixels Half() const noexcept { return Pixels(value_ >> 1); }

  friend constexpr Pixels operator+(Pixels a, Pixels b) noexcept {
    return Pixels(util::Math::AddSaturating(a.value_, b.value_));
  }
  friend constexpr Pixels operator-(Pixels a, Pixels b) noexcept {
    return Pixels(util::Math::SubSaturating(a.value_, b.value_));
  }
  friend constexpr Pixels operator*(Pixels a, Pixels b) noexcept {
    return Pixels(mulSaturating(a.value_, b.value_));
  }
  // The negation; the smallest int64 gives the largest.
  friend constexpr Pixels operator-(Pixels a) noexcept { return Pixels{0} - a; }

  // Mixed with a plain signed integer (a constant, a count), which converts as Pixels(n) would.
  template <std::signed_integral I>
  friend constexpr Pixels operator+(Pixels a, I b) noexcept {
    return a + Pixels(b);
  }
  template <std::signed_integral I>
  friend constexpr Pixels operator+(I a, Pixels b) noexcept {
    return Pixels(a) + b;
  }
  template <std::signed_integral I>
  friend constexpr Pixels operator-(Pixels a, I b) noexcept {
    return a - Pixels(b);
  }
  template <std::signed_integral I>
  friend constexpr Pixels operator-(I a, Pixels b) noexcept {
    return Pixels(a) - b;
  }
  template <std::signed_integral I>
  friend constexpr Pixels operator*(Pixels a, I b) noexcept {
    return a * Pixels(b);
  }
  template <std::signed_integral I>
  friend constexpr Pixels operator*(I a, Pixels b) noexcept {
    return Pixels(a) * b;
  }

  constexpr Pixels& operator+=(Pixels b) noexcept { return *this = *this + b; }
  constexpr Pixels& operator-=(Pixels b) noexcept { return *this = *this - b; }
  template <std::signed_integral I>
  constexpr Pixels& operator+=(I b) noexcept {
    return *this = *this + b;
  }
  template <std::signed_integral I>
  constexpr Pixels& operator-=(I b) noexcept {
    return *this = *this - b;
  }

  friend constexpr bool operator==(Pixels a, Pixels b) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(Pixels a, Pixels b) noexcept = default;
  template <std::signed_integral I>
  friend constexpr bool operator==(Pixels a, I b) noexcept {
    return a.value_ == b;
  }
  template <std::signed_integral I>
  friend constexpr std::strong_ordering operator<=>(Pixels a, I b) noexcept {
    return a.value_ <=> static_cast<std::int64_t>(b);
  }

 private:
  // a * b, saturating at the int64 limit on the product's side.
  static constexpr std::int64_t mulSaturating(std::int64_t a, std::int64_t b) noexcept {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (a > 0) {
      if (b > 0 && a > kMax / b) return kMax;
      if (b < 0 && b < kMin / a) return kMin;
    } else if (a < 0) {
      if (b > 0 && a < kMin / b) return kMin;
      if (b < 0 && b < kMax / a) return kMax;
    }
    return a * b;
  }

  std::int64_t value_ = 0;
};

}  // namespace tickmark::internal
