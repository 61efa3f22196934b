/*
 * Computes the index in one pass that feeds each change to two running averages, and can supply a
 * copy carrying preset levels.
 */
#include "tickmark/series/rsi_series.hpp"

#include <algorithm>
#include <cstddef>

namespace tickmark {

std::shared_ptr<Series> RSISeries::WithPresetLevels() const {
  if (!Levels.empty()) return nullptr;
  auto copy = std::make_shared<RSISeries>(*this);
  copy->Levels.assign(std::begin(PresetLevels), std::end(PresetLevels));
  return copy;
}

std::optional<Error> RSISeries::Validate() const {
  return internal::CheckPriceSource(internal::IndicatorLabel("rsi", Name), InnerSeries.get(),
                                    GetPeriod());
}

IndicatorPoints RSISeries::compute() const {
  const int period = GetPeriod();
  auto [xs, ys] = internal::ReadPoints(*InnerSeries);
  if (xs.size() <= static_cast<std::size_t>(period)) return {};
  internal::WilderAverage gains(period), losses(period);
  IndicatorPoints p;
  p.Y.reserve(ys.size() - static_cast<std::size_t>(period));
  for (std::size_t i = 1; i < ys.size(); ++i) {
    const double d = ys[i] - ys[i - 1];
    // Both averages take every change before the skip, so they fill in step and one flag serves
    // for both.
    const bool full = gains.Add(std::max(d, 0.0));
    losses.Add(std::max(-d, 0.0));
    if (!full) continue;
    const double g = gains.Value(), l = losses.Value();
    // Zero losses are handled apart to avoid dividing by zero; g = 3 and l = 1 give 100 - 100 / 4
    // = 75.
    p.Y.push_back(l == 0 ? (g == 0 ? 50.0 : 100.0) : 100.0 - 100.0 / (1.0 + g / l));
  }
  // Changes start at i = 1, so the first full window ends at i = period.
  xs.erase(xs.begin(), xs.begin() + period);
  p.X = std::move(xs);
  return p;
}

}  // namespace tickmark
