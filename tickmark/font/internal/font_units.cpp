#include "tickmark/font/internal/font_units.hpp"

#include <array>
#include <bit>

namespace tickmark {
namespace {

constexpr std::uint64_t Magnitude(std::int64_t v) noexcept {
  return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// round(a * s / u) for a, s < 2^64 and 0 < u < 2^31, saturated at 2^63 - 1. The product is held
// in four 32-bit limbs and divided limb by limb, so every step fits in 64 bits.
std::uint64_t WideScale(std::uint64_t a, std::uint64_t s, std::uint64_t u) noexcept {
  const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
  const std::uint64_t s0 = s & 0xFFFFFFFF, s1 = s >> 32;
  const std::uint64_t p00 = a0 * s0, p01 = a0 * s1, p10 = a1 * s0, p11 = a1 * s1;
  const std::uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  const std::uint64_t high = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
  // Limbs from the most significant down.
  const std::array<std::uint64_t, 4> limbs = {high >> 32, high & 0xFFFFFFFF, mid & 0xFFFFFFFF,
                                              p00 & 0xFFFFFFFF};
  std::array<std::uint64_t, 4> q{};
  std::uint64_t rem = 0;
  for (std::size_t i = 0; i < limbs.size(); ++i) {
    const std::uint64_t cur = (rem << 32) | limbs[i];
    q[i] = cur / u;
    rem = cur % u;
  }
  constexpr std::uint64_t kMax = INT64_MAX;
  if (q[0] != 0 || q[1] != 0) return kMax;
  std::uint64_t result = (q[2] << 32) | q[3];
  if (rem >= u - rem) ++result;  // the remainder is at least half of u
  return result > kMax ? kMax : result;
}

}  // namespace

std::int64_t ScaleFontUnits(std::int64_t units, std::int64_t scale,
                            std::int32_t unitsPerEm) noexcept {
  if (unitsPerEm <= 0 || units == 0 || scale == 0) return 0;
  const bool negative = (units < 0) != (scale < 0);
  const std::uint64_t a = Magnitude(units), s = Magnitude(scale);
  const auto u = static_cast<std::uint64_t>(unitsPerEm);
  std::uint64_t m;
  if (a <= 0xFFFFFFFF && s <= 0x7FFFFFFF) {  // the product fits below 2^63
    const std::uint64_t p = a * s;
    // Most fonts have 1024 or 2048 units per em: a shift and a mask instead of a division, which
    // text measuring does several times a glyph.
    const bool powerOfTwo = (u & (u - 1)) == 0;
    m = powerOfTwo ? p >> std::countr_zero(u) : p / u;
    const std::uint64_t rem = powerOfTwo ? p & (u - 1) : p % u;
    if (rem >= u - rem) ++m;
  } else {
    m = WideScale(a, s, u);
  }
  // m <= 2^63 - 1, so both signs are representable; saturation maps to the limits.
  if (!negative) return static_cast<std::int64_t>(m);
  return m == INT64_MAX ? INT64_MIN : -static_cast<std::int64_t>(m);
}

}  // namespace tickmark
