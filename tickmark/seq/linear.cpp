/*
 * Computes each value from its index alone, so rounding does not accumulate from step to step; the
 * array shortcuts hand a temporary Linear to Seq.
 */
#include "tickmark/seq/linear.hpp"

#include <cmath>
#include <cstdint>

#include "tickmark/seq/seq.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::seq {

double Linear::GetValue(int index) const noexcept {
  const double step = std::fabs(step_);
  return end_ > start_ ? start_ + step * index : start_ - step * index;
}

int Linear::Len() const noexcept {
  const double span = end_ > start_ ? end_ - start_ : start_ - end_;
  // NaN (0 / 0, NaN bounds) truncates to 0 and infinity saturates, so both stay defined.
  const std::int64_t steps = util::TruncInt64(span / std::fabs(step_));
  // Compared before adding 1, so the narrowing cast and the sum fit in an int: 2147483645 steps
  // give 2147483646 values, and one more step reads as Unbounded.
  if (steps >= Unbounded - 1) return Unbounded;
  return static_cast<int>(steps) + 1;
}

std::vector<double> Range(double start, double end) {
  return RangeWithStep(start, end, 1);
}

std::vector<double> RangeWithStep(double start, double end, double step) {
  return New(Linear(start, end, step)).Array();
}

}  // namespace tickmark::seq
