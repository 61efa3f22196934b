#pragma once
// Box plots from raw samples, one box per category at positions 0, 1, 2, ... on the category
// axis: the box spans the quartiles with a line at the median, whiskers reach out (1.5 IQR by
// default) and end in caps, and the samples beyond them are drawn as dots. Optional notches show
// the median's rough 95% interval, and an optional diamond the mean.
//
//   auto boxes = tickmark::Make<tickmark::BoxPlotSeries>(
//       {.Categories = {{.Label = "A", .Samples = a}, {.Label = "B", .Samples = b}}});
//   tickmark::Chart chart{.XAxis = {.Style = tickmark::StyleShow(),
//                                   .Ticks = tickmark::CategoryTicks(boxes->Labels())},
//                         .YAxis = {.Style = tickmark::StyleShow()}, .Series = {boxes}};
//
// CategoryTicks (category_ticks.hpp) labels the category axis and widens it half a category
// beyond the first and last boxes. A category without samples keeps its place and label and draws
// nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tickmark/series/sample_stats.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark {

// One box's samples and its label on the category axis.
struct BoxPlotCategory {
  // The category's label on the axis.
  std::string Label{};
  std::vector<double> Samples{};  // each must be finite; may be empty
};

// The fields of a BoxPlotSeries, in order.
struct BoxPlotSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style: the stroke draws the box, whiskers and caps
  // (the median at twice its width), the fill fills the box (the stroke colour at a quarter
  // opacity when unset), the dot colour and width draw outliers (the stroke colour, 3 pixels).
  tickmark::Style Style{};
  // The y axis whose range maps the values (vertical boxes) or the categories (horizontal ones).
  YAxisType YAxis = YAxisPrimary;
  // The boxes, at positions 0, 1, 2, ... in order.
  std::vector<BoxPlotCategory> Categories{};
  // How far the whiskers reach.
  WhiskerRule Whiskers{};
  // Boxes lie along the y axis, their values on the x axis (first category at the bottom).
  bool Horizontal = false;
  // Draw the median's notch.
  bool Notches = false;
  // Draw the mean as a diamond.
  bool Means = false;
  // The box's width in categories (positions are 1 apart); 0 means 0.5.
  double BoxWidth = 0;
};

// Box plots of each category's samples. The summaries are computed at the first read and kept
// until Categories (their number, or a category's sample address or length) or Whiskers change;
// values changed in place are not noticed. Not thread-safe: reads fill that cache.
class BoxPlotSeries : public BoxPlotSeriesFields, public Series, public BoundedValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = BoxPlotSeriesFields;

  BoxPlotSeries() = default;
  // A series with the given fields.
  explicit BoxPlotSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "box plot series must have categories" without categories, "box width must be a finite,
  // positive number", or the summary error (sample_stats.hpp) naming the category:
  // "category 2: sample 5 is not a finite number".
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Two points per category with samples: its box's two sides across the category axis, each
  // spanning the lowest to the highest value drawn (whisker or outlier). For vertical boxes
  // (side, lowest, highest); for horizontal ones (lowest, side, side) and (highest, side, side).
  [[nodiscard]] int Len() const override;
  [[nodiscard]] std::tuple<double, double, double> GetBoundedValues(int index) const override;

  // The summary of each category, in order (Count 0 for an empty one). Throws the summary error.
  [[nodiscard]] const std::vector<BoxStats>& GetStats() const;
  // The categories' labels, in order.
  [[nodiscard]] std::vector<std::string> Labels() const;

 private:
  struct Key {
    std::vector<std::pair<const double*, std::size_t>> Samples{};
    double Reach = 0;
    bool ToExtremes = false;
    bool operator==(const Key&) const = default;
  };
  void Refresh() const;

  mutable std::optional<Key> key_{};
  mutable std::vector<BoxStats> stats_{};
  // The categories with samples, and each one's lowest and highest drawn value.
  mutable std::vector<std::tuple<std::size_t, double, double>> extents_{};
};

}  // namespace tickmark
