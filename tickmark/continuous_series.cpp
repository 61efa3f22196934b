/*
 * Pairs parallel x and y vectors into indexed points and hands itself to the line drawer, with
 * reads outside the paired range answering zeros.
 */
#include "tickmark/continuous_series.hpp"

#include <algorithm>
#include <limits>

#include "tickmark/draw.hpp"

namespace tickmark {

void ContinuousSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                              const Range& yrange, const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

// Only emptiness is checked, x before y; vectors of different lengths pass, and Len settles the
// mismatch.
std::optional<Error> ContinuousSeries::Validate() const {
  if (XValues.empty()) return Error("continuous series must have xvalues set");
  if (YValues.empty()) return Error("continuous series must have yvalues set");
  return std::nullopt;
}

int ContinuousSeries::Len() const {
  // Three x values and two y values make two points, leaving the surplus x out of GetValues'
  // reach. Capping before the cast keeps a huge size from overflowing int.
  const std::size_t n = std::min(XValues.size(), YValues.size());
  return static_cast<int>(std::min<std::size_t>(n, std::numeric_limits<int>::max()));
}

std::pair<double, double> ContinuousSeries::GetValues(int index) const {
  if (index < 0 || index >= Len()) return {0, 0};
  const auto i = static_cast<std::size_t>(index);
  return {XValues[i], YValues[i]};
}

std::pair<ValueFormatter, ValueFormatter> ContinuousSeries::GetValueFormatters() const {
  return {XValueFormatter ? XValueFormatter : ValueFormatter(FloatValueFormatter),
          YValueFormatter ? YValueFormatter : ValueFormatter(FloatValueFormatter)};
}

std::pair<double, double> ContinuousSeries::GetLastValues() const {
  // An empty series asks for index -1, which GetValues answers with zeros.
  return GetValues(Len() - 1);
}

}  // namespace tickmark
