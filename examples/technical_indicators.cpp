// A year of daily candles with the oscillators traders watch beneath them: the 14-day RSI between
// its 30 and 70 levels, and the stochastic %K (14) with its 3-day %D between 20 and 80, three
// panels on one market-hours axis.

#include <algorithm>
#include <cmath>
#include <vector>

#include "absl/time/time.h"
#include "example_finance.hpp"
#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

// Generates candles from a seeded walk and feeds them to three charts: the candles themselves, an
// RSI on the closes and two stochastic lines on the candles. A StackedChart then joins them as
// panels over one market-hours range. A second version is derived from the first by copying it,
// replacing the oscillator series and legends, and setting the publication preset. Both go to
// WriteChart in one call.
int main(int argc, char** argv) {
  namespace C = tickmark::util::NYSECalendar;
  namespace D = tickmark::util::Date;
  const absl::TimeZone ny = D::Eastern();

  // One candle per trading day of 2024, stamped at the middle of its session, where the
  // indicators computed from it sit too.
  std::vector<tickmark::CandleValue> candles;
  // Starts empty and is filled through the pointer in the loop below; the RSI reads it later as
  // its InnerSeries.
  auto closes = tickmark::Make<tickmark::ContinuousSeries>({});
  examples::Lcg walk(20240102);
  double price = 84;
  for (tickmark::Time day = D::Date(2024, 1, 1, ny); day.Year() < 2025; day = D::NextDay(day)) {
    // Closed days are skipped before any draw, so they neither move the price nor shift the random
    // sequence.
    if (D::IsWeekendDay(day.Weekday()) || C::IsHoliday(day)) continue;
    // A slow wave of at most 0.4% a day. The candle count is the index of the candle being made,
    // so one full wave takes about 2π × 23, or 145, trading days.
    const double trend = 0.004 * std::sin(static_cast<double>(candles.size()) / 23.0);
    const double open = price * (1 + (walk.Next() - 0.5) * 0.01);
    const double close = open * (1 + (walk.Next() - 0.5) * 0.028 + trend);
    // Starting from the larger and the smaller of open and close keeps both inside the high-low
    // span: open 84, close 85 and draws of 0.5 give a high of about 85.47 and a low of about
    // 83.54.
    const double high = std::max(open, close) * (1 + walk.Next() * 0.011);
    const double low = std::min(open, close) * (1 - walk.Next() * 0.011);
    // 195 minutes is half of the 390-minute session, so an open at 9:30 gives 12:45.
    const tickmark::Time middle = D::On(tickmark::util::NYSEOpen(), day).Add(absl::Minutes(195));
    candles.push_back({.Timestamp = middle,
                       .High = high,
                       .Low = low,
                       .Open = open,
                       .Close = close,
                       .Volume = (9 + walk.Next() * 6) * 1e6});
    // The same instant as the candle's timestamp, as a number, so that the RSI lines up with the
    // candles above it.
    closes->XValues.push_back(tickmark::util::ToFloat64(middle));
    closes->YValues.push_back(close);
    // The next day opens near this close, within 0.5% either way for draws between 0 and 1.
    price = close;
  }
  const auto ohlc = tickmark::Make<tickmark::CandlestickSeries>(
      {.Name = "ACME",
       .Style = {.Show = true, .StrokeWidth = 1, .StrokeColor = {90, 90, 90, 255}},
       .CandleValues = candles});

  const tickmark::Color blue{33, 113, 181, 255};
  const tickmark::Color orange{230, 126, 34, 255};
  const tickmark::Color purple{120, 90, 170, 255};
  const tickmark::Chart prices{
      .Canvas = {.StrokeWidth = 1, .StrokeColor = {200, 204, 210, 255}},
      .XAxis = {.Style = tickmark::StyleShow(), .GridMajorStyle = examples::kGrid},
      .YAxis = examples::PriceAxis("$%.0f"),
      .Series = {ohlc},
  };

  // Oscillators on their 0 to 100 scale, ticked at its ends and their levels.
  const auto oscillatorAxis = [](std::vector<double> ticks) {
    // The ticks are added to a fresh copy of the price axis, so each oscillator panel gets its own
    // set.
    tickmark::YAxis axis = examples::PriceAxis("%.0f");
    for (const double v : ticks)
      axis.Ticks.push_back({v, tickmark::FloatValueFormatterWithFormat(v, "%.0f")});
    return axis;
  };
  tickmark::Chart rsi{
      .Canvas = prices.Canvas,
      .XAxis = prices.XAxis,
      .YAxis = oscillatorAxis({0, 30, 70, 100}),
      .Series = {tickmark::Make<tickmark::RSISeries>(
          {.Name = "RSI (14)",
           .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = purple},
           .InnerSeries = closes,
           .Levels = {30, 70}})},
  };
  rsi.Elements.push_back(tickmark::Legend(rsi, {.FontSize = 9}));

  tickmark::Chart stochastic{
      .Canvas = prices.Canvas,
      .XAxis = prices.XAxis,
      .YAxis = oscillatorAxis({0, 20, 80, 100}),
      .Series =
          {
              tickmark::Make<tickmark::StochasticSeries>(
                  {.Name = "%K (14)",
                   .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = blue},
                   .Candles = ohlc,
                   .Levels = {20, 80}}),
              tickmark::Make<tickmark::StochasticSeries>(
                  {.Name = "%D (3)",
                   .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = orange},
                   .Candles = ohlc,
                   .Line = tickmark::StochasticLine::D}),
          },
  };
  // The month ticks, chosen by the bottom panel for all three.
  stochastic.XAxis.Ticks =
      examples::MonthTicks(D::Date(2024, 1, 1, ny), D::Date(2024, 12, 1, ny), 1);
  stochastic.Elements.push_back(tickmark::Legend(stochastic, {.FontSize = 9}));

  // The panels copy the charts, so the legends and month ticks have to be in place before this
  // point.
  const tickmark::StackedChart chart{
      .Title = "ACME Corp., daily, 2024: RSI and stochastics",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1280,
      .Height = 800,
      .Background = {.Padding = {.Top = 10, .Left = 20, .Right = 20, .Bottom = 10}},
      .XRange = tickmark::Make<tickmark::MarketHoursRange>({.HolidayProvider = C::IsHoliday}),
      .Panels = {{.Chart = prices, .Weight = 3}, {.Chart = rsi}, {.Chart = stochastic}},
  };
  // With the publication preset the oscillators take their usual levels without being told, and
  // plain legends keep clear of the lines.
  tickmark::StackedChart publication = chart;
  publication.Preset = tickmark::Preset::Publication;
  // Copying the stacked chart copied only pointers to the series, which both versions still share.
  // Each oscillator is therefore rebuilt from its fields before its levels are cleared; clearing
  // them in place would strip the levels from the first version too.
  for (auto& panel : publication.Panels) {
    for (auto& s : panel.Chart.Series) {
      if (auto* r = dynamic_cast<tickmark::RSISeries*>(s.get())) {
        // The loop variable is a reference, so this assignment swaps the series inside the
        // publication panel only.
        s = tickmark::Make<tickmark::RSISeries>(tickmark::RSISeries::Fields(*r));
        dynamic_cast<tickmark::RSISeries&>(*s).Levels.clear();
      }
      if (auto* k = dynamic_cast<tickmark::StochasticSeries*>(s.get())) {
        s = tickmark::Make<tickmark::StochasticSeries>(tickmark::StochasticSeries::Fields(*k));
        dynamic_cast<tickmark::StochasticSeries&>(*s).Levels.clear();
      }
    }
  }
  // Replaces the copied legends, which were made from the earlier charts, with ones made from the
  // panels as they now stand. Indices 1 and 2 follow the order of Panels above: RSI, then
  // stochastics.
  publication.Panels[1].Chart.Elements = {tickmark::Legend(publication.Panels[1].Chart)};
  publication.Panels[2].Chart.Elements = {tickmark::Legend(publication.Panels[2].Chart)};
  return examples::WriteChart(argc, argv, "technical_indicators", chart, publication);
}
