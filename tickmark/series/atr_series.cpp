/*
 * Turns candles into an average true range line. Validate reports a null Candles before anything
 * uses the pointer, which compute dereferences without a check of its own.
 */
#include "tickmark/series/atr_series.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "tickmark/util/time.hpp"

namespace tickmark {

std::optional<Error> ATRSeries::Validate() const {
  const std::string label = internal::IndicatorLabel("atr", Name);
  if (!Candles) return Error(label + ": requires Candles to be set");
  if (auto err = internal::CheckPeriod(label, "period", GetPeriod())) return err;
  return internal::CheckCandleSource(label, Candles.get(), false);
}

IndicatorPoints ATRSeries::compute() const {
  std::vector<CandleValue> scratch;
  const std::vector<CandleValue>& c = internal::CandlesOf(*Candles, scratch);
  internal::WilderAverage atr(GetPeriod());
  IndicatorPoints p;
  // Starts at 1 because a true range needs the previous close, so fewer than two candles give no
  // points.
  for (std::size_t i = 1; i < c.size(); ++i) {
    const double close = c[i - 1].Close;
    // A gap counts: high 12, low 10 and previous close 15 give max(2, 3, 5) = 5.
    const double trueRange =
        std::max({c[i].High - c[i].Low, std::abs(c[i].High - close), std::abs(c[i].Low - close)});
    if (!atr.Add(trueRange)) continue;
    p.X.push_back(util::ToFloat64(c[i].Timestamp));
    p.Y.push_back(atr.Value());
  }
  return p;
}

}  // namespace tickmark
