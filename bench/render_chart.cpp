// Renders the default chart (bench/default_chart.hpp) several times in one process and prints, a
// line for each render, its wall time in milliseconds and the minor page faults it took (memory
// the process touched for the first time); the first line is the process's first render, so it
// shows what a fresh process pays on top of a warm render.
// Usage: render_chart [--prefault] [--finance|--scatter] POINTS png|svg|pdf RENDERS [OUTPUT_FILE]
//   (0 renders: only the start-up; --finance draws the stacked finance chart of POINTS daily
//   candles of bench/finance_chart.hpp instead, --scatter the dense scatter chart). The last render
//   is written to OUTPUT_FILE when one is given; the others are discarded. --prefault first touches
//   16 MiB of heap memory and keeps it in the process (glibc's malloc told not to return it), so
//   that the first render finds its memory mapped: what it then pays over a warm render is the
//   library's own warm-up, without the kernel's page mapping.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench/counting_buffer.hpp"
#include "bench/default_chart.hpp"
#include "bench/finance_chart.hpp"
#include "tickmark/backend/pdf.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/error.hpp"

namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Maps 16 MiB of heap memory and keeps it for the renders to come.
void Prefault() {
  constexpr std::size_t kBytes = std::size_t{16} << 20;
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 2 * kBytes);  // served from the heap, not a mapping of its own
  mallopt(M_TRIM_THRESHOLD, 8 * kBytes);  // and not given back when freed
#endif
  void* p = std::malloc(kBytes);
  if (p == nullptr) return;
  // A byte of every page, written through volatile so that the writes are not optimised away.
  auto* bytes = static_cast<volatile unsigned char*>(p);
  for (std::size_t i = 0; i < kBytes; i += 4096)
    bytes[i] = 1;
  std::free(p);
}

}  // namespace

int main(int argc, char** argv) {
  const bool prefault = argc > 1 && std::string(argv[1]) == "--prefault";
  if (prefault) {
    --argc;
    ++argv;
  }
  const bool finance = argc > 1 && std::string(argv[1]) == "--finance";
  const bool scatter = argc > 1 && std::string(argv[1]) == "--scatter";
  if (finance || scatter) {
    --argc;
    ++argv;
  }
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr,
                 "usage: render_chart [--prefault] [--finance|--scatter] POINTS png|svg|pdf "
                 "RENDERS [OUTPUT_FILE]\n");
    return 2;
  }
  const int points = std::atoi(argv[1]);
  const std::string format = argv[2];
  const int renders = std::atoi(argv[3]);
  if (points < 1 || renders < 0 || (format != "png" && format != "svg" && format != "pdf")) {
    std::fprintf(stderr,
                 "render_chart: POINTS must be positive, RENDERS not negative, format png, svg or "
                 "pdf\n");
    return 2;
  }
  const tickmark::RendererProvider provider = format == "png"   ? tickmark::PNG
                                              : format == "svg" ? tickmark::SVG
                                                                : tickmark::PDF;
  const tickmark::Chart chart = scatter ? bench::ScatterChart(points) : bench::DefaultChart(points);
  const tickmark::StackedChart stacked = bench::DailyFinanceChart(finance ? points : 1);
  if (prefault) Prefault();
  try {
    for (int i = 0; i < renders; ++i) {
      const bool keep = argc == 5 && i == renders - 1;
      std::ostringstream kept;
      bench::CountingBuffer counter;
      std::ostream discard(&counter);
      const long faults = MinorFaults();
      const auto start = std::chrono::steady_clock::now();
      std::ostream& out = keep ? static_cast<std::ostream&>(kept) : discard;
      if (finance) {
        stacked.Render(provider, out);
      } else {
        chart.Render(provider, out);
      }
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      std::printf("%.4f %ld\n", took.count(), MinorFaults() - faults);
      if (keep) {
        std::ofstream out(argv[4], std::ios::binary);
        out << kept.str();
        if (!out.flush()) throw tickmark::Error(std::string("cannot write ") + argv[4]);
      }
    }
  } catch (const tickmark::Error& e) {
    std::fprintf(stderr, "render_chart: %s\n", e.what());
    return 1;
  }
  return 0;
}
