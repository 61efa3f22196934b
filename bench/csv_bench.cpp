// Reading chart data from CSV (libcsv, numbers parsed as they arrive) and the in-process render of
// the chart the command line makes from it, the reference of tickmark-render's whole-process time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "csv_loader.hpp"
#include "description.hpp"
#include "tickmark/backend/renderer.hpp"

namespace {

// A CSV file of n rows "x,y" with varied decimals, written once per size.
std::filesystem::path CsvFile(int n) {
  const auto path =
      std::filesystem::temp_directory_path() / ("tickmark-csv-bench-" + std::to_string(n) + ".csv");
  if (!std::filesystem::exists(path)) {
    std::ofstream out(path);
    out << "x,y\n";
    for (int i = 0; i < n; ++i) {
      char line[64];
      std::snprintf(line, sizeof line, "%d,%.6f\n", i, 500 + 400 * std::sin(i * 0.001) + (i % 97));
      out << line;
    }
  }
  return path;
}

void BM_CsvTwoNumberColumns(benchmark::State& state) {
  const auto file = CsvFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    tickmark::cli::CsvLoader csv;
    std::vector<double> xs, ys;
    csv.Request({.file = file, .name = "bench.csv"},
                {{.key = {.name = "x"}}, {.key = {.name = "y"}}},
                [&](std::vector<tickmark::cli::Column>& c) {
                  xs = std::move(std::get<tickmark::cli::Numbers>(c[0]));
                  ys = std::move(std::get<tickmark::cli::Numbers>(c[1]));
                });
    csv.Load();
    benchmark::DoNotOptimize(ys.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_CsvTwoNumberColumns)
    ->Arg(1000)
    ->Arg(1000000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The description the command line benchmark renders, read and rendered to PNG in process.
void BM_DescriptionToPng(benchmark::State& state) {
  const auto file = CsvFile(static_cast<int>(state.range(0)));
  const std::string json =
      R"({"XAxis": {"Style": {"Show": true}}, "YAxis": {"Style": {"Show": true}},
      "Series": [{"Kind": "ContinuousSeries", "XValues": {"File": ")" +
      file.filename().string() + R"(", "Column": "x"},
      "YValues": {"File": ")" +
      file.filename().string() + R"(", "Column": "y"}}]})";
  const auto description = tickmark::cli::ReadDescription(json, {.dataDir = file.parent_path()});
  for (auto _ : state) {
    std::ostringstream out;
    description.Render(tickmark::PNG, out);
    benchmark::DoNotOptimize(out.tellp());
  }
}
BENCHMARK(BM_DescriptionToPng)
    ->Arg(1000)
    ->Arg(1000000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
