#pragma once
// Integer arithmetic on font units that never overflows.
//
//   tickmark::ScaleFontUnits(1229, 981, 2048);  // 589: 1229 * 981 / 2048 = 588.67, rounded

#include <bit>
#include <cstdint>

namespace tickmark::internal {

namespace font_units_internal {

// |v| as an unsigned value (2^63 for INT64_MIN).
[[nodiscard]] constexpr std::uint64_t Magnitude(std::int64_t v) noexcept {
  return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// round(a * s / u) for a, s < 2^64 and 0 < u < 2^31, saturated at 2^63 - 1, through a 128-bit
// product: the path for magnitudes whose product may not fit in 64 bits.
[[nodiscard]] std::uint64_t WideScale(std::uint64_t a, std::uint64_t s, std::uint64_t u) noexcept;

}  // namespace font_units_internal

// units * scale / unitsPerEm, rounded half away from zero (as TrueType rasterisers scale), computed
// exactly with a 128-bit intermediate and saturated at the limits of int64. A unitsPerEm of 0 or
// less gives 0. Inline, since text measuring scales several values a glyph.
[[nodiscard]] inline std::int64_t ScaleFontUnits(std::int64_t units, std::int64_t scale,
                                                 std::int32_t unitsPerEm) noexcept {
  using font_units_internal::Magnitude;
  if (unitsPerEm <= 0 || units == 0 || scale == 0) return 0;
  const bool negative = (units < 0) != (scale < 0);
  const std::uint64_t a = Magnitude(units), s = Magnitude(scale);
  const auto u = static_cast<std::uint64_t>(unitsPerEm);
  std::uint64_t m;
  if (a <= 0xFFFFFFFF && s <= 0x7FFFFFFF) {  // the product fits below 2^63
    const std::uint64_t p = a * s;
    // Most fonts have 1024 or 2048 units per em: a shift and a mask instead of a division.
    const bool powerOfTwo = (u & (u - 1)) == 0;
    m = powerOfTwo ? p >> std::countr_zero(u) : p / u;
    const std::uint64_t rem = powerOfTwo ? p & (u - 1) : p % u;
    if (rem >= u - rem) ++m;  // the remainder is at least half of u
  } else {
    m = font_units_internal::WideScale(a, s, u);
  }
  // m <= 2^63 - 1, so both signs are representable; saturation maps to the limits.
  if (!negative) return static_cast<std::int64_t>(m);
  return m == INT64_MAX ? INT64_MIN : -static_cast<std::int64_t>(m);
}

}  // namespace tickmark::internal
