/*
 * Presents two parallel arrays as points for drawing and for reads by index. Len and GetValues
 * take their bound from the same PairedLen call, so an index below Len() exists in both arrays.
 * Render passes the series itself to the line drawing, which reads the points back through the
 * ValuesProvider interface.
 */
#include "tickmark/series/continuous_series.hpp"

#include "tickmark/series/draw.hpp"

namespace tickmark {

void ContinuousSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                              const Range& yrange, const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> ContinuousSeries::Validate() const {
  // Only emptiness is an error: 3 x values against 7 y values pass.
  if (XValues.empty()) return Error("continuous series must have xvalues set");
  if (YValues.empty()) return Error("continuous series must have yvalues set");
  return std::nullopt;
}

int ContinuousSeries::Len() const {
  return internal::PairedLen(XValues.size(), YValues.size());
}

std::pair<double, double> ContinuousSeries::GetValues(int index) const {
  // The sizes directly, not the virtual Len(): this runs for every point of every pass.
  if (index < 0 || index >= internal::PairedLen(XValues.size(), YValues.size())) return {0, 0};
  const auto i = static_cast<std::size_t>(index);
  return {XValues[i], YValues[i]};
}

void ContinuousSeries::GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const {
  // The x values are already doubles, so their conversion returns them unchanged.
  internal::CopyPairedValues(XValues, YValues, start, xs, ys, [](double x) { return x; });
}

std::pair<ValueFormatter, ValueFormatter> ContinuousSeries::GetValueFormatters() const {
  return {internal::OrFloatFormatter(XValueFormatter), internal::OrFloatFormatter(YValueFormatter)};
}

std::pair<double, double> ContinuousSeries::GetLastValues() const {
  // Without points the index is -1, which GetValues answers with (0, 0).
  return GetValues(Len() - 1);
}

}  // namespace tickmark
