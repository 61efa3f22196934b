/*
 * Implements the ring buffer over one vector, where the held values form at most two contiguous
 * runs. ForEach and CopyOut both walk those runs, for reading in place and for copying out. head_
 * equals tail_ when the buffer is empty and also when it is full, so size_ tells the two apart.
 * Grow and TrimExcess both go through SetCapacity, which lays the values out afresh from slot 0.
 */
#include "tickmark/seq/buffer.hpp"

#include <algorithm>
#include <cstdint>

#include "tickmark/error.hpp"
#include "tickmark/seq/internal/stats.hpp"
#include "tickmark/util/internal/float_text.hpp"

namespace tickmark::seq {

// With 5 slots, head_ at 3 and 4 values, first is min(4, 2) = 2: slots 3 and 4 are visited, then
// slots 0 and 1.
template <class F>
void Buffer::ForEach(F&& f) const {
  if (size_ == 0) return;
  const std::size_t count = static_cast<std::size_t>(size_);
  const std::size_t first = std::min(count, array_.size() - head_);
  for (const double *p = array_.data() + head_, *end = p + first; p != end; ++p)
    f(*p);
  for (const double *p = array_.data(), *end = p + (count - first); p != end; ++p)
    f(*p);
}

Buffer::Buffer(int capacity) : array_(static_cast<std::size_t>(std::max(capacity, 0))) {}

Buffer NewBufferWithCapacity(int capacity) {
  return Buffer(capacity);
}

double Buffer::GetValue(int index) const {
  if (index < 0 || index >= size_) ThrowIndexOutOfRange(index, size_);
  std::size_t slot = head_ + static_cast<std::size_t>(index);
  // One subtraction is enough, since head_ and index are both below the capacity.
  if (slot >= array_.size()) slot -= array_.size();
  return array_[slot];
}

void Buffer::Grow() {
  const std::size_t capacity = array_.size();
  if (capacity >= static_cast<std::size_t>(Unbounded)) {
    throw Error("buffer is full: it cannot hold more than 2147483647 values");
  }
  const std::int64_t old = static_cast<std::int64_t>(capacity);
  // Worked out in 64 bits because doubling can pass the int range: 1073741824 slots would give
  // 2147483648, which is cut to Unbounded below.
  const std::int64_t grown = std::max(old * 2, old + 4);
  SetCapacity(static_cast<int>(std::min<std::int64_t>(grown, Unbounded)));
}

double Buffer::Peek() const noexcept {
  return size_ > 0 ? array_[head_] : 0;
}

double Buffer::PeekBack() const noexcept {
  if (size_ == 0) return 0;
  // tail_ is the next free slot, so the newest value lies just before it, or in the last slot when
  // tail_ has wrapped to 0.
  return array_[tail_ == 0 ? array_.size() - 1 : tail_ - 1];
}

void Buffer::CopyOut(std::size_t offset, std::size_t count, double* dst) const noexcept {
  if (count == 0) return;
  std::size_t start = head_ + offset;
  if (start >= array_.size()) start -= array_.size();
  const std::size_t first = std::min(count, array_.size() - start);
  std::copy_n(array_.data() + start, first, dst);
  std::copy_n(array_.data(), count - first, dst + first);
}

std::vector<double> Buffer::Array() const {
  std::vector<double> out(static_cast<std::size_t>(size_));
  CopyOut(0, out.size(), out.data());
  return out;
}

void Buffer::SetCapacity(int capacity) {
  const std::size_t slots = static_cast<std::size_t>(std::max(capacity, 0));
  const std::size_t held = static_cast<std::size_t>(size_);
  const std::size_t kept = std::min(held, slots);
  std::vector<double> storage(slots);
  // Skips the oldest values that do not fit: 4 held and 2 slots start the copy at offset 2. The
  // new storage is allocated before any member changes, so a failed allocation leaves the buffer
  // as it was.
  CopyOut(held - kept, kept, storage.data());
  array_.swap(storage);
  head_ = 0;
  size_ = static_cast<int>(kept);
  // When the values fill the storage, tail_ must wrap to 0, as kept would be one past the last
  // slot.
  tail_ = kept == slots ? 0 : kept;
}

void Buffer::Clear() noexcept {
  // The old numbers stay in their slots, but with size_ at 0 no read reaches them.
  head_ = 0;
  tail_ = 0;
  size_ = 0;
}

void Buffer::TrimExcess() {
  SetCapacity(size_);
}

std::string Buffer::String() const {
  std::string out;
  ForEach([&out](double v) {
    if (!out.empty()) out += " <= ";
    util::AppendFloat(out, v);
  });
  return out;
}

// The shared statistics code is given the traversal instead of a copy of the values, so no array
// is built.
double Buffer::Sum() const noexcept {
  return internal::SumOf([this](auto&& f) { ForEach(f); });
}

double Buffer::Average() const noexcept {
  return internal::AverageOf([this](auto&& f) { ForEach(f); }, size_);
}

double Buffer::Variance() const noexcept {
  return internal::VarianceOf([this](auto&& f) { ForEach(f); }, size_);
}

double Buffer::StdDev() const noexcept {
  return internal::StdDevOf([this](auto&& f) { ForEach(f); }, size_);
}

}  // namespace tickmark::seq
