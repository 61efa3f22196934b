#pragma once
// The series that wrapper series (histograms, moving averages, Bollinger bands, MACD, regressions)
// read their values from, so that a chart can see through them: a histogram over a time series
// gives its x axis the time series' labels. Internal to the library.

#include "tickmark/series/series.hpp"

namespace tickmark::internal {

// The series s reads its values from when it is a wrapper (HistogramSeries, SMASeries, EMASeries,
// BollingerBandsSeries, MACDLineSeries, MACDSignalSeries, MACDSeries, LinearRegressionSeries,
// PolynomialRegressionSeries); null for any other series or provider and for a wrapper without
// one.
[[nodiscard]] const ValuesProvider* InnerSeriesOf(const Series& s);
[[nodiscard]] const ValuesProvider* InnerSeriesOf(const ValuesProvider& vp);

// The first ValueFormatterProvider met following the inner series of wrappers from s (s itself
// not counted), at most 64 wrappers deep, so that a cycle of wrappers ends; null when there is
// none.
[[nodiscard]] const ValueFormatterProvider* WrappedFormatterProvider(const Series& s);

}  // namespace tickmark::internal
