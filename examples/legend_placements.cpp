// One price chart per legend placement: the four inside corners, outside right, below, and "best",
// which picks the corner covering the fewest points. Entries show what each series draws: the
// price line, the dashed average, the band's swatch and the dotted trades.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

namespace {

// Draws the same chart once for each entry in a table of output names and legend placements.
// PriceChart regenerates its data from a fixed seed, so the pictures differ in nothing but where
// the legend sits. Inside it, one price series feeds the bands and the average, a sparse subset of
// its points becomes the trades, and the legend is added once the series are in place. main stops
// at the first output that returns a non-zero status.
tickmark::Chart PriceChart(tickmark::LegendPlacement placement) {
  examples::Lcg noise(7);
  std::vector<double> days, closes, tradeDays, trades;
  double price = 112;
  for (int day = 0; day < 120; ++day) {
    // A draw of 0.42 leaves the price unchanged, while 0.92 raises it by 1.1.
    price += (noise.Next() - 0.42) * 2.2;  // a drift upward: the top right stays busy
    days.push_back(day);
    closes.push_back(price);
    // Picks days 7, 22, 37 and so on up to 112, eight trades in all. Each takes that day's closing
    // price, so its dot lies exactly on the price line.
    if (day % 15 == 7) {
      tradeDays.push_back(day);
      trades.push_back(price);
    }
  }
  auto close = tickmark::Make<tickmark::ContinuousSeries>(
      {.Name = "ACME close",
       .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = {0, 116, 217, 255}},
       .XValues = days,
       .YValues = closes});
  // The bands and the average below both take `close` as their inner series and the same period of
  // 20, so they describe the same window of prices. Keep the periods and the names in step when
  // changing either.
  auto bands =
      tickmark::Make<tickmark::BollingerBandsSeries>({.Name = "Bollinger (20, 2)",
                                                      .Style = {.Show = true,
                                                                .StrokeColor = {160, 160, 160, 255},
                                                                .FillColor = {200, 200, 200, 110}},
                                                      .Period = 20,
                                                      .InnerSeries = close});
  auto average = tickmark::Make<tickmark::SMASeries>({.Name = "SMA 20",
                                                      .Style = {.Show = true,
                                                                .StrokeWidth = 1.5,
                                                                .StrokeColor = {217, 101, 0, 255},
                                                                .StrokeDashArray = {5, 3}},
                                                      .Period = 20,
                                                      .InnerSeries = close});
  auto fills =
      tickmark::Make<tickmark::ContinuousSeries>({.Name = "Trades",
                                                  .Style = {.Show = true,
                                                            .StrokeWidth = -1,  // dots only
                                                            .DotColor = {46, 160, 67, 255},
                                                            .DotWidth = 4},
                                                  .XValues = tradeDays,
                                                  .YValues = trades});
  // The bands come first in Series so that the price line, the average and the dots are drawn over
  // their fill.
  tickmark::Chart chart{
      .Width = 640,
      .Height = 320,
      .Background = {.Padding = {.Top = 20, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Name = "Trading day",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow()},
      .YAxis = {.Style = tickmark::StyleShow()},
      .Series = {bands, close, average, fills},
  };
  // The legend is built from the chart itself, so Series must already be filled when this runs.
  chart.Elements.push_back(
      tickmark::Legend(chart, tickmark::LegendOptions{.Placement = placement}));
  return chart;
}

}  // namespace

int main(int argc, char** argv) {
  const std::pair<const char*, tickmark::LegendPlacement> placements[] = {
      {"legend_top_left", tickmark::LegendTopLeft},
      {"legend_top_right", tickmark::LegendTopRight},
      {"legend_bottom_left", tickmark::LegendBottomLeft},
      {"legend_bottom_right", tickmark::LegendBottomRight},
      {"legend_outside_right", tickmark::LegendOutsideRight},
      {"legend_below", tickmark::LegendBelow},
      {"legend_best", tickmark::LegendBest},
  };
  for (const auto& [name, placement] : placements) {
    // Zero means success and moves on to the next placement; any other status becomes the exit
    // code, and the remaining charts are not written.
    if (const int status = examples::WriteChart(argc, argv, name, PriceChart(placement))) {
      return status;
    }
  }
  return 0;
}
