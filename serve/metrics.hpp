#pragma once
// The server's counters, written in the Prometheus text format for /metrics: requests by status
// and format, a latency histogram, renders in flight, requests waiting, and requests rejected by
// each limit. Safe to update from every worker thread.
//
//   metrics.Record(200, "png", std::chrono::milliseconds(4));
//   metrics.Reject("queue");
//   out << metrics.Text(gate.Running(), gate.Waiting());

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace tickmark::serve {

class Metrics {
 public:
  // The upper bounds of the latency buckets, in seconds; renders take milliseconds, limits seconds.
  static constexpr std::array<double, 12> kBuckets{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                   0.1,   0.25,   0.5,   1,    2.5,   10};

  // One answered request: its status, the format asked for ("png", "svg", ..., or "" when the
  // request was not a render) and how long it took.
  void Record(int status, const std::string& format, std::chrono::nanoseconds took);
  // One request refused by a limit: "body", "pixels", "points", "deadline" or "queue".
  void Reject(const std::string& limit);
  // The exposition text, with the gauges read now.
  [[nodiscard]] std::string Text(int inFlight, int waiting) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::pair<int, std::string>, std::uint64_t> requests_;
  std::map<std::string, std::uint64_t> rejected_;
  std::array<std::uint64_t, kBuckets.size()> buckets_{};  // not cumulative; summed when written
  std::uint64_t count_ = 0;
  double sumSeconds_ = 0;
};

}  // namespace tickmark::serve
