/*
 * Draws a matrix of numbers as filled rectangles between column and row edges. The edges method
 * settles the edges of an axis for Render, Validate and GetBoundedValues alike, so the painted
 * cells and the extent given to the chart match. Render paints in passes, fills first, then
 * outlines, then labels, so that later ones lie on top. It indexes edges by row and column, so the
 * edge counts and equal row lengths that Validate checks are its preconditions.
 */
#include "tickmark/series/heatmap_series.hpp"

#include <algorithm>
#include <cmath>

#include "absl/strings/str_format.h"
#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/internal/label_contrast.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/util/internal/math.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

constexpr double kLabelFontSize = 10;

// Returns the first problem with the edges of an axis, or nothing. Cells lie between neighbouring
// edges, so 3 columns need 4 of them.
std::optional<Error> CheckEdges(std::span<const double> edges, std::size_t cells,
                                const char* axis) {
  if (edges.empty()) return std::nullopt;
  if (edges.size() != cells + 1) {
    return Error(absl::StrFormat("heatmap series has %d %s and %d %s edges; it needs %d", cells,
                                 axis[0] == 'x' ? "columns" : "rows", edges.size(), axis,
                                 cells + 1));
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    // The negated comparison refuses equal edges too, as they would give a cell no width: {0, 1,
    // 1} fails at index 2.
    if (!std::isfinite(edges[i]) || (i > 0 && !(edges[i] > edges[i - 1]))) {
      return Error(absl::StrFormat("heatmap series %s edge %d is not finite and above the one "
                                   "before it",
                                   axis, i),
                   ErrorLocation{.ValueIndex = static_cast<int>(i)});
    }
  }
  return std::nullopt;
}

}  // namespace

// Given numbers win over times, and times over the default grid. That grid has one edge more than
// cells, so 2 columns give {0, 1, 2} and an empty matrix still gives {0}.
std::vector<double> HeatmapSeries::edges(bool x) const {
  const std::vector<double>& given = x ? XEdges : YEdges;
  const std::vector<Time>& times = x ? XTimeEdges : YTimeEdges;
  if (!given.empty()) return given;
  if (!times.empty()) return util::ToFloat64s(times);
  const std::size_t n = x ? (Values.empty() ? 0 : Values[0].size()) : Values.size();
  std::vector<double> out(n + 1);
  for (std::size_t i = 0; i <= n; ++i)
    out[i] = static_cast<double>(i);
  return out;
}

std::vector<double> HeatmapSeries::cells() const {
  std::vector<double> out;
  for (const auto& row : Values)
    out.insert(out.end(), row.begin(), row.end());
  return out;
}

void HeatmapSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                           const Range& yrange, const tickmark::Style& defaults) const {
  if (Values.empty() || Values[0].empty()) return;
  const std::vector<double> xe = edges(true), ye = edges(false);
  const internal::Pixels left{canvasBox.Left};
  const internal::Pixels bottom{canvasBox.Bottom};
  const auto px = [&](double v) { return (left + xrange.Translate(v)).ToInt(); };
  const auto py = [&](double v) { return (bottom - yrange.Translate(v)).ToInt(); };
  // Each edge is converted to a whole pixel once and shared by the cells on both sides, so
  // neighbours meet at the same coordinate.
  std::vector<int> xs(xe.size()), ys(ye.size());
  std::transform(xe.begin(), xe.end(), xs.begin(), px);
  std::transform(ye.begin(), ye.end(), ys.begin(), py);
  const tickmark::ColorScale scale = ColorScale.Resolved(cells(), DefaultColorMap());
  // Only traces the outline of a cell; the caller sets the style beforehand and then fills or
  // strokes the path.
  const auto cell = [&](std::size_t row, std::size_t col) {
    r.MoveTo(xs[col], ys[row]);
    r.LineTo(xs[col + 1], ys[row]);
    r.LineTo(xs[col + 1], ys[row + 1]);
    r.LineTo(xs[col], ys[row + 1]);
    r.Close();
  };
  for (std::size_t row = 0; row < Values.size(); ++row) {
    for (std::size_t col = 0; col < Values[row].size(); ++col) {
      const Color c = scale.ColorOf(Values[row][col]);
      if (c.A == 0) continue;
      r.SetFillColor(c);
      cell(row, col);
      r.Fill();
    }
  }
  // Runs after all the fills, so no neighbour's fill can cover part of an outline. It reads Style
  // without merging the defaults, so a chart's default line style does not outline the cells.
  if (Style.StrokeWidth > 0 && !Style.StrokeColor.IsZero()) {
    tickmark::Style{.StrokeWidth = Style.StrokeWidth, .StrokeColor = Style.StrokeColor}
        .GetStrokeOptions()
        .WriteToRenderer(r);
    for (std::size_t row = 0; row < Values.size(); ++row) {
      for (std::size_t col = 0; col < Values[row].size(); ++col) {
        cell(row, col);
        r.Stroke();
      }
    }
  }
  r.ResetStyle();
  if (!ShowValues) return;
  // LabelStyle comes first, then the 10 point size, then the rest of the defaults, so a default
  // font size does not reach the labels.
  const tickmark::Style text = LabelStyle.InheritFrom(
      tickmark::Style{.FontSize = kLabelFontSize, .Font = defaults.Font}.InheritFrom(defaults));
  const ValueFormatter format = CellFormatter ? CellFormatter : [](const FormatValue& v) {
    return FloatValueFormatterWithFormat(v, "%.2f");
  };
  for (std::size_t row = 0; row < Values.size(); ++row) {
    for (std::size_t col = 0; col < Values[row].size(); ++col) {
      const double v = Values[row][col];
      const Color c = scale.ColorOf(v);
      // A NaN gets no label even where the scale gives it a visible colour.
      if (std::isnan(v) || c.A == 0) continue;
      tickmark::Style s = text;
      // Tests LabelStyle rather than the merged style, which may already hold a font colour from
      // the defaults.
      if (LabelStyle.FontColor.IsZero()) s.FontColor = internal::LabelColorOn(c);
      const std::string label = format(v);
      const Box b = Draw::MeasureText(r, label, s);
      // Widened to 64 bits before adding, so the sum of two large pixel positions cannot overflow
      // an int.
      const std::int64_t cx = (std::int64_t{xs[col]} + xs[col + 1]) / 2;
      const std::int64_t cy = (std::int64_t{ys[row]} + ys[row + 1]) / 2;
      // A label 20 wide and 10 high centred on (50, 50) is placed at (40, 55).
      Draw::Text(r, label, cx - b.Width() / 2, cy + b.Height() / 2, s);
    }
  }
}

std::optional<Error> HeatmapSeries::Validate() const {
  if (Values.empty() || Values[0].empty()) return Error("heatmap series must have values set");
  const std::size_t cols = Values[0].size();
  // Dividing first catches row counts whose product with cols would overflow. With 3 columns,
  // 1398101 rows pass, making 4194303 cells.
  if (Values.size() > kMaxCells / cols || Values.size() * cols > kMaxCells) {
    return Error(absl::StrFormat("heatmap series has more than %d cells", kMaxCells));
  }
  for (std::size_t row = 1; row < Values.size(); ++row) {
    if (Values[row].size() != cols) {
      return Error(absl::StrFormat("heatmap series row %d has %d values, row 0 has %d", row,
                                   Values[row].size(), cols),
                   ErrorLocation{.ValueIndex = static_cast<int>(row)});
    }
  }
  // With both kinds set, edges would use the numbers and silently ignore the times.
  if (!XEdges.empty() && !XTimeEdges.empty()) {
    return Error("heatmap series has both x edges and x time edges");
  }
  if (!YEdges.empty() && !YTimeEdges.empty()) {
    return Error("heatmap series has both y edges and y time edges");
  }
  if (!XEdges.empty() || !XTimeEdges.empty()) {
    if (auto err = CheckEdges(edges(true), cols, "x")) return err;
  }
  if (!YEdges.empty() || !YTimeEdges.empty()) {
    if (auto err = CheckEdges(edges(false), Values.size(), "y")) return err;
  }
  // Comes last because cells copies the whole matrix, whose size is bounded by now.
  return ColorScale.Check(cells(), "cell value");
}

int HeatmapSeries::Len() const {
  return Values.empty() || Values[0].empty() ? 0 : 2;
}

std::tuple<double, double, double> HeatmapSeries::GetBoundedValues(int index) const {
  if (index < 0 || index >= Len()) return {0, 0, 0};
  const std::vector<double> xe = edges(true), ye = edges(false);
  // Two columns and three rows on the default grid give (0, 0, 3) and (2, 0, 3).
  return {index == 0 ? xe.front() : xe.back(), ye.front(), ye.back()};
}

std::pair<ValueFormatter, ValueFormatter> HeatmapSeries::GetValueFormatters() const {
  ValueFormatter x = XValueFormatter, y = YValueFormatter;
  if (!x && !XTimeEdges.empty()) x = TimeValueFormatter;
  if (!y && !YTimeEdges.empty()) y = TimeValueFormatter;
  return {internal::OrFloatFormatter(x), internal::OrFloatFormatter(y)};
}

// Must resolve from the same values and default map as Render, or the reported scale would not
// match the painted cells.
std::optional<tickmark::ColorScale> HeatmapSeries::GetColorScale() const {
  return ColorScale.Resolved(cells(), DefaultColorMap());
}

}  // namespace tickmark
