#pragma once
// A line of numbers against times.
//
//   std::vector<std::chrono::system_clock::time_point> days = ...;
//   auto s = tickmark::Make<tickmark::TimeSeries>({
//       .Name = "Close", .XValues = tickmark::ToTimes(days), .YValues = {101.5, 102, 99.25}});
//
// Times travel to ranges and formatters as nanoseconds since the Unix epoch (util::ToFloat64).

#include <chrono>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"
#include "tickmark/time.hpp"

namespace tickmark {

// The fields of a TimeSeries, in order.
struct TimeSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // Parallel arrays: point i is (XValues[i], YValues[i]).
  std::vector<Time> XValues{};
  std::vector<double> YValues{};
};

// Numbers against times, drawn as a line (and area and dots, as the style asks). Its x labels are
// dates by default.
//
// XValues and YValues should have equal lengths; when they do not, the series has as many points
// as the shorter one and never reads beyond either.
class TimeSeries : public TimeSeriesFields,
                   public Series,
                   public ValuesProvider,
                   public ValueFormatterProvider,
                   public LastValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = TimeSeriesFields;

  TimeSeries() = default;
  // A series with the given fields.
  explicit TimeSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Merges Style over defaults and draws with Draw::LineSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "time series must have xvalues set" when XValues is empty, else "time series must have yvalues
  // set" when YValues is empty.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // The shorter of the two arrays' lengths (saturated at the largest int).
  [[nodiscard]] int Len() const override;
  // (XValues[index] as nanoseconds since the epoch, YValues[index]); (0, 0) for an index outside
  // [0, Len()).
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;
  // GetValues of consecutive points, copied from the value arrays.
  void GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const override;
  // Always (TimeValueFormatter, FloatValueFormatter).
  [[nodiscard]] std::pair<ValueFormatter, ValueFormatter> GetValueFormatters() const override;
  // The values of the last point, Len() - 1, as GetValues gives them; (0, 0) for a series without
  // points.
  [[nodiscard]] std::pair<double, double> GetLastValues() const override;
};

// The time points as Times (each in the process's local zone).
[[nodiscard]] std::vector<Time> ToTimes(std::span<const std::chrono::system_clock::time_point> tps);

}  // namespace tickmark
