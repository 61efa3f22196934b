/*
 * Presents a series of timed values as pairs of doubles, so drawing code can treat times like
 * other numbers. Points are counted and indexed by the shorter array, which drops any unpaired
 * tail. Rendering hands the whole series to the line drawer, with its own style laid over the
 * defaults.
 */
#include "tickmark/series/time_series.hpp"

#include "tickmark/series/draw.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {

void TimeSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
                        const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> TimeSeries::Validate() const {
  // XValues is tested first, so a series with both arrays empty reports only the x error. Unequal
  // lengths pass.
  if (XValues.empty()) return Error("time series must have xvalues set");
  if (YValues.empty()) return Error("time series must have yvalues set");
  return std::nullopt;
}

int TimeSeries::Len() const {
  return internal::PairedLen(XValues.size(), YValues.size());
}

std::pair<double, double> TimeSeries::GetValues(int index) const {
  // The sizes directly, not the virtual Len(): this runs for every point of every pass.
  if (index < 0 || index >= internal::PairedLen(XValues.size(), YValues.size())) return {0, 0};
  const auto i = static_cast<std::size_t>(index);
  // Nanosecond counts near 1.7e18 exceed 2^53, so as doubles they are spaced 256 ns apart.
  return {util::ToFloat64(XValues[i]), YValues[i]};
}

void TimeSeries::GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const {
  internal::CopyPairedValues(XValues, YValues, start, xs, ys,
                             [](const Time& t) { return util::ToFloat64(t); });
}

std::pair<ValueFormatter, ValueFormatter> TimeSeries::GetValueFormatters() const {
  return {ValueFormatter(TimeValueFormatter), ValueFormatter(FloatValueFormatter)};
}

std::pair<double, double> TimeSeries::GetLastValues() const {
  // Without points the index is -1, which GetValues answers with (0, 0).
  return GetValues(Len() - 1);
}

std::vector<Time> ToTimes(std::span<const std::chrono::system_clock::time_point> tps) {
  return {tps.begin(), tps.end()};
}

}  // namespace tickmark
