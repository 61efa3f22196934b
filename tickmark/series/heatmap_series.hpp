#pragma once
// A matrix of values drawn as coloured cells on a line chart's axes.
//
//   auto h = tickmark::Make<tickmark::HeatmapSeries>({
//       .Name = "Correlation",
//       .Values = {{1, 0.8}, {0.8, 1}},          // Values[row][column], row 0 lowest
//       .ColorScale = {.Map = tickmark::RdBu(), .Norm = {.Min = -1, .Max = 1}},
//       .ShowValues = true});
//   chart.XAxis.Range = tickmark::MakeCategoryRange({"a", "b"});
//   chart.YAxis.Range = tickmark::MakeCategoryRange({"a", "b"});
//
// Cells lie on a regular grid (column c spans [c, c + 1) on x, row r spans [r, r + 1) on y, as
// CategoryRange's categories do) or between given edges, numbers or times on either axis.

#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tickmark/backend/color_scale.hpp"
#include "tickmark/series/color_scale_provider.hpp"
#include "tickmark/series/series.hpp"
#include "tickmark/time.hpp"

namespace tickmark {

// The fields of a HeatmapSeries, in order.
struct HeatmapSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // StrokeColor and StrokeWidth outline every cell when StrokeWidth is set (gaps between cells in
  // the background colour, say); none by default.
  tickmark::Style Style{};
  // The y axis whose range maps the rows; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // Tick label formatters for the axes the series is on; empty means FloatValueFormatter (time
  // labels for time edges).
  ValueFormatter XValueFormatter{};
  ValueFormatter YValueFormatter{};
  // The cells: Values[row][column], every row as long as the first. NaN cells take the scale's
  // NaNColor (transparent unless set: left empty, without a label).
  std::vector<std::vector<double>> Values{};
  // Column and row edges, one more than columns or rows, strictly increasing; empty: 0, 1, 2 ...
  // Times instead of numbers through XTimeEdges and YTimeEdges (not both kinds on one axis).
  std::vector<double> XEdges{};
  std::vector<Time> XTimeEdges{};
  std::vector<double> YEdges{};
  std::vector<Time> YTimeEdges{};
  tickmark::ColorScale ColorScale{};
  // A label with the value in every cell that has one, in black or white, whichever stands out
  // more from the cell's colour (unless LabelStyle sets FontColor).
  bool ShowValues = false;
  // Formats the cell labels; empty means "%.2f".
  ValueFormatter CellFormatter{};
  // Font options of the cell labels over the chart's defaults (10 points).
  tickmark::Style LabelStyle{};
};

// A heatmap. Its extent (the outer edges) sets the chart's ranges, as a series' points do.
class HeatmapSeries : public HeatmapSeriesFields,
                      public Series,
                      public BoundedValuesProvider,
                      public ValueFormatterProvider,
                      public ColorScaleProvider {
 public:
  // The record of fields this class extends.
  using Fields = HeatmapSeriesFields;
  // The most cells one heatmap may have: beyond it a chart is an image, and the cap keeps a
  // render's work and output bounded.
  static constexpr std::size_t kMaxCells = 4'194'304;

  HeatmapSeries() = default;
  // A series with the given fields.
  explicit HeatmapSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Fills each cell with its colour, then outlines and labels the cells as asked.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // In order: "heatmap series must have values set" (no rows, or an empty first row), "heatmap
  // series has more than 4194304 cells", "heatmap series row R has N values, row 0 has M"
  // (Where's ValueIndex R), edges of the wrong count, not finite or not increasing, then the
  // colour scale's problems with the cell values (ColorScale::Check, the index counting cells row
  // by row).
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Two points: (left edge, bottom edge, top edge) and (right edge, bottom edge, top edge); none
  // without values.
  [[nodiscard]] int Len() const override;
  [[nodiscard]] std::tuple<double, double, double> GetBoundedValues(int index) const override;
  [[nodiscard]] std::pair<ValueFormatter, ValueFormatter> GetValueFormatters() const override;
  // ColorScale resolved over the cell values.
  [[nodiscard]] std::optional<tickmark::ColorScale> GetColorScale() const override;

 private:
  // The column (x) or row (y) edges as numbers: the given ones, or 0 ... count.
  [[nodiscard]] std::vector<double> edges(bool x) const;
  // Every cell value, row by row.
  [[nodiscard]] std::vector<double> cells() const;
};

}  // namespace tickmark
