// Electricity generation by source over twenty years as stacked areas, and the same stack as
// shares of each year's total (the 100% form).

#include <memory>
#include <vector>

#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

namespace {

// Computes five sources from simple formulas over the years, puts them in one shared AreaStack and
// turns that into one series per layer. The percent flag changes the stack's mode, the title and
// the axis name, while the data stays the same, so both charts that main writes can be compared.
tickmark::Chart Generation(bool percent) {
  std::vector<double> years;
  for (int y = 2004; y <= 2024; ++y)
    years.push_back(y);
  std::vector<double> coal, gas, nuclear, wind, solar;
  for (std::size_t i = 0; i < years.size(); ++i) {
    const double t = static_cast<double>(i);
    // Falls from 210 to 60 at t = 20 and would go below zero after t = 28, so a longer span needs
    // another formula.
    coal.push_back(210 - 7.5 * t);
    gas.push_back(120 + 3.2 * t - 0.05 * t * t);
    nuclear.push_back(80 - 0.8 * t);
    wind.push_back(4 + 0.35 * t * t);
    solar.push_back(0.5 + 0.12 * t * t);
  }
  // The order of the layers must match the list of names given to StackedAreaLayers below, or the
  // legend would name the wrong areas.
  const auto stack = std::make_shared<tickmark::AreaStack>(tickmark::AreaStack{
      .XValues = years, .Layers = {coal, gas, nuclear, wind, solar}, .Percent = percent});
  tickmark::Chart chart{
      .Title = percent ? "Share of generation by source" : "Electricity generation by source",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 440,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 20}},
      // Years without a thousands separator.
      .XAxis = {.Style = tickmark::StyleShow(),
                .ValueFormatter =
                    [](const tickmark::FormatValue& v) {
                      return tickmark::FloatValueFormatterWithFormat(v, "%.0f");
                    },
                .TickOptions = {.Round = true}},
      .YAxis = {.Name = percent ? "Per cent" : "Terawatt-hours",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .TickOptions = {.Round = true}},
      .Series = tickmark::StackedAreaLayers(stack, {"Coal", "Gas", "Nuclear", "Wind", "Solar"}),
  };
  chart.Elements = {
      tickmark::Legend(chart, tickmark::LegendOptions{.Placement = tickmark::LegendOutsideRight})};
  return chart;
}

}  // namespace

int main(int argc, char** argv) {
  const int absolute = examples::WriteChart(argc, argv, "stacked_areas", Generation(false));
  // A failure here ends the program with that status, and the percentage chart is not attempted.
  if (absolute != 0) return absolute;
  return examples::WriteChart(argc, argv, "stacked_areas_percent", Generation(true));
}
