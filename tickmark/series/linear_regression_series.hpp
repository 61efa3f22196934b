#pragma once
// A straight trend line through another series, fitted by ordinary least squares.
//
//   auto prices = tickmark::Make<tickmark::ContinuousSeries>({.XValues = xs, .YValues = ys});
//   auto trend = tickmark::Make<tickmark::LinearRegressionSeries>({.InnerSeries = prices});
//   chart.Series = {prices, trend};
//
// The series reports, for each point of its window, the inner x and the fitted y there. The window
// is Limit inner points starting at inner index Offset (Limit 0: up to the end of the inner
// series). The fit itself covers the inner indexes Offset up to, not including, GetEndIndex(): when
// the window reaches the end of the inner series the last inner point is left out of the fit.
//
// The line is fitted against normalised x, (x - mean) / population standard deviation of the
// fitted x values. A fit over fewer than two distinct x values (one point, identical x values, an
// empty fit window) is undetermined: its slope and intercept are NaN and so is every fitted y. A
// chart then refuses the series with its range error ("nan y-range delta") instead of drawing.
//
// The coefficients are computed on the first read and kept: the inner series must not change
// afterwards (chart changed data with a new series object). Reads mutate the cache, so a series
// must not be read from two threads at once.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tickmark/series/series.hpp"

namespace tickmark {

// The fields of a LinearRegressionSeries, in order.
struct LinearRegressionSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // Number of inner points in the window; 0 (or negative) means up to the end of the inner series.
  int Limit = 0;
  // Inner index of the window's first point; negative counts as 0.
  int Offset = 0;
  // The data; required.
  std::shared_ptr<ValuesProvider> InnerSeries{};
};

// A least-squares line through a window of InnerSeries. Not thread-safe (caches on read).
class LinearRegressionSeries : public LinearRegressionSeriesFields,
                               public Series,
                               public ValuesProvider,
                               public LastValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = LinearRegressionSeriesFields;

  LinearRegressionSeries() = default;
  // A series with the given fields.
  explicit LinearRegressionSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Merges Style over defaults and draws with Draw::LineSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "linear regression series requires InnerSeries to be set" without an inner series.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Limit when positive, else the inner Len() (0 without an inner series).
  [[nodiscard]] int GetLimit() const;
  // Offset, or 0 when it is negative.
  [[nodiscard]] int GetOffset() const;
  // min(GetOffset() + GetLimit(), inner Len() - 1); -1 for an empty or absent inner series.
  [[nodiscard]] int GetEndIndex() const;

  // min(GetLimit(), inner Len() - GetOffset()), never negative; 0 without an inner series.
  [[nodiscard]] int Len() const override;
  // (inner x at index + GetOffset(), the fitted y at that x). (0, 0) without an inner series, for
  // an empty one, and for an index outside [0, Len()).
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;
  // (inner x at GetEndIndex(), the fitted y there); (0, 0) without an inner series or for an empty
  // one.
  [[nodiscard]] std::pair<double, double> GetLastValues() const override;

 private:
  // Fits the line once; later calls return at once.
  void ensureCoefficients() const;
  // m × (x - avgx) / stddevx + b.
  [[nodiscard]] double fitted(double x) const noexcept {
    return m_ * ((x - avgx_) / stddevx_) + b_;
  }

  mutable bool computed_ = false;
  mutable double m_ = 0;        // slope, in normalised x units
  mutable double b_ = 0;        // intercept, in normalised x units
  mutable double avgx_ = 0;     // mean of the fitted x values
  mutable double stddevx_ = 0;  // their population standard deviation
};

}  // namespace tickmark
