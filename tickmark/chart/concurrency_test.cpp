// Many renders at once: the default font, palettes and the New York zone are shared, everything
// else belongs to one render, so concurrent renders give exactly the bytes of a render alone. Run
// under ThreadSanitizer by `make tsan`.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "tickmark/testing/sample_renders_test_util.hpp"

namespace tickmark {
namespace {

using testing_util::SampleRenders;

TEST(Concurrency, SixteenThreadsRenderTheSameBytesAsOneRenderAlone) {
  const auto renders = SampleRenders();
  std::vector<std::string> alone;
  alone.reserve(renders.size());
  for (const auto& r : renders)
    alone.push_back(r.render());

  constexpr int kThreads = 16, kRendersPerThread = 50;
  std::atomic<int> ready{0};
  std::vector<std::vector<std::size_t>> mismatches(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Start together, so that first uses overlap as much as they can.
      ready.fetch_add(1);
      while (ready.load() < kThreads)
        std::this_thread::yield();
      for (int i = 0; i < kRendersPerThread; ++i) {
        const std::size_t k = (static_cast<std::size_t>(t) * 7 + i) % renders.size();
        if (renders[k].render() != alone[k]) mismatches[t].push_back(k);
      }
    });
  }
  for (auto& th : threads)
    th.join();
  for (int t = 0; t < kThreads; ++t)
    for (const std::size_t k : mismatches[t])
      ADD_FAILURE() << "thread " << t << ": " << renders[k].name << " differs from its lone render";
}

}  // namespace
}  // namespace tickmark
