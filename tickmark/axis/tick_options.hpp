#pragma once
// Opt-in tick choices of an axis: round-number ticks, calendar ticks on time axes, the zone of
// time labels and the style of thousands. The default record keeps the axis's plain ticks.
//
//   tickmark::Chart chart{
//       .XAxis = {.Style = tickmark::StyleShow(),
//                 .TickOptions = {.Calendar = true, .LabelZone = "UTC"}},
//       .YAxis = {.Style = tickmark::StyleShow(), .TickOptions = {.Round = true}},
//   };
//   // or every option at once: .TickOptions = tickmark::ReadableTickOptions()

#include <string>

namespace tickmark {

// How round-number labels print values of a thousand and more.
enum class ThousandsStyle : int {
  Grouped = 0,  // digits grouped by commas: "1,200", "25,000"
  Short = 1,    // a suffix k, M, G or T shared by the axis: "1.2k", "25.0k"
};

// What an axis asks of its generated ticks. Explicit ticks on the axis always win.
struct TickOptions {
  // Round-number ticks on a linear axis: multiples of a step from {1, 2, 2.5, 5} x 10^n, as many as
  // fit without labels crowding, labelled with only the decimals the step needs. When the chart
  // takes the axis's bounds from the data it widens them to the nearest ticks, and a bar chart
  // whose values are all positive starts its value axis at zero. Time axes ignore it.
  bool Round = false;
  // Calendar ticks on a time axis (TimeSeries x values, a MarketHoursRange): seconds through years,
  // labels formatted to the unit ("09:30", "Mar 14", "Mar", "2024"), with the larger unit under
  // the label where it changes. On a market-hours axis ticks fall only on trading days and
  // session opens. Number axes ignore it.
  bool Calendar = false;
  // The IANA zone ("UTC", "America/New_York") time labels are computed and printed in: calendar
  // ticks, a market-hours range's own ticks and the default ticks of a time-series axis. Empty:
  // the process's local zone for time series, the exchange's zone for a market-hours range. An
  // unknown name ends the render with the Error naming it: cannot load time zone "Mars/Olympus".
  std::string LabelZone{};
  // Thousands in round-number labels.
  ThousandsStyle Thousands = ThousandsStyle::Grouped;
};

// Round and calendar ticks with labels in UTC: charts that read the same on every machine.
[[nodiscard]] inline TickOptions ReadableTickOptions() {
  return {.Round = true, .Calendar = true, .LabelZone = "UTC"};
}

}  // namespace tickmark
