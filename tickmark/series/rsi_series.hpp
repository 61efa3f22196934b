#pragma once
// The relative strength index of another series, with Wilder's smoothing.
//
//   auto closes = tickmark::Make<tickmark::TimeSeries>({.XValues = days, .YValues = ys});
//   auto rsi = tickmark::Make<tickmark::RSISeries>({.Name = "RSI(14)", .InnerSeries = closes});
//   chart.Series = {rsi};  // with the publication preset, levels at 30 and 70
//
// With changes d = y[i] - y[i - 1], gains max(d, 0) and losses max(-d, 0), the average gain and
// loss start as the plain means of the first `period` changes and then follow
//   avg[i] = (avg[i - 1] × (period - 1) + value[i]) / period,
// and RSI = 100 - 100 / (1 + avgGain / avgLoss). A window without losses gives 100, one without
// any change (a flat run) 50. The first point sits at inner index `period`, the first full window.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/indicator_line.hpp"

namespace tickmark {

// The fields of an RSISeries, in order.
struct RSISeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // Window length; 0 means 14. At most 10000.
  int Period = 0;
  // The prices, x strictly increasing; required.
  std::shared_ptr<ValuesProvider> InnerSeries{};
  // Reference levels drawn behind the line; empty: none (the publication preset draws 30 and 70).
  std::vector<double> Levels{};
};

// The RSI, drawn as a line between its reference levels.
class RSISeries : public RSISeriesFields, public IndicatorLine {
 public:
  // The record of fields this class extends.
  using Fields = RSISeriesFields;

  // The built-in window length and the levels the publication preset draws.
  static constexpr int DefaultPeriod = 14;
  // The reference lines the preset draws when Levels is empty.
  static constexpr double PresetLevels[] = {30, 70};

  RSISeries() = default;
  // A series with the given fields.
  explicit RSISeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  [[nodiscard]] std::vector<double> GetLevels() const override { return Levels; }
  [[nodiscard]] std::shared_ptr<Series> WithPresetLevels() const override;
  // `rsi series "<Name>": requires InnerSeries to be set`, or the period or point-order error of
  // indicator_line.hpp; nothing when the series can be drawn.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Period when not 0, else 14.
  [[nodiscard]] int GetPeriod() const noexcept { return Period != 0 ? Period : DefaultPeriod; }

 protected:
  [[nodiscard]] IndicatorPoints compute() const override;
};

}  // namespace tickmark
