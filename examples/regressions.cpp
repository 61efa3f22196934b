// Noisy measurements with a least-squares line and a cubic fitted through them.

#include <cmath>
#include <string>
#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/series/linear_regression_series.hpp"
#include "tickmark/series/polynomial_regression_series.hpp"
#include "tickmark/tickmark.hpp"

// Scatters noisy points around a known cubic and fits a straight line and a degree 3 polynomial to
// them, so the two fits can be compared by eye. Both regressions take the same `samples` series as
// input, which is filled before the chart is built. The fixed seed repeats the same noise on every
// run, which lets the ticks be constants.
int main(int argc, char** argv) {
  // 150 points along a cubic, with noise from a fixed linear congruential generator.
  auto samples = tickmark::Make<tickmark::ContinuousSeries>({});
  examples::Lcg noise_source(42);
  for (int i = 0; i < 150; ++i) {
    // Dividing by 10.0 keeps the fraction, so x runs from 0 to 14.9 in steps of 0.1.
    const double x = i / 10.0;
    const double noise = (noise_source.Next() - 0.5) * 9;
    samples->XValues.push_back(x);
    // Without noise, y rises from about -5.3 at x = 0, through 17 at x = 7.5 where the cubic term
    // vanishes, to about 38.4 at x = 14.9. A draw of 0.9 adds 3.6 to that.
    samples->YValues.push_back(0.06 * std::pow(x - 7.5, 3) - 0.4 * x + 20 + noise);
  }

  std::vector<tickmark::Tick> xticks, yticks;
  for (int x = 0; x <= 15; ++x)
    xticks.push_back({static_cast<double>(x), std::to_string(x)});
  for (int y = -10; y <= 40; y += 10)
    yticks.push_back({static_cast<double>(y), std::to_string(y)});

  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {230, 230, 230, 255}};
  // The visible dots are a second series given the same values; `samples` itself has no style and
  // is not listed in Series, serving as input to the fits.
  tickmark::Chart chart{
      .Title = "Least-squares fits",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1024,
      .Height = 440,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Style = tickmark::StyleShow(), .Ticks = xticks},
      .YAxis = {.Style = tickmark::StyleShow(), .Ticks = yticks, .GridMajorStyle = grid},
      .Series =
          {
              // Dots only: a negative stroke width keeps the line undrawn (the legend still shows
              // the stroke colour).
              tickmark::Make<tickmark::ContinuousSeries>(
                  {.Name = "Samples",
                   .Style = {.Show = true,
                             .StrokeWidth = -1,
                             .StrokeColor = {110, 128, 139, 200},  // for the legend
                             .DotColor = {110, 128, 139, 200},
                             .DotWidth = 2.5},
                   .XValues = samples->XValues,
                   .YValues = samples->YValues}),
              tickmark::Make<tickmark::LinearRegressionSeries>(
                  {.Name = "Linear",
                   .Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = {0, 116, 217, 255}},
                   .InnerSeries = samples}),
              tickmark::Make<tickmark::PolynomialRegressionSeries>(
                  {.Name = "Cubic",
                   .Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = {217, 0, 116, 255}},
                   .Degree = 3,
                   .InnerSeries = samples}),
          },
  };
  chart.Elements.push_back(tickmark::Legend(chart, {.FontSize = 9}));
  return examples::WriteChart(argc, argv, "regressions", chart);
}
