/*
 * Checks the two steps of prefix coding separately: frequencies to code lengths, then lengths to
 * bit-reversed codes. The length tests rely on the Kraft sum, which shows completeness without
 * building codes, and compare exact lengths only where the optimum is known.
 */
#include "tickmark/drawing/internal/deflate/huffman_code.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tickmark::drawing {
namespace {

// The Kraft sum of lengths, in units of 2^-15: 2^15 for a complete prefix code.
std::uint32_t Kraft(const std::vector<std::uint8_t>& lengths) {
  std::uint32_t sum = 0;
  for (std::uint8_t len : lengths) {
    // Length 0 means no code; counting it would add a full 2^15.
    if (len > 0) sum += 1u << (15 - len);
  }
  return sum;
}

TEST(HuffmanLengths, LimitedCodesStayCompleteAndFavourFrequentSymbols) {
  // Fibonacci weights give the deepest Huffman tree: 30 symbols reach 29 bits unlimited, so every
  // limit below forces shortening. At 5 bits, 30 symbols nearly fill the 32 slots, leaving only
  // two codes of 4 bits and 28 of 5.
  std::vector<std::uint32_t> fibonacci = {1, 1};
  while (fibonacci.size() < 30)
    fibonacci.push_back(fibonacci.end()[-1] + fibonacci.end()[-2]);
  struct Case {
    const char* name;
    std::vector<std::uint32_t> freq;
    int maxBits;
  };
  std::vector<std::uint32_t> sparse(286, 0);
  sparse[0] = 5000;
  sparse[256] = 1;
  sparse[285] = 1;
  for (int s = 100; s < 119; ++s)
    sparse[s] = 1u << (s - 100);
  const Case cases[] = {
      {"fibonacci, 15 bits", fibonacci, 15},
      {"fibonacci, 7 bits", std::vector<std::uint32_t>(fibonacci.begin(), fibonacci.begin() + 19),
       7},
      {"fibonacci, 5 bits", std::vector<std::uint32_t>(fibonacci.begin(), fibonacci.begin() + 30),
       5},
      {"powers of two over a sparse alphabet", sparse, 15},
      {"uniform", std::vector<std::uint32_t>(19, 3), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.freq.size());
    std::vector<std::uint8_t> lengths(c.freq.size());
    HuffmanLengths(c.freq.data(), n, c.maxBits, lengths.data());
    EXPECT_EQ(Kraft(lengths), 1u << 15);
    for (int s = 0; s < n; ++s) {
      EXPECT_LE(lengths[s], c.maxBits) << "symbol " << s;
      // Holds only because each case has at least two used symbols; with fewer, an unused one is
      // given a code too.
      EXPECT_EQ(lengths[s] == 0, c.freq[s] == 0) << "symbol " << s;
      for (int t = 0; t < n; ++t) {
        // Ties are left out, since equal frequencies may differ by a bit: 19 equal symbols take 13
        // codes of 4 bits and 6 of 5.
        if (c.freq[s] > c.freq[t] && c.freq[t] > 0) {
          EXPECT_LE(lengths[s], lengths[t]) << s << " " << t;
        }
      }
    }
  }
}

TEST(HuffmanLengths, MatchesTheOptimumWhenNoLimitApplies) {
  // Merging gives 1+1=2, 2+2=4, 4+4=8, 8+10=18, 18+20=38, so 20 sits at depth 1 and the two 1s at
  // depth 5.
  const std::vector<std::uint32_t> freq = {10, 1, 1, 2, 4, 0, 20};
  std::vector<std::uint8_t> lengths(freq.size());
  HuffmanLengths(freq.data(), 7, 15, lengths.data());
  EXPECT_EQ(lengths, (std::vector<std::uint8_t>{2, 5, 5, 4, 3, 0, 1}));
}

TEST(HuffmanLengths, GivesOneOrNoSymbolACompleteCode) {
  // In {9, 0, 0} symbol 0 is already used, so the filler must be symbol 1.
  for (const std::vector<std::uint32_t>& freq :
       {std::vector<std::uint32_t>{0, 0, 7, 0}, std::vector<std::uint32_t>{0, 0, 0, 0},
        std::vector<std::uint32_t>{9, 0, 0}}) {
    std::vector<std::uint8_t> lengths(freq.size());
    HuffmanLengths(freq.data(), static_cast<int>(freq.size()), 7, lengths.data());
    EXPECT_EQ(Kraft(lengths), 1u << 15);
    for (std::size_t s = 0; s < freq.size(); ++s) {
      if (freq[s] > 0) {
        EXPECT_EQ(lengths[s], 1) << s;
      }
    }
  }
}

TEST(CanonicalCodes, AssignsCodesInLengthThenSymbolOrderBitReversed) {
  // RFC 1951's example: lengths (3, 3, 3, 3, 3, 2, 4, 4) give codes 010, 011, 100, 101, 110, 00,
  // 1110, 1111, written here least significant bit first.
  const std::vector<std::uint8_t> lengths = {3, 3, 3, 3, 3, 2, 4, 4, 0};
  std::vector<std::uint16_t> codes(lengths.size());
  CanonicalCodes(lengths.data(), static_cast<int>(lengths.size()), codes.data());
  // Symbol 5 and the unused symbol 8 both read 0; only their lengths, 2 and 0, tell them apart.
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{0b010, 0b110, 0b001, 0b101, 0b011, 0b00, 0b0111,
                                               0b1111, 0}));
}

}  // namespace
}  // namespace tickmark::drawing
