#pragma once
// One vertical bar per point of another series, from the zero line to the value.
//
//   auto macd = tickmark::Make<tickmark::MACDSeries>({.InnerSeries = prices});
//   auto bars = tickmark::Make<tickmark::HistogramSeries>({.InnerSeries = macd});
//
// The bars are as wide as the x domain divided by the number of points (Draw::HistogramSeries).
// The series is a BoundedValuesProvider, so a chart's y range always takes in the zero line.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "tickmark/series/series.hpp"

namespace tickmark {

// The fields of a HistogramSeries, in order.
struct HistogramSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The values drawn as bars; required.
  std::shared_ptr<ValuesProvider> InnerSeries{};
};

// Bars over the points of InnerSeries. Keeps no state; as thread-safe as its inner series.
class HistogramSeries : public HistogramSeriesFields,
                        public Series,
                        public ValuesProvider,
                        public BoundedValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = HistogramSeriesFields;

  HistogramSeries() = default;
  // A series with the given fields.
  explicit HistogramSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Merges Style over defaults and draws with Draw::HistogramSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "histogram series requires InnerSeries to be set" without an inner series.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // The inner Len(); 0 without an inner series (or for a negative inner length).
  [[nodiscard]] int Len() const override;
  // The inner values at index, unchanged; (0, 0) for an index outside [0, Len()).
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;
  // With (x, y) the inner values: (x, y, 0) when y > 0, else (x, 0, y) (a NaN y too). (0, 0, 0) for
  // an index outside [0, Len()).
  [[nodiscard]] std::tuple<double, double, double> GetBoundedValues(int index) const override;

  // The x span the bars cover, as (min, max): the finite x values' span widened at each end by
  // half the mean distance between points, which is half a bar when the x range is this span (bars
  // are the domain divided by the number of points wide). A chart whose x range comes from the
  // data widens it to this span, so that the first and last bars lie inside the plot. nullopt
  // with fewer than two finite x values or when they are all equal.
  [[nodiscard]] std::optional<std::pair<double, double>> GetXExtent() const;
};

}  // namespace tickmark
