#pragma once
// A growable first-in first-out ring buffer of 64-bit floats, with the window statistics that
// sliding-window series read on every step.
//
//   tickmark::seq::Buffer window = tickmark::seq::NewBufferWithCapacity(16);
//   for (double y : prices) {
//     if (window.Len() >= 16) window.Dequeue();
//     window.Enqueue(y);
//     double mean = window.Average(), sd = window.StdDev();
//   }
//
// The values lie in storage slots head, head + 1, ... modulo the capacity. Enqueue on a full buffer
// grows the storage to twice its capacity, but at least 4 more slots (0 -> 4 -> 8 -> 16, 1 -> 5,
// 5 -> 10); nothing else allocates except SetCapacity, TrimExcess, Array and String. So once a
// window has reached its size, Enqueue, Dequeue, reads and statistics allocate nothing. The buffer
// never shrinks by itself.
//
// Guarantees: 0 <= Len() <= Capacity(); reads never leave the storage (an index outside [0, Len())
// is an Error, and Peek, PeekBack and Dequeue of an empty buffer give 0). Not safe for concurrent
// use.

#include <cstddef>
#include <string>
#include <vector>

#include "tickmark/seq/provider.hpp"

namespace tickmark::seq {

// The ring buffer described above; itself a Provider of the held values, oldest first.
class Buffer final : public Provider {
 public:
  // An empty buffer without storage.
  Buffer() = default;
  // An empty buffer whose storage holds capacity zeros (a negative capacity counts as 0).
  explicit Buffer(int capacity);

  // The number of values held.
  [[nodiscard]] int Len() const noexcept override { return size_; }
  // The number of storage slots.
  [[nodiscard]] int Capacity() const noexcept { return static_cast<int>(array_.size()); }

  // The value index places after the oldest (0 is the oldest). Throws Error when index is outside
  // [0, Len()).
  [[nodiscard]] double GetValue(int index) const override;

  // Appends value as the newest, growing the storage first when it is full. Throws Error only when
  // a full buffer already has Unbounded slots and cannot grow.
  void Enqueue(double value) {
    if (static_cast<std::size_t>(size_) == array_.size()) Grow();
    array_[tail_] = value;
    if (++tail_ == array_.size()) tail_ = 0;
    ++size_;
  }
  // Removes and returns the oldest value; an empty buffer gives 0 and stays as it is.
  double Dequeue() noexcept {
    if (size_ == 0) return 0;
    const double value = array_[head_];
    if (++head_ == array_.size()) head_ = 0;
    --size_;
    return value;
  }
  // The oldest value; 0 when empty.
  [[nodiscard]] double Peek() const noexcept;
  // The newest value; 0 when empty.
  [[nodiscard]] double PeekBack() const noexcept;

  // The values held, oldest first.
  [[nodiscard]] std::vector<double> Array() const;

  // Moves the values into new storage of capacity slots, the oldest at slot 0. A capacity below
  // Len() keeps only the newest capacity values (the oldest are dropped, as a sliding window
  // would); a negative capacity counts as 0.
  void SetCapacity(int capacity);
  // Empties the buffer and keeps its storage, so refilling up to Capacity() allocates nothing.
  void Clear() noexcept;
  // Shrinks the storage to exactly Len() slots (an empty buffer releases it all). The next Enqueue
  // then grows again.
  void TrimExcess();

  // The values oldest first, each in the default float form (util::FormatFloat), joined by " <= ":
  // "1 <= 2.5 <= 3"; the empty text when empty.
  [[nodiscard]] std::string String() const;

  // The statistics of seq::Seq over this buffer, with bit-identical results, read straight from the
  // storage: the sum oldest first (0 when empty), the mean (0 when empty), the population variance
  // and standard deviation (0 when empty).
  [[nodiscard]] double Sum() const noexcept;
  // The mean of the values; 0 when empty.
  [[nodiscard]] double Average() const noexcept;
  // The population variance of the values; 0 when empty.
  [[nodiscard]] double Variance() const noexcept;
  // The population standard deviation of the values; 0 when empty.
  [[nodiscard]] double StdDev() const noexcept;

 private:
  // Grows a full buffer's storage: twice the capacity, but at least 4 more slots.
  void Grow();
  // Calls f with every value, oldest first: the run from head to the end of the storage, then the
  // wrapped run from slot 0.
  template <class F>
  void ForEach(F&& f) const;
  // Copies count values oldest first, starting offset places after the oldest, into dst.
  void CopyOut(std::size_t offset, std::size_t count, double* dst) const noexcept;

  std::vector<double> array_{};
  std::size_t head_ = 0;  // storage slot of the oldest value
  std::size_t tail_ = 0;  // storage slot the next value goes to
  int size_ = 0;
};

// An empty Buffer whose storage holds capacity zeros (a negative capacity counts as 0).
[[nodiscard]] Buffer NewBufferWithCapacity(int capacity);

}  // namespace tickmark::seq
