// Horizontal bars with long category labels: survey answers, each label wrapped beside its bar,
// the values at the bars' ends and the value axis along the bottom.

#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

int main(int argc, char** argv) {
  const tickmark::Style axis{.Show = true, .StrokeWidth = 1};
  const tickmark::BarChart chart{
      .Title = "What slows your team down most? (share of 1,240 answers, %)",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 440,
      .BarWidth = 40,
      .XAxis = axis,
      .YAxis = {.Style = axis, .TickOptions = {.Round = true}},
      .BarSpacing = 20,
      .Bars = {{.Label = "Waiting for reviews of changes that are already finished", .Value = 31.5},
               {.Label = "Meetings", .Value = 24.2},
               {.Label = "Flaky tests and slow continuous integration runs", .Value = 18.9},
               {.Label = "Unclear requirements from stakeholders", .Value = 12.7},
               {.Label = "Deployments that need manual approval", .Value = 7.4},
               {.Label = "Other", .Value = 5.3}},
      .ValueLabels = {.Show = true, .FontSize = 9},
      .Horizontal = true,
  };
  return examples::WriteChart(argc, argv, "horizontal_bars", chart);
}
