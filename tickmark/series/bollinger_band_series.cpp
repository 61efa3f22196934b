/*
 * Computes a ribbon around a moving average and passes itself to the shared bounded-series drawing
 * as the source of values. GetBoundedValues is stateful: each valid read pushes one value into a
 * window kept between calls, so a pass must start at index 0 and ascend. GetBoundedLastValues
 * fills a local window instead and can be called in the middle of a pass. Both take their
 * arithmetic from bands.
 */
#include "tickmark/series/bollinger_band_series.hpp"

#include <algorithm>
#include <cstdint>

#include "tickmark/backend/colors.hpp"
#include "tickmark/series/draw_bounded_series.hpp"

namespace tickmark {

void BollingerBandsSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                                  const Range& yrange, const tickmark::Style& defaults) const {
  Draw::BoundedSeries(r, canvasBox, xrange, yrange, GetDrawnStyle(defaults), *this, GetPeriod());
}

tickmark::Style BollingerBandsSeries::GetDrawnStyle(const tickmark::Style& defaults) const {
  const tickmark::Style builtIn{.StrokeWidth = 1,
                                .StrokeColor = DefaultAxisColor.WithAlpha(64),
                                .FillColor = DefaultAxisColor.WithAlpha(32)};
  return Style.InheritFrom(defaults.InheritFrom(builtIn));
}

std::optional<Error> BollingerBandsSeries::Validate() const {
  if (!InnerSeries) return Error("bollinger bands series requires InnerSeries to be set");
  if (Period < 0) return Error("bollinger bands series period must not be negative");
  return std::nullopt;
}

int BollingerBandsSeries::GetPeriod() const noexcept {
  // The result is always positive, even for an unvalidated Period; with 0, GetBoundedValues would
  // dequeue from an empty window.
  return Period > 0 ? Period : DefaultPeriod;
}

double BollingerBandsSeries::GetK() const noexcept {
  return GetK(DefaultK);
}

double BollingerBandsSeries::GetK(double fallback) const noexcept {
  return K != 0 ? K : fallback;  // NaN != 0: a NaN K counts as set
}

int BollingerBandsSeries::Len() const {
  return InnerSeries ? InnerSeries->Len() : 0;
}

// A window of 2 and 4 has mean 3 and deviation 1, so K = 2 gives 5 and 1.
std::pair<double, double> BollingerBandsSeries::bands(const seq::Buffer& window) const noexcept {
  const double mean = window.Average();
  const double sd = window.StdDev();
  const double k = GetK();
  return {mean + k * sd, mean - k * sd};
}

std::tuple<double, double, double> BollingerBandsSeries::GetBoundedValues(int index) const {
  if (!InnerSeries) return {0, 0, 0};
  const int n = InnerSeries->Len();
  if (index < 0 || index >= n) return {0, 0, 0};
  const int period = GetPeriod();
  // Index 0 marks a new pass; without the reset, its first bands would mix in values left from the
  // previous pass.
  if (!valueBuffer_ || index == 0) {
    // In-order reads never hold more than the inner series has, so a period longer than the data
    // does not allocate a window of period slots. An existing window of the right size is
    // emptied and reused, so repeated passes allocate nothing.
    const int capacity = std::min(period, n);
    if (valueBuffer_ && valueBuffer_->Capacity() == capacity) {
      valueBuffer_->Clear();
    } else {
      valueBuffer_.emplace(capacity);
    }
  }
  // Makes room before adding: with period 3, reading index 3 drops the value of index 0 and leaves
  // those of 1 to 3.
  if (valueBuffer_->Len() >= period) valueBuffer_->Dequeue();
  const auto [x, y] = InnerSeries->GetValues(index);
  valueBuffer_->Enqueue(y);
  const auto [upper, lower] = bands(*valueBuffer_);
  return {x, upper, lower};
}

std::tuple<double, double, double> BollingerBandsSeries::GetBoundedLastValues() const {
  if (!InnerSeries) return {0, 0, 0};
  const int n = InnerSeries->Len();
  if (n <= 0) return {0, 0, 0};
  const int period = GetPeriod();
  seq::Buffer window(std::min(period, n));
  double x = 0;
  // With 20 values and period 16 this reads indexes 4 to 19; with 5 values the start is clamped to
  // 0. The last iteration leaves x at the final point.
  for (int i = std::max(0, n - period); i < n; ++i) {
    const auto values = InnerSeries->GetValues(i);
    x = values.first;
    window.Enqueue(values.second);
  }
  const auto [upper, lower] = bands(window);
  return {x, upper, lower};
}

}  // namespace tickmark
