/*
 * Follows wrapper series down to the data they read, by trying a cast to each wrapper type and
 * taking the inner series of the one that fits. Both InnerSeriesOf overloads share that lookup,
 * and WrappedFormatterProvider repeats it until it meets a formatter.
 */
#include "tickmark/series/internal/inner_series.hpp"

#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/ema_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/linear_regression_series.hpp"
#include "tickmark/series/macd_series.hpp"
#include "tickmark/series/polynomial_regression_series.hpp"
#include "tickmark/series/sma_series.hpp"

namespace tickmark::internal {
namespace {

// How many wrappers deep WrappedFormatterProvider looks.
constexpr int kMaxWrapperDepth = 64;

template <class Wrapper, class Base>
const ValuesProvider* InnerIf(const Base& b) {
  // Null both when b is no Wrapper and when its InnerSeries is empty; the wrapper keeps ownership
  // of what is returned.
  const auto* w = dynamic_cast<const Wrapper*>(&b);
  return w != nullptr ? w->InnerSeries.get() : nullptr;
}

template <class Base>
const ValuesProvider* InnerOfAny(const Base& b) {
  // A wrapper type missing from this list counts as having no inner series.
  for (const ValuesProvider* inner :
       {InnerIf<HistogramSeries>(b), InnerIf<SMASeries>(b), InnerIf<EMASeries>(b),
        InnerIf<BollingerBandsSeries>(b), InnerIf<MACDLineSeries>(b), InnerIf<MACDSignalSeries>(b),
        InnerIf<MACDSeries>(b), InnerIf<LinearRegressionSeries>(b),
        InnerIf<PolynomialRegressionSeries>(b)}) {
    if (inner != nullptr) return inner;
  }
  return nullptr;
}

}  // namespace

const ValuesProvider* InnerSeriesOf(const Series& s) {
  return InnerOfAny(s);
}

const ValuesProvider* InnerSeriesOf(const ValuesProvider& vp) {
  return InnerOfAny(vp);
}

const ValueFormatterProvider* WrappedFormatterProvider(const Series& s) {
  const ValuesProvider* at = InnerSeriesOf(s);
  for (int depth = 0; at != nullptr && depth < kMaxWrapperDepth; ++depth) {
    // Tested before stepping on, so the nearest provider wins: for a histogram over an SMA over a
    // time series, depth 0 tests the SMA and depth 1 the time series.
    if (const auto* vfp = dynamic_cast<const ValueFormatterProvider*>(at)) return vfp;
    at = InnerSeriesOf(*at);
  }
  return nullptr;
}

}  // namespace tickmark::internal
