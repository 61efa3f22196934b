#pragma once
// The pair kerning of a TrueType 'kern' table.
//
//   auto pairs = tickmark::ParseKernTable(tableBytes);
//   std::int32_t k = tickmark::FindKern(pairs, leftGlyph, rightGlyph);  // font units, 0 if none

#include <cstdint>
#include <span>
#include <vector>

namespace tickmark::internal {

// One kerned glyph pair: Key is left << 16 | right.
struct KernPair {
  std::uint32_t Key = 0;
  std::int32_t Value = 0;  // font units
  friend bool operator==(const KernPair&, const KernPair&) = default;
};

// The pairs of every horizontal, format 0 subtable of a 'kern' table, in the Windows (version 0)
// or Apple (version 1) layout, sorted by key. Values of a pair found in several subtables add up,
// except that a Windows subtable with the override bit replaces the sum so far. Minimum,
// cross-stream and variation subtables, other formats and unknown versions are skipped. Reads only
// inside the bytes: counts that run past the end are cut to what is there, and at most
// bytes.size() / 6 pairs are taken in all, so the work stays linear in the table size.
[[nodiscard]] std::vector<KernPair> ParseKernTable(std::span<const unsigned char> bytes);

// The kerning of a glyph pair in font units; 0 when the pair is not listed.
[[nodiscard]] std::int32_t FindKern(std::span<const KernPair> pairs, std::uint32_t left,
                                    std::uint32_t right) noexcept;

}  // namespace tickmark::internal
