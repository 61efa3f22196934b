#include "tickmark/drawing/internal/spare_buffers.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

#include "tickmark/drawing/buffers.hpp"

namespace tickmark::drawing {
namespace {

// A type of its own, so that no other code on the test thread shares the pool.
struct Item {
  double a, b;
};
using Pool = SparePool<Item>;

std::vector<Item> WithCapacity(std::size_t n) {
  std::vector<Item> v;
  v.reserve(n);
  v.push_back({1, 2});
  return v;
}

// What comes back from the pool: kept capacity, empty, on the giving thread only; full pools,
// oversized vectors and Release free instead.
TEST(SparePool, KeepsBoundedCapacityPerThread) {
  Pool::Release();
  constexpr std::size_t kTooMany = kSpareBytes / sizeof(Item) + 1;

  std::vector<Item> v = WithCapacity(1000);
  Pool::Give(v);
  EXPECT_EQ(v.capacity(), 0U);
  std::vector<Item> back = Pool::Take();
  EXPECT_TRUE(back.empty());
  EXPECT_GE(back.capacity(), 1000U);
  EXPECT_EQ(Pool::Take().capacity(), 0U);  // the pool is empty again

  std::vector<Item> large = WithCapacity(kTooMany);
  Pool::Give(large);
  EXPECT_EQ(large.capacity(), 0U);
  EXPECT_EQ(Pool::Take().capacity(), 0U);  // too large to keep

  for (std::size_t i = 0; i <= kSpareSlots; ++i) {
    std::vector<Item> w = WithCapacity(10 + i);
    Pool::Give(w);
    EXPECT_EQ(w.capacity(), 0U);
  }
  std::thread([] { EXPECT_EQ(Pool::Take().capacity(), 0U); }).join();  // another thread's pool
  std::size_t kept = 0;
  while (Pool::Take().capacity() > 0)
    ++kept;
  EXPECT_EQ(kept, kSpareSlots);  // the one over the bound was freed

  std::vector<Item> w = WithCapacity(10);
  Pool::Give(w);
  ReleaseThreadBuffers();  // frees the library's pools; this one by its own Release
  Pool::Release();
  EXPECT_EQ(Pool::Take().capacity(), 0U);
}

}  // namespace
}  // namespace tickmark::drawing
