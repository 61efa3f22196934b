// Reading chart data from CSV (libcsv, numbers parsed as they arrive), the in-process render of
// the chart the command line makes from it, and the whole tickmark-render process doing the same.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
    const tickmark::cli::DataFolder folder(file.parent_path());
    tickmark::cli::CsvLoader csv(folder);
    std::vector<double> xs, ys;
    csv.Request({.file = file.filename(), .name = "bench.csv"},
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

// The whole command as a script runs it: a fresh tickmark-render process that reads the same
// description and CSV file and writes the PNG (the target: under twice the in-process time above
// plus 5 ms).
void BM_CommandToPng(benchmark::State& state) {
  const auto file = CsvFile(static_cast<int>(state.range(0)));
  const auto json = file.parent_path() / (file.stem().string() + ".json");
  const auto png = file.parent_path() / (file.stem().string() + ".png");
  std::ofstream(json) << R"({"XAxis": {"Style": {"Show": true}}, "YAxis": {"Style": {"Show": true}},
      "Series": [{"Kind": "ContinuousSeries", "XValues": {"File": ")"
                      << file.filename().string() << R"(", "Column": "x"}, "YValues": {"File": ")"
                      << file.filename().string() << R"(", "Column": "y"}}]})";
  std::string render = TICKMARK_RENDER, input = json.string(), flag = "-o", output = png.string();
  char* argv[] = {render.data(), input.data(), flag.data(), output.data(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (::posix_spawn(&pid, render.c_str(), nullptr, nullptr, argv, environ) != 0 ||
        ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("tickmark-render failed");
      break;
    }
  }
}
BENCHMARK(BM_CommandToPng)->Arg(1000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
