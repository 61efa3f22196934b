#pragma once
// The simple moving average of another series.
//
//   auto prices = tickmark::Make<tickmark::ContinuousSeries>({.XValues = xs, .YValues = ys});
//   auto sma = tickmark::Make<tickmark::SMASeries>({.Name = "SMA(10)", .Period = 10,
//                                                   .InnerSeries = prices});
//   chart.Series = {prices, sma};
//
// The average at index i covers the inner y values of indexes max(0, i - period) through i: a full
// window holds period + 1 values, and near the start the window is shorter (index 0 averages one
// value). Each point sits at the inner series' own x.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tickmark/series/series.hpp"

namespace tickmark {

// The fields of an SMASeries, in order.
struct SMASeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // Window length; 0 (or, when not validated, a negative value) means 16.
  int Period = 0;
  // The series averaged; required.
  std::shared_ptr<ValuesProvider> InnerSeries{};
};

// A simple moving average, drawn as a line by Draw::LineSeries.
//
// The series keeps no state: every read recomputes its window from the inner series, so it always
// reflects the inner data as it is now and may be read from several threads at once when its inner
// series may. A read costs min(period + 1, index + 1) inner reads, so a pass over n points costs
// O(n * period). Values are computed in one fixed order (newest to oldest), so they are the same
// however the series is read. NaN inner values make every window holding them NaN.
class SMASeries : public SMASeriesFields,
                  public Series,
                  public ValuesProvider,
                  public LastValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = SMASeriesFields;

  // The built-in window length.
  static constexpr int DefaultPeriod = 16;

  SMASeries() = default;
  // A series with the given fields.
  explicit SMASeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Merges Style over defaults and draws with Draw::LineSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "sma series requires InnerSeries to be set" without an inner series, else "sma series period
  // must not be negative" when Period < 0, else nothing.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Period when above 0, else 16.
  [[nodiscard]] int GetPeriod() const noexcept;
  // Period when above 0, else fallback (whatever it is).
  [[nodiscard]] int GetPeriod(int fallback) const noexcept;

  // The inner series' Len(); 0 without an inner series.
  [[nodiscard]] int Len() const override;
  // (inner x at index, the average at index); (0, 0) without an inner series or for an index
  // outside [0, Len()), which never reaches the inner series.
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;
  // GetValues(Len() - 1); (0, 0) without an inner series or when it is empty.
  [[nodiscard]] std::pair<double, double> GetLastValues() const override;
};

}  // namespace tickmark
