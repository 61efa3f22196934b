// Renders a chart summarising raw samples several times in one process and prints each render's
// wall time in milliseconds, a line each (the first is the process's first render): "hist", a
// histogram of 10,000,000 normal samples with automatic bins, or "box", box plots of 100
// categories of 10,000 samples. Each render starts from the raw samples (a new series), as
// matplotlib's hist and boxplot do in the peer comparison (scripts/bench-peers).
// Usage: distribution_chart hist|box RENDERS [OUTPUT_FILE]

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

namespace {

tickmark::Chart Histogram(const std::vector<double>& samples) {
  return {.XAxis = {.Style = tickmark::StyleShow()},
          .YAxis = {.Style = tickmark::StyleShow()},
          .Series = {tickmark::Make<tickmark::SampleHistogramSeries>({.Samples = samples})}};
}

tickmark::Chart Boxes(const std::vector<tickmark::BoxPlotCategory>& categories) {
  auto boxes = tickmark::Make<tickmark::BoxPlotSeries>({.Categories = categories});
  return {
      .XAxis = {.Style = tickmark::StyleShow(), .Ticks = tickmark::CategoryTicks(boxes->Labels())},
      .YAxis = {.Style = tickmark::StyleShow()},
      .Series = {boxes}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (std::string(argv[1]) != "hist" && std::string(argv[1]) != "box")) {
    std::fprintf(stderr, "usage: distribution_chart hist|box RENDERS [OUTPUT_FILE]\n");
    return 2;
  }
  const bool hist = std::string(argv[1]) == "hist";
  const int renders = std::stoi(argv[2]);
  examples::Lcg g(1);
  std::vector<double> samples;
  std::vector<tickmark::BoxPlotCategory> categories;
  if (hist) {
    samples.resize(10000000);
    for (double& v : samples)
      v = examples::Normal(g);
  } else {
    categories.resize(100);
    for (std::size_t k = 0; k < categories.size(); ++k) {
      categories[k].Label = std::to_string(k);
      categories[k].Samples.resize(10000);
      for (double& v : categories[k].Samples)
        v = static_cast<double>(k % 7) + examples::Normal(g);
    }
  }
  std::string last;
  for (int i = 0; i < renders; ++i) {
    // The series copies the samples, as matplotlib's hist and boxplot take theirs: outside the
    // time.
    const tickmark::Chart chart = hist ? Histogram(samples) : Boxes(categories);
    std::ostringstream out;
    const auto start = std::chrono::steady_clock::now();
    chart.Render(tickmark::PNG, out);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%.4f\n", took.count());
    std::fflush(stdout);
    last = out.str();
  }
  if (argc > 3) std::ofstream(argv[3], std::ios::binary) << last;
  return 0;
}
