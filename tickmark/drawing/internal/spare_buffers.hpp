#pragma once
// Vector capacity kept per thread from one render to the next.
//
// A million-point render fills vectors of megabytes (the path's points, the rasterisers' cells).
// Freed, blocks that large go back to the system, and the next render pays the page faults of
// mapping them again. SparePool<T> keeps a few of them per thread and element type for the next
// render on the same thread: at most kSpareSlots vectors per type, none larger than kSpareBytes,
// so that a thread never keeps more than a few times one large render's buffers. The pools are
// per-thread state, not shared: a thread's are freed when it ends, or by ReleaseThreadBuffers
// (tickmark/drawing/buffers.hpp).

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace tickmark::drawing {

// Spare vectors kept per thread and element type.
inline constexpr std::size_t kSpareSlots = 4;
// The largest capacity kept, in bytes: a vector larger than that is freed.
inline constexpr std::size_t kSpareBytes = std::size_t{32} << 20;

// This thread's spare vectors of element type T.
template <class T>
class SparePool {
 public:
  // An empty vector: a spare one (with its capacity) when there is one, else a new one.
  [[nodiscard]] static std::vector<T> Take() noexcept {
    Slots& s = slots();
    if (s.count == 0) return {};
    return std::move(s.items[--s.count]);
  }

  // Keeps v's capacity for a later Take on this thread, unless the pool is full or v holds more
  // than kSpareBytes; v is left empty either way.
  static void Give(std::vector<T>& v) noexcept {
    Slots& s = slots();
    if (v.capacity() == 0 || v.capacity() > kSpareBytes / sizeof(T) || s.count == kSpareSlots) {
      std::vector<T>().swap(v);
      return;
    }
    v.clear();
    s.items[s.count++] = std::move(v);
  }

  // Frees this thread's spare vectors of type T.
  static void Release() noexcept {
    Slots& s = slots();
    for (std::vector<T>& v : s.items)
      std::vector<T>().swap(v);
    s.count = 0;
  }

 private:
  struct Slots {
    std::array<std::vector<T>, kSpareSlots> items{};
    std::size_t count = 0;  // items[0, count) are spare
  };
  static Slots& slots() noexcept {
    thread_local Slots s;
    return s;
  }
};

}  // namespace tickmark::drawing
