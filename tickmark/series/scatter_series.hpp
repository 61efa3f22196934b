#pragma once
// Points drawn as markers, optionally sized and coloured by further values.
//
//   auto s = tickmark::Make<tickmark::ScatterSeries>({
//       .Name = "Cars", .XValues = weight, .YValues = mpg,
//       .Marker = tickmark::MarkerShape::Circle,
//       .SizeValues = horsepower, .ColorValues = year,
//       .ColorScale = {.Map = tickmark::Plasma()}});
//   chart.Elements.push_back(tickmark::ColorBar({.Name = "Year"}));
//
// Sizes by value go through an area scale: a marker's area grows linearly with its value, from
// SizeScale.MinSize at the smallest value to MaxSize at the largest, so a value twice as large
// reads as twice the ink. Colours by value go through ColorScale (color_scale.hpp).

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/backend/color_scale.hpp"
#include "tickmark/series/color_scale_provider.hpp"
#include "tickmark/series/marker.hpp"
#include "tickmark/series/series.hpp"
#include "tickmark/time.hpp"

namespace tickmark {

// Marker sizes by value: areas from MinSize² to MaxSize² as values run from Min to Max.
struct SizeScale {
  double MinSize = 0;  // the size in pixels at Min and below; 0 means 4
  double MaxSize = 0;  // the size in pixels at Max and above; 0 means 24
  // The values at MinSize and MaxSize; both 0 means the smallest and largest finite SizeValues.
  double Min = 0;
  double Max = 0;
};

// The fields of a ScatterSeries, in order.
struct ScatterSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Marker colours: FillColor fills (unset: the chart's series colour); StrokeColor and
  // StrokeWidth draw an edge (none unless StrokeWidth is set; its colour unset: the fill's).
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // Tick label formatters for the axes the series is on; empty means FloatValueFormatter (time
  // labels for XTimes).
  ValueFormatter XValueFormatter{};
  ValueFormatter YValueFormatter{};
  // Point i is (XValues[i], YValues[i]), or (XTimes[i], YValues[i]) when XTimes is given
  // instead.
  std::vector<double> XValues{};
  std::vector<Time> XTimes{};
  std::vector<double> YValues{};
  MarkerShape Marker = MarkerShape::Circle;
  // The marker size in pixels (marker.hpp) when SizeValues is empty; 0 means 6 (the publication
  // preset: 8).
  double MarkerSize = 0;
  // Per-point sizes through SizeScale; empty or one per point. A NaN size leaves its point out.
  std::vector<double> SizeValues{};
  tickmark::SizeScale SizeScale{};
  // Per-point colours through ColorScale; empty or one per point. A NaN value takes the scale's
  // NaNColor (transparent unless set: the point is left out).
  std::vector<double> ColorValues{};
  tickmark::ColorScale ColorScale{};
  // Only the edge is drawn (1 pixel unless StrokeWidth is set), in the colour the fill would have.
  bool Hollow = false;
  // Opacity of fill and edge, 0 to 1; 0 means 1 (opaque).
  double Opacity = 0;
};

// Markers at (x, y) points. Drawn in order, each marker's fill then its edge. On the PNG
// back-end each distinct marker size is rasterised once and stamped at every point, so a
// million points draw in a fraction of a second.
class ScatterSeries : public ScatterSeriesFields,
                      public Series,
                      public ValuesProvider,
                      public ValueFormatterProvider,
                      public ColorScaleProvider {
 public:
  // The record of fields this class extends.
  using Fields = ScatterSeriesFields;

  ScatterSeries() = default;
  // A series with the given fields.
  explicit ScatterSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Draws a marker per point whose x, y (and size) are numbers.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // In order: "scatter series must have xvalues set" (neither XValues nor XTimes), "scatter
  // series has both xvalues and xtimes", "scatter series must have yvalues set", "scatter series
  // has N x values and M y values", "scatter series has N points and M size values" (and color
  // values), then the colour scale's problems (ColorScale::Check). Where() carries the index of
  // the value at fault when there is one.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // The number of points: the shorter of the x and y arrays (saturated at the largest int).
  [[nodiscard]] int Len() const override;
  // (x, y) of point index; (0, 0) outside [0, Len()).
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;
  void GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const override;
  // The formatters: XValueFormatter (or time labels for XTimes), YValueFormatter; each
  // FloatValueFormatter when empty.
  [[nodiscard]] std::pair<ValueFormatter, ValueFormatter> GetValueFormatters() const override;
  // ColorScale resolved over ColorValues; nothing without ColorValues.
  [[nodiscard]] std::optional<tickmark::ColorScale> GetColorScale() const override;
};

}  // namespace tickmark
