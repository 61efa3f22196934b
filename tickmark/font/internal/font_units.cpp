#include "tickmark/font/internal/font_units.hpp"

#include <array>

namespace tickmark::internal::font_units_internal {

// The product is held in four 32-bit limbs and divided limb by limb, so every step fits in 64
// bits.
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

}  // namespace tickmark::internal::font_units_internal
