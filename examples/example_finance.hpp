#pragma once
// Shared by the finance example programs: a trading-day price walk, the volume bars coloured by the
// day's direction, and the look of a trading tool's panels (light grid, labels on the right).

#include <memory>
#include <string>
#include <vector>

#include "tickmark/tickmark.hpp"

namespace examples {

// The colours of rising and falling candles, for the volume bars under them.
inline constexpr tickmark::Color kRising = tickmark::ColorAlternateGreen;
inline constexpr tickmark::Color kFalling = tickmark::ColorRed;

// Light horizontal and vertical grid lines.
inline const tickmark::Style kGrid{
    .Show = true, .StrokeWidth = 1, .StrokeColor = {228, 231, 235, 255}};

// Volume as two histograms on the same x values: bars of rising periods in one, falling in the
// other (a zero where the other has the bar, so both keep one slot per period).
inline std::vector<std::shared_ptr<tickmark::Series>> VolumeBars(const std::vector<double>& xs,
                                                                 const std::vector<double>& volume,
                                                                 const std::vector<bool>& rising) {
  std::vector<std::shared_ptr<tickmark::Series>> bars;
  for (const bool up : {true, false}) {
    auto values = tickmark::Make<tickmark::ContinuousSeries>({.XValues = xs});
    for (std::size_t i = 0; i < xs.size(); ++i)
      values->YValues.push_back(rising[i] == up ? volume[i] : 0);
    tickmark::Color fill = up ? kRising : kFalling;
    fill.A = 140;
    bars.push_back(tickmark::Make<tickmark::HistogramSeries>(
        {.Name = up ? "Volume, up" : "Volume, down",
         .Style = {.Show = true, .StrokeWidth = 1, .StrokeColor = fill, .FillColor = fill},
         .InnerSeries = values}));
  }
  return bars;
}

// A y axis on the right with grid lines, its labels formatted by printf-style format of the value
// divided by divisor (0: not divided).
inline tickmark::YAxis PriceAxis(std::string format, double divisor = 0) {
  return {.Style = tickmark::StyleShow(),
          .ValueFormatter =
              [format = std::move(format), divisor](const tickmark::FormatValue& v) {
                return tickmark::FloatValueFormatterWithDivisor(v, format, divisor);
              },
          .GridMajorStyle = kGrid};
}

// Ticks at the first trading session of every month (step months apart) from first to last,
// labelled "2023-01".
inline std::vector<tickmark::Tick> MonthTicks(const tickmark::Time& first,
                                              const tickmark::Time& last, int step) {
  namespace D = tickmark::util::Date;
  std::vector<tickmark::Tick> ticks;
  for (tickmark::Time month = first; month.Before(last) || month.Equal(last);
       month = month.AddDate(0, step, 0)) {
    tickmark::Time day = month;
    while (D::IsWeekendDay(day.Weekday()) || tickmark::util::NYSECalendar::IsHoliday(day))
      day = D::NextDay(day);
    const double x = tickmark::util::ToFloat64(D::On(tickmark::util::NYSEOpen(), day));
    ticks.push_back({x, tickmark::TimeValueFormatterWithFormat(month, "%Y-%m")});
  }
  return ticks;
}

}  // namespace examples
