#pragma once
// The window statistics shared by Seq and Buffer, written once over a visitor: visit(f) calls f
// with every value in index order. Both callers therefore give bit-identical results.

#include <cmath>

namespace tickmark::seq::internal {

// The sum in index order, starting from 0.
template <class Visit>
[[nodiscard]] double SumOf(const Visit& visit) {
  double sum = 0;
  visit([&sum](double v) { sum += v; });
  return sum;
}

// The sum divided by count; 0 when count is 0.
template <class Visit>
[[nodiscard]] double AverageOf(const Visit& visit, int count) {
  return count > 0 ? SumOf(visit) / count : 0;
}

// The population variance (two passes: the mean, then the squared deviations); 0 when count is 0.
template <class Visit>
[[nodiscard]] double VarianceOf(const Visit& visit, int count) {
  if (count <= 0) return 0;
  const double mean = AverageOf(visit, count);
  double sum = 0;
  visit([&sum, mean](double v) { sum += (v - mean) * (v - mean); });
  return sum / count;
}

// The square root of the population variance; 0 when count is 0.
template <class Visit>
[[nodiscard]] double StdDevOf(const Visit& visit, int count) {
  return std::sqrt(VarianceOf(visit, count));
}

}  // namespace tickmark::seq::internal
