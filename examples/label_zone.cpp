// The label time zone: six hours of minute readings, the default ticks (dates in the process's
// local zone) beside calendar ticks labelled in New York time, the same on every machine.

#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

namespace {

// Builds one load chart per call and writes it twice, so that two ways of labelling time can be
// compared. LoadChart seeds its generator with the same number on each call, so both charts plot
// identical readings and differ in nothing but title and tick options. main joins the two statuses
// with OR, so the second chart is attempted even when the first reports a failure.
tickmark::Chart LoadChart(const tickmark::TickOptions& options, const char* title) {
  // Start and end are 13:00 and 19:00 UTC, which is 9:00 to 15:00 in New York, already on daylight
  // time by this date.
  const tickmark::Time start = tickmark::Time::Date(2024, 3, 14, 13, 0, 0, 0, absl::UTCTimeZone());
  std::vector<tickmark::Time> minutes;
  std::vector<double> load;
  examples::Lcg noise(314);
  double value = 40;
  for (int m = 0; m <= 360; ++m) {
    // A draw of 0.48 leaves the value alone and 0.98 adds 2; the clamp then keeps it within 5 to
    // 95.
    value = std::min(95.0, std::max(5.0, value + (noise.Next() - 0.48) * 4));
    minutes.push_back(start.Add(absl::Minutes(m)));
    load.push_back(value);
  }
  return tickmark::Chart{
      .Title = title,
      .TitleStyle = tickmark::StyleShow(),
      .Width = 800,
      .Height = 300,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Style = tickmark::StyleShow(), .TickOptions = options},
      .YAxis = {.Style = tickmark::StyleShow(), .TickOptions = options},
      .Series = {tickmark::Make<tickmark::TimeSeries>(
          {.Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = {0, 116, 217, 255}},
           .XValues = minutes,
           .YValues = load})},
  };
}

}  // namespace

int main(int argc, char** argv) {
  int status = examples::WriteChart(argc, argv, "label_zone_default",
                                    LoadChart({}, "Server load, default ticks"));
  status |= examples::WriteChart(
      argc, argv, "label_zone",
      LoadChart({.Round = true, .Calendar = true, .LabelZone = "America/New_York"},
                "Server load, calendar ticks in New York time"));
  return status;
}
