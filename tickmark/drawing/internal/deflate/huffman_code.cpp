#include "tickmark/drawing/internal/deflate/huffman_code.hpp"

#include <algorithm>
#include <array>

namespace tickmark::drawing {
namespace {

constexpr int kMaxSymbols = 320;
constexpr int kMaxBits = 15;

// Moffat and Katajainen's in-place computation of Huffman code lengths: a[0..n) holds
// frequencies sorted ascending (n >= 2) and receives each one's code length. The first pass
// builds the tree's internal nodes in place (a node's parent index replaces its weight), the
// second turns parent indices into depths, the third gives the leaves their depths.
void MinimumRedundancy(std::uint32_t* a, int n) noexcept {
  a[0] += a[1];
  int root = 0;
  int leaf = 2;
  for (int next = 1; next < n - 1; ++next) {
    if (leaf >= n || a[root] < a[leaf]) {
      a[next] = a[root];
      a[root++] = static_cast<std::uint32_t>(next);
    } else {
      a[next] = a[leaf++];
    }
    if (leaf >= n || (root < next && a[root] < a[leaf])) {
      a[next] += a[root];
      a[root++] = static_cast<std::uint32_t>(next);
    } else {
      a[next] += a[leaf++];
    }
  }
  a[n - 2] = 0;
  for (int next = n - 3; next >= 0; --next)
    a[next] = a[a[next]] + 1;
  int available = 1;
  int used = 0;
  std::uint32_t depth = 0;
  root = n - 2;
  int next = n - 1;
  while (available > 0) {
    while (root >= 0 && a[root] == depth) {
      ++used;
      --root;
    }
    while (available > used) {
      a[next--] = depth;
      --available;
    }
    available = 2 * used;
    ++depth;
    used = 0;
  }
}

}  // namespace

void HuffmanLengths(const std::uint32_t* freq, int n, int maxBits, std::uint8_t* lengths) noexcept {
  // The used symbols, least frequent first (ties by symbol, so codes are deterministic).
  std::array<std::uint32_t, kMaxSymbols> weight{};
  std::array<std::uint16_t, kMaxSymbols> symbol{};
  int used = 0;
  for (int s = 0; s < n; ++s) {
    lengths[s] = 0;
    if (freq[s] > 0) symbol[used++] = static_cast<std::uint16_t>(s);
  }
  // A lone symbol (or none) still gets a complete two-symbol code.
  for (std::uint16_t s = 0; used < 2; ++s) {
    if (std::find(symbol.begin(), symbol.begin() + used, s) == symbol.begin() + used) {
      symbol[used++] = s;
    }
  }
  std::sort(symbol.begin(), symbol.begin() + used, [&](std::uint16_t x, std::uint16_t y) {
    return freq[x] != freq[y] ? freq[x] < freq[y] : x < y;
  });
  for (int i = 0; i < used; ++i)
    weight[i] = freq[symbol[i]];
  MinimumRedundancy(weight.data(), used);

  // Limit the lengths: clamp the long ones, then restore Kraft's equality (the sum of
  // 2^(maxBits - length) equal to 2^maxBits) by moving leaves from the deepest level up, one at
  // a time: each step removes a leaf at maxBits and splits a shallower leaf into two.
  std::array<int, kMaxBits + 1> count{};
  for (int i = 0; i < used; ++i)
    ++count[std::min<std::uint32_t>(weight[i], maxBits)];
  std::uint32_t kraft = 0;
  for (int len = 1; len <= maxBits; ++len) {
    kraft += static_cast<std::uint32_t>(count[len]) << (maxBits - len);
  }
  while (kraft > (1u << maxBits)) {
    --count[maxBits];
    for (int len = maxBits - 1; len > 0; --len) {
      if (count[len] > 0) {
        --count[len];
        count[len + 1] += 2;
        break;
      }
    }
    --kraft;
  }
  // The least frequent symbols take the longest codes.
  int i = 0;
  for (int len = maxBits; len >= 1; --len) {
    for (int k = 0; k < count[len]; ++k)
      lengths[symbol[i++]] = static_cast<std::uint8_t>(len);
  }
}

void CanonicalCodes(const std::uint8_t* lengths, int n, std::uint16_t* codes) noexcept {
  std::array<std::uint16_t, kMaxBits + 2> next{};
  for (int s = 0; s < n; ++s)
    ++next[lengths[s] + 1];
  next[1] = 0;
  for (int len = 1; len <= kMaxBits; ++len) {
    next[len + 1] = static_cast<std::uint16_t>((next[len] + next[len + 1]) << 1);
  }
  for (int s = 0; s < n; ++s) {
    const int len = lengths[s];
    std::uint32_t code = len > 0 ? next[len]++ : 0;
    std::uint32_t reversed = 0;
    for (int b = 0; b < len; ++b, code >>= 1)
      reversed = reversed << 1 | (code & 1);
    codes[s] = static_cast<std::uint16_t>(reversed);
  }
}

}  // namespace tickmark::drawing
