#pragma once
// A line of numbers against numbers.
//
//   auto s = tickmark::Make<tickmark::ContinuousSeries>({
//       .Name = "Temperature", .XValues = {1, 2, 3}, .YValues = {20.5, 21, 19.75}});

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"

namespace tickmark {

// The fields of a ContinuousSeries, in order.
struct ContinuousSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // Tick label formatters for the axes the series is on; empty means FloatValueFormatter.
  ValueFormatter XValueFormatter{};
  ValueFormatter YValueFormatter{};
  // Parallel arrays: point i is (XValues[i], YValues[i]).
  std::vector<double> XValues{};
  std::vector<double> YValues{};
};

// Numbers against numbers, drawn as a line (and area and dots, as the style asks).
//
// XValues and YValues should have equal lengths; when they do not, the series has as many points
// as the shorter one and never reads beyond either.
class ContinuousSeries : public ContinuousSeriesFields,
                         public Series,
                         public ValuesProvider,
                         public ValueFormatterProvider,
                         public LastValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = ContinuousSeriesFields;

  ContinuousSeries() = default;
  // A series with the given fields.
  explicit ContinuousSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Merges Style over defaults and draws with Draw::LineSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "continuous series must have xvalues set" when XValues is empty, else "continuous series must
  // have yvalues set" when YValues is empty.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // The shorter of the two arrays' lengths (saturated at the largest int).
  [[nodiscard]] int Len() const override;
  // (XValues[index], YValues[index]); (0, 0) for an index outside [0, Len()).
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;
  // GetValues of consecutive points, copied from the value arrays.
  void GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const override;
  // (XValueFormatter or FloatValueFormatter, YValueFormatter or FloatValueFormatter).
  [[nodiscard]] std::pair<ValueFormatter, ValueFormatter> GetValueFormatters() const override;
  // The values of the last point, Len() - 1; (0, 0) for a series without points.
  [[nodiscard]] std::pair<double, double> GetLastValues() const override;
};

}  // namespace tickmark
