#pragma once
// Stacked areas: several layers over one x, each filled from the top of the layers below it to
// its own top, bottom to top in order; or, in the 100% form, each x's layers scaled to sum to 100.
//
//   auto stack = std::make_shared<tickmark::AreaStack>(tickmark::AreaStack{
//       .XValues = years, .Layers = {coal, gas, wind}, .Percent = false});
//   chart.Series = tickmark::StackedAreaLayers(stack, {"Coal", "Gas", "Wind"});
//
// Every layer is a series of its own (so the legend lists each), reading the one shared stack.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"

namespace tickmark {

// The values of a stack: one x list and each layer's values at those x, bottom layer first.
struct AreaStack {
  // The shared x values of every layer.
  std::vector<double> XValues{};
  // Each layer's y values, bottom first, one per x value.
  std::vector<std::vector<double>> Layers{};
  // Each x's layers scaled so that they sum to 100 (all 0 where they sum to 0).
  bool Percent = false;
};

// The fields of a StackedAreaSeries, in order.
struct StackedAreaSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style. Without a fill colour the area is filled with
  // the stroke colour at a quarter opacity; the stroke draws the layer's top edge.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The stack this layer belongs to; required.
  std::shared_ptr<const AreaStack> Stack{};
  // The layer's position in Stack.Layers, from 0 at the bottom.
  int Layer = 0;
};

// One layer of a stack. Keeps no state; safe to read from several threads while the stack does
// not change.
class StackedAreaSeries : public StackedAreaSeriesFields,
                          public Series,
                          public BoundedValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = StackedAreaSeriesFields;

  StackedAreaSeries() = default;
  // A series with the given fields.
  explicit StackedAreaSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Fills from the lower edge to the upper one, then strokes the upper edge.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "stacked area series requires Stack to be set"; "stacked area layer <n> does not exist"
  // (Layer outside the stack); "stacked area layer <k> has <m> values for <n> x values" (ragged
  // layers); "stacked area series must have xvalues set".
  [[nodiscard]] std::optional<Error> Validate() const override;

  // The shortest of the x list and the layers up to this one (all layers in the 100% form); 0
  // without a stack or for a layer outside it.
  [[nodiscard]] int Len() const override;
  // (x, upper, lower) at index: the sums of the layers up to and including this one, and below it.
  [[nodiscard]] std::tuple<double, double, double> GetBoundedValues(int index) const override;
};

// One StackedAreaSeries per layer of stack, named by names in order (missing names are empty).
[[nodiscard]] std::vector<std::shared_ptr<Series>> StackedAreaLayers(
    const std::shared_ptr<const AreaStack>& stack, const std::vector<std::string>& names);

}  // namespace tickmark
