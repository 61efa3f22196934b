#pragma once
// The stacked finance chart the speed comparisons use: price candles over volume bars over MACD,
// three panels at the default 1024 x 768 on a market-hours axis, from count daily candles of a
// fixed walk (the peers in bench/peers/ draw the same values).

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "absl/time/time.h"
#include "tickmark/tickmark.hpp"

namespace bench {

// The trading days from 2023-01-03 on, count of them.
inline std::vector<tickmark::Time> TradingDays(int count) {
  namespace C = tickmark::util::NYSECalendar;
  namespace D = tickmark::util::Date;
  std::vector<tickmark::Time> days;
  for (tickmark::Time day = D::Date(2023, 1, 3, D::Eastern());
       static_cast<int>(days.size()) < count; day = D::NextDay(day)) {
    if (!D::IsWeekendDay(day.Weekday()) && !C::IsHoliday(day)) days.push_back(day);
  }
  return days;
}

// The price walk: candle i opens at Walk(i) and closes at Walk(i + 1).
inline double Walk(int i) {
  return 100 + 10 * std::sin(i * 0.013) + 3 * std::sin(i * 0.41);
}

// Price, volume and MACD panels at the default 1024 x 768; closes feed the MACD and volume is one
// bar per day.
inline tickmark::StackedChart ThreePanels(std::shared_ptr<tickmark::Series> candles,
                                          std::shared_ptr<tickmark::ContinuousSeries> closes,
                                          std::shared_ptr<tickmark::ContinuousSeries> volume) {
  namespace C = tickmark::util::NYSECalendar;
  const tickmark::Style shown = tickmark::StyleShow();
  const auto panel = [&shown](std::vector<std::shared_ptr<tickmark::Series>> series) {
    return tickmark::Chart{
        .XAxis = {.Style = shown}, .YAxis = {.Style = shown}, .Series = std::move(series)};
  };
  return tickmark::StackedChart{
      .XRange = tickmark::Make<tickmark::MarketHoursRange>({.HolidayProvider = C::IsHoliday}),
      .Panels = {
          {.Chart = panel({std::move(candles)}), .Weight = 3},
          {.Chart = panel(
               {tickmark::Make<tickmark::HistogramSeries>({.InnerSeries = std::move(volume)})})},
          {.Chart = panel(
               {tickmark::Make<tickmark::HistogramSeries>(
                    {.InnerSeries = tickmark::Make<tickmark::MACDSeries>({.InnerSeries = closes})}),
                tickmark::Make<tickmark::MACDLineSeries>({.InnerSeries = closes}),
                tickmark::Make<tickmark::MACDSignalSeries>({.InnerSeries = closes})})}}};
}

// ThreePanels over count daily candles: candle i from Walk(i) to Walk(i + 1), its high and low one
// above and below, and a volume of 1e6 * (20 + 10 sin(0.7 i)), each placed at mid-session.
inline tickmark::StackedChart DailyFinanceChart(int count) {
  namespace D = tickmark::util::Date;
  const std::vector<tickmark::Time> days = TradingDays(count);
  std::vector<tickmark::CandleValue> candles;
  auto closes = tickmark::Make<tickmark::ContinuousSeries>({});
  auto volume = tickmark::Make<tickmark::ContinuousSeries>({});
  for (std::size_t i = 0; i < days.size(); ++i) {
    const int n = static_cast<int>(i);
    const double open = Walk(n), close = Walk(n + 1);
    candles.push_back({.Timestamp = days[i],
                       .High = std::max(open, close) + 1,
                       .Low = std::min(open, close) - 1,
                       .Open = open,
                       .Close = close});
    const double middle = tickmark::util::ToFloat64(
        D::On(tickmark::util::NYSEOpen(), days[i]).Add(absl::Minutes(195)));
    closes->XValues.push_back(middle);
    closes->YValues.push_back(close);
    volume->XValues.push_back(middle);
    volume->YValues.push_back(1e6 * (20 + 10 * std::sin(n * 0.7)));
  }
  return ThreePanels(tickmark::Make<tickmark::CandlestickSeries>({.CandleValues = candles}), closes,
                     volume);
}

}  // namespace bench
