/*
 * Computes a moving average on demand: each read sums its window afresh from the inner series, and
 * Render hands the series itself to Draw::LineSeries.
 */
#include "tickmark/series/sma_series.hpp"

#include <algorithm>
#include <cstdint>

#include "tickmark/series/draw.hpp"

namespace tickmark {

void SMASeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
                       const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> SMASeries::Validate() const {
  // Checked before the period, so a series with both problems reports the missing inner series.
  if (!InnerSeries) return Error("sma series requires InnerSeries to be set");
  if (Period < 0) return Error("sma series period must not be negative");
  return std::nullopt;
}

int SMASeries::GetPeriod() const noexcept {
  return GetPeriod(DefaultPeriod);
}

int SMASeries::GetPeriod(int fallback) const noexcept {
  return Period > 0 ? Period : fallback;
}

int SMASeries::Len() const {
  return InnerSeries ? InnerSeries->Len() : 0;
}

std::pair<double, double> SMASeries::GetValues(int index) const {
  if (!InnerSeries || index < 0 || index >= InnerSeries->Len()) return {0, 0};
  // The window runs from index down to index - period (64-bit: the period may be near INT_MAX).
  const std::int64_t floor = std::max<std::int64_t>(0, std::int64_t{index} - GetPeriod());
  const auto [x, y] = InnerSeries->GetValues(index);
  double sum = 0;
  sum += y;
  for (std::int64_t i = std::int64_t{index} - 1; i >= floor; --i) {
    sum += InnerSeries->GetValues(static_cast<int>(i)).second;
  }
  // Both ends count. With period 2, index 4 has floor 2 and averages 3 values, while index 1 has
  // floor 0 and averages 2.
  const auto count = static_cast<double>(std::int64_t{index} - floor + 1);
  return {x, sum / count};
}

std::pair<double, double> SMASeries::GetLastValues() const {
  // Without points this asks for index -1, which GetValues answers with (0, 0).
  return GetValues(Len() - 1);
}

}  // namespace tickmark
