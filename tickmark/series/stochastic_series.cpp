#include "tickmark/series/stochastic_series.hpp"

#include <cstddef>
#include <deque>

#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

// The index of the window's extreme at the front of a deque of indexes kept in order of value
// (better(a, b): a is at least as extreme as b), for windows sliding over values.
template <class Better>
void Push(std::deque<std::size_t>& q, std::size_t i, const std::vector<CandleValue>& c,
          Better better) {
  while (!q.empty() && better(c[i], c[q.back()]))
    q.pop_back();
  q.push_back(i);
}

// %K of every full window, in candle order (the first at candle period - 1). The window's
// highest high and lowest low come from monotonic deques: each candle enters and leaves once.
std::vector<double> PercentK(const std::vector<CandleValue>& c, std::size_t period) {
  std::vector<double> k;
  if (c.size() < period) return k;
  k.reserve(c.size() - period + 1);
  std::deque<std::size_t> highs, lows;
  for (std::size_t i = 0; i < c.size(); ++i) {
    Push(highs, i, c, [](const CandleValue& a, const CandleValue& b) { return a.High >= b.High; });
    Push(lows, i, c, [](const CandleValue& a, const CandleValue& b) { return a.Low <= b.Low; });
    if (highs.front() + period <= i) highs.pop_front();
    if (lows.front() + period <= i) lows.pop_front();
    if (i + 1 < period) continue;
    const double hh = c[highs.front()].High, ll = c[lows.front()].Low;
    k.push_back(hh == ll ? 50.0 : 100.0 * (c[i].Close - ll) / (hh - ll));
  }
  return k;
}

}  // namespace

std::shared_ptr<Series> StochasticSeries::WithPresetLevels() const {
  if (!Levels.empty()) return nullptr;
  auto copy = std::make_shared<StochasticSeries>(*this);
  copy->Levels.assign(std::begin(PresetLevels), std::end(PresetLevels));
  return copy;
}

std::pair<int, int> StochasticSeries::GetPeriods() const noexcept {
  return {KPeriod != 0 ? KPeriod : DefaultKPeriod, DPeriod != 0 ? DPeriod : DefaultDPeriod};
}

std::optional<Error> StochasticSeries::Validate() const {
  const std::string label = internal::IndicatorLabel("stochastic", Name);
  if (!Candles) return Error(label + ": requires Candles to be set");
  const auto [k, d] = GetPeriods();
  if (auto err = internal::CheckPeriod(label, "KPeriod", k)) return err;
  if (auto err = internal::CheckPeriod(label, "DPeriod", d)) return err;
  return internal::CheckCandleSource(label, Candles.get(), false);
}

IndicatorPoints StochasticSeries::compute() const {
  std::vector<CandleValue> scratch;
  const std::vector<CandleValue>& candles = internal::CandlesOf(*Candles, scratch);
  const auto [kPeriod, dPeriod] = GetPeriods();
  const std::vector<double> k = PercentK(candles, static_cast<std::size_t>(kPeriod));
  // The candle each value of the line ends on is offset candles in.
  std::size_t offset = static_cast<std::size_t>(kPeriod) - 1;
  IndicatorPoints p;
  if (Line == StochasticLine::D) {
    const auto dp = static_cast<std::size_t>(dPeriod);
    if (k.size() < dp) return {};
    offset += dp - 1;
    double sum = 0;
    for (std::size_t i = 0; i < k.size(); ++i) {
      sum += k[i];
      if (i >= dp) sum -= k[i - dp];
      if (i + 1 >= dp) p.Y.push_back(sum / static_cast<double>(dp));
    }
  } else {
    p.Y = k;
  }
  p.X.reserve(p.Y.size());
  for (std::size_t i = 0; i < p.Y.size(); ++i) {
    p.X.push_back(util::ToFloat64(candles[offset + i].Timestamp));
  }
  return p;
}

}  // namespace tickmark
