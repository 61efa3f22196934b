/*
 * Counts answered and refused requests under one mutex and prints them as Prometheus text. Record
 * and Reject only bump counters, while Text does the summing and formatting, so the cost of the
 * histogram's cumulative form falls on the scrape. The in-flight and waiting gauges are not kept
 * here but passed in by the caller.
 */
#include "metrics.hpp"

#include "absl/strings/str_format.h"

namespace tickmark::serve {

void Metrics::Record(int status, const std::string& format, std::chrono::nanoseconds took) {
  const double seconds = std::chrono::duration<double>(took).count();
  const std::lock_guard lock(mutex_);
  ++requests_[{status, format}];
  // Only the first bucket that fits is bumped: 0.004 s goes to the 0.005 bucket, and Text carries
  // it into the larger ones. A request over 10 s lands in no bucket and shows only in count_.
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) {
      ++buckets_[i];
      break;
    }
  }
  ++count_;
  sumSeconds_ += seconds;
}

void Metrics::Reject(const std::string& limit) {
  const std::lock_guard lock(mutex_);
  ++rejected_[limit];
}

std::string Metrics::Text(int inFlight, int waiting) const {
  // Held for the whole text, so the buckets, sum and count printed together describe the same set
  // of requests.
  const std::lock_guard lock(mutex_);
  std::string out;
  out += "# HELP tickmark_requests_total Requests answered, by status and requested format.\n";
  out += "# TYPE tickmark_requests_total counter\n";
  for (const auto& [key, n] : requests_) {
    absl::StrAppendFormat(&out, "tickmark_requests_total{status=\"%d\",format=\"%s\"} %d\n",
                          key.first, key.second, n);
  }
  out += "# HELP tickmark_request_duration_seconds Time from a request's arrival to its answer.\n";
  out += "# TYPE tickmark_request_duration_seconds histogram\n";
  std::uint64_t cumulative = 0;
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    cumulative += buckets_[i];
    absl::StrAppendFormat(&out, "tickmark_request_duration_seconds_bucket{le=\"%g\"} %d\n",
                          kBuckets[i], cumulative);
  }
  // The +Inf bucket must equal the total count, so count_ is printed rather than the running sum,
  // which lacks requests slower than the last bound.
  absl::StrAppendFormat(&out, "tickmark_request_duration_seconds_bucket{le=\"+Inf\"} %d\n", count_);
  absl::StrAppendFormat(&out, "tickmark_request_duration_seconds_sum %.9g\n", sumSeconds_);
  absl::StrAppendFormat(&out, "tickmark_request_duration_seconds_count %d\n", count_);
  out += "# HELP tickmark_renders_in_flight Renders running now.\n";
  out += "# TYPE tickmark_renders_in_flight gauge\n";
  absl::StrAppendFormat(&out, "tickmark_renders_in_flight %d\n", inFlight);
  out += "# HELP tickmark_queue_depth Requests waiting for a render slot now.\n";
  out += "# TYPE tickmark_queue_depth gauge\n";
  absl::StrAppendFormat(&out, "tickmark_queue_depth %d\n", waiting);
  out += "# HELP tickmark_rejected_total Requests refused, by the limit they passed.\n";
  out += "# TYPE tickmark_rejected_total counter\n";
  // A fixed list makes each limit appear with 0 before its first refusal.
  for (const char* limit : {"body", "pixels", "points", "deadline", "queue"}) {
    const auto it = rejected_.find(limit);
    absl::StrAppendFormat(&out, "tickmark_rejected_total{limit=\"%s\"} %d\n", limit,
                          it == rejected_.end() ? 0 : it->second);
  }
  return out;
}

}  // namespace tickmark::serve
