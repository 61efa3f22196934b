// A line chart of two functions against numbers, with named axes and a light grid.

#include "line_chart.hpp"
#include "example_output.hpp"

int main(int argc, char** argv) {
  // The gallery keeps this one chart in the SVG form whose text is <text> elements, too.
  return examples::WriteChart(argc, argv, "line_chart", examples::LineChart(),
                              examples::SvgForms::SelfContainedAndText);
}
