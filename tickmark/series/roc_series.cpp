/*
 * Derives percent changes from the inner points in one pass, pairing each value with the one a
 * period earlier.
 */
#include "tickmark/series/roc_series.hpp"

#include <cstddef>

namespace tickmark {

std::optional<Error> ROCSeries::Validate() const {
  return internal::CheckPriceSource(internal::IndicatorLabel("roc", Name), InnerSeries.get(),
                                    GetPeriod());
}

IndicatorPoints ROCSeries::compute() const {
  const int period = GetPeriod();
  const auto [xs, ys] = internal::ReadPoints(*InnerSeries);
  // Without this exit, begin() + period could run past the end of xs.
  if (xs.size() <= static_cast<std::size_t>(period)) return {};
  const auto p0 = static_cast<std::size_t>(period);
  IndicatorPoints p;
  p.X.assign(xs.begin() + period, xs.end());
  p.Y.resize(p.X.size());
  // With period 2, values 10, 11, 12 give one point: 100 × (12 / 10 - 1) = 20.
  for (std::size_t i = p0; i < ys.size(); ++i)
    p.Y[i - p0] = 100.0 * (ys[i] / ys[i - p0] - 1.0);
  return p;
}

}  // namespace tickmark
