// Chart descriptions of arbitrary bytes, read as the command line reads them (with a data folder
// holding one CSV file, a link to it and a FIFO, so file references are followed too): every input
// ends in a ReadError or a chart; charts of modest size are then rendered to SVG, which ends in a
// tickmark::Error or an image. Anything else (a crash, another exception, a hang on a series that
// reads itself) is a finding.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "description.hpp"
#include "fuzz/fuzz_input.hpp"
#include "read_error.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/error.hpp"

namespace {

// The data folder of every run: one CSV file of numbers, times and text.
const std::filesystem::path& DataDir() {
  static const std::filesystem::path dir = [] {
    const auto d = std::filesystem::temp_directory_path() / "tickmark-description-fuzz";
    std::filesystem::create_directories(d);
    std::ofstream(d / "d.csv") << "x,y,when,name\n0,1.5,2024-01-02T00:00:00Z,a\n1,-2,"
                                  "2024-01-03T00:00:00Z,\"b, c\"\n2,nan,2024-01-04T00:00:00Z,d\n";
    // A link and a FIFO, which the reader refuses without opening them for reading.
    std::error_code ec;
    std::filesystem::create_symlink("d.csv", d / "l.csv", ec);
    ::mkfifo((d / "f.csv").c_str(), 0600);
    return d;
  }();
  return dir;
}

// Whether a chart is small enough to render within the fuzzer's time per input.
template <class C>
bool Modest(const C& chart) {
  return chart.Width >= 0 && chart.Width <= 2048 && chart.Height >= 0 && chart.Height <= 2048;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  try {
    const auto description = tickmark::cli::ReadDescription(json, {.dataDir = DataDir()});
    const bool modest = std::visit([](const auto& c) { return Modest(*c); }, description.chart());
    if (!modest) return 0;
    std::ostringstream out;
    try {
      description.Render(tickmark::SVG, out);
    } catch (const tickmark::Error&) {
    }
  } catch (const tickmark::cli::ReadError&) {
  }
  return 0;
}
