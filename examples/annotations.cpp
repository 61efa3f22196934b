// A series with callouts pinned to its highest and lowest points and its last value.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "absl/strings/str_format.h"
#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

// Builds a wavy, rising series of 61 samples and draws it with callouts on its first, highest and
// lowest points. The samples come first, because the extreme positions and the callout texts are
// computed from them. The line and the callouts are two separate series sharing one chart, and
// WriteChart's result becomes the exit status.
int main(int argc, char** argv) {
  std::vector<double> xs, ys;
  for (int i = 0; i <= 60; ++i) {
    xs.push_back(i);
    ys.push_back(50 + 20 * std::sin(i / 6.0) + 8 * std::sin(i / 2.3) + i * 0.4);
  }
  // Subtracting begin() turns the iterator into an index that fits both xs and ys. Here the
  // maximum is at sample 47 and the minimum at sample 26; on a tie the earlier sample would win.
  const auto hi = std::max_element(ys.begin(), ys.end()) - ys.begin();
  const auto lo = std::min_element(ys.begin(), ys.end()) - ys.begin();
  // Takes label and position from the same index, so a callout cannot drift from its point:
  // note(hi, "high") gives "high 96.8" at x = 47.
  auto note = [&](std::ptrdiff_t i, const char* what) {
    return tickmark::Value2{
        .Label = absl::StrFormat("%s %.1f", what, ys[i]), .XValue = xs[i], .YValue = ys[i]};
  };
  // Kept in a variable so that this callout alone gets its own colours.
  tickmark::Value2 first = note(0, "start");
  first.Style = {.FillColor = {255, 244, 214, 255}, .FontColor = {140, 80, 0, 255}};
  std::vector<tickmark::Tick> xTicks, yTicks;
  // The explicit double is needed because braces reject an implicit int to double conversion of a
  // variable.
  for (int x = 0; x <= 60; x += 10)
    xTicks.push_back({double(x), std::to_string(x)});
  // Seven ticks from 20 to exactly 110, enclosing data that runs from about 34.2 to 96.8.
  for (int y = 20; y <= 110; y += 15)
    yTicks.push_back({double(y), std::to_string(y)});

  const tickmark::Chart chart{
      .Title = "Sensor reading with annotations",
      .TitleStyle = tickmark::StyleShow(),
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Name = "Sample",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .Ticks = xTicks},
      // Room above and below the data keeps the callouts clear of the axes.
      .YAxis = {.Style = tickmark::StyleShow(),
                .Ticks = yTicks,
                .GridMajorStyle = {.Show = true,
                                   .StrokeWidth = 1,
                                   .StrokeColor = {230, 230, 230, 255}}},
      .Series = {tickmark::Make<tickmark::ContinuousSeries>(
                     {.Name = "Reading",
                      .Style = {.Show = true,
                                .StrokeWidth = 2,
                                .StrokeColor = {0, 150, 136, 255},
                                .DotColor = {0, 150, 136, 255},
                                .DotWidth = 2.5},
                      .XValues = xs,
                      .YValues = ys}),
                 tickmark::Make<tickmark::AnnotationSeries>(
                     {.Name = "Notes",
                      .Style = {.Show = true,
                                .StrokeWidth = 1,
                                .StrokeColor = {90, 90, 90, 255},
                                .FontSize = 9},
                      .Annotations = {first, note(hi, "high"), note(lo, "low")}})},
  };
  return examples::WriteChart(argc, argv, "annotations", chart);
}
