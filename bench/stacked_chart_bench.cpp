// Stacked panels rendered end to end to PNG: three panels (candles, volume, MACD) over a
// market-hours axis, from 500 daily candles, and from 100,000 minute prices aggregated into daily
// candles during the render.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "absl/time/time.h"
#include "bench/counting_buffer.hpp"
#include "tickmark/tickmark.hpp"

namespace {

namespace C = tickmark::util::NYSECalendar;
namespace D = tickmark::util::Date;

// The trading days from 2023-01-03 on, count of them.
std::vector<tickmark::Time> TradingDays(int count) {
  std::vector<tickmark::Time> days;
  for (tickmark::Time day = D::Date(2023, 1, 3, D::Eastern());
       static_cast<int>(days.size()) < count; day = D::NextDay(day)) {
    if (!D::IsWeekendDay(day.Weekday()) && !C::IsHoliday(day)) days.push_back(day);
  }
  return days;
}

// Price, volume and MACD panels at the default 1024 x 768; closes feed the MACD and volume is one
// bar per day.
tickmark::StackedChart ThreePanels(std::shared_ptr<tickmark::Series> candles,
                                   std::shared_ptr<tickmark::ContinuousSeries> closes,
                                   std::shared_ptr<tickmark::ContinuousSeries> volume) {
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

double Walk(int i) {
  return 100 + 10 * std::sin(i * 0.013) + 3 * std::sin(i * 0.41);
}

// Renders the chart again and again. A render fills the shared range's bounds from the data and
// they stay set, so later renders reuse its index; with freshRange every render gets an unset
// range, as a first render does, and builds the index once.
void Render(benchmark::State& state, tickmark::StackedChart chart, bool freshRange = false) {
  const tickmark::MarketHoursRange unset =
      *std::dynamic_pointer_cast<tickmark::MarketHoursRange>(chart.XRange);
  for (auto _ : state) {
    if (freshRange) chart.XRange = std::make_shared<tickmark::MarketHoursRange>(unset);
    bench::CountingBuffer buf;
    std::ostream out(&buf);
    chart.Render(tickmark::PNG, out);
    benchmark::DoNotOptimize(buf.Count);
  }
}

void BM_StackedDailyCandlesPng(benchmark::State& state) {
  const std::vector<tickmark::Time> days = TradingDays(500);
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
  Render(state,
         ThreePanels(tickmark::Make<tickmark::CandlestickSeries>({.CandleValues = candles}), closes,
                     volume),
         state.range(0) != 0);
}
// Argument 1: a fresh range for every render.
BENCHMARK(BM_StackedDailyCandlesPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 100,000 minute prices, 390 a session, over about a year of trading days.
void BM_StackedMinuteCandlesPng(benchmark::State& state) {
  constexpr int kMinutes = 100000;
  const std::vector<tickmark::Time> days = TradingDays(kMinutes / 390 + 1);
  auto minutes = tickmark::Make<tickmark::ContinuousSeries>({});
  minutes->XValues.reserve(kMinutes);
  minutes->YValues.reserve(kMinutes);
  auto closes = tickmark::Make<tickmark::ContinuousSeries>({});
  auto volume = tickmark::Make<tickmark::ContinuousSeries>({});
  for (int i = 0; i < kMinutes; ++i) {
    const tickmark::Time day = days[static_cast<std::size_t>(i / 390)];
    const tickmark::Time t = D::On(tickmark::util::NYSEOpen(), day).Add(absl::Minutes(i % 390));
    minutes->XValues.push_back(tickmark::util::ToFloat64(t));
    minutes->YValues.push_back(Walk(i / 40) + 0.2 * std::sin(i * 1.7));
    if (i % 390 == 389 || i + 1 == kMinutes) {
      const double middle =
          tickmark::util::ToFloat64(D::On(tickmark::util::NYSEOpen(), day).Add(absl::Minutes(195)));
      closes->XValues.push_back(middle);
      closes->YValues.push_back(minutes->YValues.back());
      volume->XValues.push_back(middle);
      volume->YValues.push_back(1e6 * (20 + 10 * std::sin(i * 0.7)));
    }
  }
  Render(state, ThreePanels(tickmark::Make<tickmark::CandlestickSeries>({.InnerSeries = minutes}),
                            closes, volume));
}
BENCHMARK(BM_StackedMinuteCandlesPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
