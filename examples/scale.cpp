// The same price chart at scale 1 and at scale 2, for high-density screens: at 2 the image is
// twice as large and every line, dot, dash, padding, tick and font size is twice as large too, so
// the 2x image shown at half size looks like the 1x one, only sharper.

#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

namespace {

tickmark::Chart Prices(double scale) {
  examples::Lcg noise(11);
  std::vector<double> days, closes;
  double price = 48;
  for (int day = 0; day < 90; ++day) {
    price += (noise.Next() - 0.47) * 1.4;
    days.push_back(day);
    closes.push_back(price);
  }
  auto close = tickmark::Make<tickmark::ContinuousSeries>(
      {.Name = "Close",
       .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = {0, 116, 217, 255}},
       .XValues = days,
       .YValues = closes});
  auto average = tickmark::Make<tickmark::SMASeries>({.Name = "SMA 10",
                                                      .Style = {.Show = true,
                                                                .StrokeWidth = 1,
                                                                .StrokeColor = {217, 101, 0, 255},
                                                                .StrokeDashArray = {4, 2}},
                                                      .Period = 10,
                                                      .InnerSeries = close});
  tickmark::Chart chart{
      .Title = scale == 1 ? "Scale 1" : "Scale 2",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 360,
      .Height = 220,
      .Scale = scale,
      .Background = {.Padding = {.Top = 40, .Left = 10, .Right = 10, .Bottom = 10}},
      .XAxis = {.Style = tickmark::StyleShow()},
      .YAxis = {.Style = tickmark::StyleShow()},
      .Series = {close, average},
  };
  chart.Elements.push_back(
      tickmark::Legend(chart, tickmark::LegendOptions{.Placement = tickmark::LegendBest}));
  return chart;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = examples::WriteChart(argc, argv, "scale_1x", Prices(1))) return status;
  return examples::WriteChart(argc, argv, "scale_2x", Prices(2));
}
