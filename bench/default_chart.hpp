#pragma once
// The default chart the speed comparisons use: 1024 x 400, both axes shown, one random-walk
// series of a given number of points. The walk is a fixed generator, so every program (ours and
// the peers') can draw the same values: x = 0, 1, 2, ...; y starts at 100 and moves by a uniform
// step in [-1, 1) each point.

#include <cstdint>
#include <memory>
#include <vector>

#include "tickmark/chart/chart.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/scatter_series.hpp"

namespace bench {

// The walk's y values: a linear congruential generator, the same numbers on every platform
// (bench/peers/random_walk.py computes the same values for the peers).
inline std::vector<double> RandomWalk(int points) {
  std::vector<double> y(static_cast<std::size_t>(points));
  std::uint32_t state = 1;
  double v = 100;
  for (double& value : y) {
    state = state * 1664525u + 1013904223u;
    v += (state >> 8) / 8388608.0 - 1;
    value = v;
  }
  return y;
}

// The default chart over RandomWalk(points).
inline tickmark::Chart DefaultChart(int points) {
  auto s = std::make_shared<tickmark::ContinuousSeries>();
  s->YValues = RandomWalk(points);
  s->XValues.resize(s->YValues.size());
  for (std::size_t i = 0; i < s->XValues.size(); ++i)
    s->XValues[i] = static_cast<double>(i);
  return tickmark::Chart{.Width = 1024,
                         .Height = 400,
                         .XAxis = {.Style = tickmark::StyleShow()},
                         .YAxis = {.Style = tickmark::StyleShow()},
                         .Series = {s}};
}

// The dense scatter chart: the default chart's axes and points, each a 4 pixel circle coloured by
// its y value through viridis (bench/peers/matplotlib_chart.py --scatter draws the same).
inline tickmark::Chart ScatterChart(int points) {
  auto s = std::make_shared<tickmark::ScatterSeries>();
  s->YValues = RandomWalk(points);
  s->XValues.resize(s->YValues.size());
  for (std::size_t i = 0; i < s->XValues.size(); ++i)
    s->XValues[i] = static_cast<double>(i);
  s->ColorValues = s->YValues;
  s->MarkerSize = 4;
  tickmark::Chart chart = DefaultChart(1);
  chart.Series = {s};
  return chart;
}

}  // namespace bench
