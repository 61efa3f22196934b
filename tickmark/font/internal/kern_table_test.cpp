/*
 * Checks ParseKernTable and FindKern on tables assembled byte by byte in memory. Windows writes
 * the table header and calls WindowsSubtable for each subtable, which ends in the Format0 body
 * that the hand-built Apple table also uses. Results are looked up by glyph pair, or bounded by
 * the table size where the input is cut short or claims too much.
 */
#include "tickmark/font/internal/kern_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tickmark/testing/font_test_util.hpp"

namespace tickmark::internal {
namespace {

using testing_util::Bytes;
constexpr auto U16 = testing_util::PutU16;
constexpr auto U32 = testing_util::PutU32;

struct Pair {
  std::uint32_t left, right;
  int value;
};

// The count comes from claimed, not from pairs.size(), so a body can state a count of its own. The
// three search fields after it stay zero.
void Format0(Bytes& b, const std::vector<Pair>& pairs, std::size_t claimed) {
  U16(b, static_cast<std::uint32_t>(claimed));
  U16(b, 0);
  U16(b, 0);
  U16(b, 0);
  for (const auto& p : pairs) {
    U16(b, p.left);
    U16(b, p.right);
    // Keeps the low 16 bits in two's complement: -50 is written as 0xFFCE.
    U16(b, static_cast<std::uint32_t>(p.value) & 0xFFFF);
  }
}

// A Windows subtable: version, length, coverage, then the format 0 body.
void WindowsSubtable(Bytes& b, std::uint32_t coverage, const std::vector<Pair>& pairs) {
  U16(b, 0);
  // 6 bytes of subtable header plus 8 of format 0 header make 14, then 6 per pair: two pairs give
  // 26.
  U16(b, static_cast<std::uint32_t>(14 + 6 * pairs.size()));
  U16(b, coverage);
  Format0(b, pairs, pairs.size());
}

Bytes Windows(const std::vector<std::pair<std::uint32_t, std::vector<Pair>>>& subtables) {
  Bytes b;
  U16(b, 0);
  U16(b, static_cast<std::uint32_t>(subtables.size()));
  for (const auto& [coverage, pairs] : subtables)
    WindowsSubtable(b, coverage, pairs);
  return b;
}

TEST(KernTable, ReadsHorizontalFormat0Subtables) {
  struct Case {
    const char* name;
    Bytes table;
    std::vector<Pair> want;  // looked up with FindKern
  };
  Bytes apple;
  U32(apple, 0x00010000);
  U32(apple, 2);
  // The Apple subtable header is 8 bytes, so one pair gives 8 + 8 + 6 = 22.
  U32(apple, static_cast<std::uint32_t>(16 + 6));
  U16(apple, 0x0000);  // horizontal, format 0
  U16(apple, 0);
  Format0(apple, {{1, 2, -30}}, 1);
  U32(apple, static_cast<std::uint32_t>(16 + 6));
  U16(apple, 0x8000);  // vertical: skipped
  U16(apple, 0);
  Format0(apple, {{1, 3, -40}}, 1);

  Bytes overlong = Windows({{0x0001, {{1, 2, 5}, {3, 4, 6}}}});
  // Low byte of the pair count: 4 bytes of table header and 6 of subtable header put the count at
  // bytes 10 and 11.
  overlong[11] = 200;  // claims 200 pairs, holds 2

  // Low coverage bits: 1 horizontal, 2 minimum, 4 cross-stream, 8 override; the high byte is the
  // format. So 0x0009 replaces -50 with -5, where 0x0001 would add up to -55.
  const std::vector<Case> cases = {
      {"one subtable",
       Windows({{0x0001, {{1, 2, -50}, {3, 4, 20}}}}),
       {{1, 2, -50}, {3, 4, 20}, {2, 1, 0}, {9, 9, 0}}},
      {"subtables add up",
       Windows({{0x0001, {{1, 2, -50}}}, {0x0001, {{1, 2, -5}, {7, 8, 1}}}}),
       {{1, 2, -55}, {7, 8, 1}}},
      {"override replaces",
       Windows({{0x0001, {{1, 2, -50}}}, {0x0009, {{1, 2, -5}}}}),
       {{1, 2, -5}}},
      {"minimum, cross-stream, vertical and format 2 skipped",
       Windows({{0x0003, {{1, 2, 1}}},
                {0x0005, {{1, 3, 1}}},
                {0x0000, {{1, 4, 1}}},
                {0x0201, {{1, 5, 1}}}}),
       {{1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 5, 0}}},
      {"duplicate inside a subtable counts once",
       Windows({{0x0001, {{1, 2, 7}, {1, 2, 9}}}}),
       {{1, 2, 7}}},
      {"apple layout", apple, {{1, 2, -30}, {1, 3, 0}}},
      {"count past the end is cut", overlong, {{1, 2, 5}, {3, 4, 6}}},
      {"empty", {}, {{1, 2, 0}}},
      {"unknown version", Bytes{0, 2, 0, 1}, {{1, 2, 0}}},
  };
  for (const auto& c : cases) {
    const auto pairs = ParseKernTable(c.table);
    for (const auto& w : c.want) {
      EXPECT_EQ(FindKern(pairs, w.left, w.right), w.value)
          << c.name << ": " << w.left << "," << w.right;
    }
  }
}

TEST(KernTable, TruncatedTablesNeverReadPastTheEnd) {
  const Bytes full = Windows({{0x0001, {{1, 2, -50}, {3, 4, 20}}}, {0x0001, {{5, 6, 1}}}});
  for (std::size_t n = 0; n <= full.size(); ++n) {
    // An exact copy of the first n bytes, so a read past n leaves the vector instead of landing in
    // the rest of full.
    const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    const auto pairs = ParseKernTable(cut);
    EXPECT_LE(pairs.size(), n / 6) << n;
  }
}

TEST(KernTable, ManyTinySubtablesStayLinear) {
  // 65535 subtables that each claim to hold every pair after them would be quadratic to read.
  Bytes b;
  U16(b, 0);
  U16(b, 0xFFFF);
  for (int i = 0; i < 0xFFFF; ++i) {
    U16(b, 0);
    U16(b, 14);  // length 14 steps just past its header
    U16(b, 0x0001);
    U16(b, 0xFFFF);  // but claims 65535 pairs
    U16(b, 0);
    U16(b, 0);
    U16(b, 0);
  }
  const auto pairs = ParseKernTable(b);
  // The table has 4 + 65535 * 14 = 917494 bytes, which allows at most 152915 pairs.
  EXPECT_LE(pairs.size(), b.size() / 6);
}

TEST(KernTable, FindKernIgnoresGlyphsBeyond16Bits) {
  const auto pairs = ParseKernTable(Windows({{0x0001, {{1, 2, 3}}}}));
  EXPECT_EQ(FindKern(pairs, 1, 2), 3);
  // Shifted left by 16 in 32 bits, 0x10001 would lose its top bit and give the key of (1, 2), so a
  // missing range check would return 3.
  EXPECT_EQ(FindKern(pairs, 0x10001, 2), 0);
  EXPECT_EQ(FindKern({}, 1, 2), 0);
}

}  // namespace
}  // namespace tickmark::internal
