/*
 * Draws values from a generator that each read advances, then shifts or scales the draw by
 * whichever bounds are set. The array shortcuts seed a Random, give it a length and let Seq read
 * it out once.
 */
#include "tickmark/seq/random.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "tickmark/seq/seq.hpp"

namespace tickmark::seq {

Random& Random::WithMax(double max) noexcept {
  max_ = max;
  return *this;
}

Random& Random::WithMin(double min) noexcept {
  min_ = min;
  return *this;
}

Random& Random::WithLen(int len) noexcept {
  len_ = std::max(len, 0);
  return *this;
}

double Random::GetValue(int /*index*/) const {
  // 53 random bits scaled by 2^-53: exactly representable, so u < 1 holds without rounding up.
  const double u = static_cast<double>(rnd_() >> 11) * 0x1.0p-53;
  // fabs keeps the width non-negative, so min 20 with max 10 draws from 20 up to 30, not between
  // 10 and 20.
  if (min_ && max_) return *min_ + u * std::fabs(*max_ - *min_);
  if (max_) return u * *max_;
  if (min_) return u + *min_;
  return u;
}

int Random::Len() const noexcept {
  return len_ ? *len_ : Unbounded;
}

namespace {

// The current time as whole seconds since the Unix epoch.
std::uint64_t ClockSeed() {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  return static_cast<std::uint64_t>(seconds);
}

}  // namespace

Random NewRandom() {
  return Random(ClockSeed());
}

std::vector<double> RandomValuesWithMax(int count, double max, std::uint64_t seed) {
  Random r(seed);
  r.WithMax(max).WithLen(count);
  // New only borrows the local r, which is enough because Array() copies the values out before r
  // is destroyed.
  return New(r).Array();
}

std::vector<double> RandomValuesWithMax(int count, double max) {
  return RandomValuesWithMax(count, max, ClockSeed());
}

}  // namespace tickmark::seq
