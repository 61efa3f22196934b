#pragma once
// Shared by the example programs: the deterministic noise behind their made-up prices and
// measurements.

#include <cmath>
#include <cstdint>

namespace examples {

// A fixed linear congruential generator: the same numbers on every platform and every run.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}

  // The next number, in [0, 1).
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }

 private:
  std::uint32_t state_;
};

// A standard normal number from two of g's (Box-Muller).
inline double Normal(Lcg& g) {
  const double u = 1 - g.Next();  // in (0, 1], so that its log is finite
  const double v = g.Next();
  return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
}

}  // namespace examples
