// A line chart of two functions against numbers, with named axes and a light grid.

#include "line_chart.hpp"
#include "example_output.hpp"

int main(int argc, char** argv) {
  return examples::WriteChart(argc, argv, "line_chart", examples::LineChart());
}
