#pragma once
// The exponential moving average of another series.
//
//   auto ema = tickmark::Make<tickmark::EMASeries>({.Name = "EMA(12)", .InnerSeries = prices});
//   chart.Series.push_back(ema);
//
// The average is seeded with the first inner value and then follows
//   ema[i] = (y[i] - ema[i - 1]) * sigma + ema[i - 1],  sigma = 2 / (period + 1).
// Each point sits at the inner series' own x.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"

namespace tickmark {

// The fields of an EMASeries, in order (the cache is private to the series).
struct EMASeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // Window length; 0 (or, when not validated, a negative value) means 12.
  int Period = 0;
  // The series averaged; required.
  std::shared_ptr<ValuesProvider> InnerSeries{};
};

// An exponential moving average, drawn as a line by Draw::LineSeries.
//
// The first read computes the whole run of averages once (linear in the inner length) into a cache
// that later reads answer from. The cache is kept for the life of the object: Period and the inner
// values must not change after the first read (chart changed data with a new series object). When
// the inner series has grown since, the next read extends the cache over the new points, continuing
// the average from the last cached one; values already cached are never recomputed. A NaN inner
// value makes every later average NaN.
//
// Not thread-safe: reads fill the cache, so one object must not be read from two threads at once.
class EMASeries : public EMASeriesFields,
                  public Series,
                  public ValuesProvider,
                  public LastValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = EMASeriesFields;

  // The built-in window length.
  static constexpr int DefaultPeriod = 12;

  EMASeries() = default;
  // A series with the given fields.
  explicit EMASeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Merges Style over defaults and draws with Draw::LineSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "ema series requires InnerSeries to be set" without an inner series, else "ema series period
  // must not be negative" when Period < 0, else nothing.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Period when above 0, else 12.
  [[nodiscard]] int GetPeriod() const noexcept;
  // The smoothing factor 2 / (GetPeriod() + 1), in floating point (period 26 gives 2/27).
  [[nodiscard]] double GetSigma() const noexcept;

  // The inner series' Len(); 0 without an inner series.
  [[nodiscard]] int Len() const override;
  // (inner x at index, the average at index); (0, 0) without an inner series or for an index
  // outside [0, Len()), which never reaches the inner series.
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;
  // GetValues(Len() - 1); (0, 0) without an inner series or when it is empty.
  [[nodiscard]] std::pair<double, double> GetLastValues() const override;

 private:
  // Makes the cache cover the inner indexes [0, n).
  void ensureCachedValues(int n) const;

  mutable std::vector<double> cache_{};
};

}  // namespace tickmark
