#pragma once
// What one tickmark-serve process allows a request, and how many it works on at once. Every
// limit protects the host from a request it did not choose: a client decides the description,
// the data and the image size, so each of them is bounded before it costs memory or time.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tickmark::serve {

// The limits of a server. Guarantees, once Check() has passed: every count and size is positive.
struct Limits {
  // A request body (a JSON description, or a multipart body with CSV parts) larger than this is
  // answered 413 before it is read whole.
  std::size_t maxBodyBytes = 8u << 20;
  // The pixels of one image (width × height after the chart's scale). The library's own limit
  // is far larger; a server keeps one render's memory to tens of megabytes.
  std::int64_t maxPixels = 16'000'000;
  // The points of all series of a chart together (bars and slices count one each).
  std::int64_t maxPoints = 5'000'000;
  // How long a request may take from arrival to its last drawing call: waiting for a render slot
  // and the render itself. A render still drawing past it stops and is answered 503.
  std::chrono::milliseconds renderDeadline{10'000};
  // Renders at once; 0 means one per CPU.
  int concurrentRenders = 0;
  // Requests that may wait for a render slot; one more is answered 503 with Retry-After.
  int queueLength = 64;

  // Throws std::invalid_argument naming the first limit that is not positive.
  void Check() const;
  // concurrentRenders, with 0 resolved to the CPUs this process may run on.
  [[nodiscard]] int Renders() const;
  // The limits as a JSON object, for /infoz.
  [[nodiscard]] std::string Json() const;
};

}  // namespace tickmark::serve
