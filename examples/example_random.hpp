#pragma once
// Shared by the example programs: the deterministic noise behind their made-up prices and
// measurements.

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

}  // namespace examples
