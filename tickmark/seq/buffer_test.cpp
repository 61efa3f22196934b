/*
 * Tests the ring buffer's order, growth, wrapping, bounds, text form and statistics. Fill supplies
 * the ascending values 1, 2, 3 and so on, so a lost or misplaced value shows at once, and Wrapped
 * supplies a buffer whose values cross the end of the storage. The statistics are checked against
 * Seq, partly over a fresh array and partly over the buffer itself.
 */
#include "tickmark/seq/buffer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/seq/array.hpp"
#include "tickmark/seq/random.hpp"
#include "tickmark/seq/seq.hpp"

namespace tickmark::seq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Enqueues 1, 2, ..., count.
void Fill(Buffer& b, int count) {
  for (int i = 1; i <= count; ++i)
    b.Enqueue(i);
}

TEST(Buffer, GrowsFromZeroAndKeepsFirstInFirstOut) {
  Buffer b = NewBufferWithCapacity(0);
  EXPECT_EQ(b.Capacity(), 0);
  std::vector<int> capacities;
  for (int i = 1; i <= 9; ++i) {
    b.Enqueue(i);
    // Recorded after every Enqueue, so the list shows when growth happens: at the first, fifth and
    // ninth value, each time the storage is full.
    capacities.push_back(b.Capacity());
  }
  EXPECT_THAT(capacities, ElementsAre(4, 4, 4, 4, 8, 8, 8, 8, 16));
  EXPECT_THAT(b.Array(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
  std::vector<double> out;
  while (b.Len() > 0)
    out.push_back(b.Dequeue());
  EXPECT_THAT(out, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
}

TEST(Buffer, GrowthDoublesButAddsAtLeastFour) {
  struct Case {
    int capacity, grown;
  };
  // The two growth rules meet at 4, where doubling and adding 4 both give 8. Below that the extra
  // 4 wins (3 gives 7), above it doubling does (5 gives 10).
  for (const auto& c :
       {Case{0, 4}, Case{1, 5}, Case{3, 7}, Case{4, 8}, Case{5, 10}, Case{64, 128}}) {
    Buffer b(c.capacity);
    // One value more than the capacity forces exactly one growth.
    Fill(b, c.capacity + 1);
    EXPECT_EQ(b.Capacity(), c.grown) << "from " << c.capacity;
    EXPECT_EQ(b.Len(), c.capacity + 1);
    EXPECT_EQ(b.PeekBack(), c.capacity + 1);
    EXPECT_EQ(b.Peek(), 1);
  }
}

TEST(Buffer, WrapsAroundAndGrowsInOrder) {
  Buffer b(4);
  Fill(b, 4);
  EXPECT_EQ(b.Dequeue(), 1);
  EXPECT_EQ(b.Dequeue(), 2);
  // 5 and 6 take slots 0 and 1, freed by the two Dequeue calls, so the oldest value now sits in
  // slot 2 and the storage is full again without growing.
  b.Enqueue(5);
  b.Enqueue(6);
  EXPECT_EQ(b.Capacity(), 4);
  EXPECT_THAT(b.Array(), ElementsAre(3, 4, 5, 6));
  EXPECT_EQ(b.GetValue(0), 3);
  EXPECT_EQ(b.GetValue(3), 6);
  EXPECT_EQ(b.Peek(), 3);
  EXPECT_EQ(b.PeekBack(), 6);
  EXPECT_EQ(b.String(), "3 <= 4 <= 5 <= 6");
  // Growing while wrapped must first put 3, 4, 5, 6 back in order from slot 0; copying the slots
  // as they lie would give 5, 6, 3, 4.
  b.Enqueue(7);
  EXPECT_EQ(b.Capacity(), 8);
  EXPECT_THAT(b.Array(), ElementsAre(3, 4, 5, 6, 7));
  EXPECT_EQ(b.GetValue(4), 7);
}

TEST(Buffer, EmptyBufferReadsAsZeroAndStaysEmpty) {
  // Covers an empty buffer with no storage at all and one with unused slots.
  for (int capacity : {0, 3}) {
    Buffer b(capacity);
    EXPECT_EQ(b.Dequeue(), 0);
    EXPECT_EQ(b.Len(), 0);
    EXPECT_EQ(b.Capacity(), capacity);
    EXPECT_EQ(b.Peek(), 0);
    EXPECT_EQ(b.PeekBack(), 0);
    EXPECT_THAT(b.Array(), IsEmpty());
    EXPECT_EQ(b.String(), "");
    EXPECT_EQ(b.Sum(), 0);
    EXPECT_EQ(b.Average(), 0);
    EXPECT_EQ(b.Variance(), 0);
    EXPECT_EQ(b.StdDev(), 0);
    EXPECT_THROW((void)b.GetValue(0), Error);
  }
  // Drained after use: the same.
  Buffer b(2);
  Fill(b, 2);
  b.Dequeue();
  b.Dequeue();
  EXPECT_EQ(b.Dequeue(), 0);
  // The slots still contain 1 and 2 at this point, so a result of 0 shows that Peek goes by the
  // size and not by the storage.
  EXPECT_EQ(b.Peek(), 0);
  EXPECT_EQ(b.Len(), 0);
  EXPECT_EQ(NewBufferWithCapacity(-3).Capacity(), 0);
}

TEST(Buffer, RefusesIndexesOutsideTheHeldValues) {
  Buffer b(8);
  Fill(b, 3);
  // Index 7 is a real slot of the 8 but holds no value, so the bound must be Len() and not
  // Capacity().
  for (int index : {-1, 3, 7}) {
    try {
      (void)b.GetValue(index);
      // Reached only when GetValue did not throw. The explicit try is there so that the message
      // can be compared as well.
      ADD_FAILURE() << "expected an Error for index " << index;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "index " + std::to_string(index) + " out of range [0, 3)");
    }
  }
}

// A buffer of capacity 5 holding 3, 4, 5, 6 with the values wrapped past the end of the storage.
Buffer Wrapped() {
  // Filling all 5 slots wraps the tail to 0, and three Dequeue calls move the head to slot 3. Four
  // values, 4 to 7, are then held in 5 slots, which leaves one slot free.
  Buffer b(5);
  Fill(b, 5);
  b.Dequeue();
  b.Dequeue();
  b.Dequeue();
  b.Enqueue(6);
  b.Enqueue(7);
  return b;  // 4, 5 in slots 3, 4; 6, 7 in slots 0, 1
}

TEST(Buffer, SetCapacityRelaysValuesAndKeepsTheNewestWhenTooSmall) {
  struct Case {
    int capacity;
    std::vector<double> want;
  };
  // The capacities run from roomy (9) through unchanged (5) and an exact fit (4) to ones that drop
  // the oldest values (2 and 1) and ones that keep none (0 and -2).
  const std::vector<Case> cases = {
      {9, {4, 5, 6, 7}}, {5, {4, 5, 6, 7}}, {4, {4, 5, 6, 7}}, {2, {6, 7}},
      {1, {7}},          {0, {}},           {-2, {}},
  };
  for (const auto& c : cases) {
    Buffer b = Wrapped();
    // Stops the test if the starting layout is not the wrapped one the cases assume.
    ASSERT_THAT(b.Array(), ElementsAre(4, 5, 6, 7));
    b.SetCapacity(c.capacity);
    SCOPED_TRACE(c.capacity);
    EXPECT_EQ(b.Capacity(), std::max(c.capacity, 0));
    EXPECT_EQ(b.Array(), c.want);
    EXPECT_EQ(b.Len(), static_cast<int>(c.want.size()));
    // It goes on working from the new layout.
    b.Enqueue(8);
    // The extra value tests the new tail position. Capacities 9 and 5 have a free slot for it,
    // while the others are full and must grow first.
    std::vector<double> want = c.want;
    want.push_back(8);
    EXPECT_EQ(b.Array(), want);
    EXPECT_EQ(b.PeekBack(), 8);
  }
}

TEST(Buffer, ClearKeepsTheStorageAndTrimExcessShrinksToTheValues) {
  Buffer b = Wrapped();
  b.Clear();
  EXPECT_EQ(b.Len(), 0);
  EXPECT_EQ(b.Capacity(), 5);
  // Exactly as many values as the storage kept by Clear can hold; one more would make it grow.
  Fill(b, 5);
  EXPECT_EQ(b.Capacity(), 5);  // refilled without growing
  EXPECT_THAT(b.Array(), ElementsAre(1, 2, 3, 4, 5));

  Buffer t = Wrapped();
  t.SetCapacity(20);
  t.TrimExcess();
  EXPECT_EQ(t.Capacity(), 4);
  EXPECT_THAT(t.Array(), ElementsAre(4, 5, 6, 7));
  // Trimming left 4 values in 4 slots, so this Enqueue finds the buffer full and doubles it to 8.
  t.Enqueue(8);
  EXPECT_EQ(t.Capacity(), 8);
  EXPECT_THAT(t.Array(), ElementsAre(4, 5, 6, 7, 8));

  Buffer e(16);
  e.TrimExcess();
  EXPECT_EQ(e.Capacity(), 0);
}

TEST(Buffer, StringUsesTheDefaultFloatForm) {
  Buffer b;
  for (double v : {1.0, 2.5, 3.0})
    b.Enqueue(v);
  EXPECT_EQ(b.String(), "1 <= 2.5 <= 3");
  Buffer c;
  // 1e6 and 1e-5 come out in exponent form, while 123456 and -0.25 stay plain.
  for (double v : {1e6, 1e-5, -0.25, 123456.0})
    c.Enqueue(v);
  EXPECT_EQ(c.String(), "1e+06 <= 1e-05 <= -0.25 <= 123456");
}

TEST(Buffer, SlidingWindowStatisticsMatchSeqAndAFreshComputation) {
  constexpr int kPeriod = 16;
  const std::vector<double> values = RandomValuesWithMax(200, 1024, 5);
  Buffer window(kPeriod);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Removing the oldest before adding keeps the count at 16 or below. In the other order the
    // full buffer would grow, and the capacity check at the end would fail.
    if (window.Len() >= kPeriod) window.Dequeue();
    window.Enqueue(values[i]);
    // The reference: the same values in a fresh, unwrapped array.
    const std::size_t from = i + 1 >= kPeriod ? i + 1 - kPeriod : 0;
    // The reference holds the last 16 values, or all so far while there are fewer. At i = 20, from
    // is 5, which gives values 5 to 20.
    const std::vector<double> expect(values.begin() + static_cast<std::ptrdiff_t>(from),
                                     values.begin() + static_cast<std::ptrdiff_t>(i + 1));
    const Seq fresh = New(Array(expect));
    const Seq live = New(window);
    ASSERT_EQ(window.Array(), expect) << "index " << i;
    // Bit-identical: the same sums in the same order.
    ASSERT_EQ(window.Sum(), fresh.Sum()) << "index " << i;
    ASSERT_EQ(window.Average(), fresh.Average()) << "index " << i;
    ASSERT_EQ(window.Variance(), fresh.Variance()) << "index " << i;
    // This compares with the Seq over the window itself, whereas the checks above use the one over
    // the fresh array.
    ASSERT_EQ(window.StdDev(), live.StdDev()) << "index " << i;
  }
  // The window never needed more storage than its period.
  EXPECT_EQ(window.Capacity(), kPeriod);
}

TEST(Buffer, SeqStatisticsOfOneToFour) {
  // The third value finds both slots taken, and the storage grows to max(4, 6) = 6.
  Buffer b(2);  // grows while filled
  Fill(b, 4);
  const Seq s = New(b);
  EXPECT_EQ(s.Sum(), 10);
  EXPECT_EQ(s.Average(), 2.5);
  // The squared distances from the mean 2.5 are 2.25, 0.25, 0.25 and 2.25; their sum 5 over 4
  // values gives 1.25. These numbers are exact in binary, so plain equality works.
  EXPECT_EQ(b.Variance(), 1.25);
  EXPECT_EQ(s.StdDev(), std::sqrt(1.25));
  EXPECT_EQ(s.Median(), 2.5);
}

}  // namespace
}  // namespace tickmark::seq
