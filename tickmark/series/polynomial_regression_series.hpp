#pragma once
// A polynomial trend through another series, fitted by least squares.
//
//   auto trend = tickmark::Make<tickmark::PolynomialRegressionSeries>(
//       {.Degree = 3, .InnerSeries = prices});
//   chart.Series = {prices, trend};
//
// The window is that of LinearRegressionSeries: Limit inner points from inner index Offset, the fit
// covering the inner indexes Offset up to, not including, GetEndIndex(). The polynomial is fitted
// against the raw x values (through matrix::Poly) and evaluated as the sum of c_i × pow(x, i).
//
// A fit window that cannot determine a polynomial of the degree asked for (fewer than Degree + 1
// points, or a negative Degree) gives NaN coefficients, like a linear fit over one distinct x:
// every fitted y is NaN and a chart refuses the series with its range error. Fewer distinct x
// values than coefficients make the decomposition's pivot zero, with infinite or NaN coefficients.
//
// The coefficients are computed on the first read and kept: the inner series must not change
// afterwards. Reads mutate the cache, so a series must not be read from two threads at once.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"

namespace tickmark {

// The fields of a PolynomialRegressionSeries, in order.
struct PolynomialRegressionSeriesFields {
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
  // The polynomial degree; 0 fits a constant. No default.
  int Degree = 0;
  // The data; required.
  std::shared_ptr<ValuesProvider> InnerSeries{};
};

// A least-squares polynomial through a window of InnerSeries. Not thread-safe (caches on read).
class PolynomialRegressionSeries : public PolynomialRegressionSeriesFields,
                                   public Series,
                                   public ValuesProvider,
                                   public LastValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = PolynomialRegressionSeriesFields;

  PolynomialRegressionSeries() = default;
  // A series with the given fields.
  explicit PolynomialRegressionSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Merges Style over defaults and draws with Draw::LineSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "polynomial regression series requires InnerSeries to be set" without an inner series.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Limit when positive, else the inner Len() (0 without an inner series).
  [[nodiscard]] int GetLimit() const;
  // Offset, or 0 when it is negative.
  [[nodiscard]] int GetOffset() const;
  // min(GetOffset() + GetLimit(), inner Len() - 1); -1 for an empty or absent inner series.
  [[nodiscard]] int GetEndIndex() const;

  // min(GetLimit(), inner Len() - GetOffset()), never negative; 0 without an inner series.
  [[nodiscard]] int Len() const override;
  // (inner x at index + GetOffset(), the polynomial at that x). (0, 0) without an inner series, for
  // an empty one, and for an index outside [0, Len()).
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;
  // (inner x at GetEndIndex(), the polynomial there), the same point the linear series ends on;
  // (0, 0) without an inner series or for an empty one.
  [[nodiscard]] std::pair<double, double> GetLastValues() const override;

 private:
  // Fits the polynomial once; later calls return at once.
  void ensureCoefficients() const;
  // The sum of coeffs_[i] × pow(x, i).
  [[nodiscard]] double fitted(double x) const noexcept;

  // The Degree + 1 coefficients, constant term first (a single NaN for an undetermined fit).
  mutable std::optional<std::vector<double>> coeffs_{};
};

}  // namespace tickmark
