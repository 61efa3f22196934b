// Two years of daily prices as a trader's chart: candles with a 20-day moving average and
// Bollinger bands over the day's volume and the MACD, three panels on one market-hours axis. The
// exchange's holidays (from the rule-based calendar) take no room, so the sessions run on.

#include <algorithm>
#include <cmath>
#include <vector>

#include "absl/time/time.h"
#include "example_finance.hpp"
#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

// Simulates a price walk session by session, then derives every panel from the arrays it fills.
// Candles, closes, volume and rising get one entry each per trading day, and the volume bars rely
// on that shared index. The indicators all read the one closes series, so the loop has to finish
// before the charts are built. Each panel's ticks come from its finished data, and the panels are
// then stacked on a common x range. A second stack with other legends serves the publication
// preset.
int main(int argc, char** argv) {
  namespace C = tickmark::util::NYSECalendar;
  namespace D = tickmark::util::Date;
  const absl::TimeZone ny = D::Eastern();

  // One candle per trading day of 2023 and 2024; the closes, the volume and the indicators sit at
  // the middle of each session, under the candle's centre.
  std::vector<tickmark::CandleValue> candles;
  auto closes = tickmark::Make<tickmark::ContinuousSeries>({});
  std::vector<double> volume;
  std::vector<bool> rising;
  examples::Lcg walk(20230103);
  double price = 128;
  // Closed days are skipped before any number is drawn from the walk, so they leave no entries and
  // do not shift the random sequence.
  for (tickmark::Time day = D::Date(2023, 1, 1, ny); day.Year() < 2025; day = D::NextDay(day)) {
    if (D::IsWeekendDay(day.Weekday()) || C::IsHoliday(day)) continue;
    // The drift depends on the sessions stored so far, not on calendar days. It pushes prices up
    // for about the first 220 sessions (70 times pi) and down for about the next 220, by at most
    // 0.09% a day.
    const double drift = 0.0009 * std::sin(static_cast<double>(candles.size()) / 70.0);
    // The open lies within 0.6% of the previous close: the first falls between about 127.2 and
    // 128.8. Each session draws five numbers in a fixed order, for open, close, high, low and
    // volume, and reordering them changes the whole chart.
    const double open = price * (1 + (walk.Next() - 0.5) * 0.012);
    const double close = open * (1 + (walk.Next() - 0.5) * 0.03 + drift);
    // Scaling up from the larger of open and close, and below down from the smaller, keeps the
    // body inside the wick.
    const double high = std::max(open, close) * (1 + walk.Next() * 0.012);
    const double low = std::min(open, close) * (1 - walk.Next() * 0.012);
    candles.push_back({.Timestamp = day, .High = high, .Low = low, .Open = open, .Close = close});
    // 195 minutes is half of the 390-minute session, so a 09:30 open puts the point at 12:45.
    const tickmark::Time middle = D::On(tickmark::util::NYSEOpen(), day).Add(absl::Minutes(195));
    closes->XValues.push_back(tickmark::util::ToFloat64(middle));
    closes->YValues.push_back(close);
    // Volume grows with the size of the day's move: a 1% move adds 9, so with a draw of 0.5 the
    // day gets 18 + 7 + 9 = 34 million.
    volume.push_back((18 + walk.Next() * 14 + std::abs(close - open) / open * 900) * 1e6);
    // A close equal to the open counts as falling.
    rising.push_back(close > open);
    price = close;
  }

  const tickmark::Color blue{33, 113, 181, 255};
  const tickmark::Color orange{230, 126, 34, 255};
  tickmark::Chart prices{
      .Canvas = {.StrokeWidth = 1, .StrokeColor = {200, 204, 210, 255}},
      .XAxis = {.Style = tickmark::StyleShow(), .GridMajorStyle = examples::kGrid},
      .YAxis = examples::PriceAxis("$%.0f"),
      .Series =
          {
              tickmark::Make<tickmark::BollingerBandsSeries>(
                  {.Name = "Bollinger (20, 2)",
                   .Style = {.Show = true,
                             .StrokeWidth = 1,
                             .StrokeColor = {120, 90, 170, 110},
                             .FillColor = {120, 90, 170, 28}},
                   .Period = 20,
                   .K = 2,
                   .InnerSeries = closes}),
              tickmark::Make<tickmark::CandlestickSeries>(
                  {.Name = "ACME",
                   .Style = {.Show = true, .StrokeWidth = 1, .StrokeColor = {90, 90, 90, 255}},
                   .CandleValues = candles}),
              tickmark::Make<tickmark::SMASeries>(
                  {.Name = "SMA (20)",
                   .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = orange},
                   .Period = 20,
                   .InnerSeries = closes}),
          },
  };
  // Price ticks every $5 over the candles.
  double lowest = candles.front().Low, highest = candles.front().High;
  for (const auto& c : candles) {
    lowest = std::min(lowest, c.Low);
    highest = std::max(highest, c.High);
  }
  // The bounds are rounded outward to multiples of 5: a low of 97.3 starts the ticks at 95 and a
  // high of 143.2 ends them at 145. These steps are exact in floating point, so the last tick is
  // not lost to rounding.
  for (double v = 5 * std::floor(lowest / 5); v <= 5 * std::ceil(highest / 5); v += 5)
    prices.YAxis.Ticks.push_back({v, tickmark::FloatValueFormatterWithFormat(v, "$%.0f")});
  prices.Elements.push_back(tickmark::Legend(prices, {.FontSize = 9}));

  // Taking the x values from closes puts each bar under its candle. The axis divides by 1e6, so
  // 34e6 is labelled "34M".
  tickmark::Chart volumes{
      .Canvas = prices.Canvas,
      .XAxis = prices.XAxis,
      .YAxis = examples::PriceAxis("%.0fM", 1e6),
      .Series = examples::VolumeBars(closes->XValues, volume, rising),
  };
  // The volume bars start at zero.
  volumes.YAxis.Range = tickmark::Make<tickmark::ContinuousRange>(
      {.Min = 0, .Max = 10e6 * std::ceil(*std::max_element(volume.begin(), volume.end()) / 10e6)});

  tickmark::GridLine zero;
  zero.Style = {.Show = true, .StrokeWidth = 1, .StrokeColor = {160, 160, 160, 255}};
  // The order of these series matters, because the tick code below picks the two lines by index 1
  // and 2. The periods in the names are plain text: none is set here, unlike the 20 given to the
  // bands and the average.
  tickmark::Chart macd{
      .Canvas = prices.Canvas,
      .XAxis = prices.XAxis,
      .YAxis = examples::PriceAxis("%.1f"),
      .Series =
          {
              tickmark::Make<tickmark::HistogramSeries>(
                  {.Name = "Histogram",
                   .Style = {.Show = true,
                             .StrokeWidth = 1,
                             .StrokeColor = {110, 128, 139, 130},
                             .FillColor = {110, 128, 139, 130}},
                   .InnerSeries = tickmark::Make<tickmark::MACDSeries>({.InnerSeries = closes})}),
              tickmark::Make<tickmark::MACDLineSeries>(
                  {.Name = "MACD (12, 26)",
                   .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = blue},
                   .InnerSeries = closes}),
              tickmark::Make<tickmark::MACDSignalSeries>(
                  {.Name = "Signal (9)",
                   .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = orange},
                   .InnerSeries = closes}),
          },
  };
  macd.YAxis.Zero = zero;
  // Whole-number ticks over the lines' extent.
  double low = 0, high = 0;
  // The reference cast throws std::bad_cast if a series put at either index does not provide
  // values. Since low and high start at 0, the ticks include the zero line even when both lines
  // stay on one side of it.
  for (const auto& s : {macd.Series[1], macd.Series[2]}) {
    const auto& line = dynamic_cast<const tickmark::ValuesProvider&>(*s);
    for (int i = 0; i < line.Len(); ++i) {
      low = std::min(low, line.GetValues(i).second);
      high = std::max(high, line.GetValues(i).second);
    }
  }
  // Lines running from -2.3 to 3.1 get the ticks -3 to 4.
  for (double v = std::floor(low); v <= std::ceil(high); v += 1)
    macd.YAxis.Ticks.push_back({v, tickmark::FloatValueFormatterWithFormat(v, "%.0f")});
  // The month ticks, chosen by the bottom panel for all three.
  macd.XAxis.Ticks = examples::MonthTicks(D::Date(2023, 1, 1, ny), D::Date(2024, 12, 1, ny), 2);
  macd.Elements.push_back(tickmark::Legend(macd, {.FontSize = 9}));

  // The panels are initialised from the three charts here, so their ticks, ranges and legends have
  // to be complete by this point.
  const tickmark::StackedChart chart{
      .Title = "ACME Corp., daily, 2023 and 2024",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1280,
      .Height = 800,
      .Background = {.Padding = {.Top = 10, .Left = 20, .Right = 20, .Bottom = 10}},
      // Closed days take no room.
      .XRange = tickmark::Make<tickmark::MarketHoursRange>({.HolidayProvider = C::IsHoliday}),
      .Panels = {{.Chart = prices, .Weight = 3}, {.Chart = volumes}, {.Chart = macd}},
  };
  // With the publication preset, plain legends keep clear of the candles and lines.
  tickmark::StackedChart publication = chart;
  publication.Preset = tickmark::Preset::Publication;
  // Assigning the list replaces the small-font legend instead of adding a second one. Panel 1, the
  // volume, has no legend and is left as it is.
  publication.Panels[0].Chart.Elements = {tickmark::Legend(prices)};
  publication.Panels[2].Chart.Elements = {tickmark::Legend(macd)};
  // The variant is passed explicitly because its legends differ. Only that variant has its layout
  // checked, and a fault found there makes the program return 1.
  return examples::WriteChart(argc, argv, "finance_panels", chart, publication);
}
