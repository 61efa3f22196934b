/*
 * Turns a TrueType kern table, in the Windows or Apple layout, into kerning pairs sorted by key,
 * and looks pairs up in them. ParseKernTable walks the subtables, gathers horizontal format 0
 * pairs as entries tagged with their subtable, then sorts and folds them to one value per key.
 * FindKern's binary search relies on that order and on the same key packing, left glyph in the
 * high 16 bits. Malformed input ends the walk early and keeps the pairs already read.
 */
#include "tickmark/font/internal/kern_table.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tickmark::internal {
namespace {

// A bounds-checked big-endian reader: reads past the end give 0 and mark the reader exhausted.
class Reader {
 public:
  explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  [[nodiscard]] std::size_t size() const noexcept { return bytes_.size(); }
  [[nodiscard]] bool Has(std::size_t at, std::size_t n) const noexcept {
    // Compares n with the bytes that remain, since computing at + n could wrap around.
    return at <= bytes_.size() && n <= bytes_.size() - at;
  }
  [[nodiscard]] std::uint32_t U16(std::size_t at) const noexcept {
    if (!Has(at, 2)) return 0;
    return (std::uint32_t{bytes_[at]} << 8) | bytes_[at + 1];
  }
  [[nodiscard]] std::uint32_t U32(std::size_t at) const noexcept {
    return (U16(at) << 16) | U16(at + 2);
  }
  [[nodiscard]] std::int32_t I16(std::size_t at) const noexcept {
    const std::uint32_t v = U16(at);
    return v >= 0x8000 ? static_cast<std::int32_t>(v) - 0x10000 : static_cast<std::int32_t>(v);
  }

 private:
  std::span<const unsigned char> bytes_;
};

struct Entry {
  std::uint32_t key;
  std::int32_t value;
  std::uint32_t subtable;
  bool override;
};

// Appends the pairs of a format 0 body at `at` (nPairs, search fields, then the pairs).
void ReadFormat0(const Reader& r, std::size_t at, std::uint32_t subtable, bool override,
                 std::size_t budget, std::vector<Entry>& out) {
  if (!r.Has(at, 8)) return;
  std::size_t count = r.U16(at);
  const std::size_t first = at + 8;
  // The declared count holds only as far as whole 6-byte pairs remain: with 20 bytes left, a count
  // of 500 becomes 3.
  count = std::min(count, (r.size() - first) / 6);
  // The subtraction cannot wrap, because both callers enter only while entries.size() < budget.
  count = std::min(count, budget - out.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t p = first + 6 * i;
    out.push_back({(r.U16(p) << 16) | r.U16(p + 2), r.I16(p + 4), subtable, override});
  }
}

}  // namespace

std::vector<KernPair> ParseKernTable(std::span<const unsigned char> bytes) {
  const Reader r(bytes);
  // A pair takes 6 bytes, so this caps the entries even when short subtable lengths make bodies
  // overlap and the same bytes are read repeatedly.
  const std::size_t budget = bytes.size() / 6;
  std::vector<Entry> entries;
  if (!r.Has(0, 4)) return {};
  if (r.U16(0) == 0) {
    // Windows: version, nTables (16 bit); subtables of version, length, coverage (16 bit each).
    const std::uint32_t tables = r.U16(2);
    std::size_t at = 4;
    for (std::uint32_t t = 0; t < tables && r.Has(at, 6) && entries.size() < budget; ++t) {
      const std::size_t length = r.U16(at + 2);
      const std::uint32_t coverage = r.U16(at + 4);
      const bool horizontalOnly = (coverage & 0x07) == 0x01;  // horizontal, not min/cross-stream
      if (horizontalOnly && (coverage >> 8) == 0) {
        ReadFormat0(r, at + 6, t, (coverage & 0x08) != 0, budget, entries);
      }
      // A length below the header size would not move past this header; 0 would reread it for
      // every remaining subtable.
      if (length < 6) break;
      at += length;
    }
  } else if (r.U32(0) == 0x00010000) {
    // Apple: version, nTables (32 bit); subtables of length (32), coverage, tupleIndex (16).
    const std::uint32_t tables = r.U32(4);
    std::size_t at = 8;
    for (std::uint32_t t = 0; t < tables && r.Has(at, 8) && entries.size() < budget; ++t) {
      const std::size_t length = r.U32(at);
      const std::uint32_t coverage = r.U16(at + 4);
      const bool horizontalOnly = (coverage & 0xE000) == 0;  // not vertical/cross-stream/variation
      if (horizontalOnly && (coverage & 0xFF) == 0) {
        ReadFormat0(r, at + 8, t, false, budget, entries);
      }
      if (length < 8 || !r.Has(at, length)) break;
      at += length;
    }
  }

  // Fold the entries of each pair in subtable order; a subtable lists a pair once (later
  // duplicates inside one subtable are ignored).
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<KernPair> pairs;
  for (std::size_t i = 0; i < entries.size();) {
    const std::uint32_t key = entries[i].key;
    std::int64_t sum = 0;
    std::uint32_t lastSubtable = 0;
    bool first = true;
    for (; i < entries.size() && entries[i].key == key; ++i) {
      const Entry& e = entries[i];
      // The stable sort kept reading order within a key, so one subtable's repeats are adjacent
      // and its first value wins.
      if (!first && e.subtable == lastSubtable) continue;
      // An override replaces the sum so far: 10, then an override of -30, then 5 gives -25.
      sum = e.override ? e.value : sum + e.value;
      lastSubtable = e.subtable;
      first = false;
    }
    sum = std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX);
    // Zero sums can be dropped, since FindKern returns 0 for an absent pair.
    if (sum != 0) pairs.push_back({key, static_cast<std::int32_t>(sum)});
  }
  return pairs;
}

std::int32_t FindKern(std::span<const KernPair> pairs, std::uint32_t left,
                      std::uint32_t right) noexcept {
  // A wider index would alias another pair's key: left 0 with right 0x10002 packs like left 1 with
  // right 2.
  if (pairs.empty() || left > 0xFFFF || right > 0xFFFF) return 0;
  const std::uint32_t key = (left << 16) | right;
  const auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const KernPair& p, std::uint32_t k) { return p.Key < k; });
  return it != pairs.end() && it->Key == key ? it->Value : 0;
}

}  // namespace tickmark::internal
