#pragma once
// Error bars at points: a line through each point across its error in y and/or x, ending in caps.
// Drawn over (or instead of) the line, dots or bars it belongs to, as a series of its own.
//
//   auto errors = tickmark::Make<tickmark::ErrorBarSeries>(
//       {.XValues = xs, .YValues = means, .YErrors = stddevs});            // symmetric
//   auto skewed = tickmark::Make<tickmark::ErrorBarSeries>(
//       {.XValues = xs, .YValues = medians, .YErrorsLow = lo, .YErrorsHigh = hi});
//
// Each error list is empty (no error that way) or as long as XValues. Errors are distances from
// the point, so they must be finite and not negative.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"

namespace tickmark {

// The fields of an ErrorBarSeries, in order.
struct ErrorBarSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style: the stroke draws the bars and caps, a dot
  // style draws a dot at each point.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The points.
  std::vector<double> XValues{};
  std::vector<double> YValues{};
  // Symmetric errors: the bar runs from y - e to y + e (x likewise).
  std::vector<double> YErrors{};
  std::vector<double> XErrors{};
  // Asymmetric errors, below and above the point (left and right of it); either one replaces the
  // symmetric errors on its side.
  std::vector<double> YErrorsLow{};
  std::vector<double> YErrorsHigh{};
  std::vector<double> XErrorsLow{};
  std::vector<double> XErrorsHigh{};
  // The length of a cap across its bar in pixels; 0 means 8.
  int CapWidth = 0;
  // Draw bars without caps.
  bool NoCaps = false;
};

// Error bars. Keeps no state; safe to read from several threads.
class ErrorBarSeries : public ErrorBarSeriesFields, public Series, public ValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = ErrorBarSeriesFields;

  ErrorBarSeries() = default;
  // A series with the given fields.
  explicit ErrorBarSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "error bar series must have xvalues set"; "error bar series needs as many y values as x
  // values"; "error bar list <name> has <m> values for <n> points" (a non-empty error list of
  // another length); "error bar <name>[<i>] must be a finite, non-negative number"; "cap width
  // must not be negative".
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Four points per point, the ends of its bars: (x, y - low), (x, y + high), (x - left, y) and
  // (x + right, y), so that a chart's ranges take in every bar.
  [[nodiscard]] int Len() const override;
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;

  // The errors of point i: (below, above, left, right), 0 where no list gives one.
  struct Errors {
    // Below the point, in y units.
    double Low = 0;
    // Above the point, in y units.
    double High = 0;
    // Left of the point, in x units.
    double Left = 0;
    // Right of the point, in x units.
    double Right = 0;
  };
  // The errors of point i, from whichever error lists are set.
  [[nodiscard]] Errors ErrorsAt(std::size_t i) const;

 private:
  [[nodiscard]] std::size_t Points() const;
};

}  // namespace tickmark
