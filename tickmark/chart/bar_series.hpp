#pragma once
// Several values per category in a bar chart: each BarSeries gives one value per category, and
// the chart draws them side by side in the category's slot (grouped) or one on another
// (stacked: positive values up from zero, negative ones down from zero, each in series order).
//
//   tickmark::BarChart chart{
//       .Categories = {"Q1", "Q2", "Q3"},
//       .Series = {{.Name = "North", .Values = {4, 6, 5}}, {.Name = "South", .Values = {3, 2, 4}}},
//       .Stacked = true,
//   };
//
// Optional error bars sit at the end of each bar (of each part, for stacked bars).

#include <string>
#include <vector>

#include "tickmark/backend/style.hpp"

namespace tickmark {

// One series of a bar chart with several values per category.
struct BarSeries {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the bar defaults of the series' position (its palette colour, filled).
  tickmark::Style Style{};
  // One value per category, each finite.
  std::vector<double> Values{};
  // Error bars: empty, or one per category; each finite and not negative. ErrorsLow and ErrorsHigh
  // (below and above the value) replace Errors on their side.
  std::vector<double> Errors{};
  std::vector<double> ErrorsLow{};
  std::vector<double> ErrorsHigh{};
};

}  // namespace tickmark
