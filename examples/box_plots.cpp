// Delivery times by warehouse as box plots from the raw samples: quartiles, whiskers at 1.5 IQR,
// outliers as dots, notches around the medians and the means as diamonds; and the same groups
// drawn horizontally.

#include <cmath>
#include <string>
#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

int main(int argc, char** argv) {
  examples::Lcg g(5);
  const std::vector<std::string> names{"Leeds", "Lyon", "Porto", "Gdansk", "Turin", "Ghent"};
  const double centres[] = {2.1, 2.8, 3.6, 3.0, 2.4, 4.2};
  const double spreads[] = {0.4, 0.7, 0.9, 0.5, 0.6, 1.1};
  std::vector<tickmark::BoxPlotCategory> categories;
  for (std::size_t k = 0; k < names.size(); ++k) {
    std::vector<double> days;
    for (int i = 0; i < 150; ++i) {
      const double v = centres[k] + spreads[k] * examples::Normal(g);
      // A few parcels are held at customs for a week.
      days.push_back(g.Next() < 0.02 ? v + 6 : std::max(v, 0.2));
    }
    categories.push_back({.Label = names[k], .Samples = days});
  }
  const auto boxes = tickmark::Make<tickmark::BoxPlotSeries>(
      {.Name = "Delivery time", .Categories = categories, .Notches = true, .Means = true});
  const tickmark::Chart chart{
      .Title = "Days from order to delivery, by warehouse",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 440,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 20}},
      .XAxis = {.Style = tickmark::StyleShow(), .Ticks = tickmark::CategoryTicks(boxes->Labels())},
      .YAxis = {.Name = "Days",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .TickOptions = {.Round = true}},
      .Series = {boxes},
  };
  return examples::WriteChart(argc, argv, "box_plots", chart);
}
