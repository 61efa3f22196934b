#pragma once
// Length-limited prefix codes for deflate: code lengths from symbol frequencies, and the canonical
// codes for those lengths, bit-reversed for a least-significant-bit-first writer.

#include <cstdint>

namespace tickmark::drawing {

// Writes to lengths[0..n) code lengths of at most maxBits (1..15) for the symbols 0..n-1 (2 <= n
// <= 320) with the given frequencies. Symbols of frequency 0 get length 0, except that at least two
// symbols always get a code, so the code is complete (deflate decoders refuse incomplete
// code-length codes). Lengths are those of a Huffman code, lengthened where it exceeds maxBits.
void HuffmanLengths(const std::uint32_t* freq, int n, int maxBits, std::uint8_t* lengths) noexcept;

// Writes to codes[0..n) the canonical prefix codes for lengths[0..n) (each 0..15, a prefix code),
// bit-reversed so that writing a code's low bit first gives deflate's bit order.
void CanonicalCodes(const std::uint8_t* lengths, int n, std::uint16_t* codes) noexcept;

}  // namespace tickmark::drawing
