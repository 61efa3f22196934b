#include "tickmark/series/time_series.hpp"

#include <cstddef>
#include <cstdint>
#include "tickmark/series/draw.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {

void TimeSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
                        const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> TimeSeries::Validate() const {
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
  return {util::ToFloat64(XValues[i]), YValues[i]};
}

void TimeSeries::GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const {
  const int n = internal::PairedLen(XValues.size(), YValues.size());
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const std::int64_t index = static_cast<std::int64_t>(start) + static_cast<std::int64_t>(i);
    const bool inside = index >= 0 && index < n;
    const auto k = static_cast<std::size_t>(inside ? index : 0);
    xs[i] = inside ? util::ToFloat64(XValues[k]) : 0;
    ys[i] = inside ? YValues[k] : 0;
  }
}

std::pair<ValueFormatter, ValueFormatter> TimeSeries::GetValueFormatters() const {
  return {ValueFormatter(TimeValueFormatter), ValueFormatter(FloatValueFormatter)};
}

std::pair<double, double> TimeSeries::GetLastValues() const {
  return GetValues(Len() - 1);
}

std::vector<Time> ToTimes(std::span<const std::chrono::system_clock::time_point> tps) {
  return {tps.begin(), tps.end()};
}

}  // namespace tickmark
