/*
 * Computes a decaying cosine and the exponential that bounds it, and returns them as a finished
 * chart. The data, ticks and styles are all built locally from constants, so each call gives the
 * same chart. The function is inline because several programs include this header, and without
 * that their definitions would clash at link time.
 */
#pragma once
// The gallery's line chart (examples/line_chart.cpp), shared with the benchmarks that measure its
// output.

#include <cmath>
#include <string>
#include <vector>

#include "tickmark/tickmark.hpp"

namespace examples {

// Two functions against numbers, with named axes, round ticks and a light grid.
inline tickmark::Chart LineChart() {
  std::vector<double> xs, damped, envelope;
  // The inclusive bound gives 201 samples, from 0 to 20. Multiplying the index, rather than adding
  // 0.1 repeatedly, keeps rounding errors from building up.
  for (int i = 0; i <= 200; ++i) {
    const double x = i * 0.1;
    xs.push_back(x);
    // This is the envelope times a cosine, so the curve never leaves the band between plus and
    // minus the envelope. Both start at 10 when x is 0.
    damped.push_back(10 * std::exp(-0.12 * x) * std::cos(1.4 * x));
    envelope.push_back(10 * std::exp(-0.12 * x));
  }
  // Round ticks: every 2 seconds, every 2 millimetres.
  std::vector<tickmark::Tick> xTicks, yTicks;
  for (int t = 0; t <= 20; t += 2)
    xTicks.push_back({double(t), std::to_string(t)});
  // The first trough, near x = 2.2, reaches about -7.6, so ticks from -8 to 10 enclose both
  // curves. Integer counters also give labels such as "2" instead of "2.000000".
  for (int d = -8; d <= 10; d += 2)
    yTicks.push_back({double(d), std::to_string(d)});
  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {220, 220, 220, 255}};
  const tickmark::Style minorGrid{
      .Show = true, .StrokeWidth = 1, .StrokeColor = {238, 238, 238, 255}};
  return tickmark::Chart{
      .Title = "Damped oscillation",
      .TitleStyle = tickmark::StyleShow(),
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 20}},
      .XAxis = {.Name = "Time (s)",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .Ticks = xTicks,
                .GridMajorStyle = grid,
                .GridMinorStyle = minorGrid},
      .YAxis = {.Name = "Displacement (mm)",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .Ticks = yTicks,
                .GridMajorStyle = grid,
                .GridMinorStyle = minorGrid},
      .Series = {tickmark::Make<tickmark::ContinuousSeries>(
                     {.Name = "Envelope",
                      .Style = {.Show = true,
                                .StrokeWidth = 1.5,
                                .StrokeColor = {217, 101, 0, 255},
                                .StrokeDashArray = {6, 4}},
                      .XValues = xs,
                      .YValues = envelope}),
                 tickmark::Make<tickmark::ContinuousSeries>(
                     {.Name = "Displacement",
                      .Style = {.Show = true,
                                .StrokeWidth = 2.5,
                                .StrokeColor = {0, 116, 217, 255}},
                      .XValues = xs,
                      .YValues = damped})},
  };
}

}  // namespace examples
