#pragma once
// A band between a lower and an upper value per x: a confidence interval, a forecast's range, a
// min–max envelope. Filled (the stroke colour at a quarter opacity unless the style sets a fill)
// and outlined with the series' stroke.
//
//   auto ci = tickmark::Make<tickmark::BandSeries>(
//       {.Name = "95% interval", .XValues = xs, .LowerValues = lo, .UpperValues = hi});

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"

namespace tickmark {

// The fields of a BandSeries, in order.
struct BandSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The x values, ascending, and the band's edges at each.
  std::vector<double> XValues{};
  std::vector<double> LowerValues{};
  std::vector<double> UpperValues{};
};

// A filled band. Keeps no state; safe to read from several threads.
class BandSeries : public BandSeriesFields, public Series, public BoundedValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = BandSeriesFields;

  BandSeries() = default;
  // A series with the given fields.
  explicit BandSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Draws the band with Draw::BoundedSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "band series must have xvalues set" without x values; "band series needs as many lower and
  // upper values as x values" when the lengths differ.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // The shortest of the three lengths.
  [[nodiscard]] int Len() const override;
  // (x, upper, lower) at index; (0, 0, 0) outside [0, Len()).
  [[nodiscard]] std::tuple<double, double, double> GetBoundedValues(int index) const override;
};

}  // namespace tickmark
