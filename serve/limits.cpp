/*
 * Validates a server's limits, works out how many renders may run at once, and writes the values
 * out as JSON with that number resolved.
 */
#include "limits.hpp"

#include <sched.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace tickmark::serve {

void Limits::Check() const {
  if (maxBodyBytes == 0) throw std::invalid_argument("the body limit must be positive");
  if (maxPixels <= 0) throw std::invalid_argument("the pixel limit must be positive");
  if (maxPoints <= 0) throw std::invalid_argument("the point limit must be positive");
  if (renderDeadline.count() <= 0) throw std::invalid_argument("the deadline must be positive");
  // Zero is let through here, unlike in the limits above, because Renders() turns it into a CPU
  // count.
  if (concurrentRenders < 0) throw std::invalid_argument("the render count must not be negative");
  if (queueLength < 0) throw std::invalid_argument("the queue length must not be negative");
}

int Limits::Renders() const {
  if (concurrentRenders > 0) return concurrentRenders;
  // The CPUs of the affinity mask, which a container's cpuset narrows, rather than the machine's.
  cpu_set_t set;
  CPU_ZERO(&set);
  // With the mask narrowed to 2 CPUs on a 16-CPU machine this gives 2.
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  // Reached only when the affinity call fails; hardware_concurrency may return 0 for unknown,
  // hence the floor of 1.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string Limits::Json() const {
  return "{\"maxBodyBytes\": " + std::to_string(maxBodyBytes) +
         ", \"maxPixels\": " + std::to_string(maxPixels) +
         ", \"maxPoints\": " + std::to_string(maxPoints) +
         ", \"renderDeadlineMs\": " + std::to_string(renderDeadline.count()) +
         ", \"concurrentRenders\": " + std::to_string(Renders()) +
         ", \"queueLength\": " + std::to_string(queueLength) + "}";
}

}  // namespace tickmark::serve
