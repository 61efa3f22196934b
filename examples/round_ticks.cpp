// Round-number ticks: two years of prices between 640 and 1590, and a bar chart of quarterly
// sales, each drawn with the default ticks and with TickOptions.Round (the range widened to the
// nearest ticks, the bars' value axis from zero).

#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

namespace {

// Builds chart records from the tick options and title it is given, and main writes four images
// from them: prices and then sales, each with default and then round ticks. The builders draw
// nothing themselves, so the images of a pair share data and layout and differ in title and tick
// options. The price walk starts from the same seed on every call, which keeps its two images
// comparable.
tickmark::Chart PriceChart(const tickmark::TickOptions& options, const char* title) {
  std::vector<double> days;
  std::vector<double> prices;
  examples::Lcg walk(640);
  double price = 652;
  for (int d = 0; d < 500; ++d) {
    // Draws above 0.40 raise the price and lower ones cut it: 0.5 adds 1.8, 0.3 takes off 1.8.
    price += (walk.Next() - 0.40) * 18;
    // The clamped price is carried into the next step, so the walk continues from the bound
    // instead of drifting outside it.
    price = std::min(1587.0, std::max(643.0, price));
    days.push_back(d);
    prices.push_back(price);
  }
  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {225, 225, 225, 255}};
  return tickmark::Chart{
      .Title = title,
      .TitleStyle = tickmark::StyleShow(),
      .Width = 640,
      .Height = 360,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Name = "trading day",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .TickOptions = options},
      .YAxis = {.Style = tickmark::StyleShow(), .GridMajorStyle = grid, .TickOptions = options},
      .Series = {tickmark::Make<tickmark::ContinuousSeries>(
          {.Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = {0, 116, 217, 255}},
           .XValues = days,
           .YValues = prices})},
  };
}

// The options reach the value axis alone, as the other axis carries bar labels.
tickmark::BarChart SalesChart(const tickmark::TickOptions& options, const char* title) {
  return tickmark::BarChart{
      .Title = title,
      .TitleStyle = tickmark::StyleShow(),
      .Width = 640,
      .Height = 360,
      .BarWidth = 60,
      .XAxis = tickmark::StyleShow(),
      .YAxis = {.Style = tickmark::StyleShow(), .TickOptions = options},
      .BarSpacing = 40,
      .Bars = {{.Label = "Q1", .Value = 1210},
               {.Label = "Q2", .Value = 1480},
               {.Label = "Q3", .Value = 1325},
               {.Label = "Q4", .Value = 1890},
               {.Label = "Q1 next", .Value = 1640}},
  };
}

}  // namespace

int main(int argc, char** argv) {
  const tickmark::TickOptions round{.Round = true};
  const tickmark::TickOptions roundShort{.Round = true,
                                         .Thousands = tickmark::ThousandsStyle::Short};
  // Statuses are OR-ed, so a nonzero result from one chart doesn't stop the later ones and still
  // makes the exit status nonzero.
  int status = examples::WriteChart(argc, argv, "round_ticks_default",
                                    PriceChart({}, "Prices, default ticks"));
  status |= examples::WriteChart(argc, argv, "round_ticks",
                                 PriceChart(round, "Prices, round-number ticks"));
  status |= examples::WriteChart(argc, argv, "round_ticks_bars_default",
                                 SalesChart({}, "Sales, default ticks"));
  status |=
      examples::WriteChart(argc, argv, "round_ticks_bars",
                           SalesChart(roundShort, "Sales, round ticks from zero, 1.2k style"));
  return status;
}
