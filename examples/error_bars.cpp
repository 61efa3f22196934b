// Measurements with error bars: means and standard errors of repeated readings as a line with
// symmetric y error bars, a model's 90% band behind them, and a second run whose readings carry
// asymmetric errors in y and errors in x.

#include <cmath>
#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

// Simulates two runs of noisy readings scattered around one saturating curve and plots them with
// error bars over a band drawn from that curve. The first loop fills parallel vectors in which
// index i is one reading of a run, the second samples the noise-free curve for the band, and the
// chart is then assembled from those vectors and written out. Both loops draw on the same formula,
// and the random numbers come from one generator with a fixed seed, so the picture repeats from
// run to run.
int main(int argc, char** argv) {
  examples::Lcg g(3);
  std::vector<double> xs, means, errors, lo, hi, modelX, bandLo, bandHi;
  std::vector<double> xs2, ys2, below, above, across;
  // One pass takes eight numbers from g, two for each Normal call and one for each Next, so
  // adding, removing or reordering a draw changes the readings that follow.
  for (int i = 0; i <= 10; ++i) {
    const double x = 2 * i;
    // Rises from 4 towards 16: 4 at x = 0, about 11.6 at x = 6 and about 15.6 at x = 20.
    const double truth = 4 + 12 * (1 - std::exp(-x / 6));
    xs.push_back(x);
    means.push_back(truth + 0.8 * examples::Normal(g));
    errors.push_back(0.6 + 0.5 * g.Next());
    // Run B sits halfway between run A's x values. Its x errors stay below 0.6, so a bar around x
    // = 1 cannot reach the points at 0 and 2.
    xs2.push_back(x + 1);
    // Uses the curve at x, not at x + 1, lowered by 2.
    ys2.push_back(truth - 2 + 0.8 * examples::Normal(g));
    below.push_back(0.4 + 0.4 * g.Next());
    // At least 1.0, while the lower error stays below 0.8, so the upper arm is the longer one at
    // every point.
    above.push_back(1.0 + 0.8 * g.Next());
    across.push_back(0.3 + 0.3 * g.Next());
  }
  // Runs to 21 because run B's last point is at 20 + 1. The step of 0.5 is exact in binary, so the
  // end point is reached without rounding drift.
  for (double x = 0; x <= 21; x += 0.5) {
    // Must stay the same formula as in the loop above, or the band no longer follows the readings.
    const double truth = 4 + 12 * (1 - std::exp(-x / 6));
    modelX.push_back(x);
    bandLo.push_back(truth - 1.4);
    bandHi.push_back(truth + 1.4);
  }
  const tickmark::Color blue{0, 114, 178, 255};
  const tickmark::Color orange{213, 94, 0, 255};
  tickmark::Chart chart{
      .Title = "Sensor response",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 440,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 20}},
      .XAxis = {.Name = "Minutes",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .TickOptions = {.Round = true}},
      .YAxis = {.Name = "Reading (mV)",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .TickOptions = {.Round = true}},
      .Series = {tickmark::Make<tickmark::BandSeries>(
                     {.Name = "Model, 90% band",
                      .Style = {.Show = true,
                                .StrokeWidth = 0.5,
                                .StrokeColor = {150, 150, 150, 255},
                                .FillColor = {150, 150, 150, 60}},
                      .XValues = modelX,
                      .LowerValues = bandLo,
                      .UpperValues = bandHi}),
                 tickmark::Make<tickmark::ContinuousSeries>({.Name = "Run A (mean ± s.e.)",
                                                             .Style = {.Show = true,
                                                                       .StrokeWidth = 1.5,
                                                                       .StrokeColor = blue,
                                                                       .DotColor = blue,
                                                                       .DotWidth = 3},
                                                             .XValues = xs,
                                                             .YValues = means}),
                 tickmark::Make<tickmark::ErrorBarSeries>(
                     {.Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = blue},
                      .XValues = xs,
                      .YValues = means,
                      .YErrors = errors}),
                 tickmark::Make<tickmark::ErrorBarSeries>({.Name = "Run B (asymmetric)",
                                                           .Style = {.Show = true,
                                                                     .StrokeWidth = 1.5,
                                                                     .StrokeColor = orange,
                                                                     .DotColor = orange,
                                                                     .DotWidth = 3},
                                                           .XValues = xs2,
                                                           .YValues = ys2,
                                                           .XErrors = across,
                                                           .YErrorsLow = below,
                                                           .YErrorsHigh = above,
                                                           .CapWidth = 6})},
  };
  // Legend takes the chart as its argument, so it is added after the chart has been built, which
  // is why chart is not const.
  chart.Elements = {
      tickmark::Legend(chart, tickmark::LegendOptions{.Placement = tickmark::LegendBottomRight})};
  return examples::WriteChart(argc, argv, "error_bars", chart);
}
