#pragma once
// The rate of change of another series, in percent.
//
//   auto roc = tickmark::Make<tickmark::ROCSeries>({.Name = "ROC(12)", .InnerSeries = closes});
//
// ROC[i] = 100 × (y[i] / y[i - period] - 1). The first point sits at inner index `period`. A zero
// y[i - period] gives an infinite value, which the chart reports as it does any infinite value.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/indicator_line.hpp"

namespace tickmark {

// The fields of a ROCSeries, in order.
struct ROCSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // How many points back the change is measured; 0 means 12. At most 10000.
  int Period = 0;
  // The prices, x strictly increasing; required.
  std::shared_ptr<ValuesProvider> InnerSeries{};
  // Reference levels drawn behind the line (0, say); empty: none.
  std::vector<double> Levels{};
};

// The rate of change, drawn as a line.
class ROCSeries : public ROCSeriesFields, public IndicatorLine {
 public:
  // The record of fields this class extends.
  using Fields = ROCSeriesFields;

  // The built-in period.
  static constexpr int DefaultPeriod = 12;

  ROCSeries() = default;
  // A series with the given fields.
  explicit ROCSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  [[nodiscard]] std::vector<double> GetLevels() const override { return Levels; }
  // `roc series "<Name>": requires InnerSeries to be set`, or the period or point-order error of
  // indicator_line.hpp; nothing when the series can be drawn.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Period when not 0, else 12.
  [[nodiscard]] int GetPeriod() const noexcept { return Period != 0 ? Period : DefaultPeriod; }

 protected:
  [[nodiscard]] IndicatorPoints compute() const override;
};

}  // namespace tickmark
