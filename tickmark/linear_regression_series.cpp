/*
 * Fits a least-squares line to a window of InnerSeries and presents the points on that line as a
 * series of its own. WindowOf works out the window afresh for each call, while ensureCoefficients
 * makes the fit once, on the first request for a value, and caches it. Render hands the object
 * itself to Draw::LineSeries, so the line is drawn like that of other series.
 */
#include "tickmark/linear_regression_series.hpp"

#include <cstddef>
#include <span>
#include <vector>

#include "tickmark/draw.hpp"
#include "tickmark/regression_window.hpp"
#include "tickmark/seq/array.hpp"
#include "tickmark/seq/seq.hpp"

namespace tickmark {
namespace {

// A missing InnerSeries counts as length 0, so the window getters can be called before Validate.
detail::RegressionWindow WindowOf(const LinearRegressionSeries& s) {
  return detail::MakeRegressionWindow(s.Limit, s.Offset, s.InnerSeries ? s.InnerSeries->Len() : 0);
}

}  // namespace

void LinearRegressionSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                                    const Range& yrange, const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> LinearRegressionSeries::Validate() const {
  if (!InnerSeries) return Error("linear regression series requires InnerSeries to be set");
  return std::nullopt;
}

int LinearRegressionSeries::GetLimit() const {
  return WindowOf(*this).Limit;
}
int LinearRegressionSeries::GetOffset() const {
  return WindowOf(*this).Offset;
}
int LinearRegressionSeries::GetEndIndex() const {
  return WindowOf(*this).End;
}
int LinearRegressionSeries::Len() const {
  return WindowOf(*this).Len;
}

std::pair<double, double> LinearRegressionSeries::GetValues(int index) const {
  const detail::RegressionWindow w = WindowOf(*this);
  // index counts from the start of the window: with an offset of 10, index 0 reads point 10 of
  // InnerSeries.
  if (index < 0 || index >= w.Len) return {0, 0};
  ensureCoefficients();
  const double x = InnerSeries->GetValues(index + w.Offset).first;
  return {x, fitted(x)};
}

std::pair<double, double> LinearRegressionSeries::GetLastValues() const {
  const detail::RegressionWindow w = WindowOf(*this);
  if (w.End < 0) return {0, 0};  // no inner series, or an empty one
  ensureCoefficients();
  // End is the inclusive index of the window's last point in InnerSeries, so no offset is added.
  const double x = InnerSeries->GetValues(w.End).first;
  return {x, fitted(x)};
}

// The fit uses x as its distance from the mean in standard deviations, which keeps the sums
// accurate when x is large, as with timestamps. m_ and b_ therefore apply to normalised x only,
// and avgx_ and stddevx_ have to be kept with them.
void LinearRegressionSeries::ensureCoefficients() const {
  if (computed_ || !InnerSeries) return;
  const detail::RegressionWindow w = WindowOf(*this);
  const int count = w.FitCount();
  std::vector<double> xs(static_cast<std::size_t>(count));
  std::vector<double> ys(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto [x, y] = InnerSeries->GetValues(w.Offset + i);
    xs[static_cast<std::size_t>(i)] = x;
    ys[static_cast<std::size_t>(i)] = y;
  }
  // xs is moved from here on, which is why the loop below reads x through xarray.Values().
  seq::Array xarray(std::move(xs));
  const seq::Seq xseq = seq::New(xarray);
  avgx_ = xseq.Average();
  stddevx_ = xseq.StdDev();

  // Sums over normalised x; a zero deviation (fewer than two distinct x) makes them NaN.
  double sumx = 0, sumy = 0, sumxy = 0, sumxx = 0;
  const std::span<const double> xv = xarray.Values();
  for (std::size_t i = 0; i < xv.size(); ++i) {
    const double xn = (xv[i] - avgx_) / stddevx_;
    sumx += xn;
    sumy += ys[i];
    sumxy += xn * ys[i];
    sumxx += xn * xn;
  }
  const double p = count;
  // With normalised x of -1 and 1 and y of 1 and 5, sumxy is 4 and sumxx is 2, so m_ = (2 * 4 - 0)
  // / (2 * 2) = 2 and b_ = 6 / 2 - 0 = 3.
  m_ = (p * sumxy - sumx * sumy) / (p * sumxx - sumx * sumx);
  b_ = sumy / p - m_ * sumx / p;
  computed_ = true;
}

}  // namespace tickmark
