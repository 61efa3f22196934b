// Heatmaps: a correlation matrix of six made-up assets with its values in the cells, and monthly
// returns by year on a two-slope norm centred on zero, both with colour bars.

#include <cmath>
#include <string>
#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

namespace {

// Builds two heatmap charts, one from correlations computed out of a small factor table and one
// from seeded random returns, and writes both. Each builder fills a matrix row by row in the order
// of its axis names, so names and rows have to change together. Main renders one after the other
// and merges their exit codes.
tickmark::Chart Correlations() {
  const std::vector<std::string> names{"Equities", "Bonds", "Gold", "Oil", "REITs", "Cash"};
  // Loadings of each asset on two factors; correlation is their dot product over the norms.
  const double load[6][2] = {{0.9, 0.2},  {-0.3, 0.8}, {0.1, 0.6},
                             {0.7, -0.2}, {0.8, 0.4},  {0.0, 0.1}};
  std::vector<std::vector<double>> corr(6, std::vector<double>(6));
  // Equities and Bonds, for example: the dot product is -0.27 + 0.16 = -0.11, the norms multiply
  // to about 0.788, and -0.140 * 0.9 rounds to -0.13.
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      const double dot = load[i][0] * load[j][0] + load[i][1] * load[j][1];
      const double ni = std::hypot(load[i][0], load[i][1]);
      const double nj = std::hypot(load[j][0], load[j][1]);
      // The diagonal is set to exactly 1, while the factor 0.9 holds other cells within -0.9 to
      // 0.9. An asset with both loadings zero would have norm 0 and turn its other cells into NaN.
      corr[i][j] = i == j ? 1 : std::round(100 * dot / (ni * nj) * 0.9) / 100;
    }
  }
  const tickmark::Style shown = tickmark::StyleShow();
  // The fixed limits of -1 and 1 are symmetric, so the colours do not depend on the extremes that
  // happen to occur in the matrix.
  tickmark::Chart chart{
      .Title = "Correlation of monthly returns",
      .TitleStyle = shown,
      .Width = 640,
      .Height = 520,
      .Background = {.Padding = {.Top = 56, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Style = shown, .Range = tickmark::MakeCategoryRange(names)},
      .YAxis = {.Style = shown, .Range = tickmark::MakeCategoryRange(names, true)},
      .Series = {tickmark::Make<tickmark::HeatmapSeries>(
          {.Name = "Correlation",
           .Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = {255, 255, 255, 255}},
           .Values = corr,
           .ColorScale = {.Map = tickmark::RdBu().Reversed(), .Norm = {.Min = -1, .Max = 1}},
           .ShowValues = true})},
  };
  chart.Elements.push_back(tickmark::ColorBar({.Name = "Correlation"}));
  return chart;
}

tickmark::Chart Returns() {
  const std::vector<std::string> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<std::string> years;
  std::vector<std::vector<double>> returns;
  examples::Lcg rng(2024);
  for (int y = 2015; y <= 2024; ++y) {
    years.push_back(std::to_string(y));
    std::vector<double> row;
    for (int m = 0; m < 12; ++m) {
      // Month 2 is March, counted from 0, and March 2020 swings three times as widely. A draw of
      // 0.9 gives 0.8 + 3.6 = 4.4 in an ordinary month but 0.8 + 10.8 = 11.6 in that one.
      const double r = 0.8 + 9 * (rng.Next() - 0.5) * (y == 2020 && m == 2 ? 3 : 1);
      row.push_back(std::round(r * 10) / 10);
    }
    // Years are added in ascending order, so returns.back() after the loop is the row for 2024.
    returns.push_back(row);
  }
  // The current year's last months have not happened yet.
  returns.back()[10] = returns.back()[11] = std::nan("");
  const tickmark::Style shown = tickmark::StyleShow();
  tickmark::Chart chart{
      .Title = "Monthly returns (%)",
      .TitleStyle = shown,
      .Width = 760,
      .Height = 460,
      .Background = {.Padding = {.Top = 56, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Style = shown, .Range = tickmark::MakeCategoryRange(months)},
      .YAxis = {.Style = shown, .Range = tickmark::MakeCategoryRange(years, true)},
      .Series = {tickmark::Make<tickmark::HeatmapSeries>(
          {.Name = "Return",
           .Values = returns,
           .ColorScale = {.Map = tickmark::RdBu(),
                          .Norm = {.Kind = tickmark::NormKind::TwoSlope, .Center = 0}},
           .ShowValues = true,
           .CellFormatter =
               [](const tickmark::FormatValue& v) {
                 // One decimal matches the rounding applied when the values were made.
                 return tickmark::FloatValueFormatterWithFormat(v, "%.1f");
               },
           .LabelStyle = {.FontSize = 8}})},
  };
  chart.Elements.push_back(tickmark::ColorBar({.Name = "Return (%)"}));
  return chart;
}

}  // namespace

int main(int argc, char** argv) {
  // The second chart is attempted even if the first fails, and a nonzero status from either is
  // kept. Without a directory argument both calls return 2, and so does the program.
  int status = examples::WriteChart(argc, argv, "heatmap_correlation", Correlations());
  status |= examples::WriteChart(argc, argv, "heatmap_returns", Returns());
  return status;
}
