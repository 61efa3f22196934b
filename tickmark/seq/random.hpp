#pragma once
// Sequences of pseudo-random values, each with a generator of its own.
//
//   tickmark::seq::Random r(42);                 // deterministic for a seed
//   r.WithMin(10).WithMax(20);                   // uniform in [10, 20)
//   double a = r.GetValue(0), b = r.GetValue(0); // two independent draws
//
//   auto noise = tickmark::seq::RandomValuesWithMax(100, 1024);  // 100 values in [0, 1024)
//
// The generator is a 64-bit Mersenne Twister (std::mt19937_64); u, the uniform draw behind every
// value, takes the generator's top 53 bits, so it lies in [0, 1) on every platform and the values
// for a seed are the same everywhere.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "tickmark/seq/provider.hpp"

namespace tickmark::seq {

// An endless (or, with a length, finite) sequence of uniform pseudo-random values. Not safe for
// concurrent use: every read advances the generator, even through a const reference.
class Random final : public Provider {
 public:
  // No bounds and no length; the generator seeded with seed.
  explicit Random(std::uint64_t seed) : rnd_(seed) {}

  // Sets the optional bounds and length; each returns *this so calls chain. A negative length
  // reads as 0.
  Random& WithMax(double max) noexcept;
  // Sets the smallest value; returns *this for chaining.
  Random& WithMin(double min) noexcept;
  // Sets the number of values; returns *this for chaining.
  Random& WithLen(int len) noexcept;

  // Ignores the index and draws a fresh u in [0, 1): with both bounds min + u * |max - min|; with
  // only max u * max; with only min u + min; without bounds u itself.
  [[nodiscard]] double GetValue(int index) const override;
  // The length when set, else Unbounded.
  [[nodiscard]] int Len() const noexcept override;

  // The largest value, if set.
  [[nodiscard]] std::optional<double> Max() const noexcept { return max_; }
  // The smallest value, if set.
  [[nodiscard]] std::optional<double> Min() const noexcept { return min_; }

 private:
  mutable std::mt19937_64 rnd_{};
  std::optional<double> max_{};
  std::optional<double> min_{};
  std::optional<int> len_{};
};

// A Random without bounds or length, seeded with the current time as whole seconds since the Unix
// epoch (two made within the same second give the same values).
[[nodiscard]] Random NewRandom();

// count values, each uniform in [0, max) (for a positive max), from a clock-seeded generator as
// NewRandom. A count of 0 or less gives no values.
[[nodiscard]] std::vector<double> RandomValuesWithMax(int count, double max);
// The same from a generator seeded with seed: the same values on every call.
[[nodiscard]] std::vector<double> RandomValuesWithMax(int count, double max, std::uint64_t seed);

}  // namespace tickmark::seq
