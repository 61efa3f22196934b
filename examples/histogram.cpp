// Response times of 4,000 requests binned from the raw samples (bins chosen automatically) as a
// density, with the density of a fitted log-normal curve drawn over the bars.

#include <cmath>
#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

// Draws log-normal samples, estimates the two parameters of their distribution from running sums
// of the logarithms, and evaluates the fitted density on a grid. The raw samples go to the
// histogram and the grid to a line, so the curve is fitted to the samples themselves and does not
// depend on the bins.
int main(int argc, char** argv) {
  examples::Lcg g(11);
  std::vector<double> ms;
  double sumLog = 0;
  double sumLog2 = 0;
  for (int i = 0; i < 4000; ++i) {
    const double v = std::exp(3.2 + 0.35 * examples::Normal(g));
    ms.push_back(v);
    sumLog += std::log(v);
    sumLog2 += std::log(v) * std::log(v);
  }
  const double mu = sumLog / 4000;
  // Variance as the mean of the squares minus the square of the mean. The divisor 4000 must match
  // the loop count above.
  const double sigma = std::sqrt(sumLog2 / 4000 - mu * mu);
  std::vector<double> xs, pdf;
  // Starts above 0 because the density takes log(x) and divides by x.
  for (double x = 5; x <= 90; x += 0.5) {
    const double z = (std::log(x) - mu) / sigma;
    xs.push_back(x);
    pdf.push_back(std::exp(-0.5 * z * z) / (x * sigma * std::sqrt(6.283185307179586)));
  }
  // The bars are scaled as a density, not as counts, so that they share the curve's y scale.
  const tickmark::Chart chart{
      .Title = "Response times of 4,000 requests",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 440,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 20}},
      .XAxis = {.Name = "Milliseconds",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .TickOptions = {.Round = true}},
      .YAxis = {.Name = "Density",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .TickOptions = {.Round = true}},
      .Series = {tickmark::Make<tickmark::SampleHistogramSeries>(
                     {.Name = "Requests", .Samples = ms, .Density = true}),
                 tickmark::Make<tickmark::ContinuousSeries>(
                     {.Name = "Log-normal fit",
                      .Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = {217, 101, 0, 255}},
                      .XValues = xs,
                      .YValues = pdf})},
  };
  // chart is const, so the legend goes into a copy and is built from that copy.
  tickmark::Chart withLegend = chart;
  withLegend.Elements = {tickmark::Legend(withLegend)};
  return examples::WriteChart(argc, argv, "histogram", withLegend);
}
