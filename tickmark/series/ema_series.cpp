#include "tickmark/series/ema_series.hpp"

#include <cstddef>

#include "tickmark/series/draw.hpp"

namespace tickmark {

void EMASeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
                       const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> EMASeries::Validate() const {
  if (!InnerSeries) return Error("ema series requires InnerSeries to be set");
  if (Period < 0) return Error("ema series period must not be negative");
  return std::nullopt;
}

int EMASeries::GetPeriod() const noexcept {
  return Period > 0 ? Period : DefaultPeriod;
}

double EMASeries::GetSigma() const noexcept {
  return 2.0 / (static_cast<double>(GetPeriod()) + 1.0);
}

int EMASeries::Len() const {
  return InnerSeries ? InnerSeries->Len() : 0;
}

void EMASeries::ensureCachedValues(int n) const {
  const auto size = static_cast<std::size_t>(n);
  if (cache_.size() >= size) return;
  const double sigma = GetSigma();
  const std::size_t cached = cache_.size();
  cache_.resize(size);
  try {
    std::size_t x = cached;
    if (x == 0) {
      cache_[0] = InnerSeries->GetValues(0).second;  // seeded with the first value
      x = 1;
    }
    for (; x < size; ++x) {
      const double y = InnerSeries->GetValues(static_cast<int>(x)).second;
      const double previous = cache_[x - 1];
      cache_[x] = (y - previous) * sigma + previous;
    }
  } catch (...) {
    cache_.resize(cached);  // a caller's provider failed: keep only what was computed before
    throw;
  }
}

std::pair<double, double> EMASeries::GetValues(int index) const {
  if (!InnerSeries) return {0, 0};
  const int n = InnerSeries->Len();
  if (index < 0 || index >= n) return {0, 0};
  // Only as far as index: a provider whose length grows as it is read (or an inner MACD line over
  // one) would otherwise make every read extend the cache further than the last.
  ensureCachedValues(index + 1);
  return {InnerSeries->GetValues(index).first, cache_[static_cast<std::size_t>(index)]};
}

std::pair<double, double> EMASeries::GetLastValues() const {
  return GetValues(Len() - 1);
}

}  // namespace tickmark
