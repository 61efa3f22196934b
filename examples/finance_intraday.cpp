// Thanksgiving week of 2024 in 5-minute prices and volume, two panels on one market-hours axis:
// the exchange is closed on Thursday and closes at 13:00 on Friday, and with the calendar's early
// closes the axis gives Friday's short session only the room it trades.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "absl/time/time.h"
#include "example_finance.hpp"
#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

int main(int argc, char** argv) {
  namespace C = tickmark::util::NYSECalendar;
  namespace D = tickmark::util::Date;
  const absl::TimeZone ny = D::Eastern();

  std::vector<tickmark::Time> times;
  std::vector<double> prices;
  std::vector<double> xs;
  std::vector<double> volume;
  std::vector<bool> rising;
  examples::Lcg walk(20241125);
  double price = 231;
  double fridayOpen = 0;                  // x of Friday's first price
  for (int day = 25; day <= 29; ++day) {  // Monday 2024-11-25 to Friday 2024-11-29
    const tickmark::Time date = D::Date(2024, 11, day, ny);
    if (C::IsHoliday(date)) continue;
    const tickmark::Time open = D::On(tickmark::util::NYSEOpen(), date);
    const std::optional<tickmark::Time> early = C::EarlyClose(date);
    const tickmark::Time close = D::On(early ? *early : tickmark::util::NYSEClose(), date);
    for (tickmark::Time t = open; t.Before(close); t = t.Add(absl::Minutes(5))) {
      const double before = price;
      price += (walk.Next() - 0.495) * 0.45;
      // Busy opens and closes, quiet middays: a U-shaped day.
      const double hours = absl::ToDoubleHours(t.Sub(open));
      const double session = absl::ToDoubleHours(close.Sub(open));
      const double shape = 1 + 2.5 * std::exp(-hours * 3) + 1.8 * std::exp((hours - session) * 3);
      times.push_back(t);
      prices.push_back(price);
      xs.push_back(tickmark::util::ToFloat64(t.Add(absl::Seconds(150))));
      volume.push_back((40 + walk.Next() * 50) * shape * 1e3);
      rising.push_back(price >= before);
      if (day == 29 && fridayOpen == 0) fridayOpen = xs.back();
    }
  }

  // Ticks every 50 cents over the prices, and volume bars below three quarters of their panel.
  const double low = 0.5 * std::floor(*std::min_element(prices.begin(), prices.end()) / 0.5);
  const double high = 0.5 * std::ceil(*std::max_element(prices.begin(), prices.end()) / 0.5);
  std::vector<tickmark::Tick> priceTicks;
  for (double v = low; v <= high; v += 0.5)
    priceTicks.push_back({v, tickmark::FloatValueFormatterWithFormat(v, "$%.2f")});
  const double maxVolume = *std::max_element(volume.begin(), volume.end());

  const tickmark::Color blue{33, 113, 181, 255};
  const tickmark::Style frame{.StrokeWidth = 1, .StrokeColor = {200, 204, 210, 255}};
  tickmark::Chart quotes{
      .Canvas = frame,
      .XAxis = {.Style = tickmark::StyleShow(),
                .ValueFormatter =
                    [](const tickmark::FormatValue& v) {
                      return tickmark::TimeValueFormatterWithFormat(v, "%a %b %d");
                    },
                .GridMajorStyle = examples::kGrid,
                .GridMinorStyle = examples::kGrid},
      .YAxis = examples::PriceAxis("$%.2f"),
      .Series =
          {
              tickmark::Make<tickmark::TimeSeries>(
                  {.Name = "ACME, 5 minutes",
                   .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = blue},
                   .XValues = times,
                   .YValues = prices}),
              tickmark::Make<tickmark::AnnotationSeries>(
                  {.Annotations = {{.Label = "Friday: closes 13:00",
                                    .XValue = fridayOpen,
                                    .YValue = high - 0.25}}}),
          },
  };
  quotes.YAxis.Ticks = priceTicks;
  quotes.Elements.push_back(tickmark::Legend(quotes, {.FontSize = 9}));

  tickmark::Chart volumes{
      .Canvas = frame,
      .XAxis = quotes.XAxis,
      .YAxis = examples::PriceAxis("%.0fk", 1e3),
      .Series = examples::VolumeBars(xs, volume, rising),
  };
  volumes.YAxis.Range = tickmark::Make<tickmark::ContinuousRange>(
      {.Min = 0, .Max = 100e3 * std::ceil(maxVolume * 1.3 / 100e3)});

  const tickmark::StackedChart chart{
      .Title = "ACME Corp., Thanksgiving week 2024 (closed Thursday, early close Friday)",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1280,
      .Height = 640,
      .Background = {.Padding = {.Top = 10, .Left = 20, .Right = 20, .Bottom = 10}},
      .XRange = tickmark::Make<tickmark::MarketHoursRange>(
          {.HolidayProvider = C::IsHoliday, .EarlyCloseProvider = C::EarlyClose}),
      .Panels = {{.Chart = quotes, .Weight = 3}, {.Chart = volumes}},
  };
  // With the publication preset, a plain legend keeps clear of the prices.
  tickmark::StackedChart publication = chart;
  publication.Preset = tickmark::Preset::Publication;
  publication.Panels[0].Chart.Elements = {tickmark::Legend(quotes)};
  // Its calendar ticks label the hours and days themselves.
  publication.Panels[1].Chart.XAxis.ValueFormatter = {};
  return examples::WriteChart(argc, argv, "finance_intraday", chart, publication);
}
