// A log-scale y axis: bacterial counts growing from 0.002 to 800,000 per millilitre, drawn on a
// linear axis and on a LogRange with ticks at powers of ten.

#include <cmath>
#include <vector>

#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

namespace {

tickmark::Chart GrowthChart(std::shared_ptr<tickmark::Range> y, const char* title) {
  std::vector<double> hours;
  std::vector<double> counts;
  for (int h = 0; h <= 48; ++h) {
    hours.push_back(h);
    // Logistic growth: exponential at first, levelling off near 1e6.
    counts.push_back(1e6 / (1 + 5e8 * std::exp(-0.6 * h)));
  }
  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {225, 225, 225, 255}};
  return tickmark::Chart{
      .Title = title,
      .TitleStyle = tickmark::StyleShow(),
      .Width = 640,
      .Height = 360,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Name = "hours",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .TickOptions = {.Round = true}},
      .YAxis = {.Style = tickmark::StyleShow(), .Range = std::move(y), .GridMajorStyle = grid},
      .Series = {tickmark::Make<tickmark::ContinuousSeries>(
          {.Name = "cells per ml",
           .Style = {.Show = true,
                     .StrokeWidth = 2,
                     .StrokeColor = {46, 139, 87, 255},
                     .DotColor = {46, 139, 87, 255},
                     .DotWidth = 2},
           .XValues = hours,
           .YValues = counts})},
  };
}

}  // namespace

int main(int argc, char** argv) {
  int status = examples::WriteChart(argc, argv, "log_scale_default",
                                    GrowthChart(nullptr, "Cell count, linear axis"));
  status |= examples::WriteChart(
      argc, argv, "log_scale",
      GrowthChart(tickmark::Make<tickmark::LogRange>({}), "Cell count, log axis"));
  return status;
}
